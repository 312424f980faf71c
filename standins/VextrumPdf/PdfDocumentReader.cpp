#include "PdfDocumentReader.h"

#include "StandinExports.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

bool IsPdfSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool IsDelimiter(char c)
{
    return IsPdfSpace(c) || std::strchr("()<>[]{}/%", c) != nullptr;
}

// The text from its first non-blank on; cut in one go, as an object body may
// start with megabytes of blanks.
std::string SkipBlanks(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && IsPdfSpace(text[first]))
        ++first;
    return text.substr(first);
}

class Reader
{
public:
    explicit Reader(std::string data) : m_data(std::move(data)) {}

    // The dictionary that names the catalog and the information.
    bool TrailerDictionary(std::string& dict) const
    {
        size_t at = m_data.rfind("trailer");
        if (at != std::string::npos)
        {
            dict = m_data.substr(at + 7);
            return true;
        }
        for (const char* key : {"/Type /XRef", "/Type/XRef"})
        {
            size_t x = m_data.rfind(key);
            if (x != std::string::npos)
            {
                size_t open = m_data.rfind("<<", x);
                if (open != std::string::npos)
                {
                    dict = m_data.substr(open, x - open + 200);
                    return true;
                }
            }
        }
        return false;
    }

    // The body of object n (the last definition wins, as after an update).
    bool Object(int number, std::string& body) const
    {
        const std::string pattern = " 0 obj";
        size_t found = std::string::npos;
        for (size_t at = m_data.find(pattern); at != std::string::npos; at = m_data.find(pattern, at + 1))
        {
            size_t digitsEnd = at;
            size_t digitsStart = digitsEnd;
            while (digitsStart > 0 && std::isdigit((unsigned char)m_data[digitsStart - 1]))
                --digitsStart;
            if (digitsStart == digitsEnd || (digitsStart > 0 && !IsPdfSpace(m_data[digitsStart - 1])))
                continue;
            if (std::atoi(m_data.substr(digitsStart, digitsEnd - digitsStart).c_str()) == number)
                found = at + pattern.size();
        }
        if (found == std::string::npos)
            return false;
        size_t end = m_data.find("endobj", found);
        body = m_data.substr(found, end == std::string::npos ? std::string::npos : end - found);
        return true;
    }

    // The raw value after /key in a dictionary text, or empty.
    static std::string Value(const std::string& dict, const char* key)
    {
        const std::string k = std::string("/") + key;
        for (size_t at = dict.find(k); at != std::string::npos; at = dict.find(k, at + 1))
        {
            size_t v = at + k.size();
            if (v < dict.size() && !IsDelimiter(dict[v]))
                continue; // a longer name
            while (v < dict.size() && IsPdfSpace(dict[v]))
                ++v;
            return dict.substr(v, 4096);
        }
        return std::string();
    }

    // "12 0 R" -> 12; 0 when the value is no reference.
    static int Reference(const std::string& value)
    {
        char* end = nullptr;
        long n = std::strtol(value.c_str(), &end, 10);
        if (end == value.c_str() || n <= 0)
            return 0;
        long g = std::strtol(end, &end, 10);
        while (*end && IsPdfSpace(*end))
            ++end;
        return (g >= 0 && *end == 'R') ? (int)n : 0;
    }

    // An integer value, following a reference when there is one.
    int Integer(const std::string& dict, const char* key) const
    {
        std::string v = Value(dict, key);
        if (int ref = Reference(v))
        {
            std::string body;
            if (!Object(ref, body))
                return -1;
            v = SkipBlanks(body);
        }
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        return end == v.c_str() ? -1 : (int)n;
    }

    // A text string value (literal or hex), in code page 932.
    std::string Text(const std::string& dict, const char* key) const
    {
        std::string v = Value(dict, key);
        if (int ref = Reference(v))
        {
            std::string body;
            if (!Object(ref, body))
                return std::string();
            v = SkipBlanks(body);
        }
        std::string bytes;
        if (!v.empty() && v[0] == '(')
            bytes = Literal(v);
        else if (!v.empty() && v[0] == '<')
            bytes = Hex(v);
        else
            return std::string();
        return ToCp932(bytes);
    }

private:
    static std::string Literal(const std::string& v)
    {
        std::string out;
        int depth = 0;
        for (size_t i = 0; i < v.size(); ++i)
        {
            char c = v[i];
            if (c == '(')
            {
                if (depth++ == 0)
                    continue;
            }
            else if (c == ')')
            {
                if (--depth == 0)
                    break;
            }
            else if (c == '\\' && i + 1 < v.size())
            {
                char n = v[++i];
                switch (n)
                {
                case 'n':
                    out += '\n';
                    continue;
                case 'r':
                    out += '\r';
                    continue;
                case 't':
                    out += '\t';
                    continue;
                case 'b':
                    out += '\b';
                    continue;
                case 'f':
                    out += '\f';
                    continue;
                case '\r':
                    if (i + 1 < v.size() && v[i + 1] == '\n')
                        ++i;
                    continue;
                case '\n':
                    continue;
                default:
                    if (n >= '0' && n <= '7')
                    {
                        int code = 0;
                        for (int d = 0; d < 3 && i < v.size() && v[i] >= '0' && v[i] <= '7'; ++d)
                            code = code * 8 + (v[i++] - '0');
                        --i;
                        out += (char)code;
                    }
                    else
                    {
                        out += n;
                    }
                    continue;
                }
            }
            out += c;
        }
        return out;
    }

