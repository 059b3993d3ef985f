// The text form written from the reader's walk: the callbacks of an object
// visitor, each writing its part of the text as soon as it is told it. The
// walk over a binary form stream and the replay of a form tree both drive it,
// so both give the same text.
#pragma once

#include "FormConversion.h"
#include "Names.h"
#include "TextLines.h"
#include "ValueVisitor.h"

#include "rtl/BufferedWriter.h"
#include "rtl/CodePage.h"
#include "rtl/CopyBytes.h"

#include <cstring>
#include <string>
#include <string_view>

namespace formconv {

// The callbacks of the reader's walk, each writing its part of the text; the
// class is final, so that the walk calls them directly.
class TBinaryToText final : public TObjectVisitor {
public:
    // A UTF-8 text begins with its byte-order mark, written here.
    TBinaryToText(rtl::TBufferedWriter& out, const rtl::CodePage& codePage, TFormStyle style);

    void ObjectBegin(TPrefixFlags flags, std::int32_t childPosition, std::string_view className,
                     std::string_view objectName) override;
    void ObjectEnd() override;
    void Integer(std::int64_t value, TValueTag tag) override;
    void Float(long double value, TValueTag tag) override;
    void String(std::string_view bytes, TValueTag tag) override;
    void WideString(std::u16string_view units, TValueTag tag) override;
    void Identifier(std::string_view text) override;
    void ListBegin() override;
    void ListElement() override;
    void ListEnd() override;
    void SetBegin() override;
    void SetMember(std::string_view member) override;
    void SetEnd() override;
    void CollectionBegin() override;
    void ItemBegin(std::optional<std::int32_t> order) override;
    // The indentation, the name and " = " in one room of the writer; made
    // for each property, so written here for the walk to take in place.
    void PropertyBegin(std::string_view bytes) override
    {
        static constexpr std::string_view Equals = " = ";
        const std::string_view name = nameText_(bytes, nameBuffer_);
        char* at = WriteIndentAt(out_.Reserve(IndentRoom(level_) + name.size() + Equals.size()), level_);
        rtl::CopyBytes(at, name.data(), name.size());
        std::memcpy(at + name.size(), Equals.data(), Equals.size());
        out_.Commit(at + name.size() + Equals.size());
    }
    void PropertyEnd() override;
    void ItemEnd() override;
    void CollectionEnd() override;
    void BinaryBegin(std::size_t count) override;
    void BinaryBytes(const unsigned char* bytes, std::size_t count) override;
    void BinaryEnd() override;

private:
    void WriteInteger(std::int64_t value);

    rtl::TBufferedWriter& out_;
    const rtl::CodePage& codePage_;
    const TFormStyle style_;
    const TNameText nameText_;
    // Of names converted for the text; an object header holds two.
    std::string nameBuffer_;
    std::string classNameBuffer_;
    int level_ = 0;
    bool firstMember_ = false;
    // Of the binary block being written: whether each group of bytes stands
    // on a line of its own, and how many bytes the current group holds.
    bool linePerGroup_ = false;
    std::size_t groupBytes_ = 0;
};

}  // namespace formconv
