// The progress line of a batch on standard error: files done of total, bytes
// read and the rate. Drawn only when enabled (a terminal, several inputs and
// no -q), at most ten times a second.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tolvexc {

class Progress {
public:
    Progress(bool enabled, std::size_t totalFiles);
    // Leaves the terminal line empty.
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void Update(std::size_t doneFiles, std::uint64_t doneBytes);
    // Empties the line so that a message can be written; the next Update
    // draws it again.
    void Clear();

private:
    using Clock = std::chrono::steady_clock;

    bool enabled_;
    std::size_t total_;
    Clock::time_point start_;
    Clock::time_point lastDraw_;
    std::size_t shownWidth_ = 0;
};

}  // namespace tolvexc
