#include "IniFileEx.h"

#include <cstdio>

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

std::wstring ToWide(const char* text, int length = -1)
{
    if (text == NULL || length == 0)
        return std::wstring();
    int n = MultiByteToWideChar(CP_ACP, 0, text, length, NULL, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring w(n, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, length, &w[0], n);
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

std::wstring Fold(std::wstring w)
{
    w = Trim(w);
    if (!w.empty())
        CharLowerBuffW(&w[0], (DWORD)w.size());
    return w;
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
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, n);
    fclose(file);

    std::wstring text = ToWide(bytes.data(), (int)bytes.size());
    // Lines before the first header belong to the nameless section, which
    // therefore always comes first (as the profile functions keep it).
    int current = FindKey("");
    bool shadowed = current >= 0;
    if (current < 0)
    {
        names.Add(CString());
        m_foldedNames.push_back(std::wstring());
        current = (int)sections.Add(key());
    }

    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        if (line[0] == L'[')
        {
            size_t close = line.rfind(L']');
            if (close == std::wstring::npos || close == 0)
                continue; // no header and no value: the line is ignored
            std::wstring name = Trim(line.substr(1, close - 1));
            std::wstring folded = Fold(name);
            current = -1;
            for (size_t i = 0; i < m_foldedNames.size(); i++)
                if (m_foldedNames[i] == folded)
                    current = (int)i;
            // A repeated section is never looked into: the first one answers.
            shadowed = current >= 0;
            if (current < 0)
            {
                names.Add(ToAnsi(name));
                m_foldedNames.push_back(folded);
                current = (int)sections.Add(key());
            }
            continue;
        }
        if (shadowed)
            continue;
        size_t eq = line.find(L'=');
        std::wstring name = Trim(eq == std::wstring::npos ? line : line.substr(0, eq));
        std::wstring folded = Fold(name);
        key& k = sections[current];
        bool known = false;
        for (const std::wstring& f : k.folded)
            if (f == folded)
                known = true;
        if (known)
            continue; // the first of equal names answers
        k.names.Add(ToAnsi(name));
        k.values.Add(eq == std::wstring::npos ? CString() : ToAnsi(Trim(line.substr(eq + 1))));
        k.folded.push_back(folded);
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
    CString value = GetValue(section, keyName, "");
    return value.IsEmpty() ? defValue : ParseProfileInt(value);
}

bool CIniFileEx::SetValue(CString section, CString keyName, CString value, bool create)
{
    int s = FindKey(section);
    if (s < 0)
    {
        if (!create)
            return false;
        names.Add(ToAnsi(Trim(ToWide(section))));
        m_foldedNames.push_back(FoldIniName(section));
        s = (int)sections.Add(key());
    }
    int v = FindValue(s, keyName);
    key& k = sections[s];
    if (v < 0)
    {
        if (!create)
            return false;
        k.names.Add(ToAnsi(Trim(ToWide(keyName))));
        k.values.Add(CString());
        k.folded.push_back(FoldIniName(keyName));
        k.hasValue.push_back(true);
        v = (int)k.names.GetSize() - 1;
    }
    k.values[v] = value;
    k.hasValue[v] = true;
    return true;
}

int CIniFileEx::FindKey(CString section)
{
    std::wstring folded = FoldIniName(section);
    for (size_t i = 0; i < m_foldedNames.size(); i++)
        if (m_foldedNames[i] == folded)
            return (int)i;
    return -1;
}

int CIniFileEx::FindValue(int sectionIndex, CString keyName)
{
    if (sectionIndex < 0 || sectionIndex >= (int)sections.GetSize())
        return -1;
    std::wstring folded = FoldIniName(keyName);
    const key& k = sections[sectionIndex];
    for (size_t i = 0; i < k.folded.size(); i++)
        if (k.folded[i] == folded)
            return (int)i;
    return -1;
}
