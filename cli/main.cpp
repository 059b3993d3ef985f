// tolvexc: converts, checks and normalises form files, one at a time or
// whole source trees at once.
#include "BatchRunner.h"
#include "CommandLine.h"
#include "Console.h"
#include "DiffCommand.h"
#include "FailureText.h"
#include "FileConverter.h"
#include "InputDiscovery.h"
#include "Language.h"
#include "MergeCommand.h"
#include "Messages.h"
#include "UsageError.h"

#include "rtl/Exception.h"

using namespace tolvexc;

// Sets up the console and the language before parsing, so that whatever is reported from then on
// finds both ready. Merge and diff return their own exit codes; the other commands run as a batch.
int main(int argc, char** argv)
{
    Console::Prepare();
    UseLanguage(UserLanguage());
    Options options;
    // A value here means the run ends already, with that exit code; otherwise options is filled.
    if (const auto exitCode = CommandLine::Parse(Console::Arguments(argc, argv), options))
        return *exitCode;
    if (options.command == Command::Merge)
        return RunMerge(options);
    if (options.command == Command::Diff)
        return RunDiff(options);
    // Exit code 1 means the batch ran but did not fully succeed; 2 means an rtl::Exception escaped
    // from discovery, the converter's set-up or the run.
    try {
        const std::vector<Job> jobs = InputDiscovery::Discover(options);
        const FileConverter converter(options);
        return BatchRunner(options, converter, jobs).Run() ? 0 : 1;
    } catch (const rtl::Exception& e) {
        Console::WriteError(Message(MUsageError, FailureText(e)));
        return 2;
    }
}
