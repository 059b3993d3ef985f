/*
 * Worker threads claim chunks of jobs from an atomic counter, convert them, and put each result
 * into the slot at its job's index on a shared board under one mutex. The calling thread does the
 * reporting: about ten times a second it takes the finished results that follow the last one
 * reported and prints them outside the lock. One slow job therefore holds back the lines of later
 * ones, though not their conversion. Counts made while reporting decide the return value.
 */
#include "BatchRunner.h"

#include "Console.h"
#include "JobChunks.h"
#include "Messages.h"
#include "PathText.h"
#include "Progress.h"
#include "SkipConverted.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace tolvexc {
namespace {

// The results the workers hand over, and how far they got.
struct Board {
    std::mutex mutex;
    std::condition_variable changed;
    // One slot for each job, empty until a worker fills it. It gets its full size before the
    // threads start, so slots never move.
    std::vector<std::optional<JobResult>> results;
    // Counts jobs finished in any order, so it can run ahead of the lines reported.
    std::size_t done = 0;
    std::uint64_t bytes = 0;
};

// "FILE:LINE:COLUMN: message" for a text, "FILE: at byte OFFSET: message"
// for a binary form, "FILE: message" where no place is known.
std::string FailureLine(const std::string& file, const JobResult& result)
{
    if (const auto* text = std::get_if<rtl::TextPlace>(&result.place))
        return Message(MFileFailedAtLine, file, text->line, text->column, result.message);
    if (const auto* bytes = std::get_if<rtl::BytePlace>(&result.place))
        return Message(MFileFailedAtByte, file, bytes->offset, result.message);
    return Message(MFileFailed, file, result.message);
}

}  // namespace

BatchRunner::BatchRunner(const Options& options, const FileConverter& converter, const std::vector<Job>& jobs)
    : options_(options), converter_(converter), jobs_(jobs), summary_(options)
{
}

void BatchRunner::Report(const Job& job, const JobResult& result)
{
    // Counted before the early returns below, so that jobs which print no line still reach the
    // summary.
    summary_.Count(result);
    if (!result.ok) {
        Console::WriteError(FailureLine(result.subject.empty() ? job.name : result.subject, result) + result.excerpt);
        return;
    }
    if (!options_.verbose)
        return;
    const std::string form = TargetFormName(options_.command);
    if (job.destination == Destination::None)
        Console::WriteError(Message(MFileComesBack, job.name));
    else if (!result.alreadyConverted)
        Console::WriteError(Message(MFileConverted, job.name, DestinationName(job)));
    else if (job.destination == Destination::InPlace)
        Console::WriteError(Message(MFileLeftAsItIs, job.name, form));
    else
        Console::WriteError(Message(MFileCopiedAsItIs, job.name, DestinationName(job), form));
}

bool BatchRunner::Run()
{
    if (jobs_.empty()) {
        if (!options_.quiet)
            Console::WriteError(Message(MNoFormFiles));
        return true;
    }
    Board board;
    board.results.resize(jobs_.size());
    // No more threads than jobs: with 16 allowed and 3 files, 3 start.
    const std::size_t workers = std::min<std::size_t>(options_.jobs, jobs_.size());
    const JobChunks chunks(jobs_, workers);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // One set of buffers for each thread, reused from job to job without locking.
        TransferBuffers buffers;
        for (std::size_t chunk; (chunk = next++) < chunks.Count();) {
            for (std::size_t i = chunks.First(chunk); i < chunks.End(chunk); ++i) {
                JobResult result = converter_.Run(jobs_[i], buffers);
                // Taken only after the conversion, so workers wait for each other just to store a
                // result.
                const std::lock_guard lock(board.mutex);
                board.bytes += result.bytes;
                board.results[i] = std::move(result);
                // The reporter looks on its own ten times a second; waking it
                // for every small file would cost more than converting it.
                if (++board.done == jobs_.size())
                    board.changed.notify_one();
            }
        }
    };
    // Declared after the board, the chunks and the counter, so that leaving by an exception joins
    // the threads before what they use is destroyed.
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < workers; ++i)
        threads.emplace_back(work);

    Progress progress(Console::ErrorIsTerminal() && !options_.quiet && jobs_.size() > 1, jobs_.size());
    for (std::size_t reported = 0; reported < jobs_.size();) {
        std::vector<JobResult> ready;
        std::size_t done;
        std::uint64_t bytes;
        {
            std::unique_lock lock(board.mutex);
            board.changed.wait_for(lock, std::chrono::milliseconds(100),
                                   [&] { return board.done == jobs_.size(); });
            // Stops at the first empty slot: with jobs 0, 1 and 3 finished, it takes 0 and 1, and
            // 3 waits for 2.
            for (std::size_t i = reported; i < jobs_.size() && board.results[i]; ++i)
                ready.push_back(std::move(*board.results[i]));
            done = board.done;
            bytes = board.bytes;
        }
        for (const auto& result : ready) {
            if (!result.ok || options_.verbose)
                progress.Clear();
            Report(jobs_[reported++], result);
        }
        progress.Update(done, bytes);
    }
    threads.clear();
    progress.Clear();
    summary_.Write();
    return summary_.Failures() == 0;
}

}  // namespace tolvexc
