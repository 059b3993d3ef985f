// The order of a merged list of siblings. A side that reorders what it
// shares with the base has its order kept; otherwise, and when both
// reorder, OURS's order is the frame. The elements of the other side that
// the frame lacks (its additions) follow the element they follow on their
// side.
#pragma once

#include "SiblingKeys.h"

#include <functional>
#include <string_view>
#include <vector>

namespace formmerge {

struct TSiblingOrder {
    // The keys the merge keeps, in their merged order.
    std::vector<std::string_view> keys;
    // Both sides reordered the siblings they share, each differently.
    bool reorderedApart = false;
};

TSiblingOrder MergeOrder(const TKeyIndex& base, const TKeyIndex& ours, const TKeyIndex& theirs,
                         const std::function<bool(std::string_view)>& kept);

// Whether the siblings both lists hold stand in another order in the second.
bool Reordered(const TKeyIndex& from, const TKeyIndex& to);

}  // namespace formmerge
