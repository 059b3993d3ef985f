/*
 * Carries one job from its input to its destination and reports the outcome as a JobResult. Run
 * calls Process and turns exceptions into a failed result. Process opens the input, peeks at its
 * form, and then renders, checks, copies or converts it; output goes through a sink that OpenSink
 * picks from the destination, and Commit completes it. The options and code page are fixed at
 * construction, while the transfer buffers come from the caller with each job.
 */
#include "FileConverter.h"

#include "AtomicFile.h"
#include "BufferedInput.h"
#include "Conversion.h"
#include "DirectFileSink.h"
#include "FailureText.h"
#include "FormRender.h"
#include "Messages.h"
#include "OutputFolder.h"
#include "PathText.h"
#include "RoundTrip.h"
#include "SkipConverted.h"
#include "SourceExcerpt.h"
#include "StandardOutputSink.h"
#include "StandardStream.h"
#include "StyleChoice.h"

#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"
#include "rtl/Raise.h"

#include <system_error>

namespace tolvexc {
namespace {

// The output could not be created or written: the failure is the output's.
bool ConcernsOutput(const rtl::Exception& e)
{
    // Failures to read or to open a file are left out, so they stay attributed to the input.
    return e.Text() && (e.Text()->id == rtl::SWriteError || e.Text()->id == rtl::SFCreateError);
}

}  // namespace

std::string DestinationName(const Job& job)
{
    return job.destination == Destination::StandardOutput ? Message(MStandardOutput) : Utf8(job.output);
}

FileConverter::FileConverter(const Options& options)
    : options_(options), codePage_(rtl::CodePage::FromNumber(options.codePage))
{
}

// Rejects an input that already has the form the command would produce. Commands not named here
// pass with any form, and to-binary accepts both text and JSON.
void FileConverter::RequireDirection(FormKind kind) const
{
    if (options_.command == Command::ToText && kind == FormKind::Text)
        throw rtl::Exception(Message(MNotBinaryForm));
    if (options_.command == Command::ToBinary && IsBinary(kind))
        throw rtl::Exception(Message(kind == FormKind::ResourceFile ? MAlreadyBinaryFile : MAlreadyBinaryStream));
    if (options_.command == Command::ToJson && kind == FormKind::Json)
        throw rtl::Exception(Message(MAlreadyJson));
}

// A file that exists keeps its permissions; one that is not a regular file
// (a device, a named pipe) is written into. In a folder the run has just
// made no target exists yet, and none is looked for.
std::unique_ptr<OutputSink> FileConverter::OpenSink(const Job& job, TransferBuffers& buffers) const
{
    if (job.destination == Destination::StandardOutput)
        return std::make_unique<StandardOutputSink>();
    const std::filesystem::path output = job.output;
    const PathView folder = FolderText(job.output);
    std::optional<std::filesystem::perms> permissions;
    bool folderMade = false;
    try {
        folderMade = !folder.empty() && EnsureFolder(folder);
    } catch (const std::filesystem::filesystem_error& e) {
        // A folder that cannot be made is reported as a failure to create the output file, so
        // ConcernsOutput recognises it and the message names the destination.
        rtl::RaiseSystem<rtl::EFCreateError>(e.code(), rtl::SFCreateError, Utf8(job.output));
    }
    if (!folderMade) {
        std::error_code missing;
        const std::filesystem::file_status existing = std::filesystem::status(output, missing);
        // Permissions stay empty when no regular file exists yet, which tells AtomicFile that
        // there are none to carry over.
        if (existing.type() == std::filesystem::file_type::regular)
            permissions = existing.permissions();
        else if (existing.type() != std::filesystem::file_type::not_found)
            return std::make_unique<DirectFileSink>(output, buffers.Output());
    }
    return std::make_unique<AtomicFile>(output, job.destination == Destination::InPlace, permissions,
                                        buffers.Output(), buffers.Spare());
}

// Choosing the style reads a binary form before it is converted, and
// standard input cannot be read twice: it is held in memory then.
void FileConverter::ConvertInto(OutputSink& output, rtl::TStream& input, FormKind kind, const Job& job) const
{
    rtl::TMemoryStream held;
    rtl::TStream* from = &input;
    if (job.FromStandardInput() && IsBinary(kind) && ChoosesStyleFromInput(options_)) {
        held.CopyFrom(input);
        // Copying leaves the position at the end, so the held form is rewound before the style is
        // chosen from it.
        held.SetPosition(0);
        from = &held;
    }
    // The style is chosen while the Conversion is constructed, before Run starts consuming the
    // same stream.
    Conversion(kind, TargetKind(options_.command, kind, options_.bare), codePage_, ChooseStyle(options_, *from, kind))
        .Run(*from, output.Writer(), output.CanSeek());
}

// The input is closed before the result is committed: a file that is still
// open cannot be replaced on every system.
void FileConverter::Process(const Job& job, TransferBuffers& buffers, JobResult& result) const
{
    // Declared outside the block so that it outlives the input, which closes at the end of the
    // block.
    std::unique_ptr<OutputSink> sink;
    {
        std::unique_ptr<rtl::TStream> source;
        if (job.FromStandardInput())
            source = std::make_unique<TStandardStream>(StandardHandle::Input);
        else
            source = std::make_unique<rtl::TFileStream>(job.input, rtl::FileMode::OpenRead);
        TBufferedInput input(*source, buffers.Input());
        // Rendering branches off before the form is detected, so the skip and direction rules
        // below do not apply to it.
        if (options_.command == Command::Render) {
            sink = OpenSink(job, buffers);
            RenderForm(input, sink->Writer(), options_, codePage_);
            result.bytes = static_cast<std::uint64_t>(input.Position());
            sink->Commit();
            return;
        }
        // Peeking leaves the bytes unread, so the conversion or copy still starts at the first
        // one.
        const FormKind kind = DetectFormKind(input.Peek(FormKindBytes));
        result.alreadyConverted = options_.skipConverted && IsAlreadyConverted(options_.command, kind);
        // In place, an already converted file is its own result: returning before a sink is opened
        // leaves it untouched.
        if (result.alreadyConverted && job.destination == Destination::InPlace)
            return;
        // A file to be skipped is exempt, since the direction check would reject it for the very
        // reason it is skipped.
        if (!result.alreadyConverted)
            RequireDirection(kind);
        if (options_.command == Command::Check) {
            rtl::TMemoryStream original;
            result.bytes = static_cast<std::uint64_t>(original.CopyFrom(input));
            original.SetPosition(0);
            Check(original, kind, result);
            return;
        }
        // The sink is opened only after the direction check, so a rejected input creates neither a
        // folder nor an output file.
        sink = OpenSink(job, buffers);
        // With a separate destination, the converted file is copied unchanged so that the output
        // is still complete.
        if (result.alreadyConverted)
            sink->Writer().CopyFrom(input);
        else
            ConvertInto(*sink, input, kind, job);
        result.bytes = static_cast<std::uint64_t>(input.Position());
    }
    // Reached only when everything was written without an exception.
    sink->Commit();
}

// Succeeds silently when the round trip finds no difference; otherwise the result takes over its
// message and place.
void FileConverter::Check(rtl::TMemoryStream& input, FormKind kind, JobResult& result) const
{
    const std::string_view original = input.View();
    const RoundTrip roundTrip(options_.bare, codePage_, ChooseStyle(options_, input, kind));
    auto difference = roundTrip.Check(original, kind);
    if (!difference)
        return;
    result.ok = false;
    result.message = std::move(difference->message);
    result.place = difference->place;
    const auto* place = std::get_if<rtl::TextPlace>(&result.place);
    // Only a place given as line and column can be quoted; other kinds of place get no excerpt.
    if (options_.verbose && place != nullptr)
        if (const auto line = LineOfText(original, place->line))
            result.excerpt = SourceExcerpt(*line, place->column, TextEncoding(original, codePage_));
}

void FileConverter::Fail(const Job& job, const rtl::Exception& e, JobResult& result) const
{
    result.ok = false;
    result.message = FailureText(e);
    result.place = e.Place();
    // A check has no destination, so there is no output to name.
    if (ConcernsOutput(e) && job.destination != Destination::None)
        result.subject = DestinationName(job);
    const auto* place = std::get_if<rtl::TextPlace>(&result.place);
    // The excerpt reads the file again by its path, which standard input does not allow.
    if (options_.verbose && place != nullptr && !job.FromStandardInput())
        result.excerpt = ExcerptOfFile(job.input, *place, codePage_);
}

JobResult FileConverter::Run(const Job& job, TransferBuffers& buffers) const
{
    JobResult result;
    try {
        Process(job, buffers, result);
    } catch (const rtl::Exception& e) {
        // Caught first because this type also carries a place and a system reason; other
        // exceptions offer only their text.
        Fail(job, e, result);
    } catch (const std::exception& e) {
        result.ok = false;
        result.message = e.what();
    }
    return result;
}

}  // namespace tolvexc
