/*
 * Holds the English text of each message id for the Message template, which translates it and
 * fills its directives. As the text is also the lookup key, rewording one here calls for the same
 * change in the catalogues, or its translation is no longer found.
 */
#include "Messages.h"

#include <cassert>

namespace tolvexc {

const char* MessageText(MessageId id)
{
    // There is no default label, so a compiler that warns about switches can point out an id added
    // to the enum without a text.
    switch (id) {
    case MNotBinaryForm:
        return "not a binary form: it begins neither with FF 0A 00 (a binary form file) "
               "nor with TPF0 (a bare binary form stream)";
    case MAlreadyBinaryFile: return "already a binary form file";
    case MAlreadyBinaryStream: return "already a binary form stream";
    case MAlreadyJson: return "already JSON";
    case MDoesNotConvertBack: return "does not convert back: %s";
    // The directive follows "byte" without a space because its argument is either empty or one of
    // the next two texts, which bring their own leading space.
    case MDoesNotComeBack: return "does not come back byte for byte%s";
    case MComesBackLonger: return " (it comes back longer)";
    case MComesBackShorter: return " (it comes back shorter)";
    case MFileFailed: return "%s: %s\n";
    case MFileFailedAtLine: return "%s:%d:%d: %s\n";
    case MFileFailedAtByte: return "%s: at byte %d: %s\n";
    case MWithReason: return "%s: %s";
    case MFileComesBack: return "%s: comes back byte for byte\n";
    case MFileConverted: return "%s -> %s\n";
    case MFileLeftAsItIs: return "%s: already %s, left as it is\n";
    case MFileCopiedAsItIs: return "%s -> %s (already %s, copied as it is)\n";
    case MStandardOutput: return "standard output";
    // This word and the next are also built untranslated into the help of --skip-converted.
    case MTextForm: return "text";
    case MBinaryForm: return "binary";
    case MNoFormFiles: return "tolvexc: no *.dfm files found\n";
    // The last two directives touch, so the argument before the failure count has to end in its
    // own separator, as MSummaryAlready does. With 5, 3, "converted", "1 already text, " and 1 it
    // reads "5 files, 3 converted, 1 already text, 1 failed".
    case MSummary: return "tolvexc: %d files, %d %s, %s%d failed\n";
    case MSummaryConverted: return "converted";
    case MSummaryComeBack: return "come back byte for byte";
    case MSummaryAlready: return "%d already %s, ";
    case MUsageError: return "tolvexc: %s\nRun with --help for more information.\n";
    case MDirectoryForShow: return "%s: is a directory; show takes form files";
    case MDirectoryWithoutRecursive: return "%s: is a directory; -r converts the *.dfm files below it";
    case MDirectoryUnreadable: return "%s: %s";
    case MInPlaceStandardInput: return "--in-place cannot replace standard input";
    case MOutDirStandardInput: return "--out-dir needs a file name: standard input has none; use -o";
    case MOutputTakesOneInput: return "-o takes exactly one input file; %s need --out-dir or --in-place";
    case MInputsNeedOutput: return "%s need --out-dir or --in-place";
    // This text and the next are plural subjects for the messages with "%s need".
    case MDirectoryInputs: return "directory inputs";
    case MSeveralInputs: return "several inputs";
    case MSharedOutput: return "%s and %s would both be written to %s";
    case MStandardInputTwice: return "standard input can be read only once";
    case MSkipConvertedRefusedByConvert:
        return "convert turns every input into the other form, so none is ever already converted "
               "(a second run would turn every file back); use to-text or to-binary";
    case MSkipConvertedRefusedByCheck:
        return "check writes nothing, so no input is converted or skipped; every input is checked";
    }
    assert(false && "unknown message id");
    // Where assert is compiled out, an unknown id gives an empty text; a null pointer could not be
    // turned into the string_view that Translate takes.
    return "";
}

}  // namespace tolvexc
