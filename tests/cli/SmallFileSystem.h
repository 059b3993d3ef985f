// A folder that a test needs full or read-only: a small file system of its
// own (tmpfs) mounted over it, which only root may mount. Unmounted, with
// all it holds, at the end.
#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

class SmallFileSystem {
public:
    static bool Mountable() { return geteuid() == 0; }

    SmallFileSystem(const std::filesystem::path& folder, std::size_t bytes) : folder_(folder)
    {
        std::filesystem::create_directories(folder_);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (mount("tolvex-test", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            throw std::system_error(errno, std::generic_category(), "mount " + folder_.string());
    }
    ~SmallFileSystem() { umount2(folder_.c_str(), MNT_DETACH); }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // A file of zeros that takes every byte still free.
    void Fill(const std::string& name) const
    {
        std::ofstream filler(folder_ / name, std::ios::binary);
        const std::vector<char> page(4096, '\0');
        while (filler.write(page.data(), static_cast<std::streamsize>(page.size())) && filler.flush()) {
        }
    }

    void MakeReadOnly() const
    {
        if (mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            throw std::system_error(errno, std::generic_category(), "remount " + folder_.string());
    }

private:
    std::filesystem::path folder_;
};

// A folder nobody may write into: read-only permissions, or for root (whom
// permissions do not stop) a small file system mounted read-only. Writable
// again at the end. The files are put in before it becomes read-only.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder)
    {
        if (SmallFileSystem::Mountable())
            mounted_.emplace(folder_, 1 << 20);
        else
            std::filesystem::create_directories(folder_);
    }
    ~ReadOnlyFolder()
    {
        if (!mounted_)
            chmod(folder_.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    void Close() const
    {
        if (mounted_)
            mounted_->MakeReadOnly();
        else
            chmod(folder_.c_str(), 0555);
    }

private:
    std::filesystem::path folder_;
    std::optional<SmallFileSystem> mounted_;
};
