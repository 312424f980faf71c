#include "TextCopy.h"
#include <windows.h>
#include <cstring>

void CopyTextBounded(const std::string& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const size_t room = static_cast<size_t>(size) - 1;
    size_t n = 0;
    while (n < text.size())
    {
        size_t step = (IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < text.size()) ? 2 : 1;
        if (n + step > room)
            break;
        n += step;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}
