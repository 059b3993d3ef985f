// Runs the built tolvexc through the shell in a fresh folder per test and
// reads back what it wrote.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

class Tolvexc : public ::testing::Test {
protected:
    struct Result {
        int exitCode;
        std::string out;
        std::string err;
    };

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("tolvexc-e2e-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs "tolvexc ARGUMENTS" in the test's folder, standard input from the
    // named file of the folder (or empty).
    Result Run(const std::string& arguments, const std::string& input = "") const
    {
        return Shell("'" TOLVEXC_PATH "' " + arguments, input);
    }

    // Runs a shell command line in the test's folder, with $TOLVEXC naming
    // the built tolvexc and HOME the folder (no configuration of the user's),
    // and no locale: tolvexc speaks English unless the command line sets one.
    Result Shell(const std::string& commandLine, const std::string& input = "") const
    {
        const std::string command = "cd '" + folder.string() + "' && unset LC_ALL LC_MESSAGES LANG && export " +
                                    "HOME=\"$PWD\" TOLVEXC='" TOLVEXC_PATH "' && (" + commandLine + ") < " +
                                    (input.empty() ? "/dev/null" : input) + " > .stdout 2> .stderr";
        const int status = std::system(command.c_str());
        Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(".stdout"), Read(".stderr")};
        std::filesystem::remove(folder / ".stdout");
        std::filesystem::remove(folder / ".stderr");
        return result;
    }

    std::string Read(const std::filesystem::path& name) const
    {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void Write(const std::filesystem::path& name, const std::string& bytes) const
    {
        const auto path = folder / name;
        if (path.has_parent_path())
            std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    bool Exists(const std::filesystem::path& name) const { return std::filesystem::exists(folder / name); }
    // Every entry below the folder, relative, sorted.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            names.push_back(entry.path().lexically_relative(folder).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The option names that "tolvexc SUBCOMMAND --help" lists, but those
    // it lists as refused.
    std::set<std::string> HelpOptions(const std::string& subcommand) const
    {
        std::set<std::string> names;
        std::istringstream help(Run(subcommand + " --help").out);
        const std::regex option(R"(^  (-\w,)?(--[\w-]+))");
        for (std::string line; std::getline(help, line);) {
            std::smatch match;
            if (!std::regex_search(line, match, option) || line.find("Refused") != std::string::npos)
                continue;
            if (match[1].matched)
                names.insert(match[1].str().substr(0, 2));
            names.insert(match[2].str());
        }
        return names;
    }

    // A file of samples/: "text/MainForm.dfm", "binary/MainForm.dfm".
    static std::string Sample(const std::string& name)
    {
        std::ifstream in(std::string(TOLVEX_SAMPLES_DIR) + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path folder;
};

// The sample forms, each in its text and its binary form.
inline const char* const SampleNames[] = {"MainForm", "AboutBox", "OptionsDialog"};
