// The link file's lines, its writing and reading back, and the browsers'
// answers read strictly within the bytes received.
#include "BrowserQuery.h"
#include "TempFolder.h"
#include "WebLinkList.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

struct LineCase
{
    const char* name;
    std::string line;
    bool entry;
    std::string title;
    std::string address;
};

TEST(WebLinkListTest, LinesReadAsEntries)
{
    const LineCase cases[] = {
        {"plain", "Example,http://example.com/", true, "Example", "http://example.com/"},
        {"empty", "", false, "", ""},
        {"comment", "/ my links,http://example.com/", false, "", ""},
        {"slash title without comma", "/notes", true, "/notes", ""},
        {"no comma", "Just a title", true, "Just a title", ""},
        {"one character without comma", "x", false, "", ""},
        {"one character and blanks", "x   ", false, "", ""},
        {"trailing blanks", "Title   ,http://a/   ", true, "Title", "http://a/"},
        {"two commas in a row", "Title,,http://a/", true, "Title", ""},
        {"third field", "Title,http://a/,extra", true, "Title", "http://a/"},
        {"empty title", ",http://a/", true, "", "http://a/"},
        {"overlong title", Repeat('t', 300) + ",http://a/", true, Repeat('t', 259), "http://a/"},
        {"overlong address", "T," + Repeat('a', 300), true, "T", Repeat('a', 259)},
        {"quoted title", "\"Foo, Inc.\",http://foo/", true, "Foo, Inc.", "http://foo/"},
        {"quoted address", "Foo,\"http://a/?x=1,2\"", true, "Foo", "http://a/?x=1,2"},
        {"doubled quotes", "\"Say \"\"hi\"\", /x\",\"\"\"q\"", true, "Say \"hi\", /x", "\"q"},
        // Quotes that do not close a field before a comma stay text.
        {"quote inside title", "\"Quoted\" word,http://a/", true, "\"Quoted\" word", "http://a/"},
        {"unclosed quote", "\"Open,http://a/", true, "\"Open", "http://a/"},
        {"slash title in quotes", "\"/root\",http://a/", true, "/root", "http://a/"},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        tagToolData entry;
        memset(&entry, 'Z', sizeof entry);
        ASSERT_EQ(c.entry, ParseWebLinkLine(c.line.c_str(), entry));
        if (c.entry)
        {
            EXPECT_EQ(c.title, entry.title);
            EXPECT_EQ(c.address, entry.address);
        }
    }
}

TEST(WebLinkListTest, FileReadLineByLineWithOverlongLinesSplit)
{
    TempFolder folder;
    const CString path = folder / "WebLink.dat";
    // A tab ends a line as the line end does; a line of 600 bytes gives its
    // first 499 bytes, loses the 500th and goes on with the last 100.
    const std::string longLine = Repeat('a', 499) + "X" + Repeat('b', 97) + ",zz";
    const std::string text =
        "One,http://one/\r\n\r\n/ comment,x\nTwo\tThree,http://three/\n" + longLine + "\nLast,http://last/";
    TempFolder::WriteFile(path, text);

    WebLinkEntries entries;
    ASSERT_TRUE(LoadWebLinkFile(path, entries));
    const char* const expected[][2] = {
        {"One", "http://one/"}, {"Two", ""},          {"Three", "http://three/"},
        {"aaaaaaaaaa", ""},     {"bbbbbbbbbb", "zz"}, {"Last", "http://last/"},
    };
    ASSERT_EQ(6u, entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(i);
        if (i == 3 || i == 4)
        {
            // The overlong line: 499 'a' cut to 259, then 97 'b' as a new line.
            EXPECT_EQ(i == 3 ? Repeat('a', 259) : Repeat('b', 97), entries[i].title);
        }
        else
        {
            EXPECT_STREQ(expected[i][0], entries[i].title);
        }
        EXPECT_STREQ(expected[i][1], entries[i].address);
    }

    // A missing file is reported and leaves no entries behind.
    EXPECT_FALSE(LoadWebLinkFile(folder / "none.dat", entries));
    EXPECT_TRUE(entries.empty());
}

