/*
 * Checks the choice of language and the texts shown in it: the locale name gives a language, the
 * language finds a built-in catalogue, and the catalogue turns English texts into Japanese. The
 * chosen language is shared by the whole process, so tests that set it go through a fixture that
 * sets it back. Two tests walk all listed ids to hold the catalogue, the message list and the
 * string table in step.
 */
#include "Catalogue.h"
#include "FailureText.h"
#include "Language.h"
#include "Messages.h"

#include "rtl/Raise.h"
#include "rtl/StringTable.h"
#include "rtl/SystemError.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using namespace tolvexc;

namespace {

// Each test chooses its language and leaves the run in English.
class Language : public ::testing::Test {
protected:
    // Without this a test that ends in Japanese would change the texts the next one sees, since
    // the language outlives the fixture.
    void TearDown() override { UseLanguage(""); }
};

// Every text of the string table, whether tolvexc shows it or not.
constexpr rtl::StringId TableIds[] = {
    rtl::SInvalidInteger, rtl::SInvalidFloat, rtl::SHookTargetNotFound, rtl::SParentRequired,
    rtl::SClassNotFound, rtl::SUnknownProperty, rtl::SUnknownIdent, rtl::SMethodNotFound,
    rtl::SComponentNotFound, rtl::SPropertyTypeMismatch, rtl::SHandlerNotPublished, rtl::SReferenceNotInForm,
    rtl::SNoCanvasHandle, rtl::SInvalidBitmap, rtl::SBitmapCompression, rtl::SScanLineRange,
    rtl::SScanLineDevice, rtl::SCharNotInCodePage, rtl::SFileNotSaved, rtl::SParseError,
    rtl::SIdentifierExpected, rtl::SStringExpected, rtl::SNumberExpected, rtl::SCharExpected,
    rtl::SInvalidPropertyValue, rtl::SSymbolExpected, rtl::SInvalidString, rtl::SInvalidBinary,
    rtl::SLineTooLong, rtl::SNestingTooDeep, rtl::SClassNameTooLong, rtl::SInvalidEncoding,
    rtl::SNonAsciiIdentifier, rtl::SNameTooLong, rtl::SInvalidNameEncoding, rtl::SNotNameCharacter,
    rtl::SNameNotInCodePage, rtl::SCodePageName, rtl::SAssignError, rtl::SReadError,
    rtl::SWriteError, rtl::SFCreateError, rtl::SFOpenError, rtl::SInvalidImage, rtl::SReadOnlyProperty,
};

// Messages whose text is a shape, the same in every language.
bool IsShape(MessageId id)
{
    // A new message with no words of its own to translate must be added here, or the check that
    // every other message changes in translation will fail on it.
    return id == MFileFailed || id == MFileFailedAtLine || id == MWithReason || id == MFileConverted ||
           id == MDirectoryUnreadable;
}

}  // namespace

