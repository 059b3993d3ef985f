/*
 * Merges the order of three sibling lists, working on their keys alone. MergeOrder picks one side
 * as the frame, notes after which shared element each addition of the other side stands, then
 * walks the frame and puts those additions in. The resulting keys are views into the indexes of
 * both sides, which must outlive the result.
 */
#include "SiblingOrder.h"

#include <unordered_map>

namespace formmerge {
namespace {

// The keys of the list that every one of the others holds, in the list's order.
std::vector<std::string_view> Shared(const TKeyIndex& list, const TKeyIndex& first, const TKeyIndex& second)
{
    std::vector<std::string_view> keys;
    for (const auto& key : list.Keys())
        if (first.Has(key) && second.Has(key))
            keys.push_back(key);
    return keys;
}

}  // namespace

// Additions and removals do not count as reordering: from A B C to C X A, the shared keys are A C
// and C A, so this is one.
bool Reordered(const TKeyIndex& from, const TKeyIndex& to)
{
    return Shared(from, to, to) != Shared(to, from, from);
}

TSiblingOrder MergeOrder(const TKeyIndex& base, const TKeyIndex& ours, const TKeyIndex& theirs,
                         const std::function<bool(std::string_view)>& kept)
{
    const bool oursReordered = Reordered(base, ours);
    const bool theirsReordered = Reordered(base, theirs);
    TSiblingOrder order;
    order.reorderedApart = oursReordered && theirsReordered &&
                           Shared(ours, base, theirs) != Shared(theirs, base, ours);
    const bool theirsFrame = theirsReordered && !oursReordered;
    const TKeyIndex& frame = theirsFrame ? theirs : ours;
    const TKeyIndex& other = theirsFrame ? ours : theirs;

    std::vector<std::string_view> first;
    std::unordered_map<std::string_view, std::vector<std::string_view>> following;
    const std::string* anchor = nullptr;
    // Keys dropped by the merge are skipped and never serve as anchor. Kept keys that come before
    // any shared one go to the head of the result.
    for (const auto& key : other.Keys()) {
        if (!kept(key))
            continue;
        if (frame.Has(key))
            anchor = &key;
        else
            (anchor ? following[*anchor] : first).push_back(key);
    }
    // The other side's additions after an element go after the frame's own
    // additions that follow it too.
    order.keys = std::move(first);
    order.keys.reserve(frame.Keys().size() + other.Keys().size());
    const std::vector<std::string_view>* pending = nullptr;
    const auto flush = [&] {
        if (pending)
            order.keys.insert(order.keys.end(), pending->begin(), pending->end());
        pending = nullptr;
    };
    // With the frame A X B and the other side A Y B, Y waits while X is written and is put in
    // before B, the next shared key: A X Y B.
    for (const auto& key : frame.Keys()) {
        if (!kept(key))
            continue;
        if (other.Has(key))
            flush();
        order.keys.push_back(key);
        if (const auto found = following.find(key); found != following.end())
            pending = &found->second;
    }
    // Additions that follow the last shared key have no later one to release them.
    flush();
    return order;
}

}  // namespace formmerge
