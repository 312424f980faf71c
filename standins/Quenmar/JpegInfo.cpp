#include "JpegInfo.h"

namespace {

int Word(const std::string& b, size_t at)
{
    return ((unsigned char)b[at] << 8) | (unsigned char)b[at + 1];
}

} // namespace

bool ReadJpegInfo(const std::string& b, JpegInfo& info)
{
    if (b.size() < 4 || (unsigned char)b[0] != 0xFF || (unsigned char)b[1] != 0xD8)
        return false;
    JpegInfo found;
    size_t at = 2;
    while (at + 4 <= b.size())
    {
        if ((unsigned char)b[at] != 0xFF)
            return false;
        unsigned char marker = (unsigned char)b[at + 1];
        if (marker == 0xFF)
        { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
        { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) // end of image, start of scan: no frame seen
            return false;
        const int length = Word(b, at + 2);
        if (length < 2 || at + 2 + length > b.size())
            return false;
        const size_t seg = at + 4;
        if (marker == 0xEE && length >= 7 && b.compare(seg, 5, "Adobe") == 0)
            found.adobe = true;
        // SOF0 to SOF15 except DHT (C4), JPG (C8) and DAC (CC); arithmetic coding
        // (C9 and up) is legal in PDF too.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (length < 8)
                return false;
            const int precision = (unsigned char)b[seg];
            found.height = Word(b, seg + 1);
            found.width = Word(b, seg + 3);
            found.components = (unsigned char)b[seg + 5];
            if (precision != 8 || found.width < 1 || found.height < 1 ||
                (found.components != 1 && found.components != 3 && found.components != 4))
                return false;
            info = found;
            return true;
        }
        at += 2 + length;
    }
    return false;
}
