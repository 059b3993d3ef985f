// The component model: ownership, notifications, design mode, the
// assignment protocol and class identity.
#include "Application.h"
#include "Component.h"
#include "FileDialog.h"
#include "Font.h"
#include "Form.h"
#include "Label.h"
#include "Menus.h"
#include "Strings.h"
#include "rtl/Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Shared by the probes of every test here, so each test that reads it clears it first.
std::vector<std::string> journal;

// Writes its life and every notification it receives to the journal.
class TProbe : public TComponent {
public:
    // The base constructor announces the new component before the name is set, so an insertion is
    // logged with an empty name after the plus.
    TProbe(TComponent* owner, std::string name) : TComponent(owner) { SetName(name); }
    // Runs before the base destructor, so the name can still be read and the entry comes before
    // those of the components this one owns.
    ~TProbe() override { journal.push_back("~" + Name()); }
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        journal.push_back(Name() + (operation == TOperation::opInsert ? " +" : " -") + component->Name());
    }
    void Loaded() override
    {
        TComponent::Loaded();
        journal.push_back(Name() + " loaded");
    }
};

}  // namespace

TEST(Component, OwnerFreesOwnedComponentsLastCreatedFirst)
{
    journal.clear();
    auto* owner = new TComponent(nullptr);
    auto* a = new TProbe(owner, "A");
    new TProbe(owner, "B");
    new TProbe(a, "A1");
    ASSERT_EQ(owner->ComponentCount(), 2);
    // The lookup ignores case: "b" finds B, the second component, at index 1.
    EXPECT_EQ(owner->FindComponent("b"), owner->Components(1));
    // Drops the entries made by the insertions, so that only the deletion is compared.
    journal.clear();
    delete owner;
    // B goes first and its sibling hears of it; then A, which frees what it owns.
    EXPECT_EQ(journal, (std::vector<std::string>{"~B", "A -B", "~A", "~A1"}));
}

TEST(Component, FreeNotificationReachesComponentsOfOtherOwners)
{
    journal.clear();
    TProbe left(nullptr, "Left");
    auto* watched = new TProbe(nullptr, "Watched");
    watched->FreeNotification(&left);
    delete watched;
    EXPECT_EQ(journal, (std::vector<std::string>{"~Watched", "Left -Watched"}));

    // Either side going first tells the other, once.
    journal.clear();
    auto* watcher = new TProbe(nullptr, "Watcher");
    auto* other = new TProbe(nullptr, "Other");
    // The watcher asks to hear of the other, yet it is deleted first. The link works both ways, so
    // Other is told and drops it, and its own deletion later sends nothing to a component already
    // gone.
    other->FreeNotification(watcher);
    delete watcher;
    delete other;
    EXPECT_EQ(journal, (std::vector<std::string>{"~Watcher", "Other -Watcher", "~Other"}));

    // Taken back: nothing is sent.
    journal.clear();
    auto* quiet = new TProbe(nullptr, "Quiet");
    quiet->FreeNotification(&left);
    // left outlives quiet and would have logged "Left -Quiet" had the request stayed in force.
    quiet->RemoveFreeNotification(&left);
    delete quiet;
    EXPECT_EQ(journal, (std::vector<std::string>{"~Quiet"}));
}

TEST(Component, InsertionIsAnnouncedToOwnerAndSiblings)
{
    journal.clear();
    TProbe owner(nullptr, "Owner");
    new TProbe(&owner, "A");
    // Clears what A's insertion logged. B's then goes to the owner first and to the sibling after
    // it.
    journal.clear();
    auto* b = new TProbe(&owner, "B");
    // Named after construction, so the notifications carry an empty name.
    b->SetName("B");
    EXPECT_EQ(journal, (std::vector<std::string>{"Owner +", "A +"}));
}

TEST(Component, DesignModeCoversTheOwnedTreeAndNewComponents)
{
    TComponent root(nullptr);
    auto* child = new TComponent(&root);
    auto* grandChild = new TComponent(child);
    root.SetDesigning(true);
    EXPECT_TRUE(child->IsDesigning());
    EXPECT_TRUE(grandChild->IsDesigning());
    // Made after the mode was set, so it has to take the mode from its owner; child frees it
    // later.
    EXPECT_TRUE((new TComponent(child))->IsDesigning());
    root.SetDesigning(false);
    EXPECT_FALSE(grandChild->IsDesigning());
}

TEST(Persistent, CopyFromTakesItsOwnClassAndRefusesOthers)
{
    TFont source;
    source.SetName(L"Courier");
    source.SetHeight(-20);
    source.SetStyle(fsBold | fsItalic);
    TFont destination;
    destination.CopyFrom(source);
    EXPECT_EQ(destination.Name(), L"Courier");
    EXPECT_EQ(destination.Height(), -20);
    EXPECT_EQ(destination.Style(), static_cast<TFontStyles>(fsBold | fsItalic));

    TStringList list;
    // A string list is no source for a font. The error must name both classes, the source first.
    try {
        destination.CopyFrom(list);
        FAIL() << "no assignment error";
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "TStringList を TFont に代入することはできません");
    }
    try {
        // With no source object there is no class to name, so the message says nil instead.
        destination.CopyFrom(nullptr);
        FAIL() << "no assignment error";
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "nil を TFont に代入することはできません");
    }
}

TEST(Persistent, FontReportsChangesOnlyWhenSomethingChanged)
{
    TFont font;
    int changes = 0;
    // Only the first SetColor counts. Setting the same colour again, or the font's own name, must
    // not report a change, which leaves the count at 1.
    font.OnChange = [&](TObject*) { ++changes; };
    font.SetColor(clRed);
    font.SetColor(clRed);
    font.SetName(font.Name());
    EXPECT_EQ(changes, 1);
}

TEST(ClassIdentity, NameBaseAndFactoryComeFromTheClassDeclaration)
{
    struct Case {
        const TClassInfo& info;
        std::string name, base;
        bool creatable;
    };
    // Each row gives a class, its direct base and whether the factory can make it from an owner
    // alone.
    const Case cases[] = {
        {TLabel::StaticClass(), "TLabel", "TGraphicControl", true},
        {TMainMenu::StaticClass(), "TMainMenu", "TMenu", true},
        {TForm::StaticClass(), "TForm", "TCustomForm", true},
        // Abstract, no owner to construct with, or no component at all.
        {TFileDialog::StaticClass(), "TFileDialog", "TComponent", false},
        {TApplication::StaticClass(), "TApplication", "TComponent", false},
        {TFont::StaticClass(), "TFont", "TGraphicsObject", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.info.Name(), c.name);
        // An ASSERT, because the next line reads through the pointer and would crash on null.
        ASSERT_NE(c.info.Parent(), nullptr);
        EXPECT_EQ(c.info.Parent()->Name(), c.base);
        EXPECT_EQ(c.info.IsCreatable(), c.creatable);
    }

    TComponent owner(nullptr);
    // The factory returns a TComponent pointer, but the object is a TLabel and says so through
    // ClassName. The local owner frees it at the end of the test.
    TComponent* created = TLabel::StaticClass().Create(&owner);
    EXPECT_EQ(created->ClassName(), "TLabel");
    EXPECT_EQ(created->Owner(), &owner);
}
