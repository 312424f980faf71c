#include "CMemFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class FileTest : public ::testing::Test
{
protected:
    TempFolder tmp_;
    CString path_ = tmp_ / "file.bin";
};

TEST_F(FileTest, WriteSeekReadRoundTrip)
{
    {
        CFile f(path_, CFile::modeCreate | CFile::modeWrite);
        f.Write("0123456789", 10);
        EXPECT_EQ(10u, f.GetLength());
        f.Seek(-4, CFile::end);
        f.Write("AB", 2);
        EXPECT_EQ(8u, f.GetPosition());
        f.Close();
        EXPECT_EQ(CFile::hFileNull, f.m_hFile);
    }
    CFile f;
    ASSERT_TRUE(f.Open(path_, CFile::modeRead | CFile::shareDenyNone));
    char buf[16] = {};
    EXPECT_EQ(10u, f.Read(buf, sizeof(buf)));
    EXPECT_STREQ("012345AB89", buf);
    EXPECT_EQ(0u, f.Read(buf, 4)); // at the end
    EXPECT_EQ(3u, f.Seek(3, CFile::begin));
    EXPECT_EQ(1u, f.Read(buf, 1));
    EXPECT_EQ('3', buf[0]);
    CString name = path_.Mid(path_.ReverseFind('\\') + 1);
    EXPECT_STREQ(name, f.GetFileName());
}

TEST_F(FileTest, CreateKeepsOrTruncates)
{
    {
        CFile f(path_, CFile::modeCreate | CFile::modeWrite);
        f.Write("abcdef", 6);
    }
    {
        CFile f(path_, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(6u, f.GetLength());
        f.SetLength(2);
    }
    {
        CFile f(path_, CFile::modeRead);
        EXPECT_EQ(2u, f.GetLength());
    }
    CFile f(path_, CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(0u, f.GetLength());
}

TEST_F(FileTest, FailuresCarryCauseAndName)
{
    CFileException e;
    CFile f;
    EXPECT_FALSE(f.Open(path_, CFile::modeRead, &e));
    EXPECT_EQ(CFileException::fileNotFound, e.m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, e.m_lOsError);
    EXPECT_STREQ(path_, e.m_strFileName);

    bool caught = false;
    try
    {
        CFile missing(path_, CFile::modeRead);
    }
    catch (CException* ex)
    {
        caught = true;
        ASSERT_TRUE(ex->IsKindOf(RUNTIME_CLASS(CFileException)));
        EXPECT_EQ(CFileException::fileNotFound, static_cast<CFileException*>(ex)->m_cause);
        char text[256];
        EXPECT_TRUE(ex->GetErrorMessage(text, sizeof(text)));
        EXPECT_NE(nullptr, strstr(text, path_));
        ex->Delete();
    }
    EXPECT_TRUE(caught);

    // Reading through a write-only handle fails with an exception, not a short count.
    CFile w(path_, CFile::modeCreate | CFile::modeWrite);
    char b[4];
    EXPECT_THROW(w.Read(b, sizeof(b)), CFileException*);
}

TEST(MemFileTest, GrowsAndDetaches)
{
    CMemFile m(4);
    m.Write("abcdef", 6);
    EXPECT_EQ(6u, m.GetLength());
    m.Seek(8, CFile::begin);
    m.Write("z", 1); // the gap reads as zeros
    EXPECT_EQ(9u, m.GetLength());
    m.SeekToBegin();
    char buf[16];
    EXPECT_EQ(9u, m.Read(buf, sizeof(buf)));
    EXPECT_EQ(0, memcmp("abcdef\0\0z", buf, 9));
    EXPECT_THROW(m.Seek(-1, CFile::begin), CFileException*);
    m.SetLength(3);
    EXPECT_EQ(3u, m.GetPosition());
    BYTE* p = m.Detach();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, memcmp("abc", p, 3));
    EXPECT_EQ(0u, m.GetLength());
    free(p);
}

TEST(MemFileTest, FixedBufferDoesNotGrow)
{
    BYTE buf[4] = {1, 2, 3, 4};
    CMemFile m(buf, sizeof(buf));
    EXPECT_EQ(4u, m.GetLength());
    BYTE got[4];
    EXPECT_EQ(4u, m.Read(got, 4));
    m.SeekToBegin();
    m.Write("xy", 2);
    EXPECT_EQ('x', buf[0]);
    bool full = false;
    try
    {
        m.Write("12345", 5);
    }
    catch (CFileException* e)
    {
        full = e->m_cause == CFileException::diskFull;
        e->Delete();
    }
    EXPECT_TRUE(full);
}

} // namespace
