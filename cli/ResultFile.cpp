/*
 * Writes bytes through a sink chosen by the target and commits it last; an exception before Commit
 * destroys the sink with the target untouched.
 */
#include "ResultFile.h"

#include "AtomicFile.h"
#include "PathText.h"
#include "StandardOutputSink.h"
#include "TransferBuffers.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace tolvexc {

void WriteResultFile(const std::string& target, std::string_view bytes)
{
    // Declared before the sink and so destroyed after it, as AtomicFile is handed buffers from
    // here.
    TransferBuffers buffers;
    std::unique_ptr<OutputSink> sink;
    if (target == "-") {
        sink = std::make_unique<StandardOutputSink>();
    } else {
        const std::filesystem::path path = PathFromUtf8(target);
        std::optional<std::filesystem::perms> permissions;
        std::error_code missing;
        // The error_code overload does not throw for a missing target; permissions then stay
        // empty.
        const auto existing = std::filesystem::status(path, missing);
        if (existing.type() == std::filesystem::file_type::regular)
            permissions = existing.permissions();
        sink = std::make_unique<AtomicFile>(path, false, permissions, buffers.Output(), buffers.Spare());
    }
    sink->Writer().Write(bytes);
    sink->Commit();
}

}  // namespace tolvexc
