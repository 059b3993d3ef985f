/*
 * Builds the failure message in two layers. An exception that carries a string table entry is
 * formatted through a lookup that goes from the id to English and from there to the language of
 * the run; other exceptions supply their finished message. A system reason, when there is one, is
 * then wrapped around that text.
 */
#include "FailureText.h"

#include "Language.h"
#include "Messages.h"

#include "rtl/SystemError.h"

namespace tolvexc {
namespace {

std::string_view TableTextOfRun(rtl::StringId id)
{
    const char* english = EnglishTableText(id);
    // The English text is the key for the translation. An id without one falls back to the string
    // table's own text, so a missing case below still yields a message.
    return english != nullptr ? Translate(english) : std::string_view(rtl::LoadStr(id));
}

}  // namespace

// The placeholders must agree in kind and order with the arguments the exception carries for that
// id: SNameTooLong, for instance, takes a string and then a number.
const char* EnglishTableText(rtl::StringId id)
{
    switch (id) {
    case rtl::SInvalidInteger: return "'%s' is not an integer";
    case rtl::SInvalidFloat: return "'%s' is not a floating-point number";
    case rtl::SIdentifierExpected: return "identifier expected";
    case rtl::SStringExpected: return "string expected";
    case rtl::SNumberExpected: return "number expected";
    case rtl::SCharExpected: return "'%s' expected";
    case rtl::SInvalidPropertyValue: return "invalid property value";
    case rtl::SSymbolExpected: return "%s expected";
    case rtl::SInvalidString: return "invalid string constant";
    case rtl::SInvalidBinary: return "invalid binary value";
    case rtl::SLineTooLong: return "line too long";
    case rtl::SNestingTooDeep: return "nesting too deep (at most %d levels)";
    case rtl::SClassNameTooLong: return "class name %s too long (at most %d bytes)";
    case rtl::SInvalidEncoding: return "string not valid as %s";
    case rtl::SCodePageName: return "code page %d";
    case rtl::SNonAsciiIdentifier: return "identifier with a character beyond ASCII";
    case rtl::SNameTooLong: return "name %s too long (at most %d bytes)";
    case rtl::SInvalidNameEncoding: return "identifier not valid as %s";
    case rtl::SNotNameCharacter: return "identifier with U+%s, which is neither a letter nor a digit";
    case rtl::SNameNotInCodePage: return "a character of the name %s is not in code page %d";
    case rtl::SReadError: return "cannot read";
    case rtl::SWriteError: return "cannot write";
    case rtl::SFCreateError: return "cannot create file %s";
    case rtl::SFOpenError: return "cannot open file %s";
    case rtl::SInvalidImage: return "invalid stream format";
    default: return nullptr;
    }
}

std::string FailureText(const rtl::Exception& e)
{
    std::string text = e.Text() ? rtl::FormatTable(*e.Text(), TableTextOfRun) : e.Message();
    // The finished text becomes an argument of another message, so the translation decides how
    // text and reason are joined.
    if (e.Reason())
        text = Message(MWithReason, text, rtl::SystemErrorText(e.Reason()));
    return text;
}

}  // namespace tolvexc
