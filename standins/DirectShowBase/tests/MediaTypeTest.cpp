// Media types and their helpers.
#include <streams.h>

#include <gtest/gtest.h>
#include <ks.h>
#include <ksmedia.h>

namespace {

BITMAPINFOHEADER Header(LONG width, LONG height, WORD bits, DWORD compression = BI_RGB, DWORD sizeImage = 0)
{
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biCompression = compression;
    h.biSizeImage = sizeImage;
    return h;
}

TEST(BitmapHelpers, SizeCountsPaddedRowsOrTakesTheCompressedSize)
{
    struct Case
    {
        BITMAPINFOHEADER header;
        DWORD expected;
    } cases[] = {
        {Header(64, 48, 32), 64 * 48 * 4},
        {Header(3, 2, 24), 12 * 2}, // 9-byte rows padded to 12
        {Header(5, -4, 8), 8 * 4},  // top-down pictures count their rows too
        {Header(1, 1, 1), 4},
        {Header(16, 16, 16, MAKEFOURCC('M', 'J', 'P', 'G'), 1234), 1234},
        {Header(70000, 70000, 32), 0}, // past 32 bits: no size rather than a wrapped one
        {Header(-5, 4, 32), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.header.biWidth << "x" << c.header.biHeight << "x" << c.header.biBitCount);
        EXPECT_EQ(c.expected, GetBitmapSize(&c.header));
    }
}

TEST(BitmapHelpers, SubtypeFollowsBitCountMasksAndFourcc)
{
    struct Case
    {
        BITMAPINFOHEADER header;
        DWORD masks[3];
        GUID expected;
    } cases[] = {
        {Header(8, 8, 1), {}, MEDIASUBTYPE_RGB1},
        {Header(8, 8, 4), {}, MEDIASUBTYPE_RGB4},
        {Header(8, 8, 8), {}, MEDIASUBTYPE_RGB8},
        {Header(8, 8, 16), {}, MEDIASUBTYPE_RGB555},
        {Header(8, 8, 16, BI_BITFIELDS), {0xF800, 0x07E0, 0x001F}, MEDIASUBTYPE_RGB565},
        {Header(8, 8, 16, BI_BITFIELDS), {0x7C00, 0x03E0, 0x001F}, MEDIASUBTYPE_RGB555},
        {Header(8, 8, 24), {}, MEDIASUBTYPE_RGB24},
        {Header(8, 8, 32), {}, MEDIASUBTYPE_RGB32},
        {Header(8, 8, 16, MAKEFOURCC('Y', 'U', 'Y', '2')), {}, MEDIASUBTYPE_YUY2},
        {Header(8, 8, 7), {}, GUID_NULL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.header.biBitCount << " bits, compression " << c.header.biCompression);
        struct
        {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info = {c.header, {c.masks[0], c.masks[1], c.masks[2]}};
        EXPECT_TRUE(GetBitmapSubtype(&info.header) == c.expected);
    }
}

TEST(AudioMediaType, PcmTypeCarriesTheWaveFormatWithoutExtraBytes)
{
    WAVEFORMATEX format = {WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 99};
    CMediaType type;
    ASSERT_EQ(S_OK, CreateAudioMediaType(&format, &type, TRUE));
    EXPECT_TRUE(*type.Type() == MEDIATYPE_Audio);
    EXPECT_TRUE(*type.Subtype() == MEDIASUBTYPE_PCM);
    EXPECT_TRUE(*type.FormatType() == FORMAT_WaveFormatEx);
    EXPECT_TRUE(type.IsFixedSize());
    EXPECT_FALSE(type.IsTemporalCompressed());
    EXPECT_EQ(4u, type.GetSampleSize());
    // A PCM format has no extra bytes whatever its cbSize says.
    ASSERT_EQ(sizeof(WAVEFORMATEX), type.FormatLength());
    auto* copy = reinterpret_cast<WAVEFORMATEX*>(type.Format());
    EXPECT_EQ(44100u, copy->nSamplesPerSec);
    EXPECT_EQ(0, copy->cbSize);

    EXPECT_EQ(E_POINTER, CreateAudioMediaType(nullptr, &type, TRUE));
    EXPECT_EQ(E_POINTER, CreateAudioMediaType(&format, nullptr, TRUE));
}

TEST(AudioMediaType, ExtensibleTypeTakesItsSubformatAndExtraBytes)
{
    WAVEFORMATEXTENSIBLE format = {};
    format.Format = {WAVE_FORMAT_EXTENSIBLE, 6, 48000, 48000 * 24, 24, 32, 22};
    format.Samples.wValidBitsPerSample = 32;
    format.dwChannelMask = 0x3F;
    format.SubFormat = KSDATAFORMAT_SUBTYPE_IEEE_FLOAT;
    CMediaType type;
    ASSERT_EQ(S_OK, CreateAudioMediaType(&format.Format, &type, TRUE));
    EXPECT_TRUE(*type.Subtype() == KSDATAFORMAT_SUBTYPE_IEEE_FLOAT);
    ASSERT_EQ(sizeof(WAVEFORMATEXTENSIBLE), type.FormatLength());
    EXPECT_EQ(0, memcmp(&format, type.Format(), sizeof(format)));

    // Without the format the block is left as it was.
    CMediaType bare;
    ASSERT_EQ(S_OK, CreateAudioMediaType(&format.Format, &bare, FALSE));
    EXPECT_EQ(0u, bare.FormatLength());
    EXPECT_TRUE(*bare.FormatType() == GUID_NULL);
}

// Counts its references, to see media types hold and free their unknown.
struct CountedUnknown : IUnknown
{
    LONG refs = 1;
    STDMETHODIMP QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
};

TEST(MediaType, CopiesOwnTheirFormatAndUnknown)
{
    CountedUnknown unknown;
    CMediaType type(&MEDIATYPE_Video);
    type.SetSubtype(&MEDIASUBTYPE_RGB32);
    type.SetFormatType(&FORMAT_VideoInfo);
    const BYTE bytes[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(type.SetFormat(bytes, sizeof(bytes)));
    type.pUnk = &unknown;
    unknown.AddRef();
    {
        CMediaType copy(type);
        EXPECT_TRUE(copy == type);
        EXPECT_NE(type.Format(), copy.Format());
        EXPECT_EQ(3, unknown.refs);
        copy.Format()[0] = 9;
        EXPECT_TRUE(copy != type);

        AM_MEDIA_TYPE* created = CreateMediaType(&type);
        ASSERT_NE(nullptr, created);
        EXPECT_EQ(0, memcmp(created->pbFormat, bytes, sizeof(bytes)));
        EXPECT_EQ(4, unknown.refs);
        DeleteMediaType(created);
        EXPECT_EQ(3, unknown.refs);
        DeleteMediaType(nullptr);
    }
    EXPECT_EQ(2, unknown.refs);

    // Growing the block keeps its bytes; freeing empties the type.
    BYTE* grown = type.ReallocFormatBuffer(8);
    ASSERT_NE(nullptr, grown);
    EXPECT_EQ(0, memcmp(grown, bytes, sizeof(bytes)));
    EXPECT_EQ(8u, type.FormatLength());
    FreeMediaType(type);
    EXPECT_EQ(0u, type.FormatLength());
    EXPECT_EQ(nullptr, type.Format());
    EXPECT_EQ(1, unknown.refs);

    type = type; // assigning itself keeps the type
    EXPECT_TRUE(*type.Subtype() == MEDIASUBTYPE_RGB32);
}

TEST(MediaType, PartialTypesMatchOnTheFieldsTheyName)
{
    CMediaType full(&MEDIATYPE_Video);
    full.SetSubtype(&MEDIASUBTYPE_RGB32);
    full.SetFormatType(&FORMAT_VideoInfo);
    const BYTE format[] = {7, 7};
    full.SetFormat(format, sizeof(format));
    EXPECT_FALSE(full.IsPartiallySpecified());

    CMediaType video(&MEDIATYPE_Video);
    EXPECT_TRUE(video.IsPartiallySpecified());
    EXPECT_TRUE(full.MatchesPartial(&video));

    CMediaType audio(&MEDIATYPE_Audio);
    EXPECT_FALSE(full.MatchesPartial(&audio));

    CMediaType otherSubtype(&MEDIATYPE_Video);
    otherSubtype.SetSubtype(&MEDIASUBTYPE_RGB24);
    EXPECT_FALSE(full.MatchesPartial(&otherSubtype));

    CMediaType otherFormat(full);
    otherFormat.Format()[1] = 8;
    EXPECT_FALSE(full.MatchesPartial(&otherFormat));
    EXPECT_TRUE(full.MatchesPartial(&full));

    CMediaType empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_TRUE(empty.IsFixedSize());
    EXPECT_EQ(1u, empty.GetSampleSize());
    empty.SetSampleSize(0);
    EXPECT_EQ(0u, empty.GetSampleSize());
}

} // namespace
