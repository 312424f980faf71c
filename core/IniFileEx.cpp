#include "IniFileEx.h"

#include <algorithm>
#include <cstdio>
#include <utility>

CIniFileEx gcIniFile;

namespace {

// The blanks the profile functions trim around names and values.
bool IsProfileSpace(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x1A || c == 0x3000;
}

std::wstring Trim(const std::wstring& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsProfileSpace(s[b]))
        b++;
    while (e > b && IsProfileSpace(s[e - 1]))
        e--;
    return s.substr(b, e - b);
}

std::wstring ToWide(const char* text, int length = -1, UINT codePage = CP_ACP)
{
    if (text == NULL || length == 0)
        return std::wstring();
    int n = MultiByteToWideChar(codePage, 0, text, length, NULL, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring w(n, L'\0');
    MultiByteToWideChar(codePage, 0, text, length, &w[0], n);
    if (length < 0)
        w.resize(n - 1);
    return w;
}

CString ToAnsi(const std::wstring& w)
{
    if (w.empty())
        return CString();
    int n = WideCharToMultiByte(CP_ACP, 0, w.data(), (int)w.size(), NULL, 0, NULL, NULL);
    CString s;
    if (n > 0)
    {
        WideCharToMultiByte(CP_ACP, 0, w.data(), (int)w.size(), s.GetBuffer(n), n, NULL, NULL);
        s.ReleaseBuffer(n);
    }
    return s;
}

// A settings file is a few kilobytes; a much larger one is damaged and is
// refused rather than held in memory twice over.
const size_t kMaxFileBytes = 64u << 20;

// The text as the profile functions see it: a byte-order mark chooses UTF-8
// or UTF-16 and is no part of the text; without one the file is in the ANSI
// code page.
std::wstring DecodeFile(const std::string& bytes)
{
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return ToWide(bytes.data() + 3, (int)(n - 3), CP_UTF8);
    if (n >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
    {
        const bool little = b[0] == 0xFF;
        std::wstring w((n - 2) / 2, L'\0');
        for (size_t i = 0; i < w.size(); i++)
        {
            const unsigned char lo = b[2 + 2 * i + (little ? 0 : 1)];
            const unsigned char hi = b[2 + 2 * i + (little ? 1 : 0)];
            w[i] = (wchar_t)(lo | (hi << 8));
        }
        return w;
    }
    return ToWide(bytes.data(), (int)n);
}

std::wstring Fold(std::wstring w)
{
    w = Trim(w);
    if (!w.empty())
        CharLowerBuffW(&w[0], (DWORD)w.size());
    return w;
}

// The profile functions compare and copy names and values as strings: what
// follows a NUL in them is never seen, and nothing before it is trimmed again.
std::wstring UpToNul(const std::wstring& w)
{
    return w.substr(0, w.find(L'\0'));
}

std::wstring FoldStored(std::wstring w)
{
    w = UpToNul(w);
    if (!w.empty())
        CharLowerBuffW(&w[0], (DWORD)w.size());
    return w;
}

// A name asked for whose last byte is a lead byte without its trail: the
// profile functions convert it without that byte.
CString WithoutLoneLeadByte(const CString& name)
{
    const char* text = name;
    for (int i = 0; text[i] != '\0'; i++)
    {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i])))
        {
            if (text[i + 1] == '\0')
                return name.Left(i);
            i++;
        }
    }
    return name;
}

} // namespace

std::wstring FoldIniName(const char* name)
{
    return Fold(ToWide(name));
}

