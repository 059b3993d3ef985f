// Every message tolvexc writes about its files and its command line, in one
// table of English texts: "%s" and "%d" take the arguments in turn, "%N:s"
// argument N (rtl::Format). Each is shown in the language of the run
// (Language.h), the English text being the key of its translations.
#pragma once

#include "Language.h"

#include "rtl/Format.h"

#include <string>

namespace tolvexc {

enum MessageId {
    // The form of one input.
    MNotBinaryForm,
    MAlreadyBinaryFile,
    MAlreadyBinaryStream,
    MAlreadyJson,
    // The check of one input.
    MDoesNotConvertBack,
    MDoesNotComeBack,
    MComesBackLonger,
    MComesBackShorter,
    // The report of a batch.
    MFileFailed,
    MFileFailedAtLine,
    MFileFailedAtByte,
    MWithReason,
    MFileComesBack,
    MFileConverted,
    MFileLeftAsItIs,
    MFileCopiedAsItIs,
    MStandardOutput,
    MTextForm,
    MBinaryForm,
    MNoFormFiles,
    MSummary,
    MSummaryConverted,
    MSummaryComeBack,
    MSummaryAlready,
    // Usage errors.
    MUsageError,
    MDirectoryForShow,
    MDirectoryWithoutRecursive,
    MDirectoryUnreadable,
    MInPlaceStandardInput,
    MOutDirStandardInput,
    MOutputTakesOneInput,
    MInputsNeedOutput,
    MDirectoryInputs,
    MSeveralInputs,
    MSharedOutput,
    MStandardInputTwice,
    MSkipConvertedRefusedByConvert,
    MSkipConvertedRefusedByCheck,
};

// The English text.
const char* MessageText(MessageId id);

// The text in the language of the run with its directives filled.
template <class... Args>
std::string Message(MessageId id, const Args&... args)
{
    return rtl::Format(Translate(MessageText(id)), {rtl::FormatArg(args)...});
}

}  // namespace tolvexc
