/*
 * Builds a form from its binary description: the reader calls the visitor below for each record,
 * and the visitor creates components, looks up properties through TClassInfo and calls their
 * setters. A stack of open objects tells which component a property belongs to, and the state of
 * the current property gathers lists, sets and binary blocks until their end arrives. References
 * to components wait until the whole stream has been read, since they may name one that comes
 * later. Only then does reading end for the components and Loaded run on them.
 */
#include "FormLoader.h"

#include "Text.h"
#include "formconv/Reader.h"
#include "formconv/ValueVisitor.h"
#include "rtl/AsciiCase.h"
#include "rtl/Exception.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

namespace {

// Walks the stream with the reader's visitor: each object record creates or
// finds its component, each property record names a property, and the
// value's pieces set it.
class TFormLoader : public formconv::TObjectVisitor {
public:
    TFormLoader(TComponent& root, rtl::TStream& stream) : root_(root), reader_(stream, 4096) {}

    // The order matters: references are set while everything is still loading, csReading is
    // cleared on every component before the first Loaded runs, and Loaded goes in stream order,
    // the root first. After an error in reading or resolving, the flags are cleared and the
    // exception goes on, but components already created stay with the root.
    void Run()
    {
        reader_.CheckSignature();
        try {
            reader_.VisitObject(*this);
            ResolveReferences();
        } catch (...) {
            for (TComponent* c : loaded_)
                c->SetLoadingState(false);
            throw;
        }
        for (TComponent* c : loaded_)
            c->EndReading();
        for (TComponent* c : loaded_)
            c->Loaded();
    }

private:
    struct Reference {
        TPersistent* target;
        const TPropInfo* property;
        std::string name;
        std::string path;
    };

    // The property whose value is being read.
    struct Current {
        TPersistent* target = nullptr;
        const TPropInfo* property = nullptr;
        std::string path;
        bool inList = false;
        std::vector<std::wstring> lines;
        std::int64_t bits = 0;
        std::string block;
    };

    // The parent is set before the component goes on the stack. It stays there until ObjectEnd, so
    // property records apply to it and nested object records take it as their parent.
    void ObjectBegin(formconv::TPrefixFlags flags, std::int32_t, std::string_view className,
                     std::string_view objectName) override
    {
        TComponent* parent = objects_.empty() ? nullptr : objects_.back();
        TComponent* component = parent == nullptr ? BeginRoot(className, objectName)
                                                  : Create(className, objectName, flags);
        if (parent != nullptr)
            component->SetParentComponent(parent);
        objects_.push_back(component);
    }

    void ObjectEnd() override { objects_.pop_back(); }

    TComponent* BeginRoot(std::string_view className, std::string_view name)
    {
        // The root exists already and is not created by name. The description must name exactly
        // its class, apart from ASCII case; the name of a base or derived class is refused.
        if (!rtl::SameTextAscii(className, root_.ClassName()))
            rtl::Raise<rtl::EReadError>(rtl::SClassNotFound, std::string(className));
        if (!name.empty())
            root_.SetName(name);
        root_.SetLoadingState(true);
        loaded_.push_back(&root_);
        return &root_;
    }

    TComponent* Create(std::string_view className, std::string_view name, formconv::TPrefixFlags flags)
    {
        // An inherited record refers to a component the root may already own, and its properties
        // are set on top of the present ones. If none has that name, one is created as for any
        // other record.
        TComponent* component = nullptr;
        if ((flags & formconv::pfInherited) != 0)
            component = root_.FindComponent(name);
        if (component == nullptr) {
            const TClassInfo* info = FindClass(className);
            if (info == nullptr || !info->IsCreatable())
                rtl::Raise<rtl::EReadError>(rtl::SClassNotFound, std::string(className));
            // The root is passed as owner even for a component nested deeper: a button inside a
            // panel has the panel as parent but the root as owner, which lets root_.FindComponent
            // find it by name.
            component = info->Create(&root_);
            component->SetName(name);
        }
        component->SetLoadingState(true);
        loaded_.push_back(component);
        if (const TFieldInfo* field = root_.Class().FindField(name); field != nullptr && !field->assign(root_, component))
            rtl::Raise<rtl::EReadError>(rtl::SPropertyTypeMismatch, root_.Name() + "." + std::string(name));
        return component;
    }