TEST(WebLinkListTest, SavedFileHasOneCrLfLinePerEntryAndReadsBackWhole)
{
    TempFolder folder;
    const CString path = folder / "WebLink.dat";
    const WebLinkEntries entries = {
        MakeWebLink("Plain", "http://plain/"),
        MakeWebLink("No address", ""),
        MakeWebLink("Foo, Inc.", "http://foo/"),
        MakeWebLink("/root", "http://root/"),
        MakeWebLink("\"Quoted\", too", "http://a/?q=1,2"),
        MakeWebLink("\x95\x5C title", "\"x"),
    };
    ASSERT_TRUE(SaveWebLinkFile(path, entries));
    // Plain entries as they stand; only what the reader would split or drop
    // is quoted.
    EXPECT_EQ("Plain,http://plain/\r\n"
              "No address,\r\n"
              "\"Foo, Inc.\",http://foo/\r\n"
              "\"/root\",http://root/\r\n"
              "\"\"\"Quoted\"\", too\",\"http://a/?q=1,2\"\r\n"
              "\x95\x5C title,\"\"\"x\"\r\n",
              TempFolder::ReadFile(path));

    WebLinkEntries back;
    ASSERT_TRUE(LoadWebLinkFile(path, back));
    ASSERT_EQ(entries.size(), back.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_STREQ(entries[i].title, back[i].title) << i;
        EXPECT_STREQ(entries[i].address, back[i].address) << i;
    }

    // A file that cannot be written is reported.
    EXPECT_FALSE(SaveWebLinkFile(folder / "no such folder\\WebLink.dat", entries));
}

