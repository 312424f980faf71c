// The library's export table: the main program binds these names, so the
// table holds exactly them.
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

std::set<std::string> ExportedNames(HMODULE module)
{
    auto base = reinterpret_cast<const BYTE*>(module);
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    std::set<std::string> names;
    if (dir.Size == 0)
        return names;
    auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    auto nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
        names.insert(reinterpret_cast<const char*>(base + nameRvas[i]));
    return names;
}

TEST(DorvaneExports, ExactlyTheBoundNames)
{
    HMODULE module = LoadLibraryA("Dorvane.dll");
    ASSERT_NE(nullptr, module);
    EXPECT_THAT(ExportedNames(module), ::testing::UnorderedElementsAre(
                                           "PowerPointOleCtrl", "PptDesignSetSlide", "PpGetSlideShowRect",
                                           "PpGetOriantation", "PpGetSlideNumber", "PpGetFullName", "PpGettSlideCount",
                                           "PpSetSlide", "PpSetLastSlide", "SlideFoward", "SlideBackward", "GotoSlide",
                                           "PresentationClose", "PpSetPointerOption", "_PowerPointOleServerBusy@4"));
    FreeLibrary(module);
}

TEST(DorvaneExports, BusyMarkerIsStoredAndReturned)
{
    HMODULE module = LoadLibraryA("Dorvane.dll");
    ASSERT_NE(nullptr, module);
    using BusyFn = void*(WINAPI*)(void*);
    auto busy = reinterpret_cast<BusyFn>(reinterpret_cast<void*>(GetProcAddress(module, "_PowerPointOleServerBusy@4")));
    ASSERT_NE(nullptr, busy);
    int marker = 0;
    EXPECT_EQ(&marker, busy(&marker));
    EXPECT_EQ(nullptr, busy(nullptr));
    FreeLibrary(module);
}

} // namespace
