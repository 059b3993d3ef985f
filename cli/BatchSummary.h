// The line that ends a batch of more than one input on standard error: how
// many files were converted (for check: came back byte for byte), how many
// were already in the target form when --skip-converted left them alone, and
// how many failed.
#pragma once

#include "FileConverter.h"
#include "Options.h"

#include <cstddef>

namespace tolvexc {

class BatchSummary {
public:
    explicit BatchSummary(const Options& options);

    void Count(const JobResult& result);
    std::size_t Failures() const { return failed_; }
    // Writes nothing for a single input, with -q, or for show, whose
    // standard output is the forms themselves.
    void Write() const;

private:
    const Options& options_;
    std::size_t converted_ = 0;
    std::size_t alreadyConverted_ = 0;
    std::size_t failed_ = 0;
};

}  // namespace tolvexc
