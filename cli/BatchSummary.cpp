/*
 * Sorts each result into one of three counts and turns them into a closing line. The counts have
 * no lock, so one thread must do the counting, and write after the last result.
 */
#include "BatchSummary.h"

#include "Console.h"
#include "Messages.h"
#include "SkipConverted.h"

#include <string>

namespace tolvexc {

BatchSummary::BatchSummary(const Options& options) : options_(options)
{
}

void BatchSummary::Count(const JobResult& result)
{
    // Failure is tested first, so each result lands in exactly one count and the total is their
    // sum: 6 converted, 3 already and 1 failed make 10.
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
    const std::string already =
        options_.skipConverted ? Message(MSummaryAlready, alreadyConverted_, TargetFormName(options_.command)) : "";
    Console::WriteError(Message(MSummary, total, converted_,
                                Message(options_.command == Command::Check ? MSummaryComeBack : MSummaryConverted),
                                already, failed_));
}

}  // namespace tolvexc
