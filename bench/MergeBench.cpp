// The speed of tolvexc merge and tolvexc diff: the largest form of the
// shared corpus (or the file named by TOLVEX_MERGE_FORM) merged with two
// copies of itself changed in a few places, and a panel of N buttons merged
// and compared for N from 1,000 to 32,000, whose times grow with N alone.
// Each run reads the three versions from their bytes and writes the result,
// as the command does.
#include "FormVersion.h"
#include "MergeCommand.h"

#include "formmerge/FormDiff.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using tolvexc::FormVersion;

namespace {

const rtl::CodePage& CodePage()
{
    static const rtl::CodePage codePage = rtl::CodePage::FromNumber(932);
    return codePage;
}

struct Versions {
    std::string base;
    std::string ours;
    std::string theirs;
};

// OURS changes three values; THEIRS adds a button to the root, removes its
// first child and moves its last one to the front.
Versions Changed(std::string bytes)
{
    const FormVersion base = FormVersion::FromBytes(bytes, CodePage(), false);
    formconv::TFormObject ours = base.tree;
    std::vector<formconv::TFormObject*> objects{&ours};
    for (std::size_t i = 0; i < objects.size() && objects.size() < 1000; ++i)
        for (auto& child : objects[i]->children)
            objects.push_back(&child);
    for (std::size_t i = 0, changed = 0; i < objects.size() && changed < 3; i += objects.size() / 3 + 1)
        if (!objects[i]->properties.empty()) {
            objects[i]->properties.front().value = formconv::TFormValue::Identifier("Changed");
            ++changed;
        }
    formconv::TFormObject theirs = base.tree;
    formconv::TFormObject button;
    button.className = formconv::TName("TButton");
    button.name = "AddedButton";
    theirs.children.push_back(button);
    if (theirs.children.size() > 2) {
        theirs.children.erase(theirs.children.begin());
        std::rotate(theirs.children.rbegin(), theirs.children.rbegin() + 1, theirs.children.rend());
    }
    return {bytes, base.Written(ours, CodePage()), base.Written(theirs, CodePage())};
}

std::string LargestCorpusForm()
{
    if (const char* named = std::getenv("TOLVEX_MERGE_FORM"))
        return named;
    fs::path largest;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator("../shared/corpus", error))
        if (entry.path().extension() == ".dfm" && (largest.empty() || entry.file_size() > fs::file_size(largest)))
            largest = entry.path();
    return largest.string();
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A form whose one panel holds the buttons, each with a handful of values.
std::string Panel(std::size_t buttons)
{
    std::string text = "object Form1: TForm1\r\n  Caption = 'Panel'\r\n  object Panel1: TPanel\r\n";
    for (std::size_t i = 0; i < buttons; ++i) {
        const std::string n = std::to_string(i);
        text += "    object Button" + n + ": TButton\r\n      Left = " + n + "\r\n      Top = 8\r\n"
                "      Caption = 'Button " + n + "'\r\n      TabOrder = " + n + "\r\n    end\r\n";
    }
    return text + "  end\r\nend\r\n";
}

// In the panel: OURS changes a button's caption and adds one; THEIRS
// removes a button and moves the last one to the front.
Versions PanelVersions(std::size_t buttons)
{
    const std::string base = Panel(buttons);
    FormVersion version = FormVersion::FromBytes(base, CodePage(), false);
    formconv::TFormObject ours = version.tree;
    auto& ourPanel = ours.children.front().children;
    ourPanel[buttons / 2].properties[2].value = formconv::TFormValue::String("Changed", formconv::tgString);
    formconv::TFormObject added = ourPanel.front();
    added.name = "AddedButton";
    ourPanel.insert(ourPanel.begin() + buttons / 3, added);
    formconv::TFormObject theirs = version.tree;
    auto& theirPanel = theirs.children.front().children;
    theirPanel.erase(theirPanel.begin() + buttons / 4);
    std::rotate(theirPanel.rbegin(), theirPanel.rbegin() + 1, theirPanel.rend());
    return {base, version.Written(ours, CodePage()), version.Written(theirs, CodePage())};
}

void Merge(benchmark::State& state, const Versions& versions)
{
    for (auto _ : state) {
        const FormVersion base = FormVersion::FromBytes(versions.base, CodePage(), false);
        const FormVersion ours = FormVersion::FromBytes(versions.ours, CodePage(), false);
        const FormVersion theirs = FormVersion::FromBytes(versions.theirs, CodePage(), false);
        const auto outcome = tolvexc::MergeVersions(base, ours, theirs, CodePage(), formmerge::TConflictStyle::Merge);
        if (!outcome.clean)
            state.SkipWithError("the merge has conflicts");
        benchmark::DoNotOptimize(outcome.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * versions.base.size());
}

void Diff(benchmark::State& state, const Versions& versions)
{
    for (auto _ : state) {
        const FormVersion from = FormVersion::FromBytes(versions.base, CodePage(), false);
        const FormVersion to = FormVersion::FromBytes(versions.theirs, CodePage(), false);
        const auto lines = formmerge::DiffForms(from.tree, to.tree, CodePage(), from.style);
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(state.iterations() * versions.base.size());
}

void PanelMerge(benchmark::State& state)
{
    const Versions versions = PanelVersions(state.range(0));
    Merge(state, versions);
    state.SetComplexityN(state.range(0));
}

void PanelDiff(benchmark::State& state)
{
    const Versions versions = PanelVersions(state.range(0));
    Diff(state, versions);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(PanelMerge)->RangeMultiplier(2)->Range(1000, 32000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(PanelDiff)->RangeMultiplier(2)->Range(1000, 32000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::string largest = LargestCorpusForm();
    if (!largest.empty()) {
        const Versions versions = Changed(Bytes(largest));
        benchmark::RegisterBenchmark(("LargestFormMerge/" + fs::path(largest).filename().string()).c_str(),
                                     [versions](benchmark::State& state) { Merge(state, versions); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LargestFormDiff/" + fs::path(largest).filename().string()).c_str(),
                                     [versions](benchmark::State& state) { Diff(state, versions); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
