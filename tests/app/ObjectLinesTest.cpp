// The lines that open objects, found in a text form's lines as the editor
// holds them, and an object's place in the tree's order that those lines
// follow.
#include "app/ObjectLines.h"

#include "formconv/FormTree.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

TEST(ObjectLines, AreTheLinesWhoseFirstWordOpensAnObject)
{
    struct Case {
        const wchar_t* text;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {L"object Form1: TForm1\rend", {1}},
        {L"inherited Form2: TForm2\r  inline Frame1: TFrame1\r  end\r  object B: TButton\r  end\rend", {1, 2, 4}},
        {L"OBJECT A: TA\r\n\tObject B: TB\nend\r\nend", {1, 2}},
        // A property named so, a string that begins so, a word that begins so.
        {L"object A: TA\r  object = 1\r  Caption =\r    'object B: TB'\r  objects = 2\rend", {1}},
        {L"", {}},
        {L"object", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(ObjectLines(c.text), c.lines);
    }
}

TEST(ObjectLines, AnObjectsIndexFollowsTheTextsOrder)
{
    rtl::TMemoryStream text("object A: TA\r\n"
                            "  object B: TB\r\n"
                            "    object C: TC\r\n"
                            "    end\r\n"
                            "  end\r\n"
                            "  object D: TD\r\n"
                            "  end\r\n"
                            "end\r\n");
    const formconv::TFormObject root = formconv::TextFormToTree(text, rtl::CodePage::FromNumber(932),
                                                                formconv::TFormStyle::Classic);
    EXPECT_EQ(ObjectIndex(root, &root), 0);
    EXPECT_EQ(ObjectIndex(root, &root.children[0]), 1);
    EXPECT_EQ(ObjectIndex(root, &root.children[0].children[0]), 2);
    EXPECT_EQ(ObjectIndex(root, &root.children[1]), 3);
    const formconv::TFormObject other;
    EXPECT_EQ(ObjectIndex(root, &other), -1);
}
