/*
 * Draws a progress line over itself: each drawing starts with a carriage return and blanks with
 * spaces what a longer one left behind. Update and Clear share shownWidth_, the columns to blank,
 * and lastDraw_, which spaces out the drawings.
 */
#include "Progress.h"

#include "Console.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace tolvexc {
namespace {

constexpr int BarWidth = 24;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

std::string Megabytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes / 1e6);
    return text;
}

}  // namespace

// The last drawing is set one interval into the past, so the first Update draws at once.
Progress::Progress(bool enabled, std::size_t totalFiles)
    : enabled_(enabled), total_(totalFiles), start_(Clock::now()), lastDraw_(start_ - RedrawInterval)
{
}

Progress::~Progress()
{
    Clear();
}

void Progress::Update(std::size_t doneFiles, std::uint64_t doneBytes)
{
    const auto now = Clock::now();
    // The final count is drawn even within the interval, so the bar ends full.
    if (!enabled_ || (now - lastDraw_ < RedrawInterval && doneFiles != total_))
        return;
    lastDraw_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    // Multiplying first keeps the fraction: 3 of 8 files give 24 * 3 / 8 = 9 marks. A total of
    // zero shows a full bar instead of dividing by it.
    const int filled = total_ == 0 ? BarWidth : static_cast<int>(BarWidth * doneFiles / total_);
    std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(BarWidth - filled), '.') + "] " +
                       std::to_string(doneFiles) + "/" + std::to_string(total_) + " files, " +
                       Megabytes(static_cast<double>(doneBytes));
    if (seconds > 0)
        line += ", " + Megabytes(static_cast<double>(doneBytes) / seconds) + "/s";
    // The carriage return takes no column.
    const std::size_t width = line.size() - 1;
    if (width < shownWidth_)
        line += std::string(shownWidth_ - width, ' ');
    shownWidth_ = std::max(shownWidth_, width);
    Console::WriteError(line);
}

void Progress::Clear()
{
    if (!enabled_ || shownWidth_ == 0)
        return;
    Console::WriteError("\r" + std::string(shownWidth_, ' ') + "\r");
    shownWidth_ = 0;
    lastDraw_ = Clock::now() - RedrawInterval;
}

}  // namespace tolvexc
