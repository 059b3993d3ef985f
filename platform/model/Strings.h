// Lists of strings: TStrings is the interface (a control's lines may keep
// their strings elsewhere), TStringList keeps them in memory.
#pragma once

#include "Persistent.h"

#include <string>
#include <vector>

namespace platform {

class TStrings : public TPersistent {
    PLATFORM_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual std::wstring Get(int index) const = 0;
    virtual void Insert(int index, const std::wstring& text) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    std::wstring operator[](int index) const { return Get(index); }
    void Add(const std::wstring& text) { Insert(Count(), text); }
    std::vector<std::wstring> ToVector() const;
    void Assign(const std::vector<std::wstring>& lines);

protected:
    bool CopyStep(const TPersistent& source) override;
};

class TStringList : public TStrings {
    PLATFORM_CLASS(TStringList, TStrings)
public:
    int Count() const override { return static_cast<int>(items_.size()); }
    std::wstring Get(int index) const override;
    void Insert(int index, const std::wstring& text) override;
    void Delete(int index) override;
    void Clear() override { items_.clear(); }

private:
    std::vector<std::wstring> items_;
};

}  // namespace platform
