#include "ClipboardHtml.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

std::string AnsiToUtf8(const char* text)
{
    int wideLen = MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
    if (wideLen <= 0)
        return std::string();
    std::vector<WCHAR> wide(wideLen);
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), wideLen);
    int len = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, NULL, 0, NULL, NULL);
    if (len <= 0)
        return std::string();
    std::string out(len, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, &out[0], len, NULL, NULL);
    out.resize(len - 1);
    return out;
}

void FillField(std::string& text, const char* field, size_t value)
{
    size_t at = text.find(field);
    if (at == std::string::npos)
        return;
    char digits[16];
    snprintf(digits, sizeof digits, "%08u", (unsigned)value);
    text.replace(at + strlen(field), 8, digits, 8);
}

UINT gHtmlFormat;

} // namespace

std::string BuildClipboardHtml(const char* fragment)
{
    std::string text = "Version:0.9\r\n"
                       "StartHTML:00000000\r\n"
                       "EndHTML:00000000\r\n"
                       "StartFragment:00000000\r\n"
                       "EndFragment:00000000\r\n"
                       "<html><body>\r\n"
                       "<!--StartFragment -->\r\n";
    text += AnsiToUtf8(fragment != NULL ? fragment : "");
    text += "\r\n";
    text += "<!--EndFragment-->\r\n</body>\r\n</html>";
    size_t startHtml = text.find("<html>");
    size_t startFragment = text.find("<!--StartFragment");
    size_t endFragment = text.rfind("<!--EndFragment");
    FillField(text, "StartHTML:", startHtml);
    FillField(text, "EndHTML:", text.size());
    FillField(text, "StartFragment:", startFragment);
    FillField(text, "EndFragment:", endFragment);
    return text;
}

void SetClipboardHtml(const char* fragment)
{
    std::string text = BuildClipboardHtml(fragment);
    if (gHtmlFormat == 0)
        gHtmlFormat = RegisterClipboardFormatA("HTML Format");
    if (!OpenClipboard(NULL))
        return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 4);
    if (block != NULL)
    {
        void* p = GlobalLock(block);
        if (p != NULL)
        {
            memset(p, 0, text.size() + 4);
            memcpy(p, text.c_str(), text.size() + 1);
            GlobalUnlock(block);
        }
        // The clipboard owns the block once it took it.
        if (p == NULL || SetClipboardData(gHtmlFormat, block) == NULL)
            GlobalFree(block);
    }
    CloseClipboard();
}

CString MakeHtmlImageFragment(const char* picturePath)
{
    CString r("<IMG SRC=\"");
    CString path(picturePath);
    for (int i = 0; i < path.GetLength(); i++)
    {
        if (path.IsLeadByteAt(i))
        {
            r += path[i];
            r += path[++i];
            continue;
        }
        switch (path[i])
        {
        case '&':
            r += "&amp;";
            break;
        case '"':
            r += "&quot;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        default:
            r += path[i];
        }
    }
    r += "\">\r\n";
    return r;
}
