/*
 * Merges two changed versions of a form against their common base, object by object and property
 * by property. MergeObject merges the header, the properties and the children; the last two go
 * through MergeSiblings, which pairs items by key, has each decided by MergeProperty or
 * MergeChild, and then puts the survivors in the merged order. MergeChild calls MergeObject again
 * for an object present in all three forms. Conflicts do not stop the merge: their paths gather in
 * the shared result, and both sides' versions stay in the tree.
 */
#include "FormMerge.h"

#include "SameMeaning.h"
#include "SiblingKeys.h"
#include "SiblingOrder.h"

#include <unordered_map>

namespace formmerge {
namespace {

using formconv::TFormObject;
using formconv::TFormProperty;

// Properties and children are left out because TMergedObject holds them in lists of its own;
// Object relies on these two being empty when it fills them.
TFormObject HeaderOf(const TFormObject& object)
{
    TFormObject header;
    header.flags = object.flags;
    header.childPosition = object.childPosition;
    header.className = object.className;
    header.name = object.name;
    return header;
}

template <class T>
std::optional<T> Copy(const T* version)
{
    return version ? std::optional<T>(*version) : std::nullopt;
}

// Wraps an object and everything below it as merged without conflict, for a subtree taken whole
// from one side.
TMergedObject Taken(const TFormObject& object)
{
    TMergedObject merged;
    merged.header = HeaderOf(object);
    merged.properties.reserve(object.properties.size());
    for (const auto& property : object.properties)
        merged.properties.push_back({property, std::nullopt});
    merged.children.reserve(object.children.size());
    for (const auto& child : object.children)
        merged.children.push_back(Taken(child));
    return merged;
}

class TFormMerge {
public:
    explicit TFormMerge(const rtl::CodePage& codePage) : codePage_(codePage) {}

    TFormMergeResult Run(const TFormObject& base, const TFormObject& ours, const TFormObject& theirs)
    {
        result_.root = MergeObject(base, ours, theirs, RootPath(ours));
        // The result is moved out, so a TFormMerge serves for one run.
        return std::move(result_);
    }

private:
    bool Same(const TFormProperty& a, const TFormProperty& b) const { return SameMeaning(a, b, codePage_); }
    bool Same(const TFormObject& a, const TFormObject& b) const { return SameMeaning(a, b, codePage_); }