    // Follows the dotted path from the component being read to the property.
    void PropertyBegin(std::string_view path) override
    {
        // A fresh Current drops the lines, bits and block of the previous property, so no value
        // carries over to the next.
        current_ = Current{};
        current_.path = objects_.back()->Name() + "." + std::string(path);
        // For Font.Color the loop finds the dot at 4, requires Font to be an Object property and
        // moves to the object it returns; start is then 5, and Color is looked up in that object's
        // class.
        TPersistent* target = objects_.back();
        std::size_t start = 0;
        for (std::size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', start)) {
            const TPropInfo* step = target->Class().FindProperty(path.substr(start, dot - start));
            if (step == nullptr || step->kind != TPropKind::Object)
                rtl::Raise<rtl::EReadError>(rtl::SUnknownProperty, current_.path);
            target = std::get<TPersistent*>(step->get(*target));
            if (target == nullptr)
                rtl::Raise<rtl::EReadError>(rtl::SUnknownProperty, current_.path);
            start = dot + 1;
        }
        current_.target = target;
        current_.property = target->Class().FindProperty(path.substr(start));
        if (current_.property == nullptr)
            rtl::Raise<rtl::EReadError>(rtl::SUnknownProperty, current_.path);
    }

    [[noreturn]] void Mismatch() const { rtl::Raise<rtl::EReadError>(rtl::SPropertyTypeMismatch, current_.path); }

    // The property's kind, when a plain value (not one inside a list) may
    // set it; else the type mismatch error.
    TPropKind ScalarKind() const
    {
        if (current_.inList)
            Mismatch();
        return current_.property->kind;
    }

    void Set(const TPropValue& value) { current_.property->set(*current_.target, value); }

    void Integer(std::int64_t value, formconv::TValueTag) override
    {
        switch (ScalarKind()) {
        case TPropKind::Color:
            // A colour above 0x7FFFFFFF (the system colours) is stored as a
            // negative 32-bit number.
            if (value < 0 && value >= INT32_MIN)
                value += std::int64_t{1} << 32;
            // The range check sees the unsigned reading: -16777201 arrives as 4278190095
            // (0xFF00000F).
            [[fallthrough]];
        case TPropKind::Integer:
            if (value < current_.property->minimum || value > current_.property->maximum)
                Mismatch();
            Set(value);
            return;
        case TPropKind::Float:
            Set(static_cast<double>(value));
            return;
        default:
            Mismatch();
        }
    }

    void Float(long double value, formconv::TValueTag tag) override
    {
        if (ScalarKind() != TPropKind::Float)
            Mismatch();
        // A currency value comes as a count of ten-thousandths, so 125000 gives 12.5. The division
        // is done in long double, before narrowing.
        Set(static_cast<double>(tag == formconv::tgCurrency ? value / 10000 : value));
    }

    void String(std::string_view bytes, formconv::TValueTag) override
    {
        // The list case must be tested first, because ScalarKind raises an error inside a list.
        if (current_.inList && current_.property->kind == TPropKind::Strings)
            current_.lines.push_back(AnsiToWide(bytes));
        else if (ScalarKind() == TPropKind::String)
            Set(AnsiToWide(bytes));
        else if (current_.property->kind == TPropKind::Bytes)
            Set(std::string(bytes));
        else
            Mismatch();
    }

    void WideString(std::u16string_view units, formconv::TValueTag) override
    {
        const std::wstring text(units.begin(), units.end());
        if (current_.inList && current_.property->kind == TPropKind::Strings)
            current_.lines.push_back(text);
        else if (ScalarKind() == TPropKind::String)
            Set(text);
        else if (current_.property->kind == TPropKind::Bytes)
            Set(WideToAnsi(text));
        else
            Mismatch();
    }

