#include "FormLoader.h"

#include "Text.h"
#include "formconv/Reader.h"
#include "formconv/ValueVisitor.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/StringTable.h"

#include <string>
#include <vector>

namespace platform {

namespace {

[[noreturn]] void Fail(rtl::StringId id, std::initializer_list<rtl::FormatArg> args)
{
    throw rtl::EReadError(rtl::Format(rtl::LoadStr(id), args));
}

class TFormLoader {
public:
    TFormLoader(TComponent& root, rtl::TStream& stream) : root_(root), reader_(stream, 4096) {}

    void Run()
    {
        reader_.CheckSignature();
        try {
            ReadObject(nullptr);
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

    void ReadObject(TComponent* parent)
    {
        std::int32_t position = 0;
        const formconv::TPrefixFlags flags = reader_.TakeObjectPrefix(position);
        const std::string className = reader_.TakeShortString();
        const std::string name = reader_.TakeShortString();
        TComponent* component = parent == nullptr ? BeginRoot(className, name) : Create(className, name, flags);
        if (parent != nullptr)
            component->SetParentComponent(parent);
        while (!reader_.AtEndMarker())
            ReadProperty(*component);
        reader_.ExpectEndMarker();
        while (!reader_.AtEndMarker())
            ReadObject(component);
        reader_.ExpectEndMarker();
    }

    TComponent* BeginRoot(const std::string& className, const std::string& name)
    {
        if (!SameIdent(className, root_.ClassName()))
            Fail(rtl::SClassNotFound, {className});
        if (!name.empty())
            root_.SetName(name);
        root_.SetLoadingState(true);
        loaded_.push_back(&root_);
        return &root_;
    }

    TComponent* Create(const std::string& className, const std::string& name, formconv::TPrefixFlags flags)
    {
        TComponent* component = nullptr;
        if ((flags & formconv::pfInherited) != 0)
            component = root_.FindComponent(name);
        if (component == nullptr) {
            const TClassInfo* info = FindClass(className);
            if (info == nullptr || !info->IsCreatable())
                Fail(rtl::SClassNotFound, {className});
            component = info->Create(&root_);
            component->SetName(name);
        }
        component->SetLoadingState(true);
        loaded_.push_back(component);
        if (const TFieldInfo* field = root_.Class().FindField(name); field != nullptr && !field->assign(root_, component))
            Fail(rtl::SPropertyTypeMismatch, {root_.Name() + "." + name});
        return component;
    }

    void ReadProperty(TComponent& component)
    {
        const std::string path = reader_.TakeShortString();
        const std::string fullPath = component.Name() + "." + path;
        TPersistent* target = &component;
        std::size_t start = 0;
        for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
            const TPropInfo* step = target->Class().FindProperty(std::string_view(path).substr(start, dot - start));
            if (step == nullptr || step->kind != TPropKind::Object)
                Fail(rtl::SUnknownProperty, {fullPath});
            target = std::get<TPersistent*>(step->get(*target));
            if (target == nullptr)
                Fail(rtl::SUnknownProperty, {fullPath});
            start = dot + 1;
        }
        const TPropInfo* property = target->Class().FindProperty(std::string_view(path).substr(start));
        if (property == nullptr)
            Fail(rtl::SUnknownProperty, {fullPath});
        SetValue(*target, *property, fullPath);
    }

    std::int64_t Ident(const TPropInfo& property, const std::string& ident, const std::string& path)
    {
        for (const TIdent& entry : property.idents)
            if (SameIdent(entry.name, ident))
                return entry.value;
        Fail(rtl::SUnknownIdent, {ident, path});
    }

    void SetValue(TPersistent& target, const TPropInfo& property, const std::string& path)
    {
        const formconv::TValueTag tag = reader_.PeekTag();
        switch (property.kind) {
        case TPropKind::Integer:
        case TPropKind::Color:
            if (tag == formconv::tgIdent)
                property.set(target, Ident(property, reader_.TakeIdentifier(), path));
            else if (property.kind == TPropKind::Color)
                property.set(target, static_cast<std::int64_t>(static_cast<std::uint32_t>(TakeInteger(path))));
            else
                property.set(target, static_cast<std::int64_t>(TakeInteger(path)));
            return;
        case TPropKind::Boolean:
            if (tag != formconv::tgFalse && tag != formconv::tgTrue)
                Fail(rtl::SPropertyTypeMismatch, {path});
            property.set(target, reader_.TakeTag() == formconv::tgTrue);
            return;
        case TPropKind::Enum:
            if (tag != formconv::tgIdent)
                Fail(rtl::SPropertyTypeMismatch, {path});
            property.set(target, Ident(property, reader_.TakeIdentifier(), path));
            return;
        case TPropKind::Set: {
            if (tag != formconv::tgSet)
                Fail(rtl::SPropertyTypeMismatch, {path});
            reader_.TakeTag();
            std::int64_t bits = 0;
            for (std::string member = reader_.TakeShortString(); !member.empty(); member = reader_.TakeShortString())
                bits |= std::int64_t{1} << Ident(property, member, path);
            property.set(target, bits);
            return;
        }
        case TPropKind::String:
            property.set(target, TakeText(path));
            return;
        case TPropKind::Bytes:
            property.set(target, WideToAnsiIfWide(path));
            return;
        case TPropKind::Binary:
            if (tag != formconv::tgBinary)
                Fail(rtl::SPropertyTypeMismatch, {path});
            property.set(target, TakeBinary());
            return;
        case TPropKind::Strings: {
            if (tag != formconv::tgList)
                Fail(rtl::SPropertyTypeMismatch, {path});
            reader_.TakeTag();
            std::vector<std::wstring> lines;
            while (!reader_.AtEndMarker())
                lines.push_back(TakeText(path));
            reader_.ExpectEndMarker();
            property.set(target, std::move(lines));
            return;
        }
        case TPropKind::Component:
            if (tag == formconv::tgNil) {
                reader_.TakeTag();
                property.set(target, static_cast<TComponent*>(nullptr));
            } else if (tag == formconv::tgIdent) {
                references_.push_back({&target, &property, reader_.TakeIdentifier(), path});
            } else {
                Fail(rtl::SPropertyTypeMismatch, {path});
            }
            return;
        case TPropKind::Event:
            BindEvent(target, property, path, tag);
            return;
        case TPropKind::Object:
            break;
        }
        Fail(rtl::SPropertyTypeMismatch, {path});
    }

    void BindEvent(TPersistent& target, const TPropInfo& property, const std::string& path, formconv::TValueTag tag)
    {
        if (tag == formconv::tgNil) {
            reader_.TakeTag();
            return;
        }
        if (tag != formconv::tgIdent)
            Fail(rtl::SPropertyTypeMismatch, {path});
        const std::string handler = reader_.TakeIdentifier();
        const TMethodInfo* method = root_.Class().FindMethod(handler);
        if (method == nullptr)
            Fail(rtl::SMethodNotFound, {root_.ClassName() + "." + handler});
        try {
            property.set(target, method->bind(root_));
        } catch (const std::bad_any_cast&) {
            Fail(rtl::SPropertyTypeMismatch, {path + " = " + handler});
        }
    }

    std::int32_t TakeInteger(const std::string& path)
    {
        const formconv::TValueTag tag = reader_.PeekTag();
        if (tag != formconv::tgInt8 && tag != formconv::tgInt16 && tag != formconv::tgInt32)
            Fail(rtl::SPropertyTypeMismatch, {path});
        return reader_.TakeInteger();
    }

    std::wstring TakeText(const std::string& path)
    {
        switch (reader_.PeekTag()) {
        case formconv::tgString:
        case formconv::tgLongString:
            return AnsiToWide(reader_.TakeString());
        case formconv::tgWideString: {
            const std::u16string wide = reader_.TakeWideString();
            return std::wstring(wide.begin(), wide.end());
        }
        default:
            Fail(rtl::SPropertyTypeMismatch, {path});
        }
    }

    std::string TakeBinary()
    {
        // Collects the block as the reader hands it over, so that a count
        // that lies fails when the data ends, before it costs that memory.
        struct TBytes : formconv::TValueVisitor {
            std::string bytes;
            void BinaryBytes(const unsigned char* data, std::size_t count) override
            {
                bytes.append(reinterpret_cast<const char*>(data), count);
            }
        } block;
        reader_.VisitValue(block);
        return std::move(block.bytes);
    }

    std::string WideToAnsiIfWide(const std::string& path)
    {
        const formconv::TValueTag tag = reader_.PeekTag();
        if (tag == formconv::tgString || tag == formconv::tgLongString)
            return reader_.TakeString();
        return WideToAnsi(TakeText(path));
    }

    void ResolveReferences()
    {
        for (const Reference& reference : references_) {
            TComponent* component =
                SameIdent(reference.name, root_.Name()) ? &root_ : root_.FindComponent(reference.name);
            if (component == nullptr)
                Fail(rtl::SComponentNotFound, {reference.name});
            if (!component->InheritsFrom(*reference.property->componentClass))
                Fail(rtl::SPropertyTypeMismatch, {reference.path + " = " + reference.name});
            reference.property->set(*reference.target, component);
        }
    }

    TComponent& root_;
    formconv::TReader reader_;
    std::vector<TComponent*> loaded_;
    std::vector<Reference> references_;
};

}  // namespace

void LoadForm(TComponent& root, rtl::TStream& binaryForm) { TFormLoader(root, binaryForm).Run(); }

}  // namespace platform