int ParseProfileInt(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text != NULL ? text : "");
    while (*p != '\0' && *p <= ' ')
        p++;
    bool negative = false;
    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        p++;
    }
    unsigned base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'o' || p[1] == 'b'))
    {
        base = p[1] == 'x' ? 16 : p[1] == 'o' ? 8 : 2;
        p += 2;
    }
    unsigned value = 0;
    for (;; p++)
    {
        unsigned digit;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (*p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else if (*p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        else
            break;
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    return (int)(negative ? 0u - value : value);
}

bool CIniFileEx::ReadFile(CString filePath)
{
    FILE* file = fopen(filePath, "rb");
    if (file == NULL)
        return false;
    std::string bytes;
    std::vector<char> chunk(1 << 16);
    size_t n;
    bool tooLarge = false;
    while ((n = fread(chunk.data(), 1, chunk.size(), file)) > 0)
    {
        if (bytes.size() + n > kMaxFileBytes)
        {
            tooLarge = true;
            break;
        }
        bytes.append(chunk.data(), n);
    }
    fclose(file);
    if (tooLarge)
        return false;

    const std::wstring text = DecodeFile(bytes);
    bytes.clear();
    bytes.shrink_to_fit();

    // Lines before the first header belong to the nameless section, which
    // therefore always comes first (as the profile functions keep it).
    int current = FindFolded(std::wstring());
    bool shadowed = current >= 0;
    if (current < 0)
        current = AddSection(std::wstring(), std::wstring());

    // CR, LF and CR LF all end a line; the empty line between CR and LF is
    // skipped like any other.
    const size_t size = text.size();
    size_t start = 0;
    while (start < size)
    {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos)
            end = size;
        size_t b = start, e = end;
        start = end + 1;
        while (b < e && IsProfileSpace(text[b]))
            b++;
        while (e > b && IsProfileSpace(text[e - 1]))
            e--;
        if (b == e)
            continue;
        const std::wstring line = text.substr(b, e - b);
        // A "[" line without a closing "]" is no header: the profile
        // functions read it as a name (and value) of the current section.
        const size_t close = line[0] == L'[' ? line.rfind(L']') : std::wstring::npos;
        if (close != std::wstring::npos)
        {
            std::wstring name = UpToNul(Trim(line.substr(1, close - 1)));
            std::wstring folded = FoldStored(name);
            current = FindFolded(folded);
            // A repeated section is never looked into: the first one answers.
            shadowed = current >= 0;
            if (current < 0)
                current = AddSection(name, folded);
            continue;
        }
        if (shadowed)
            continue;
        size_t eq = line.find(L'=');
        std::wstring name = UpToNul(Trim(eq == std::wstring::npos ? line : line.substr(0, eq)));
        std::wstring folded = FoldStored(name);
        key& k = sections[current];
        // The first of equal names answers.
        if (!k.index.emplace(folded, (int)k.folded.size()).second)
            continue;
        k.names.Add(ToAnsi(name));
        k.values.Add(eq == std::wstring::npos ? CString() : ToAnsi(UpToNul(Trim(line.substr(eq + 1)))));
        k.folded.push_back(std::move(folded));
        k.hasValue.push_back(eq != std::wstring::npos);
    }
    return true;
}

CString CIniFileEx::GetValue(CString section, CString keyName, CString defValue)
{
    int s = FindKey(section);
    if (s < 0)
    {
        error = "Unable to locate specified key.";
        return defValue;
    }
    int v = FindValue(s, keyName);
    if (v < 0 || !sections[s].hasValue[v])
    {
        error = "Unable to locate specified value.";
        return defValue;
    }
    CString value = sections[s].values[v];
    // Matching quotes around the value are not part of it.
    int len = value.GetLength();
    if (len >= 2 && (value[0] == '"' || value[0] == '\'') && value[len - 1] == value[0] && !value.IsLeadByteAt(len - 2))
        value = value.Mid(1, len - 2);
    return value;
}

int CIniFileEx::GetValueI(CString section, CString keyName, int defValue)
{
    const int s = FindKey(section);
    const int v = FindValue(s, keyName);
    if (v < 0 || !sections[s].hasValue[v])
        return defValue;
    // The profile functions read a number through a buffer of 30 characters:
    // the opening quote is skipped, the closing one only when the value fits,
    // and digits beyond the 29th are never seen.
    const size_t kNumberBuffer = 30;
    std::wstring value = ToWide(sections[s].values[v]);
    size_t from = 0;
    bool quoted = false;
    if (value.size() >= 2 && (value[0] == L'"' || value[0] == L'\'') && value.back() == value[0])
    {
        from = 1;
        quoted = true;
    }
    const size_t rest = value.size() - from;
    std::wstring seen = value.substr(from, std::min(rest, kNumberBuffer - 1));
    if (quoted && kNumberBuffer >= rest)
        seen.resize(rest - 1);
    if (seen.empty())
        return defValue;
    return ParseProfileInt(ToAnsi(seen));
}

bool CIniFileEx::SetValue(CString section, CString keyName, CString value, bool create)
{
    section = WithoutLoneLeadByte(section);
    keyName = WithoutLoneLeadByte(keyName);
    int s = FindKey(section);
    if (s < 0)
    {
        if (!create)
            return false;
        s = AddSection(Trim(ToWide(section)), FoldIniName(section));
    }
    int v = FindValue(s, keyName);
    key& k = sections[s];
    if (v < 0)
    {
        if (!create)
            return false;
        v = (int)k.folded.size();
        k.names.Add(ToAnsi(Trim(ToWide(keyName))));
        k.values.Add(CString());
        k.folded.push_back(FoldIniName(keyName));
        k.hasValue.push_back(true);
        k.index.emplace(k.folded.back(), v);
    }
    k.values[v] = value;
    k.hasValue[v] = true;
    return true;
}

int CIniFileEx::FindKey(CString section)
{
    return FindFolded(FoldIniName(WithoutLoneLeadByte(section)));
}

int CIniFileEx::FindValue(int sectionIndex, CString keyName)
{
    if (sectionIndex < 0 || sectionIndex >= (int)sections.GetSize())
        return -1;
    const key& k = sections[sectionIndex];
    auto found = k.index.find(FoldIniName(WithoutLoneLeadByte(keyName)));
    return found == k.index.end() ? -1 : found->second;
}

int CIniFileEx::AddSection(const std::wstring& name, const std::wstring& folded)
{
    names.Add(ToAnsi(name));
    int s = (int)sections.Add(key());
    m_sectionIndex.emplace(folded, s);
    return s;
}

int CIniFileEx::FindFolded(const std::wstring& folded) const
{
    auto found = m_sectionIndex.find(folded);
    return found == m_sectionIndex.end() ? -1 : found->second;
}
