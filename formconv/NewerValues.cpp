// Whether a binary form stream holds values that only the newer designers
// write: a walk over every object record that looks at the tags alone.
#include "FormConversion.h"
#include "Reader.h"

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;

class TNewerValueFinder : public TValueVisitor {
public:
    explicit TNewerValueFinder(TReader& reader) : reader_(reader) {}

    void WalkObject()
    {
        const TReader::TNestingLevel nesting(reader_);
        std::int32_t childPosition = 0;
        reader_.TakeObjectPrefix(childPosition);
        reader_.TakeShortString();
        reader_.TakeShortString();
        while (!reader_.AtEndMarker())
            reader_.VisitProperty(*this);
        reader_.ExpectEndMarker();
        while (!reader_.AtEndMarker())
            WalkObject();
        reader_.ExpectEndMarker();
    }

    bool Found() const { return found_; }

private:
    void Integer(std::int64_t, TValueTag tag) override { found_ = found_ || tag == tgInt64; }
    void Float(long double, TValueTag tag) override { found_ = found_ || tag == tgDouble; }
    void WideString(std::u16string_view, TValueTag tag) override { found_ = found_ || tag == tgUtf8String; }

    TReader& reader_;
    bool found_ = false;
};

}  // namespace

bool UsesNewerValues(rtl::TStream& input)
{
    TReader reader(input, BufferSize);
    reader.CheckSignature();
    TNewerValueFinder finder(reader);
    finder.WalkObject();
    return finder.Found();
}

}  // namespace formconv
