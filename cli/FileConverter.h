// Carries out one job: opens its input, reads the form from its first bytes,
// converts or checks it and commits the result to its destination. A
// failure is reported in the result and leaves no output behind.
#pragma once

#include "BufferedInput.h"
#include "FormKind.h"
#include "Job.h"
#include "Options.h"
#include "TransferBuffers.h"

#include "rtl/CodePage.h"
#include "rtl/Stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tolvexc {

class OutputSink;

struct JobResult {
    bool ok = true;
    // The error, or the difference a check found; empty on success.
    std::string message;
    // Already in the target form: left alone, or copied as it is.
    bool alreadyConverted = false;
    std::uint64_t bytes = 0;
};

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
    bool ConvertOrCheck(const Job& job, TBufferedInput& input, TransferBuffers& buffers, JobResult& result,
                        std::unique_ptr<OutputSink>& sink) const;
    static std::unique_ptr<rtl::TStream> OpenSource(const Job& job);

    const Options& options_;
    rtl::CodePage codePage_;
};

}  // namespace tolvexc