    static std::string Hex(const std::string& v)
    {
        std::string out;
        int half = -1;
        for (size_t i = 1; i < v.size() && v[i] != '>'; ++i)
        {
            int d = std::isdigit((unsigned char)v[i])    ? v[i] - '0'
                    : std::isxdigit((unsigned char)v[i]) ? (std::tolower(v[i]) - 'a' + 10)
                                                         : -1;
            if (d < 0)
                continue;
            if (half < 0)
            {
                half = d;
            }
            else
            {
                out += (char)(half * 16 + d);
                half = -1;
            }
        }
        if (half >= 0)
            out += (char)(half * 16);
        return out;
    }

    static std::string ToCp932(const std::string& bytes)
    {
        std::wstring wide;
        if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFE && (unsigned char)bytes[1] == 0xFF)
        {
            for (size_t i = 2; i + 1 < bytes.size(); i += 2)
                wide += (wchar_t)(((unsigned char)bytes[i] << 8) | (unsigned char)bytes[i + 1]);
        }
        else
        {
            // PDFDocEncoding agrees with Latin-1 for the characters that matter here.
            for (unsigned char c : bytes)
                wide += (wchar_t)c;
        }
        if (wide.empty())
            return std::string();
        int n = WideCharToMultiByte(932, 0, wide.data(), (int)wide.size(), nullptr, 0, nullptr, nullptr);
        std::string out(n > 0 ? n : 0, '\0');
        if (n > 0)
            WideCharToMultiByte(932, 0, wide.data(), (int)wide.size(), &out[0], n, nullptr, nullptr);
        return out;
    }

    std::string m_data;
};

bool ReadWholeFile(const char* path, std::string& data)
{
    HANDLE file =
        CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1LL << 30);
    if (ok)
    {
        data.resize((size_t)size.QuadPart);
        DWORD got = 0;
        size_t done = 0;
        while (ok && done < data.size())
        {
            ok = ReadFile(file, &data[done], (DWORD)std::min<size_t>(data.size() - done, 1u << 20), &got, nullptr) &&
                 got > 0;
            done += got;
        }
    }
    CloseHandle(file);
    return ok;
}

} // namespace

int ReadPdfDocumentInfo(const char* path, PdfDocumentInfo& info)
{
    if (!path || !*path)
        return VX_PDF_BAD_ARGUMENT;
    std::string data;
    if (!ReadWholeFile(path, data))
        return VX_PDF_IO_ERROR;
    if (data.compare(0, 5, "%PDF-") != 0)
        return VX_PDF_NOT_A_PDF;
    Reader reader(std::move(data));
    std::string trailer, catalog, pages;
    if (!reader.TrailerDictionary(trailer))
        return VX_PDF_NOT_A_PDF;
    int root = Reader::Reference(Reader::Value(trailer, "Root"));
    if (!root || !reader.Object(root, catalog))
        return VX_PDF_NOT_A_PDF;
    int pagesRef = Reader::Reference(Reader::Value(catalog, "Pages"));
    if (!pagesRef || !reader.Object(pagesRef, pages))
        return VX_PDF_NOT_A_PDF;
    int count = reader.Integer(pages, "Count");
    if (count < 0)
        return VX_PDF_NOT_A_PDF;

    PdfDocumentInfo found;
    found.pageCount = count;
    std::string infoDict;
    if (int infoRef = Reader::Reference(Reader::Value(trailer, "Info")))
    {
        if (reader.Object(infoRef, infoDict))
        {
            found.title = reader.Text(infoDict, "Title");
            found.subtitle = reader.Text(infoDict, "Subject");
            found.creator = reader.Text(infoDict, "Creator");
        }
    }
    info = found;
    return 0;
}
