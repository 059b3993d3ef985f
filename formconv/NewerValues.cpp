// Whether a binary form stream holds values that only the newer designers
// write: a walk over every object record that looks at the tags alone.
#include "FormConversion.h"
#include "Reader.h"

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;

class TNewerValueFinder final : public TObjectVisitor {
public:
    bool Found() const { return found_; }

    void Integer(std::int64_t, TValueTag tag) override { found_ = found_ || tag == tgInt64; }
    void Float(long double, TValueTag tag) override { found_ = found_ || tag == tgDouble; }
    void WideString(std::u16string_view, TValueTag tag) override { found_ = found_ || tag == tgUtf8String; }

private:
    bool found_ = false;
};

}  // namespace

bool UsesNewerValues(rtl::TStream& input)
{
    TReader reader(input, BufferSize);
    TNewerValueFinder finder;
    WalkNamingPlace(reader, [&] {
        reader.CheckSignature();
        reader.VisitObject(finder);
    });
    return finder.Found();
}

}  // namespace formconv
