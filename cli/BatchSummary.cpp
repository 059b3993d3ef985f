#include "BatchSummary.h"

#include "Console.h"
#include "SkipConverted.h"

#include <string>

namespace tolvexc {

BatchSummary::BatchSummary(const Options& options) : options_(options)
{
}

void BatchSummary::Count(const JobResult& result)
{
    if (!result.ok)
        ++failed_;
    else if (result.alreadyConverted)
        ++alreadyConverted_;
    else
        ++converted_;
}

void BatchSummary::Write() const
{
    const std::size_t total = converted_ + alreadyConverted_ + failed_;
    if (options_.quiet || options_.command == Command::Show || total < 2)
        return;
    std::string line = "tolvexc: " + std::to_string(total) + " files, " + std::to_string(converted_) +
                       (options_.command == Command::Check ? " come back byte for byte, " : " converted, ");
    if (options_.skipConverted)
        line += std::to_string(alreadyConverted_) + " already " + TargetFormName(options_.command) + ", ";
    Console::WriteError(line + std::to_string(failed_) + " failed\n");
}

}  // namespace tolvexc