TEST_F(Language, IsThePartOfTheLocaleNameBeforeItsCodeSet)
{
    // The name is cut at the first dot or at sign, so a modifier goes too, with or without a code
    // set before it. C and POSIX name no language and give the empty string, which means English.
    struct Case {
        const char* locale;
        const char* language;
    } const cases[] = {
        {"ja_JP.UTF-8", "ja_JP"}, {"ja_JP.eucJP@x", "ja_JP"}, {"ja", "ja"}, {"de_DE@euro", "de_DE"},
        {"en_US.UTF-8", "en_US"}, {"C", ""},           {"C.UTF-8", ""},         {"POSIX", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(Language, FindsTheBuiltInCatalogueByLanguageThenWithoutTheCountry)
{
    ASSERT_NE(Catalogue::BuiltIn("ja"), nullptr);
    // Both lookups must give the same object, not just equal texts: ja_JP has no catalogue of its
    // own and falls back to ja. For en_US neither step finds one, and null means the English texts
    // are used as they are.
    EXPECT_EQ(Catalogue::BuiltIn("ja_JP"), Catalogue::BuiltIn("ja"));
    EXPECT_EQ(Catalogue::BuiltIn("en_US"), nullptr);
    EXPECT_EQ(Catalogue::BuiltIn(""), nullptr);
    EXPECT_THROW(Catalogue("not a catalogue"), rtl::Exception);
}

// The Japanese of the converter's texts is the string table's, word for word.
TEST_F(Language, PutsTheConvertersTextsInJapaneseAsTheStringTableHasThem)
{
    const Catalogue& japanese = *Catalogue::BuiltIn("ja");
    std::size_t shown = 0;
    for (const rtl::StringId id : TableIds) {
        // Null marks a string table entry the converter has no English text for; such entries are
        // passed over.
        const char* english = EnglishTableText(id);
        if (english == nullptr)
            continue;
        ++shown;
        // LoadStr gives the table's own Japanese text, so a change of wording on either side alone
        // fails here.
        EXPECT_EQ(japanese.Translate(english), rtl::LoadStr(id)) << english;
    }
    // The count keeps the loop from passing by skipping entries: an English text that disappears
    // must be noticed.
    EXPECT_EQ(shown, 25u);
}

// Every message but a shape has its translation, and the catalogue holds
// nothing else: no translation is left behind by a message that changed.
TEST_F(Language, TranslatesEveryMessageAndNothingElse)
{
    const Catalogue& japanese = *Catalogue::BuiltIn("ja");
    std::size_t translated = 0;
    // The bounds are the first and last ids, so a message added after the last one must become the
    // new bound to be covered.
    for (int i = MNotBinaryForm; i <= MSkipConvertedRefusedByCheck; ++i) {
        const auto id = static_cast<MessageId>(i);
        const std::string_view english = MessageText(id);
        if (IsShape(id)) {
            // A text without an entry comes back unchanged, which is also how a missing
            // translation is recognised below.
            EXPECT_EQ(japanese.Translate(english), english);
            continue;
        }
        EXPECT_NE(japanese.Translate(english), english) << english;
        ++translated;
    }
    for (const rtl::StringId id : TableIds)
        translated += EnglishTableText(id) != nullptr;
    // Every text counted is known to have a translation from this test and the one before, so a
    // larger catalogue means an entry that no message uses any more.
    EXPECT_EQ(japanese.Size(), translated);
}

TEST_F(Language, PutsMessagesAndTheirArgumentsInTheLanguageOfTheRun)
{
    struct Case {
        const char* language;
        std::string summary, notBinary;
    } const cases[] = {
        {"", "tolvexc: 3 files, 2 converted, 1 failed\n", "not a binary form: it begins neither with FF 0A 00"},
        {"ja_JP", "tolvexc: 3 個のファイル、2 個が変換済み、1 個が失敗\n", "バイナリ形式のフォームではありません"},
        {"fr_FR", "tolvexc: 3 files, 2 converted, 1 failed\n", "not a binary form"},
    };
    for (const auto& c : cases) {
        UseLanguage(c.language);
        // The word for "converted" is a message itself, passed as an argument, so it has to be
        // fetched after the language is set. French has no catalogue and gives the English line.
        EXPECT_EQ(Message(MSummary, 3, 2, Message(MSummaryConverted), "", 1), c.summary) << c.language;
        EXPECT_TRUE(Message(MNotBinaryForm).starts_with(c.notBinary)) << c.language;
    }
}

TEST_F(Language, GivesTheConvertersFailuresWithTheSystemsReasonAfterThem)
{
    const std::error_code full(ENOSPC, std::generic_category());
    const std::string reason = rtl::SystemErrorText(full);
    // A lambda, so that the same failure can be raised and put into words again after the language
    // changes.
    const auto writeError = [&] {
        try {
            rtl::RaiseSystem<rtl::EWriteError>(full, rtl::SWriteError);
        } catch (const rtl::Exception& e) {
            return FailureText(e);
        }
        // Reached only if nothing was thrown; the empty string then fails the comparison.
        return std::string();
    };
    const auto invalidEncoding = [] {
        try {
            rtl::Raise<rtl::EParserError>(rtl::SInvalidEncoding, rtl::MakeTableText(rtl::SCodePageName, 932));
        } catch (const rtl::Exception& e) {
            // The exception's own message is Japanese in both runs; only FailureText follows the
            // chosen language, including the code page name nested in the message as an argument.
            EXPECT_EQ(e.Message(), "文字列が コード ページ 932 として不正です");
            return FailureText(e);
        }
        return std::string();
    };
    EXPECT_EQ(writeError(), "cannot write: " + reason);
    EXPECT_EQ(invalidEncoding(), "string not valid as code page 932");
    // A message that does not come from the string table passes through as it is.
    EXPECT_EQ(FailureText(rtl::Exception("a message of its own")), "a message of its own");
    UseLanguage("ja");
    // Only the converter's part changes language; the reason, fetched once before the switch, must
    // still match.
    EXPECT_EQ(writeError(), "ストリームへの書き込みエラー: " + reason);
    EXPECT_EQ(invalidEncoding(), "文字列が コード ページ 932 として不正です");
}

#ifdef _WIN32
// The Windows tests run in a Japanese session.
TEST_F(Language, IsTheUsersInterfaceLanguageOnWindows)
{
    EXPECT_EQ(UserLanguage().substr(0, 2), "ja");
}
#endif