TEST(WebLinkListTest, AcceptanceAddressKindsAndMoves)
{
    EXPECT_TRUE(IsAcceptableWebLink("Title", "http://a/"));
    EXPECT_TRUE(IsAcceptableWebLink("Title", ""));
    EXPECT_FALSE(IsAcceptableWebLink("", "http://a/"));
    EXPECT_FALSE(IsAcceptableWebLink("Title", "http://"));

    const struct
    {
        const char* address;
        bool web;
    } kinds[] = {
        {"http://example.com/", true},
        {"HTTPS://example.com", true},
        {"http://", false},
        {"http:///etc", false},
        {"C:\\Windows\\notepad.exe", false},
        {"file:///C:/x.bat", false},
        {"\\\\server\\share\\x.lnk", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/", false},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(k.web, IsWebAddress(k.address)) << k.address;

    // A whole address typed or pasted after the field's "http://" is kept
    // as typed; other texts stay as they are.
    const struct
    {
        const char* given;
        const char* kept;
    } typed[] = {
        {"http://https://example.com/a", "https://example.com/a"},
        {"http://http://example.com/", "http://example.com/"},
        {"HTTP://ftp://example.com/", "ftp://example.com/"},
        {"http://example.com/https://x", "http://example.com/https://x"},
        {"http://", "http://"},
        {"http://1x://y", "http://1x://y"},
        {"https://example.com/", "https://example.com/"},
        {"example.com", "example.com"},
    };
    for (const auto& t : typed)
        EXPECT_EQ(CString(t.kept), WebLinkAddressAsTyped(t.given)) << t.given;

    WebLinkEntries entries = {MakeWebLink("A", ""), MakeWebLink("B", ""), MakeWebLink("C", "")};
    EXPECT_EQ(0, MoveWebLink(entries, 0, -1));
    EXPECT_EQ(2, MoveWebLink(entries, 2, +1));
    EXPECT_STREQ("A", entries[0].title);
    EXPECT_STREQ("C", entries[2].title);
    EXPECT_EQ(0, MoveWebLink(entries, 1, -1));
    EXPECT_STREQ("B", entries[0].title);
    EXPECT_STREQ("A", entries[1].title);
}

// Bytes placed so that the first byte after them is an inaccessible page: a
// read past them stops the test program.
class GuardedBytes
{
public:
    explicit GuardedBytes(const std::string& bytes)
    {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        page_ = info.dwPageSize;
        base_ = static_cast<BYTE*>(VirtualAlloc(NULL, 2 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(base_ + page_, page_, PAGE_NOACCESS, &old);
        data_ = base_ + page_ - bytes.size();
        memcpy(data_, bytes.data(), bytes.size());
    }
    ~GuardedBytes() { VirtualFree(base_, 0, MEM_RELEASE); }
    const BYTE* Data() const { return data_; }
    const char* Text() const { return reinterpret_cast<const char*>(data_); }

private:
    DWORD page_;
    BYTE* base_;
    BYTE* data_;
};

TEST(WebLinkListTest, WindowIdsReadWithinTheBytesReceived)
{
    // 500 ids without a terminator, right at the end of readable memory.
    std::string full;
    for (int32_t i = 1; i <= 500; ++i)
        full.append(reinterpret_cast<const char*>(&i), sizeof i);
    GuardedBytes guarded(full);
    std::vector<int32_t> ids = ReadBrowserWindowIds(guarded.Data(), full.size());
    ASSERT_EQ(500u, ids.size());
    EXPECT_EQ(500, ids.back());

    // Ended by 0; a part id at the end of the bytes is dropped.
    const int32_t some[] = {7, 9, 0, 11};
    EXPECT_EQ((std::vector<int32_t>{7, 9}), ReadBrowserWindowIds(some, sizeof some));
    EXPECT_EQ((std::vector<int32_t>{7}), ReadBrowserWindowIds(some, 6));
    EXPECT_TRUE(ReadBrowserWindowIds(some, 0).empty());
}

TEST(WebLinkListTest, WindowAnswersSplitIntoAddressAndTitle)
{
    const struct
    {
        const char* name;
        std::string answer;
        std::string address, title, third;
    } cases[] = {
        {"browser answer", "\"http://a/\",\"Title\",\"Frame\"", "http://a/", "Title", "Frame"},
        {"no leading quote", "http://a/\",\"T\"", "http://a/", "T", ""},
        {"escaped quote", "\"http://a/\\\"b\",\"Say \\\"hi\\\"\"", "http://a/\"b", "Say \"hi\"", ""},
        {"escaped backslash", "\"C:\\\\x\",\"T\"", "C:\\x", "T", ""},
        {"double-byte with backslash trail", "\"u\",\"\x95\x5C\x95\x5C\"", "u", "\x95\x5C\x95\x5C", ""},
        {"address only", "\"http://a/\"", "http://a/", "", ""},
        {"empty", "", "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const BrowserWindowInfo info = ParseBrowserWindowInfo(c.answer.c_str());
        EXPECT_EQ(c.address, (LPCSTR)info.address);
        EXPECT_EQ(c.title, (LPCSTR)info.title);
        EXPECT_EQ(c.third, (LPCSTR)info.third);
    }

    // Answers that end in the middle of a character or an escape, right at
    // the end of readable memory: nothing past the zero is read.
    const struct
    {
        std::string answer;
        const char* title;
    } cut[] = {
        {std::string("\"http://a/\",\"Lead\x82") + '\0', "Lead"},
        {std::string("\"http://a/\",\"Slash\\") + '\0', "Slash"},
    };
    for (const auto& c : cut)
    {
        GuardedBytes guarded(c.answer);
        const BrowserWindowInfo info = ParseBrowserWindowInfo(guarded.Text());
        EXPECT_STREQ("http://a/", info.address);
        EXPECT_STREQ(c.title, info.title);
        EXPECT_STREQ("", info.third);
    }
}

} // namespace