    // Nothing when the property is left out of the result.
    std::optional<TMergedProperty> MergeProperty(const TFormProperty* base, const TFormProperty* ours,
                                                 const TFormProperty* theirs, const std::string& path)
    {
        if (ours && theirs) {
            // A side whose bytes are the base's changed nothing: the other
            // side's bytes are taken, even where they mean the same.
            if (base && *theirs == *base)
                return TMergedProperty{*ours, std::nullopt};
            if (base && *ours == *base)
                return TMergedProperty{*theirs, std::nullopt};
            // Ours is taken when both sides mean the same, even if their bytes differ, or when
            // theirs still means what the base does.
            if (Same(*ours, *theirs) || (base && Same(*theirs, *base)))
                return TMergedProperty{*ours, std::nullopt};
            if (base && Same(*ours, *base))
                return TMergedProperty{*theirs, std::nullopt};
        } else if (ours || theirs) {
            const TFormProperty& kept = ours ? *ours : *theirs;
            // One side alone has the property. Without a base that side added it, so it stays.
            if (!base)
                return TMergedProperty{kept, std::nullopt};
            // The other side deleted the property. The deletion holds if this side left the
            // meaning as it was; if this side changed it, deletion and change meet in a conflict.
            if (Same(kept, *base))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        result_.conflicts.push_back(path);
        // The property itself is set to our version, or to theirs where ours has none, so the tree
        // can still be turned into a form. An absent version becomes an empty optional in the
        // conflict.
        return TMergedProperty{ours ? *ours : *theirs, TConflict<TFormProperty>{Copy(base), Copy(ours), Copy(theirs)}};
    }

    std::optional<TMergedObject> MergeChild(const TFormObject* base, const TFormObject* ours,
                                            const TFormObject* theirs, const std::string& path)
    {
        if (ours && theirs) {
            // An object known to all three is merged from the inside, so its conflicts are listed
            // at the header or property concerned and not for the object as a whole.
            if (base)
                return MergeObject(*base, *ours, *theirs, path);
            // Both sides added an object under the same key. With no base to tell who changed
            // what, objects that differ are not merged inside but become one conflict.
            if (Same(*ours, *theirs))
                return Taken(*ours);
        } else if (ours || theirs) {
            const TFormObject& kept = ours ? *ours : *theirs;
            if (!base)
                return Taken(kept);
            // As with properties, a deletion holds against an unchanged object and conflicts with
            // a changed one.
            if (Same(kept, *base))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        result_.conflicts.push_back(path);
        TMergedObject conflict;
        // This object gets a header and no properties or children; the full versions are in its
        // conflict.
        conflict.header = HeaderOf(ours ? *ours : *theirs);
        conflict.conflict = TConflict<TFormObject>{Copy(base), Copy(ours), Copy(theirs)};
        return conflict;
    }

    void MergeHeader(const TFormObject& base, const TFormObject& ours, const TFormObject& theirs,
                     const std::string& path, TMergedObject& merged)
    {
        // The header is merged as one unit. If ours has a new name and theirs is as in the base,
        // ours is taken; if each side changed it differently, there is a conflict, with our header
        // standing in.
        if (SameHeader(ours, theirs) || SameHeader(theirs, base)) {
            merged.header = HeaderOf(ours);
        } else if (SameHeader(ours, base)) {
            merged.header = HeaderOf(theirs);
        } else {
            merged.header = HeaderOf(ours);
            merged.headerConflict = TConflict<TFormObject>{HeaderOf(base), HeaderOf(ours), HeaderOf(theirs)};
            result_.conflicts.push_back(path);
        }
    }

    TMergedObject MergeObject(const TFormObject& base, const TFormObject& ours, const TFormObject& theirs,
                              const std::string& path)
    {
        TMergedObject merged;
        // The header comes first, so a header conflict is listed before those of the properties
        // and children inside, which are merged all the same.
        MergeHeader(base, ours, theirs, path, merged);
        merged.properties = MergeProperties(base, ours, theirs, path);
        merged.children = MergeChildren(base, ours, theirs, path);
        return merged;
    }

    std::vector<TMergedProperty> MergeProperties(const TFormObject& base, const TFormObject& ours,
                                                 const TFormObject& theirs, const std::string& path)
    {
        const TKeyIndex baseKeys(PropertyKeys(base.properties));
        const TKeyIndex ourKeys(PropertyKeys(ours.properties));
        const TKeyIndex theirKeys(PropertyKeys(theirs.properties));
        // MergeSiblings asks just for keys that a side holds, so at least one of o and t is set
        // and the path can be named from it.
        return MergeSiblings<TMergedProperty>(
            baseKeys, ourKeys, theirKeys, path, [&](std::string_view key) {
                const auto* b = Element(base.properties, baseKeys, key);
                const auto* o = Element(ours.properties, ourKeys, key);
                const auto* t = Element(theirs.properties, theirKeys, key);
                return MergeProperty(b, o, t, path + "." + (o ? o : t)->name.Text());
            });
    }

    std::vector<TMergedObject> MergeChildren(const TFormObject& base, const TFormObject& ours,
                                             const TFormObject& theirs, const std::string& path)
    {
        const TKeyIndex baseKeys(ChildKeys(base.children));
        const TKeyIndex ourKeys(ChildKeys(ours.children));
        const TKeyIndex theirKeys(ChildKeys(theirs.children));
        return MergeSiblings<TMergedObject>(
            baseKeys, ourKeys, theirKeys, path, [&](std::string_view key) {
                const auto* b = Element(base.children, baseKeys, key);
                const auto* o = Element(ours.children, ourKeys, key);
                const auto* t = Element(theirs.children, theirKeys, key);
                // The path takes our version of the child where there is one, so after a renaming
                // on their side the conflicts below still carry our name.
                return MergeChild(b, o, t, path + "." + PathPart(key, o ? *o : *t));
            });
    }

    // Gives null for a key the list lacks, which is how the merge functions see an item as absent.
    // The index must come from this same list, as its places are used as subscripts.
    template <class T>
    static const T* Element(const std::vector<T>& list, const TKeyIndex& keys, std::string_view key)
    {
        const auto place = keys.Find(key);
        return place ? &list[*place] : nullptr;
    }

    // Merges each key that either side holds, in the order of the sides,
    // and puts the results in the merged order.
    template <class Merged, class MergeKey>
    std::vector<Merged> MergeSiblings(const TKeyIndex& base, const TKeyIndex& ours, const TKeyIndex& theirs,
                                      const std::string& path, MergeKey mergeKey)
    {
        // The map's keys are views, so the text behind the sides' keys must last until the list is
        // built.
        std::unordered_map<std::string_view, Merged> merged;
        // Ours goes first, and from theirs only keys that ours lacks are taken, so a key on both
        // sides is merged once and its conflict listed once. A key for which mergeKey gives
        // nothing gets no entry: the item is deleted.
        for (const TKeyIndex* side : {&ours, &theirs})
            for (const auto& key : side->Keys())
                if (!merged.contains(key) && !(side == &theirs && ours.Has(key)))
                    if (auto element = mergeKey(key))
                        merged.emplace(key, std::move(*element));
        // The order is worked out after the merging because it needs to know which keys survived.
        // It must name each of them once: at() throws for a key without an entry, and a second use
        // would find the element already moved out.
        const TSiblingOrder order =
            MergeOrder(base, ours, theirs, [&](std::string_view key) { return merged.contains(key); });
        // Different reorderings by the two sides are recorded apart from the conflicts, by the
        // path of the parent.
        if (order.reorderedApart)
            result_.reorderedApart.push_back(path);
        std::vector<Merged> list;
        list.reserve(order.keys.size());
        for (const auto key : order.keys)
            list.push_back(std::move(merged.at(key)));
        return list;
    }

    const rtl::CodePage& codePage_;
    TFormMergeResult result_;
};

}  // namespace

// Turns the merged tree into a plain form and uses it up, as the parts are moved out. Conflict
// data is dropped: a property in conflict comes out as our version, or theirs where ours has none.
TFormObject TMergedObject::Object() &&
{
    TFormObject object = std::move(header);
    object.properties.reserve(properties.size());
    for (auto& property : properties)
        object.properties.push_back(std::move(property.property));
    object.children.reserve(children.size());
    for (auto& child : children)
        object.children.push_back(std::move(child).Object());
    return object;
}

TFormMergeResult MergeForms(const TFormObject& base, const TFormObject& ours, const TFormObject& theirs,
                            const rtl::CodePage& codePage)
{
    return TFormMerge(codePage).Run(base, ours, theirs);
}

// A root without a name is shown by its class in brackets, such as "(TForm1)".
std::string RootPath(const TFormObject& root)
{
    return root.name.empty() ? "(" + root.className.Text() + ")" : root.name;
}

}  // namespace formmerge
