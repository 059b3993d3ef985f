/*
 * Compares two forms by walking both trees together and collects one line of text for each
 * difference. DiffObject reports a changed header, then the properties, then the children, and
 * calls itself for each child found on both sides. Siblings are paired by key and not by position,
 * so a moved item shows as a reordering rather than as a removal and an addition. The lines keep
 * the order of the walk.
 */
#include "FormDiff.h"

#include "FormMerge.h"
#include "PieceText.h"
#include "SameMeaning.h"
#include "SiblingKeys.h"
#include "SiblingOrder.h"

namespace formmerge {
namespace {

using formconv::TFormObject;

// A value longer than this is shown cut, with its length.
constexpr std::size_t LongValue = 120;

class TFormDiff {
public:
    TFormDiff(const rtl::CodePage& codePage, formconv::TFormStyle style) : codePage_(codePage), pieces_(codePage, style)
    {
    }

    std::vector<std::string> Run(const TFormObject& from, const TFormObject& to)
    {
        // Paths are built from the newer form's names; a removed child has its last part from the
        // older form.
        DiffObject(from, to, RootPath(to));
        return std::move(lines_);
    }

private:
    void Add(const std::string& path, const std::string& change) { lines_.push_back(path + ": " + change); }

    std::string Value(const formconv::TFormValue& value) const
    {
        std::string text = pieces_.ValueText(value);
        // A text of 200 characters is shown as its first 117 and "... (200 characters)". The size
        // is read before the assignment replaces the text, so it is the full length.
        if (text.size() > LongValue)
            text = text.substr(0, LongValue - 3) + "... (" + std::to_string(text.size()) + " characters)";
        return text;
    }

    void DiffObject(const TFormObject& from, const TFormObject& to, const std::string& path)
    {
        if (!SameHeader(from, to))
            Add(path, pieces_.HeaderLine(from) + " -> " + pieces_.HeaderLine(to));
        DiffProperties(from, to, path);
        DiffChildren(from, to, path);
    }

    void DiffProperties(const TFormObject& from, const TFormObject& to, const std::string& path)
    {
        const TKeyIndex fromKeys(PropertyKeys(from.properties));
        const TKeyIndex toKeys(PropertyKeys(to.properties));
        // The first loop finds removals and changes in the older form's order, and the second can
        // then look for additions alone. Keys()[i] is taken as the key of properties[i], so an
        // index must be built from the very list it is used with.
        for (std::size_t i = 0; i < from.properties.size(); ++i) {
            const auto& before = from.properties[i];
            const std::string name = path + "." + before.name.Text();
            const auto place = toKeys.Find(fromKeys.Keys()[i]);
            if (!place)
                Add(name, "removed " + Value(before.value));
            else if (!SameMeaning(before, to.properties[*place], codePage_))
                Add(name, Value(before.value) + " -> " + Value(to.properties[*place].value));
        }
        for (std::size_t i = 0; i < to.properties.size(); ++i)
            if (!fromKeys.Has(toKeys.Keys()[i]))
                Add(path + "." + to.properties[i].name.Text(), "added " + Value(to.properties[i].value));
        // Values and order are reported separately: a property both moved and changed gives its
        // own line as well as this one for the object.
        if (Reordered(fromKeys, toKeys))
            Add(path, "properties reordered");
    }

    void DiffChildren(const TFormObject& from, const TFormObject& to, const std::string& path)
    {
        const TKeyIndex fromKeys(ChildKeys(from.children));
        const TKeyIndex toKeys(ChildKeys(to.children));
        if (Reordered(fromKeys, toKeys))
            Add(path, "children reordered");
        // Removed children come first, since the loop below follows the newer form and does not
        // meet them.
        for (std::size_t i = 0; i < from.children.size(); ++i)
            if (!toKeys.Has(fromKeys.Keys()[i]))
                Add(path + "." + PathPart(fromKeys.Keys()[i], from.children[i]), "removed");
        for (std::size_t i = 0; i < to.children.size(); ++i) {
            const auto& key = toKeys.Keys()[i];
            const auto& child = to.children[i];
            const std::string childPath = path + "." + PathPart(key, child);
            // A child on both sides is compared in depth. An added one gets a single line with its
            // class, and nothing inside it is listed.
            if (const auto place = fromKeys.Find(key))
                DiffObject(from.children[*place], child, childPath);
            else
                Add(childPath, "added (" + child.className.Text() + ")");
        }
    }

    // Held by reference, so the caller's code page must outlive this object, which DiffForms keeps
    // for one call.
    const rtl::CodePage& codePage_;
    TPieceText pieces_;
    std::vector<std::string> lines_;
};

}  // namespace

std::vector<std::string> DiffForms(const TFormObject& from, const TFormObject& to, const rtl::CodePage& codePage,
                                   formconv::TFormStyle style)
{
    return TFormDiff(codePage, style).Run(from, to);
}

}  // namespace formmerge