    // Identifiers, and False, True, nil and Null by their names.
    void Identifier(std::string_view text) override
    {
        switch (ScalarKind()) {
        case TPropKind::Integer:
        case TPropKind::Color:
        case TPropKind::Enum:
            Set(Ident(text));
            return;
        case TPropKind::Boolean:
            if (!rtl::SameTextAscii(text, "True") && !rtl::SameTextAscii(text, "False"))
                Mismatch();
            Set(rtl::SameTextAscii(text, "True"));
            return;
        // nil clears the reference at once, and the cast picks the TComponent* alternative of
        // TPropValue. A name is only noted, because its component may stand later in the stream.
        case TPropKind::Component:
            if (rtl::SameTextAscii(text, "nil"))
                Set(static_cast<TComponent*>(nullptr));
            else
                references_.push_back({current_.target, current_.property, std::string(text), current_.path});
            return;
        // Here nil calls no setter and leaves the event as it was.
        case TPropKind::Event:
            if (!rtl::SameTextAscii(text, "nil"))
                BindEvent(text);
            return;
        default:
            Mismatch();
        }
    }

    // ScalarKind also refuses a list inside a list, since inList is already set then.
    void ListBegin() override
    {
        if (ScalarKind() != TPropKind::Strings)
            Mismatch();
        current_.inList = true;
    }

    void ListEnd() override { Set(std::move(current_.lines)); }

    void SetBegin() override
    {
        if (ScalarKind() != TPropKind::Set)
            Mismatch();
    }

    // Ident gives a bit number, not a mask: members numbered 0 and 2 make 1 + 4 = 5. A set without
    // members stores 0.
    void SetMember(std::string_view member) override { current_.bits |= std::int64_t{1} << Ident(member); }

    void SetEnd() override { Set(current_.bits); }

    void CollectionBegin() override { Mismatch(); }

    // A binary block is collected as the reader hands it over, so that a
    // count that lies fails when the data ends, before it costs that memory.
    void BinaryBegin(std::size_t) override
    {
        if (ScalarKind() != TPropKind::Binary)
            Mismatch();
    }

    void BinaryBytes(const unsigned char* bytes, std::size_t count) override
    {
        current_.block.append(reinterpret_cast<const char*>(bytes), count);
    }

    void BinaryEnd() override { Set(std::move(current_.block)); }

    std::int64_t Ident(std::string_view ident) const
    {
        for (const TIdent& entry : current_.property->idents)
            if (rtl::SameTextAscii(entry.name, ident))
                return entry.value;
        rtl::Raise<rtl::EReadError>(rtl::SUnknownIdent, std::string(ident), current_.path);
    }

    // The handler is looked up in the root's class, whichever component holds the event. A
    // std::any cast that fails because the signatures differ is turned into a type mismatch error
    // naming property and handler.
    void BindEvent(std::string_view handler)
    {
        const TMethodInfo* method = root_.Class().FindMethod(handler);
        if (method == nullptr)
            rtl::Raise<rtl::EReadError>(rtl::SMethodNotFound, root_.ClassName() + "." + std::string(handler));
        try {
            Set(method->bind(root_));
        } catch (const std::bad_any_cast&) {
            rtl::Raise<rtl::EReadError>(rtl::SPropertyTypeMismatch, current_.path + " = " + std::string(handler));
        }
    }

    void ResolveReferences()
    {
        for (const Reference& reference : references_) {
            // The root is compared first, because FindComponent searches only owned components and
            // would not find the root itself.
            TComponent* component =
                rtl::SameTextAscii(reference.name, root_.Name()) ? &root_ : root_.FindComponent(reference.name);
            if (component == nullptr)
                rtl::Raise<rtl::EReadError>(rtl::SComponentNotFound, reference.name);
            if (!component->InheritsFrom(*reference.property->componentClass))
                rtl::Raise<rtl::EReadError>(rtl::SPropertyTypeMismatch, reference.path + " = " + reference.name);
            reference.property->set(*reference.target, component);
        }
    }

    TComponent& root_;
    formconv::TReader reader_;
    // The object records open at this point of the stream, the root first.
    std::vector<TComponent*> objects_;
    Current current_;
    std::vector<TComponent*> loaded_;
    std::vector<Reference> references_;
};

}  // namespace

// The loader serves one load and is gone afterwards, while the components it created live on with
// root as their owner.
void LoadForm(TComponent& root, rtl::TStream& binaryForm) { TFormLoader(root, binaryForm).Run(); }

}  // namespace platform
