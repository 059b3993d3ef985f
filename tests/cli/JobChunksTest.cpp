/*
 * Checks how a list of jobs is cut into chunks for the workers, using made-up jobs whose output
 * paths are never written. One helper builds the jobs from a list of folder names, the other reads
 * back where each chunk starts, and the test compares these starts with hand-counted ones.
 */
#include "JobChunks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tolvexc;

namespace {

std::vector<Job> JobsWritingInto(const std::vector<std::string>& folders)
{
    std::vector<Job> jobs;
    for (const auto& folder : folders) {
        Job job;
        // An empty folder name stands for a job that writes no file.
        job.destination = folder.empty() ? Destination::None : Destination::File;
        job.output = std::filesystem::path(folder + "/Form" + std::to_string(jobs.size()) + ".dfm").native();
        jobs.push_back(job);
    }
    return jobs;
}

std::vector<std::size_t> Firsts(const JobChunks& chunks)
{
    std::vector<std::size_t> firsts;
    for (std::size_t c = 0; c < chunks.Count(); ++c) {
        // No chunk may be empty.
        EXPECT_LT(chunks.First(c), chunks.End(c));
        firsts.push_back(chunks.First(c));
    }
    return firsts;
}

}  // namespace

// A chunk ends where the folder written into changes, and after an eighth of
// a worker's share; jobs that write no file are cut by the share alone.
TEST(JobChunks, EndAtEveryFolderAndAtAnEighthOfAWorkersShare)
{
    std::vector<std::string> folders(12, "a");
    folders.insert(folders.end(), 3, "b");
    folders.insert(folders.end(), 17, "a");
    // One worker's share is all 32 jobs, an eighth of it 4. The folder changes at 12 and 15 cut
    // early, and counting starts afresh there: 15, 19, 23, 27, 31.
    const JobChunks one(JobsWritingInto(folders), 1);
    EXPECT_EQ(Firsts(one), (std::vector<std::size_t>{0, 4, 8, 12, 15, 19, 23, 27, 31}));
    EXPECT_EQ(one.End(one.Count() - 1), 32u);

    // A share of 16 gives chunks of 2: 6 for the first run, 2 for b and 9 for the last.
    const JobChunks two(JobsWritingInto(folders), 2);
    EXPECT_EQ(two.Count(), 17u);

    const JobChunks none(JobsWritingInto(std::vector<std::string>(16, "")), 2);
    EXPECT_EQ(Firsts(none), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(JobChunks({}, 2).Count(), 0u);
}
