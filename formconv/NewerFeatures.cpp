// What of a binary form stream only the newer designers write: a walk over
// every object record that looks at the tags and the names.
#include "FormConversion.h"
#include "FormTree.h"
#include "Names.h"
#include "Reader.h"

namespace formconv {
namespace {

constexpr std::size_t BufferSize = 4096;

// Both flags of the result only ever go from false to true, so one finder gathers the answer over
// a whole walk, and the order of the records does not matter.
class TNewerFeatureFinder final : public TObjectVisitor {
public:
    const TNewerFeatures& Found() const { return found_; }

    void ObjectBegin(TPrefixFlags, std::int32_t, std::string_view className, std::string_view objectName) override
    {
        Name(className);
        Name(objectName);
    }
    void PropertyBegin(std::string_view name) override { Name(name); }
    void Identifier(std::string_view text) override { Name(text); }
    void SetMember(std::string_view member) override { Name(member); }
    // The tag decides, not the size of the number: a 5 stored under tgInt64 sets the flag.
    void Integer(std::int64_t, TValueTag tag) override { found_.values = found_.values || tag == tgInt64; }
    void Float(long double, TValueTag tag) override { found_.values = found_.values || tag == tgDouble; }
    void WideString(std::u16string_view, TValueTag tag) override
    {
        found_.values = found_.values || tag == tgUtf8String;
    }

private:
    // Bytes beyond ASCII that are not well-formed UTF-8 do not count: "é" as C3 A9 sets the flag,
    // a lone E9 does not.
    void Name(std::string_view name) { found_.utf8Names = found_.utf8Names || IsUtf8NameBeyondAscii(name); }

    TNewerFeatures found_;
};

}  // namespace

TNewerFeatures NewerFeaturesOf(rtl::TStream& input)
{
    TReader reader(input, BufferSize);
    TNewerFeatureFinder finder;
    // The signature is read before the root object, so the walk starts at the object's record.
    WalkNamingPlace(reader, [&] {
        reader.CheckSignature();
        reader.VisitObject(finder);
    });
    return finder.Found();
}

// A tree has no signature to check; the same finder applies the same rules to it.
TNewerFeatures NewerFeaturesOf(const TFormObject& root)
{
    TNewerFeatureFinder finder;
    root.Accept(finder);
    return finder.Found();
}

}  // namespace formconv
