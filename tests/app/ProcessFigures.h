// What the running process holds of the system: its GDI objects, its USER
// objects, its kernel handles and its private memory.
//
// Each is read from the system's own counter where the system keeps one.
// Wine keeps none of them (GetGuiResources answers "not implemented",
// GetProcessHandleCount and PrivateUsage give 0), so there each figure is
// counted instead, from what the process can see:
// - GDI objects: every slot of the process's table of 65,536 GDI handles
//   that holds an object. A handle whose upper word is 0 names a slot
//   whatever its reuse count.
// - USER objects: the windows of this process among every slot of the user
//   handle table, found the same way, and the menus there. The menus of the
//   prefix's other programs count too, the same number at every reading.
// - Handles: every handle value, 4 apart, that names an open handle, until
//   4,096 values in a row name none (handles take the lowest free values).
// - Private memory: the committed private regions of the address space.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <windows.h>
#include <psapi.h>

namespace processfigures {

struct TProcessFigures {
    long gdiObjects = 0;
    long userObjects = 0;
    long handles = 0;
    std::size_t privateBytes = 0;
    // Which figures were counted because the system keeps no counter.
    std::string counted;
};

inline long CountGdiObjects()
{
    long count = 0;
    for (ULONG_PTR slot = 1; slot < 0x10000; ++slot)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(slot)) != 0;
    return count;
}

inline long CountUserObjects()
{
    const DWORD self = GetCurrentProcessId();
    long count = 0;
    // User handles are even, from 0x20 on.
    for (ULONG_PTR slot = 0x20; slot < 0x10000; slot += 2) {
        const auto window = reinterpret_cast<HWND>(slot);
        DWORD owner = 0;
        if (IsWindow(window) && GetWindowThreadProcessId(window, &owner) != 0 && owner == self)
            ++count;
        else if (IsMenu(reinterpret_cast<HMENU>(slot)))
            ++count;
    }
    return count;
}

inline long CountHandles()
{
    long count = 0;
    int missed = 0;
    for (ULONG_PTR value = 4; missed < 4096; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++count;
            missed = 0;
        } else {
            ++missed;
        }
    }
    return count;
}

inline std::size_t CountPrivateBytes()
{
    std::size_t bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    const char* address = nullptr;
    while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= address)
            break;
        address = next;
    }
    return bytes;
}

inline TProcessFigures ReadProcessFigures()
{
    const HANDLE self = GetCurrentProcess();
    TProcessFigures figures;
    const auto take = [&](auto systems, auto count, const char* name) {
        if (systems != 0)
            return static_cast<decltype(count())>(systems);
        figures.counted += figures.counted.empty() ? name : std::string(", ") + name;
        return count();
    };
    figures.gdiObjects = take(GetGuiResources(self, GR_GDIOBJECTS), CountGdiObjects, "GDI");
    figures.userObjects = take(GetGuiResources(self, GR_USEROBJECTS), CountUserObjects, "USER");
    DWORD handles = 0;
    GetProcessHandleCount(self, &handles);
    figures.handles = take(handles, CountHandles, "handles");
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
    figures.privateBytes = take(memory.PrivateUsage, CountPrivateBytes, "private memory");
    return figures;
}

inline void PrintFigures(int round, const TProcessFigures& figures)
{
    std::printf("round %d: GDI objects %ld, USER objects %ld, handles %ld, private memory %zu KiB%s%s\n", round,
                figures.gdiObjects, figures.userObjects, figures.handles, figures.privateBytes / 1024,
                figures.counted.empty() ? "" : "; counted: ", figures.counted.c_str());
    std::fflush(stdout);
}

}  // namespace processfigures
