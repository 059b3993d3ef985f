/*
 * Takes forms to JSON and back and checks that nothing is lost, that faulty JSON is reported by
 * the path of the faulty value, and that JSON edited by another tool is still accepted. The
 * expected forms come from the stored samples; the JSON itself is compared only with what an
 * earlier run in the same test produced.
 */
#include "TolvexcFixture.h"

using namespace std::string_literals;

// to-json writes the JSON form; every other subcommand reads it, so a form
// goes to JSON and back to each of its forms, through files and pipes.
TEST_F(Tolvexc, JsonClosesTheLoopThroughEverySubcommand)
{
    const std::string binary = Sample("binary/MainForm.dfm");
    const std::string text = Sample("text/MainForm.dfm");
    Write("form.dfm", binary);
    ASSERT_EQ(Run("to-json form.dfm -o form.json").exitCode, 0);
    const std::string json = Read("form.json");
    EXPECT_TRUE(json.starts_with("{\n  \"format\": \"tolvex-form\",\n")) << json.substr(0, 80);

    struct Case {
        const char* arguments;
        std::string out;
    } const cases[] = {
        {"to-binary form.json", binary},
        {"convert form.json", binary},
        {"to-text form.json", text},
        {"show form.json", text},
        {"to-json -", json},
    };
    for (const auto& c : cases) {
        // The s suffix makes this a comparison of characters; two plain literals would compare as
        // pointers. Only this row reads standard input.
        const auto result = Run(c.arguments, c.arguments == "to-json -"s ? "form.dfm" : "");
        EXPECT_EQ(result.exitCode, 0) << c.arguments << result.err;
        EXPECT_EQ(result.out, c.out) << c.arguments;
    }
    // The file does not exist until the next line, so this run must fail for want of its input.
    EXPECT_EQ(Run("to-json text.dfm", "").exitCode, 1);
    Write("text.dfm", text);
    EXPECT_EQ(Run("to-json text.dfm").out, json) << "a text's JSON is its binary form's";
    const auto check = Run("check -v form.json");
    EXPECT_EQ(check.exitCode, 0) << check.err;
    EXPECT_EQ(check.err, "form.json: comes back byte for byte\n");
}

TEST_F(Tolvexc, JsonInputFailsWithItsPathAndWritesNothing)
{
    Write("bad.json", R"({"format": "tolvex-form", "version": 1, "form": {"class": "TForm1", "properties": )"
                      R"({"Left": {"int8": 1000}}, "objects": []}})");
    // The value 1000 does not fit the int8 it is labelled with, and the message leads to it key by
    // key from the top of the document.
    const auto result = Run("to-binary bad.json -o out.dfm");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "bad.json: .form.properties.Left.int8: the number is out of range (-128 to 127)\n");
    EXPECT_FALSE(Exists("out.dfm"));
    // An empty object is no form, yet the message is that it is already JSON, so its kind is
    // decided before its content is judged.
    Write("form.json", "{}");
    const auto already = Run("to-json form.json -o x.json");
    EXPECT_EQ(already.exitCode, 1);
    EXPECT_EQ(already.err, "form.json: already JSON\n");
    // The same input counts as success once converted files are to be skipped.
    EXPECT_EQ(Run("to-json --skip-converted form.json -o x.json").exitCode, 0);
}

TEST_F(Tolvexc, JqEditsComeBackAsBinaryForms)
{
    if (Shell("command -v jq").exitCode != 0)
        GTEST_SKIP() << "jq is not installed";
    Write("form.dfm", Sample("binary/MainForm.dfm"));
    // The pipeline's exit code is that of its last command, to-text. It must accept jq's own
    // layout of the JSON and a plain string as the caption's new value.
    const auto result = Shell(R"("$TOLVEXC" to-json form.dfm | jq '.form.properties.Caption = "New" )"
                              R"(| .form.class = "TNewForm"' | "$TOLVEXC" to-text)");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("object MainForm: TNewForm\r\n")) << result.out.substr(0, 60);
    EXPECT_NE(result.out.find("  Caption = 'New'\r\n"), std::string::npos);
}
