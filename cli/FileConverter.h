// Carries out one job: opens its input, reads the form from its first bytes,
// converts or checks it and commits the result to its destination. A
// failure is reported in the result and leaves no output behind.
#pragma once

#include "FormKind.h"
#include "Job.h"
#include "Options.h"
#include "TransferBuffers.h"

#include "rtl/CodePage.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tolvexc {

class OutputSink;

struct JobResult {
    bool ok = true;
    // The error, or the difference a check found, in the language of the
    // run; empty on success.
    std::string message;
    // Where in the input it lies.
    rtl::InputPlace place;
    // The file the failure concerns when it is the output, which could not
    // be created or written; empty when it is the input.
    std::string subject;
    // With -v, the line of a text that the place names, and a caret under
    // its column.
    std::string excerpt;
    // Already in the target form: left alone, or copied as it is.
    bool alreadyConverted = false;
    std::uint64_t bytes = 0;
};

// The name of the job's output in messages: its path, or "standard output".
std::string DestinationName(const Job& job);

class FileConverter {
public:
    // Fails with an Exception for a code page the system does not have.
    explicit FileConverter(const Options& options);

    // Safe to call from several threads at once, each with buffers of its own.
    JobResult Run(const Job& job, TransferBuffers& buffers) const;

private:
    void RequireDirection(FormKind kind) const;
    std::unique_ptr<OutputSink> OpenSink(const Job& job, TransferBuffers& buffers) const;
    void ConvertInto(OutputSink& output, rtl::TStream& input, FormKind kind, const Job& job) const;
    void Process(const Job& job, TransferBuffers& buffers, JobResult& result) const;
    void Check(rtl::TMemoryStream& original, FormKind kind, JobResult& result) const;
    void Fail(const Job& job, const rtl::Exception& e, JobResult& result) const;

    const Options& options_;
    rtl::CodePage codePage_;
};

}  // namespace tolvexc
