// A label sizes itself to its caption unless told to keep its size, in code
// and when a description builds it.
#include "TestForm.h"

#include "Application.h"

#include <gtest/gtest.h>

#include <array>

using namespace platform;
using namespace testing_forms;

namespace {

// RECT has no comparison of its own; an array can be compared, and a failed check prints all four
// edges.
std::array<long, 4> Edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// Each test gets a form with a 15 pixel font and a label on it. The label starts at 300 by 40,
// larger than the captions used need at that font, so a width below 300 shows that the label sized
// itself.
class Labels : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application().Initialize();
        form = std::make_unique<TForm>(nullptr);
        form->Font()->SetHeight(-15);
        label = new TLabel(form.get());
        label->SetParent(form.get());
        label->SetBounds(20, 30, 300, 40);
    }
    std::unique_ptr<TForm> form;
    // The form is its owner, so nothing here deletes it.
    TLabel* label = nullptr;
};

// The given properties go in after the bounds, so they are read last. Each must bring its own
// indent of four spaces and its own line end.
std::string LabelForm(const std::string& labelProperties)
{
    return "object Form1: TTestForm\r\n"
           "  Font.Height = -15\r\n"
           "  object Label1: TLabel\r\n"
           "    Left = 20\r\n"
           "    Top = 30\r\n"
           "    Width = 300\r\n"
           "    Height = 40\r\n" +
           labelProperties +
           "  end\r\n"
           "end\r\n";
}

}  // namespace

TEST_F(Labels, SizeFollowsTheCaptionAndTheFontKeepingLeftAndTop)
{
    EXPECT_TRUE(label->AutoSize());
    label->SetCaption(L"In");
    const int shortWidth = label->Width();
    const int lineHeight = label->Height();
    EXPECT_GT(shortWidth, 0);
    // A negative font height is the height of the characters without the leading, so a line takes
    // at least 15 pixels.
    EXPECT_GE(lineHeight, 15);

    label->SetCaption(L"InFile and SaveFile");
    EXPECT_GT(label->Width(), shortWidth);
    EXPECT_LT(label->Width(), 300);
    EXPECT_EQ(label->Height(), lineHeight);
    EXPECT_EQ(label->Left(), 20);
    EXPECT_EQ(label->Top(), 30);

    // The label takes its parent's font; a bigger one makes it bigger.
    const int captionWidth = label->Width();
    form->Font()->SetHeight(-30);
    EXPECT_GT(label->Width(), captionWidth);
    EXPECT_GE(label->Height(), 30);
}

TEST_F(Labels, WithoutAutoSizeTheSizeStaysUntilAutoSizeIsBackOn)
{
    label->SetAutoSize(false);
    label->SetCaption(L"InFile and SaveFile");
    // Neither a new caption nor a bigger font may move an edge: the right one stays at 20 + 300 =
    // 320 and the bottom one at 30 + 40 = 70.
    label->Font()->SetHeight(-30);
    EXPECT_EQ(Edges(label->BoundsRect()), (std::array<long, 4>{20, 30, 320, 70}));

    // Switching it on sizes the label at once, without waiting for the next change of caption or
    // font.
    label->SetAutoSize(true);
    EXPECT_LT(label->Width(), 300);
    EXPECT_GE(label->Height(), 30);
    const RECT sized = label->BoundsRect();
    // Switching it off keeps the size of the moment and does not go back to 300 by 40.
    label->SetAutoSize(false);
    EXPECT_EQ(Edges(label->BoundsRect()), Edges(sized));
}

TEST(LabelDescription, AutoSizeFalseKeepsTheDesignedSizeWhereverItComes)
{
    // The order matters: in the second text the caption is read while AutoSize is still on by
    // default. A label that sized itself right then would lose its 300 by 40 before the False
    // arrives.
    const std::string keeping[] = {
        "    AutoSize = False\r\n    Caption = 'InFile'\r\n",
        "    Caption = 'InFile'\r\n    AutoSize = False\r\n",
    };
    for (const std::string& properties : keeping) {
        SCOPED_TRACE(properties);
        TTestForm form(nullptr);
        LoadText(form, LabelForm(properties));
        ASSERT_NE(form.Label1, nullptr);
        EXPECT_FALSE(form.Label1->AutoSize());
        EXPECT_EQ(Edges(form.Label1->BoundsRect()), (std::array<long, 4>{20, 30, 320, 70}));
    }
}

TEST(LabelDescription, ByDefaultTheLoadedLabelTakesItsCaptionsSize)
{
    TTestForm form(nullptr);
    LoadText(form, LabelForm("    Caption = 'InFile'\r\n"));
    ASSERT_NE(form.Label1, nullptr);
    EXPECT_TRUE(form.Label1->AutoSize());
    EXPECT_EQ(form.Label1->Left(), 20);
    EXPECT_EQ(form.Label1->Top(), 30);
    EXPECT_GT(form.Label1->Width(), 0);
    // The description asks for 300 by 40, so smaller values on both sides prove that the label was
    // sized after its bounds were read.
    EXPECT_LT(form.Label1->Width(), 300);
    EXPECT_GE(form.Label1->Height(), 15);
    EXPECT_LT(form.Label1->Height(), 40);
}
