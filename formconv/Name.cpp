#include "Name.h"

#include <mutex>
#include <unordered_set>

namespace formconv {
namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Texts are never removed: the names of forms are a small vocabulary, and a
// name stays valid as long as the process.
class NamePool {
public:
    const std::string* Find(std::string_view text)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto found = texts_.find(text);
        if (found == texts_.end())
            found = texts_.emplace(text).first;
        return &*found;
    }

private:
    std::mutex mutex_;
    std::unordered_set<std::string, TextHash, std::equal_to<>> texts_;
};

NamePool& Pool()
{
    static NamePool pool;
    return pool;
}

const std::string* EmptyText()
{
    static const std::string* const empty = Pool().Find({});
    return empty;
}

}  // namespace

TName::TName() : text_(EmptyText())
{
}

TName::TName(std::string_view text) : text_(text.empty() ? EmptyText() : Pool().Find(text))
{
}

}  // namespace formconv
