/*
 * Turns a component tree into form bytes in two passes. The first collects the components that
 * others nest; the second goes down from the root, writing class, name, properties and then
 * children for each component. Properties come from the run-time class: a sub-object is flattened
 * into dotted names, and any other value is tested against its default and then encoded by kind.
 * The bytes gather in memory and reach the caller's stream only when the whole walk has succeeded,
 * since a missing identifier, reference or handler raises in the middle of it.
 */
#include "FormWriter.h"

#include "Text.h"
#include "formconv/Writer.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

namespace {

// A component in the writing state for the lifetime of the guard.
class TWritingState {
public:
    // The state is switched off on every exit, including an exception from a nested write. It is
    // set to false, not to what it was before.
    explicit TWritingState(TComponent& component) : component_(component) { component_.SetWritingState(true); }
    ~TWritingState() { component_.SetWritingState(false); }
    TWritingState(const TWritingState&) = delete;
    TWritingState& operator=(const TWritingState&) = delete;

private:
    TComponent& component_;
};

// Gives booleans and the other ordinals one numeric form, so that they can be compared with
// defaultValue: true is 1, false is 0. A value that holds neither a bool nor an int64 throws
// std::bad_variant_access.
std::int64_t OrdinalOf(const TPropValue& value)
{
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? 1 : 0;
    return std::get<std::int64_t>(value);
}

// Whether the value is what a description that leaves the property out means.
bool IsDefault(const TPropInfo& property, const TPropValue& value)
{
    switch (property.kind) {
    case TPropKind::Float:
        return false;
    case TPropKind::String:
        return std::get<std::wstring>(value).empty();
    case TPropKind::Bytes:
    case TPropKind::Binary:
        return std::get<std::string>(value).empty();
    case TPropKind::Strings:
        return std::get<std::vector<std::wstring>>(value).empty();
    case TPropKind::Component:
        return std::get<TComponent*>(value) == nullptr;
    case TPropKind::Event:
        return !std::get<std::any>(value).has_value();
    // The ordinal kinds arrive here. Without a defaultValue the test is false, so even 0 is
    // written. Object must not get this far, as it holds no ordinal; WriteProperties branches off
    // before the call.
    default:
        return property.defaultValue && OrdinalOf(value) == *property.defaultValue;
    }
}

// Serves one run over one tree: nested_ is filled once and never cleared.
class TFormWriter {
public:
    TFormWriter(TComponent& root, rtl::TStream& stream) : root_(root), writer_(stream, 4096) {}

    void Run()
    {
        // Must come first, because Children consults nested_ to decide what the root itself lists.
        CollectNested();
        writer_.PutSignature();
        WriteComponent(root_);
    }

private:
    // Every component that another one of the tree nests (GetChildren);
    // the rest of root's components are nested inside root.
    void CollectNested()
    {
        const auto add = [this](TComponent* child) { nested_.insert(child); };
        root_.GetChildren(add, &root_);
        for (int i = 0; i < root_.ComponentCount(); ++i)
            root_.Components(i)->GetChildren(add, &root_);
    }

    // Returns what the component nests and, for the root, also the owned components that nobody
    // nests. If the root nests Panel1, Panel1 nests Button1 and Timer1 is nested nowhere, the root
    // gives Panel1 and Timer1, and Button1 appears only under Panel1. Without the nested_ test,
    // Panel1 and Button1 would be written twice.
    std::vector<TComponent*> Children(const TComponent& component) const
    {
        std::vector<TComponent*> children;
        component.GetChildren([&children](TComponent* child) { children.push_back(child); }, &root_);
        if (&component == &root_)
            for (int i = 0; i < root_.ComponentCount(); ++i)
                if (!nested_.contains(root_.Components(i)))
                    children.push_back(root_.Components(i));
        return children;
    }

    void WriteComponent(TComponent& component)
    {
        // Lives until the children are written too, so a parent is still in the writing state
        // during theirs.
        const TWritingState writing(component);
        writer_.PutShortString(component.ClassName());
        writer_.PutShortString(component.Name());
        WriteProperties(component, component.Name() + ".", "");
        // The first marker ends the properties, the second, below, the children. Both are written
        // even when there are none, so a component with neither has two markers in a row.
        writer_.PutEndMarker();
        for (TComponent* child : Children(component))
            WriteComponent(*child);
        writer_.PutEndMarker();
    }

    // owner: the component and the path of object, for messages; prefix: the
    // dotted path of object inside its component.
    void WriteProperties(const TPersistent& object, const std::string& owner, const std::string& prefix)
    {
        for (const TPropInfo* property : object.Class().PublishedProperties()) {
            // Asked before the getter runs, so a property that is not stored is not read either.
            if (property->stored && !property->stored(object))
                continue;
            const std::string name = prefix + property->name;
            const TPropValue value = property->get(object);
            if (property->kind == TPropKind::Object) {
                // Recursion extends only the prefix. For Label1, "Font" leads to the prefix
                // "Font." and the stored name "Font.Name", while owner stays "Label1." and
                // messages say "Label1.Font.Name". A null sub-object writes nothing.
                if (const TPersistent* sub = std::get<TPersistent*>(value))
                    WriteProperties(*sub, owner, name + ".");
            } else if (!IsDefault(*property, value)) {
                writer_.PutShortString(name);
                WriteValue(*property, value, owner + name);
            }
        }
    }

