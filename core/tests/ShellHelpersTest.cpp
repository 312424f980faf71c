#include "ShellHelpers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A list of items with the given payloads, from the shell allocator.
LPITEMIDLIST MakeList(const std::vector<std::string>& payloads)
{
    UINT size = 2;
    for (const auto& p : payloads)
        size += 2 + (UINT)p.size();
    BYTE* list = (BYTE*)AllocZeroedShellMemory(size);
    BYTE* at = list;
    for (const auto& p : payloads)
    {
        USHORT cb = (USHORT)(2 + p.size());
        memcpy(at, &cb, 2);
        memcpy(at + 2, p.data(), p.size());
        at += cb;
    }
    return (LPITEMIDLIST)list;
}

TEST(ShellHelpers, ItemLists)
{
    EXPECT_EQ(0u, GetItemIdListSize(NULL));
    LPITEMIDLIST a = MakeList({"abc", "de"});
    LPITEMIDLIST b = MakeList({"xyz"});
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(2u + 5 + 4, GetItemIdListSize(a));
    EXPECT_EQ(0, memcmp((BYTE*)NextItemId(a) + 2, "de", 2));

    LPITEMIDLIST joined = ConcatItemIdLists(a, b);
    ASSERT_NE(nullptr, joined);
    EXPECT_EQ(2u + 5 + 4 + 5, GetItemIdListSize(joined));
    LPITEMIDLIST third = NextItemId(NextItemId(joined));
    EXPECT_EQ(0, memcmp((BYTE*)third + 2, "xyz", 3));

    LPITEMIDLIST alone = ConcatItemIdLists(NULL, b);
    EXPECT_EQ(GetItemIdListSize(b), GetItemIdListSize(alone));

    IMalloc* malloc = NULL;
    ASSERT_TRUE(SUCCEEDED(SHGetMalloc(&malloc)));
    LPITEMIDLIST one = CopyItemId(malloc, NextItemId(a));
    EXPECT_EQ(2u + 4, GetItemIdListSize(one));
    for (LPITEMIDLIST l : {a, b, joined, alone, one})
        malloc->Free(l);
    malloc->Release();
}

TEST(ShellHelpers, StrRetForms)
{
    char buffer[MAX_PATH];
    STRRET sr = {};
    sr.uType = STRRET_WSTR;
    sr.pOleStr = (LPWSTR)CoTaskMemAlloc(16);
    wcscpy(sr.pOleStr, L"\x30c7\x30b9\x30af"); // デスク
    EXPECT_TRUE(StrRetToText(&sr, buffer, MAX_PATH, NULL));
    EXPECT_STREQ("デスク", buffer);
    CoTaskMemFree(sr.pOleStr);

    sr.uType = STRRET_CSTR;
    strcpy(sr.cStr, "inline");
    EXPECT_TRUE(StrRetToText(&sr, buffer, MAX_PATH, NULL));
    EXPECT_STREQ("inline", buffer);

    LPITEMIDLIST list = MakeList({std::string("xxname\0", 7)});
    sr.uType = STRRET_OFFSET;
    sr.uOffset = 4;
    EXPECT_TRUE(StrRetToText(&sr, buffer, MAX_PATH, list));
    EXPECT_STREQ("name", buffer);
    CoTaskMemFree(list);
}

TEST(ShellHelpers, InstallerShortcuts)
{
    EXPECT_TRUE(IsInstallerShortcut("c:\\windows\\installer\\{1}\\app.exe"));
    EXPECT_FALSE(IsInstallerShortcut("C:\\Windows\\Installer\\{1}\\mordelka_setup.exe"));
    EXPECT_FALSE(IsInstallerShortcut("C:\\Program Files\\app.exe"));
}

TEST(ShellHelpers, ResolvesAShortcut)
{
    TempFolder tmp;
    CString target = tmp / "target.txt";
    CString link = tmp / "target.lnk";
    TempFolder::WriteFile(target, "x");

    ASSERT_TRUE(SUCCEEDED(CoInitialize(NULL)));
    IShellLinkA* shell = NULL;
    ASSERT_TRUE(
        SUCCEEDED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&shell)));
    shell->SetPath(target);
    IPersistFile* file = NULL;
    ASSERT_TRUE(SUCCEEDED(shell->QueryInterface(IID_IPersistFile, (void**)&file)));
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, link, -1, wide, MAX_PATH);
    ASSERT_TRUE(SUCCEEDED(file->Save(wide, TRUE)));
    file->Release();
    shell->Release();
    CoUninitialize();

    char resolved[MAX_PATH] = "";
    EXPECT_TRUE(ResolveShortcut(link, resolved, MAX_PATH));
    EXPECT_EQ(0, lstrcmpiA(target, resolved)) << resolved;
    EXPECT_FALSE(ResolveShortcut(target, resolved, MAX_PATH));
    EXPECT_FALSE(IsShellLink(target));
}

} // namespace
