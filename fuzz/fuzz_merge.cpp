// Three forms derived from one: whatever text the converter reads gives a
// form B; OURS and THEIRS are B with a few changes each (a value changed, a
// property removed, an object added, removed, moved or given another
// class), chosen by a generator seeded from the input. The merge and the
// diff never crash; a clean result reads back from its binary form as it
// was; merging B with B and X gives X; and the diff of a form with itself
// is empty.
#include "FuzzInput.h"

#include "formconv/FormTree.h"
#include "formmerge/ConflictText.h"
#include "formmerge/FormDiff.h"
#include "formmerge/FormMerge.h"
#include "rtl/BufferedWriter.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using formconv::TFormObject;

// Aborts instead of throwing, so a Converts call around it could not swallow the finding.
[[noreturn]] void Finding(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Lists the object and all its descendants in preorder, so the list holds at least the root. The
// pointers lead into the tree itself: inserting or erasing children can leave them dangling.
void Collect(TFormObject& object, std::vector<TFormObject*>& all)
{
    all.push_back(&object);
    for (auto& child : object.children)
        Collect(child, all);
}

class TChanges {
public:
    explicit TChanges(std::string_view input) : random_(std::hash<std::string_view>()(input)) {}

    // Works on its own copy, so the base stays as it was for the next call. Each call carries on
    // the same random sequence, which is how two calls on one base come to differ, while the same
    // input repeats the same changes.
    TFormObject Changed(TFormObject form)
    {
        // 0 to 3 changes; with 0 the form comes back equal to the base.
        const int count = Below(4);
        for (int i = 0; i < count; ++i)
            ChangeOnce(form);
        return form;
    }

private:
    // A number from 0 to bound - 1; a bound of 0 gives 0 rather than a division by zero.
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : random_() % bound; }

    void ChangeOnce(TFormObject& form)
    {
        // Collected anew for every change, since the one before may have moved or removed objects.
        std::vector<TFormObject*> all;
        Collect(form, all);
        TFormObject& object = *all[Below(all.size())];
        const std::size_t properties = object.properties.size();
        const std::size_t children = object.children.size();
        switch (Below(6)) {
        case 0:
            if (properties > 0)
                object.properties[Below(properties)].value = formconv::TFormValue::Integer(Below(1000));
            break;
        case 1:
            if (properties > 0)
                object.properties.erase(object.properties.begin() + Below(properties));
            break;
        case 2: {
            // A copy, subtree included, made before the insertion shifts the children that the
            // list points into. It may be a copy of the root, even when it goes in below the root.
            TFormObject added = *all[Below(all.size())];
            // Half of the copies keep their name and so can repeat one already there; the rest
            // share three names, Added0 to Added2, so both sides can add the same one.
            if (Below(2) == 0)
                added.name = "Added" + std::to_string(Below(3));
            // With 2 children the position is 0, 1 or 2, the last one appending.
            object.children.insert(object.children.begin() + Below(children + 1), std::move(added));
            break;
        }
        case 3:
            if (children > 0)
                object.children.erase(object.children.begin() + Below(children));
            break;
        case 4:
            // Both draws may give the same index, which leaves the order as it was.
            if (children > 1)
                std::swap(object.children[Below(children)], object.children[Below(children)]);
            break;
        case 5:
            object.className = formconv::TName(Below(2) == 0 ? "TPanel" : "TButton");
            break;
        }
    }

    std::minstd_rand random_;
};

std::string Binary(const TFormObject& form)
{
    rtl::TMemoryStream output;
    rtl::TBufferedWriter writer(output, 4096);
    formconv::TreeToBinaryForm(form, writer);
    // The output is complete only once the writer's buffer is emptied into it.
    writer.Flush();
    return output.ToString();
}

// False both when writing or reading is refused and when the form read differs.
bool ReadsBack(const TFormObject& form)
{
    TFormObject back;
    if (!Converts([&] {
            rtl::TMemoryStream input(Binary(form));
            back = formconv::BinaryFormToTree(input);
        }))
        return false;
    return back == form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = FuzzBytes(data, size);
    TFormObject base;
    if (!Converts([&] {
            rtl::TMemoryStream input(text);
            base = formconv::TextFormToTree(input, FuzzCodePage(), formconv::TFormStyle::Classic);
        }))
        return 0;
    TChanges changes(text);
    const TFormObject ours = changes.Changed(base);
    const TFormObject theirs = changes.Changed(base);
    const auto& codePage = FuzzCodePage();

    if (!formmerge::DiffForms(ours, ours, codePage, formconv::TFormStyle::Classic).empty())
        Finding("a form differs from itself");
    // The result is dropped: the call only has to return, as an exception here would escape.
    formmerge::DiffForms(base, theirs, codePage, formconv::TFormStyle::Classic);

    auto one = formmerge::MergeForms(base, base, theirs, codePage);
    // The root is taken as an object only once the merge is known to be clean.
    if (!one.Clean() || std::move(one.root).Object() != theirs)
        Finding("merging B with B and X does not give X");

    auto result = formmerge::MergeForms(base, ours, theirs, codePage);
    // Conflicts are a valid outcome; their text only has to be produced in both styles.
    if (!result.Clean()) {
        for (const auto style : {formmerge::TConflictStyle::Merge, formmerge::TConflictStyle::Diff3})
            formmerge::ConflictText(result.root, codePage, formconv::TFormStyle::Classic, style);
        return 0;
    }
    const TFormObject merged = std::move(result.root).Object();
    // The merged form is held to this only if all three inputs read back themselves, since a
    // changed form need not.
    if (ReadsBack(base) && ReadsBack(ours) && ReadsBack(theirs) && !ReadsBack(merged))
        Finding("a clean merge does not read back");
    return 0;
}