    void WriteValue(const TPropInfo& property, const TPropValue& value, const std::string& path)
    {
        switch (property.kind) {
        case TPropKind::Integer:
            if (const char* ident = IdentOf(property, OrdinalOf(value)))
                writer_.PutIdentifier(ident);
            else
                writer_.PutInt64(OrdinalOf(value));
            return;
        case TPropKind::Color:
            // A colour held as an unsigned number can exceed the signed 32-bit range, so the else
            // branch keeps its low 32 bits and reinterprets them: 4294967295 is written as -1.
            if (const char* ident = IdentOf(property, OrdinalOf(value)))
                writer_.PutIdentifier(ident);
            else
                writer_.PutInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(OrdinalOf(value))));
            return;
        case TPropKind::Boolean:
            writer_.PutTag(std::get<bool>(value) ? formconv::tgTrue : formconv::tgFalse);
            return;
        case TPropKind::Enum:
            writer_.PutIdentifier(RequiredIdent(property, OrdinalOf(value), path));
            return;
        case TPropKind::Set:
            writer_.PutTag(formconv::tgSet);
            // Identifiers of a set are looked up by bit number, not by mask: the value 5 writes
            // the names for 0 and 2. The empty string after the loop ends the list.
            for (int bit = 0; bit < 64; ++bit)
                if ((OrdinalOf(value) >> bit & 1) != 0)
                    writer_.PutShortString(RequiredIdent(property, bit, path));
            writer_.PutShortString("");
            return;
        case TPropKind::Float:
            writer_.PutExtended(std::get<double>(value));
            return;
        case TPropKind::String:
            PutText(std::get<std::wstring>(value));
            return;
        case TPropKind::Bytes:
            writer_.PutString(std::get<std::string>(value));
            return;
        case TPropKind::Binary: {
            const std::string& bytes = std::get<std::string>(value);
            writer_.PutBinary([&bytes](rtl::TStream& block) { block.WriteBuffer(bytes.data(), bytes.size()); });
            return;
        }
        case TPropKind::Strings:
            writer_.PutListBegin();
            // Each line picks its own encoding in PutText, so one list can mix both string forms.
            for (const std::wstring& line : std::get<std::vector<std::wstring>>(value))
                PutText(line);
            writer_.PutEndMarker();
            return;
        case TPropKind::Component:
            // IsDefault has already dropped null references, so there is a component to
            // dereference here.
            writer_.PutIdentifier(ReferenceName(*std::get<TComponent*>(value), path));
            return;
        case TPropKind::Event:
            writer_.PutIdentifier(HandlerName(std::get<std::any>(value), path));
            return;
        // Nothing to encode: WriteProperties has replaced the sub-object by its own properties.
        case TPropKind::Object:
            return;
        }
    }

    // The first entry with the value wins when several names share it; nullptr means that the
    // caller must write a number or fail.
    static const char* IdentOf(const TPropInfo& property, std::int64_t value)
    {
        for (const TIdent& ident : property.idents)
            if (ident.value == value)
                return ident.name;
        return nullptr;
    }

    // For kinds that are stored by name only. The message gives the number that has no name, which
    // for a set is the bit.
    static const char* RequiredIdent(const TPropInfo& property, std::int64_t value, const std::string& path)
    {
        if (const char* ident = IdentOf(property, value))
            return ident;
        rtl::Raise<rtl::EWriteError>(rtl::SUnknownIdent, std::to_string(value), path);
    }

    // In the code page when it holds every character, else as a wide string.
    void PutText(const std::wstring& text)
    {
        // Converting there and back shows whether anything was lost; one changed character makes
        // the whole text wide.
        const std::string bytes = WideToAnsi(text);
        if (AnsiToWide(bytes) == text)
            writer_.PutString(bytes);
        else
            writer_.PutWideString(std::u16string(text.begin(), text.end()));
    }

    const std::string& ReferenceName(const TComponent& component, const std::string& path) const
    {
        if (&component != &root_ && (component.Owner() != &root_ || component.Name().empty()))
            rtl::Raise<rtl::EWriteError>(rtl::SReferenceNotInForm, path);
        return component.Name();
    }

    const std::string& HandlerName(const std::any& event, const std::string& path) const
    {
        // Passing root_ ties the search to this object: the test that TPublisher::Handler
        // registers wants the same method bound to the same form. A lambda, or that method bound
        // to another form, does not match.
        const TMethodInfo* method = root_.Class().FindMethodOf(event, root_);
        if (method == nullptr)
            rtl::Raise<rtl::EWriteError>(rtl::SHandlerNotPublished, path);
        return method->name;
    }

    TComponent& root_;
    formconv::TWriter writer_;
    std::set<const TComponent*> nested_;
};

}  // namespace

void WriteForm(TComponent& root, rtl::TStream& binaryForm)
{
    rtl::TMemoryStream written;
    // The temporary writer is destroyed at the end of this statement, so its destructor has run
    // before the bytes are taken from written.
    TFormWriter(root, written).Run();
    binaryForm.WriteBuffer(written.Memory(), written.Length());
}

}  // namespace platform
