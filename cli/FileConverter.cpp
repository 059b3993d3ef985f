#include "FileConverter.h"

#include "AtomicFile.h"
#include "BufferedInput.h"
#include "Conversion.h"
#include "DirectFileSink.h"
#include "FormRender.h"
#include "Messages.h"
#include "OutputFolder.h"
#include "PathText.h"
#include "RoundTrip.h"
#include "SkipConverted.h"
#include "StandardOutputSink.h"
#include "StandardStream.h"
#include "StyleChoice.h"

#include "rtl/Exception.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"

#include <system_error>

namespace tolvexc {

FileConverter::FileConverter(const Options& options)
    : options_(options), codePage_(rtl::CodePage::FromNumber(options.codePage))
{
}

void FileConverter::RequireDirection(FormKind kind) const
{
    if (options_.command == Command::ToText && !IsBinary(kind))
        throw rtl::Exception(Message(MNotBinaryForm));
    if (options_.command == Command::ToBinary && IsBinary(kind))
        throw rtl::Exception(Message(kind == FormKind::ResourceFile ? MAlreadyBinaryFile : MAlreadyBinaryStream));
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
    if (folder.empty() || !EnsureFolder(folder)) {
        std::error_code missing;
        const std::filesystem::file_status existing = std::filesystem::status(output, missing);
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
        held.SetPosition(0);
        from = &held;
    }
    Conversion(kind, options_.bare, codePage_, ChooseStyle(options_, *from, kind))
        .Run(*from, output.Writer(), output.CanSeek());
}

// The input is closed before the result is committed: a file that is still
// open cannot be replaced on every system.
void FileConverter::Process(const Job& job, TransferBuffers& buffers, JobResult& result) const
{
    std::unique_ptr<OutputSink> sink;
    {
        const std::unique_ptr<rtl::TStream> source = OpenSource(job);
        TBufferedInput input(*source, buffers.Input());
        if (options_.command == Command::Render) {
            sink = OpenSink(job, buffers);
            RenderForm(input, sink->Writer(), options_, codePage_);
            result.bytes = static_cast<std::uint64_t>(input.Position());
        } else if (!ConvertOrCheck(job, input, buffers, result, sink)) {
            return;
        }
    }
    sink->Commit();
}

// Returns false when nothing is to be committed.
bool FileConverter::ConvertOrCheck(const Job& job, TBufferedInput& input, TransferBuffers& buffers,
                               JobResult& result, std::unique_ptr<OutputSink>& sink) const
{
    const FormKind kind = DetectFormKind(input.Peek(4));
    result.alreadyConverted = options_.skipConverted && IsAlreadyConverted(options_.command, kind);
    if (result.alreadyConverted && job.destination == Destination::InPlace)
        return false;
    if (!result.alreadyConverted)
        RequireDirection(kind);
    if (options_.command == Command::Check) {
        rtl::TMemoryStream original;
        result.bytes = static_cast<std::uint64_t>(original.CopyFrom(input));
        original.SetPosition(0);
        const RoundTrip roundTrip(options_.bare, codePage_, ChooseStyle(options_, original, kind));
        if (auto difference = roundTrip.Check(original.View(), kind)) {
            result.ok = false;
            result.message = std::move(*difference);
        }
        return false;
    }
    sink = OpenSink(job, buffers);
    if (result.alreadyConverted)
        sink->Writer().CopyFrom(input);
    else
        ConvertInto(*sink, input, kind, job);
    result.bytes = static_cast<std::uint64_t>(input.Position());
    return true;
}

std::unique_ptr<rtl::TStream> FileConverter::OpenSource(const Job& job)
{
    if (job.FromStandardInput())
        return std::make_unique<TStandardStream>(StandardHandle::Input);
    return std::make_unique<rtl::TFileStream>(job.input, rtl::FileMode::OpenRead);
}

JobResult FileConverter::Run(const Job& job, TransferBuffers& buffers) const
{
    JobResult result;
    try {
        Process(job, buffers, result);
    } catch (const rtl::Exception& e) {
        result.ok = false;
        result.message = e.Message();
    } catch (const std::exception& e) {
        result.ok = false;
        result.message = e.what();
    }
    return result;
}

}  // namespace tolvexc
