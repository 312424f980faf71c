// Quenmar.dll's JpegToPDF with the lists the program hands it: empty slots,
// pictures that could not be read, nothing to write.
#include "StandinTestUtil.h"

#include <gtest/gtest.h>

using namespace standintest;

namespace {

// The smallest JPEG header a reader takes for a picture: SOI, then a
// baseline frame header of w x h with the given components; the scan data
// does not matter to the writer, which embeds the bytes unchanged.
std::string MiniJpeg(int w, int h, int components)
{
    std::string j = "\xFF\xD8";
    j += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    std::string sof = "\xFF\xC0";
    int len = 8 + 3 * components;
    sof += (char)(len >> 8);
    sof += (char)len;
    sof += (char)8;
    sof += (char)(h >> 8);
    sof += (char)h;
    sof += (char)(w >> 8);
    sof += (char)w;
    sof += (char)components;
    for (int c = 0; c < components; ++c)
        sof += std::string{(char)(c + 1), (char)0x11, (char)0};
    j += sof;
    j += "\xFF\xD9";
    return j;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(f, bytes.data(), (DWORD)bytes.size(), &n, nullptr);
    CloseHandle(f);
}

class JpegToPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_quenmar = LoadLibraryA("Quenmar.dll");
        m_pdf = LoadLibraryA("VextrumPdf.dll");
        ASSERT_NE(nullptr, m_quenmar);
        ASSERT_NE(nullptr, m_pdf);
        jpegToPdf = VX_BIND(m_quenmar, JpegToPDF);
        read = VX_BIND(m_pdf, PDF_read);
        pageCount = VX_BIND(m_pdf, PDF_get_PageCount);
        m_out = TempPath("vx_pictures.pdf");
        DeleteFileA(m_out.c_str());
        m_gray = TempPath("vx_gray.jpg");
        m_colour = TempPath("vx_colour.jpg");
        m_broken = TempPath("vx_broken.jpg");
        WriteBytes(m_gray, MiniJpeg(30, 20, 1));
        WriteBytes(m_colour, MiniJpeg(64, 48, 3));
        WriteBytes(m_broken, "\xFF\xD8 not really");
    }
    void TearDown() override
    {
        for (const std::string& p : {m_out, m_gray, m_colour, m_broken})
            DeleteFileA(p.c_str());
        FreeLibrary(m_quenmar);
        FreeLibrary(m_pdf);
    }
    int PagesIn(const std::string& path) { return read(path.c_str()) == 0 ? pageCount() : -1; }

    HMODULE m_quenmar = nullptr, m_pdf = nullptr;
    std::string m_out, m_gray, m_colour, m_broken;
    decltype(&JpegToPDF) jpegToPdf = nullptr;
    decltype(&PDF_read) read = nullptr;
    decltype(&PDF_get_PageCount) pageCount = nullptr;
};

} // namespace

TEST_F(JpegToPdfTest, EmptySlotsAreSkipped)
{
    const char* slots[] = {"", m_gray.c_str(), nullptr, m_colour.c_str(), ""};
    ASSERT_EQ(0, jpegToPdf(slots, 5, m_out.c_str()));
    EXPECT_EQ(2, PagesIn(m_out));
    const std::string pdf = ReadFileText(m_out);
    EXPECT_NE(std::string::npos, pdf.find("/MediaBox [0 0 30 20]"));
    EXPECT_NE(std::string::npos, pdf.find("/Width 64 /Height 48 /ColorSpace /DeviceRGB"));
    EXPECT_NE(std::string::npos, pdf.find("/ColorSpace /DeviceGray"));
    EXPECT_NE(std::string::npos, pdf.find(MiniJpeg(64, 48, 3))) << "embedded unchanged";
}

TEST_F(JpegToPdfTest, UnreadablePicturesAreLeftOutAndReported)
{
    const std::string missing = TempPath("vx_no_such.jpg");
    const char* slots[] = {m_broken.c_str(), m_colour.c_str(), missing.c_str()};
    EXPECT_EQ(VX_PDF_SKIPPED_PICTURE, jpegToPdf(slots, 3, m_out.c_str()));
    EXPECT_EQ(1, PagesIn(m_out)) << "the readable picture is still written";
}

TEST_F(JpegToPdfTest, NothingToWriteLeavesNoFile)
{
    const char* slots[] = {"", m_broken.c_str()};
    EXPECT_EQ(VX_PDF_NO_PICTURE, jpegToPdf(slots, 2, m_out.c_str()));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_out.c_str()));
    EXPECT_EQ(VX_PDF_NO_PICTURE, jpegToPdf(slots, 0, m_out.c_str()));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, jpegToPdf(nullptr, 2, m_out.c_str()));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, jpegToPdf(slots, 2, ""));
    EXPECT_EQ(VX_PDF_BAD_ARGUMENT, jpegToPdf(slots, -1, m_out.c_str()));
}
