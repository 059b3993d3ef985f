// Every message tolvexc writes about its files and its command line, in one
// table: "%s" and "%d" take the arguments in turn, "%N:s" argument N
// (rtl::Format).
#pragma once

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
    MAtOffset,
    MAtTextPosition,
    // The report of a batch.
    MFileFailed,
    MFileComesBack,
    MFileConverted,
    MFileLeftAsItIs,
    MFileCopiedAsItIs,
    MStandardOutput,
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

const char* MessageText(MessageId id);

template <class... Args>
std::string Message(MessageId id, const Args&... args)
{
    return rtl::Format(MessageText(id), {rtl::FormatArg(args)...});
}

}  // namespace tolvexc
