/*
 * Builds the keys by which siblings of different versions are matched, and an index to look them
 * up. ChildKeys and PropertyKeys fold the names and number the repeats, so the keys within one
 * list are unique. TKeyIndex then finds a key's place in its list, and PathPart turns a key back
 * into readable text.
 */
#include "SiblingKeys.h"

#include "rtl/AsciiCase.h"

namespace formmerge {
namespace {

// Keys of unnamed objects begin with a byte no name holds.
constexpr char UnnamedMark = '\x01';
// Stands between a base key and its count, so that the second "Label1" is not taken for a
// "Label12".
constexpr char CountMark = '\x02';

std::string Folded(std::string_view text)
{
    std::string folded(text);
    for (char& c : folded)
        c = rtl::AsciiUpper(c);
    return folded;
}

// The second and later siblings of one base key get their count appended.
class TKeyCounter {
public:
    std::string Key(std::string base)
    {
        // Siblings "Label1" and "LABEL1" share the base key LABEL1: the first keeps it bare, the
        // second gets the mark and 2.
        const std::size_t seen = counts_[base]++;
        if (seen > 0)
            base += CountMark + std::to_string(seen + 1);
        return base;
    }

private:
    std::unordered_map<std::string, std::size_t> counts_;
};

}  // namespace

std::vector<std::string> ChildKeys(const std::vector<formconv::TFormObject>& children)
{
    TKeyCounter counter;
    std::vector<std::string> keys;
    keys.reserve(children.size());
    for (const auto& child : children) {
        // The mark keeps an unnamed TLabel apart from a child that is named "TLabel".
        if (child.name.empty())
            keys.push_back(counter.Key(UnnamedMark + Folded(child.className.View())));
        else
            keys.push_back(counter.Key(Folded(child.name)));
    }
    return keys;
}

std::vector<std::string> PropertyKeys(const std::vector<formconv::TFormProperty>& properties)
{
    TKeyCounter counter;
    std::vector<std::string> keys;
    keys.reserve(properties.size());
    for (const auto& property : properties)
        keys.push_back(counter.Key(Folded(property.name.View())));
    return keys;
}

// The key must be the one ChildKeys made for this child. The text keeps the child's own spelling,
// and a repeated name reads "Label1 (2)".
std::string PathPart(std::string_view key, const formconv::TFormObject& child)
{
    const std::size_t count = key.find(CountMark);
    const std::string number = count == std::string_view::npos ? "1" : std::string(key.substr(count + 1));
    if (child.name.empty())
        return "(" + child.className.Text() + " " + number + ")";
    return count == std::string_view::npos ? child.name : child.name + " (" + number + ")";
}

TKeyIndex::TKeyIndex(std::vector<std::string> keys) : keys_(std::move(keys))
{
    places_.reserve(keys_.size());
    // The views point into the strings of keys_, which must not change from here on.
    for (std::size_t i = 0; i < keys_.size(); ++i)
        places_.emplace(keys_[i], i);
}

std::optional<std::size_t> TKeyIndex::Find(std::string_view key) const
{
    const auto found = places_.find(key);
    if (found == places_.end())
        return std::nullopt;
    return found->second;
}

}  // namespace formmerge
