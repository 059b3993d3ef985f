/*
 * Runs tolvexc render on the sample forms and checks the SVG it writes, to standard output, to a
 * named file or to a folder of pictures. Mostly one run is held against another, so that the
 * input's kind and the way to the output make no difference to the picture. Damaged forms and
 * unusable options are checked by exit status and by the files that do or don't appear.
 */
#include "TolvexcFixture.h"

using namespace std::string_literals;

TEST_F(Tolvexc, RenderDrawsAFormOfAnyKindTheSameWay)
{
    const std::string binary = Sample("binary/MainForm.dfm");
    Write("binary.dfm", binary);
    Write("text.dfm", Sample("text/MainForm.dfm"));
    const auto fromBinary = Run("render binary.dfm");
    ASSERT_EQ(fromBinary.exitCode, 0) << fromBinary.err;
    EXPECT_EQ(fromBinary.out.substr(0, 5), "<?xml");
    EXPECT_NE(fromBinary.out.find("<g id=\"MainForm\" data-class=\"TMainForm\""), std::string::npos);
    EXPECT_NE(fromBinary.out.find("</svg>\n"), std::string::npos);
    EXPECT_EQ(Run("render text.dfm").out, fromBinary.out);
    // Run passes its arguments through a shell, which does the redirection; the lone hyphen then
    // reads standard input.
    EXPECT_EQ(Run("render - < binary.dfm", "").out, fromBinary.out);
    const auto toFile = Run("render text.dfm -o picture.svg");
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(Read("picture.svg"), fromBinary.out);
}

TEST_F(Tolvexc, RenderNamesThePicturesOfAFolderAfterTheirForms)
{
    Write("forms/a/MainForm.dfm", Sample("binary/MainForm.dfm"));
    // The upper-case extension must be found by -r as well, and be replaced by .svg.
    Write("forms/About.DFM", Sample("text/AboutBox.dfm"));
    const auto result = Run("render -r forms --out-dir pictures -j 1");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The subfolder a is kept below the output folder.
    EXPECT_TRUE(Exists("pictures/a/MainForm.svg"));
    EXPECT_TRUE(Exists("pictures/About.svg"));
    EXPECT_EQ(Read("pictures/About.svg"), Run("render forms/About.DFM").out);
}

TEST_F(Tolvexc, RenderReportsAFormThatDoesNotReadAndWritesNothingForIt)
{
    const std::string binary = Sample("binary/AboutBox.dfm");
    // Cut 40 bytes short, so the stream ends before the form does.
    Write("forms/damaged.dfm", binary.substr(0, binary.size() - 40));
    Write("forms/fine.dfm", binary);
    const auto result = Run("render -r forms --out-dir pictures -j 1 -q");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "forms/damaged.dfm: at byte 486: cannot read\n");
    EXPECT_FALSE(Exists("pictures/damaged.svg"));
    // The damaged form fails the run as a whole but must not cost the fine one its picture.
    EXPECT_TRUE(Exists("pictures/fine.svg"));

    const auto single = Run("render forms/damaged.dfm -o one.svg");
    EXPECT_EQ(single.exitCode, 1);
    EXPECT_FALSE(Exists("one.svg"));
}

TEST_F(Tolvexc, RenderTakesItsOptions)
{
    Write("form.dfm", Sample("text/MainForm.dfm"));
    const auto plain = Run("render form.dfm");
    const auto scaled = Run("render form.dfm --dpi 192");
    ASSERT_EQ(scaled.exitCode, 0) << scaled.err;
    // The form stores 96 pixels per inch: twice the size.
    const std::regex width(R"re(<svg [^>]*width="(\d+)")re");
    std::smatch plainWidth, scaledWidth;
    ASSERT_TRUE(std::regex_search(plain.out, plainWidth, width));
    ASSERT_TRUE(std::regex_search(scaled.out, scaledWidth, width));
    // The first group holds the digits of the width: 192 / 96 = 2.
    EXPECT_EQ(std::stoi(scaledWidth[1]), 2 * std::stoi(plainWidth[1]));

    // The plain picture must have the mark, or its absence in the next check would prove nothing.
    EXPECT_NE(plain.out.find("data-nonvisual"), std::string::npos);
    EXPECT_EQ(Run("render form.dfm --hide-nonvisual").out.find("data-nonvisual"), std::string::npos);
    // A resolution of 0, and -o together with --out-dir, are usage errors with status 2.
    EXPECT_EQ(Run("render form.dfm --dpi 0").exitCode, 2);
    EXPECT_EQ(Run("render form.dfm -o a.svg --out-dir b").exitCode, 2);
}
