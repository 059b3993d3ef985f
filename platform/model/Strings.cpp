#include "Strings.h"

#include "Publisher.h"

#include <cassert>

namespace platform {

const TClassInfo& TStrings::StaticClass()
{
    return DefineClass<TStrings>([](TPublisher<TStrings>& p) {
        p.Strings("Strings", &TStrings::ToVector, &TStrings::Assign);
    });
}

std::vector<std::wstring> TStrings::ToVector() const
{
    std::vector<std::wstring> lines;
    for (int i = 0; i < Count(); ++i)
        lines.push_back(Get(i));
    return lines;
}

void TStrings::Assign(const std::vector<std::wstring>& lines)
{
    Clear();
    for (const std::wstring& line : lines)
        Add(line);
}

bool TStrings::CopyStep(const TPersistent& source)
{
    const auto* strings = dynamic_cast<const TStrings*>(&source);
    if (strings == nullptr)
        return TPersistent::CopyStep(source);
    Assign(strings->ToVector());
    return true;
}

const TClassInfo& TStringList::StaticClass() { return DefineClass<TStringList>(); }

std::wstring TStringList::Get(int index) const
{
    assert(index >= 0 && index < Count());
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::Insert(int index, const std::wstring& text)
{
    assert(index >= 0 && index <= Count());
    items_.insert(items_.begin() + index, text);
}

void TStringList::Delete(int index)
{
    assert(index >= 0 && index < Count());
    items_.erase(items_.begin() + index);
}

}  // namespace platform
