#include "CString.h"

#include <cstdio>
#include <cstring>

namespace {

bool IsAsciiSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c;
}
char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

bool IsLead(const char* p)
{
    return IsDBCSLeadByte((BYTE)p[0]) && p[1] != '\0';
}

// Whether the character (len bytes at p) is one of the whole characters of
// the set; a double-byte character of the set never matches by one half.
bool InCharSet(const char* p, int len, const void* ctx)
{
    const char* set = static_cast<const char*>(ctx);
    while (*set != '\0')
    {
        int setLen = IsLead(set) ? 2 : 1;
        if (setLen == len && memcmp(set, p, len) == 0)
            return true;
        set += setLen;
    }
    return false;
}

bool IsSpaceChar(const char* p, int len, const void*)
{
    return len == 1 && IsAsciiSpace((unsigned char)*p);
}

bool IsThisChar(const char* p, int len, const void* ctx)
{
    return len == 1 && *p == *static_cast<const char*>(ctx);
}

} // namespace

BOOL CString::IsLeadByteAt(int nIndex) const
{
    return nIndex >= 0 && nIndex + 1 < GetLength() && IsDBCSLeadByte((BYTE)m_str[nIndex]);
}

int CString::CharLengthAt(int nIndex) const
{
    return IsLeadByteAt(nIndex) ? 2 : 1;
}

int CString::Compare(LPCSTR psz) const
{
    return strcmp(m_str.c_str(), psz != NULL ? psz : "");
}

int CString::CompareNoCase(LPCSTR psz) const
{
    CString a(*this), b(psz);
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b);
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength() - nFirst);
}

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0)
        nFirst = 0;
    if (nCount < 0)
        nCount = 0;
    if (nFirst >= GetLength())
        return CString();
    if (nCount > GetLength() - nFirst)
        nCount = GetLength() - nFirst;
    CString r;
    r.m_str = m_str.substr(nFirst, nCount);
    return r;
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    if (nCount < 0)
        nCount = 0;
    if (nCount > GetLength())
        nCount = GetLength();
    return Mid(GetLength() - nCount, nCount);
}

CString& CString::MakeUpper()
{
    for (int i = 0; i < GetLength(); i += CharLengthAt(i))
        if (!IsLeadByteAt(i))
            m_str[i] = AsciiUpper(m_str[i]);
    return *this;
}

CString& CString::MakeLower()
{
    for (int i = 0; i < GetLength(); i += CharLengthAt(i))
        if (!IsLeadByteAt(i))
            m_str[i] = AsciiLower(m_str[i]);
    return *this;
}

CString& CString::TrimRightWhere(bool (*pred)(const char*, int, const void*), const void* ctx)
{
    // Walk forward: only then are character boundaries known.
    int keep = 0;
    for (int i = 0; i < GetLength();)
    {
        int len = CharLengthAt(i);
        if (!pred(m_str.data() + i, len, ctx))
            keep = i + len;
        i += len;
    }
    m_str.resize(keep);
    return *this;
}

CString& CString::TrimLeftWhere(bool (*pred)(const char*, int, const void*), const void* ctx)
{
    int i = 0;
    while (i < GetLength())
    {
        int len = CharLengthAt(i);
        if (!pred(m_str.data() + i, len, ctx))
            break;
        i += len;
    }
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    return TrimRightWhere(IsSpaceChar, NULL);
}
CString& CString::TrimRight(char chTarget)
{
    return TrimRightWhere(IsThisChar, &chTarget);
}
CString& CString::TrimRight(LPCSTR pszTargets)
{
    return TrimRightWhere(InCharSet, pszTargets != NULL ? pszTargets : "");
}
CString& CString::TrimLeft()
{
    return TrimLeftWhere(IsSpaceChar, NULL);
}
CString& CString::TrimLeft(char chTarget)
{
    return TrimLeftWhere(IsThisChar, &chTarget);
}
CString& CString::TrimLeft(LPCSTR pszTargets)
{
    return TrimLeftWhere(InCharSet, pszTargets != NULL ? pszTargets : "");
}

int CString::Find(char ch, int nStart) const
{
    for (int i = 0; i < GetLength(); i += CharLengthAt(i))
        if (i >= nStart && !IsLeadByteAt(i) && m_str[i] == ch)
            return i;
    return -1;
}

int CString::Find(LPCSTR pszSub, int nStart) const
{
    if (pszSub == NULL)
        return -1;
    size_t subLen = strlen(pszSub);
    if (nStart < 0)
        nStart = 0;
    for (int i = 0; i <= GetLength(); i += (i < GetLength() ? CharLengthAt(i) : 1))
    {
        if (i < nStart)
            continue;
        if (m_str.size() - i < subLen)
            break;
        if (m_str.compare(i, subLen, pszSub) == 0)
            return i;
    }
    return -1;
}

int CString::ReverseFind(char ch) const
{
    int found = -1;
    for (int i = 0; i < GetLength(); i += CharLengthAt(i))
        if (!IsLeadByteAt(i) && m_str[i] == ch)
            found = i;
    return found;
}

int CString::FindOneOf(LPCSTR pszCharSet) const
{
    if (pszCharSet == NULL)
        return -1;
    for (int i = 0; i < GetLength(); i += CharLengthAt(i))
        if (InCharSet(m_str.data() + i, CharLengthAt(i), pszCharSet))
            return i;
    return -1;
}

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    for (int i = 0; i < GetLength(); i += CharLengthAt(i))
    {
        if (!IsLeadByteAt(i) && m_str[i] == chOld)
        {
            m_str[i] = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR pszOld, LPCSTR pszNew)
{
    if (pszOld == NULL || *pszOld == '\0')
        return 0;
    if (pszNew == NULL)
        pszNew = "";
    int oldLen = (int)strlen(pszOld);
    int newLen = (int)strlen(pszNew);
    int count = 0;
    for (int i = Find(pszOld); i >= 0; i = Find(pszOld, i + newLen))
    {
        m_str.replace(i, oldLen, pszNew);
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    std::string out;
    out.reserve(m_str.size());
    for (int i = 0; i < GetLength();)
    {
        int len = CharLengthAt(i);
        if (len == 2 || m_str[i] != ch)
            out.append(m_str, i, len);
        i += len;
    }
    int removed = GetLength() - (int)out.size();
    m_str.swap(out);
    return removed;
}

int CString::Insert(int nIndex, char ch)
{
    char s[2] = {ch, '\0'};
    if (ch == '\0')
        return GetLength();
    return Insert(nIndex, s);
}

int CString::Insert(int nIndex, LPCSTR psz)
{
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > GetLength())
        nIndex = GetLength();
    if (psz != NULL)
        m_str.insert(nIndex, psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < GetLength())
        m_str.erase(nIndex, nCount);
    return GetLength();
}

void CString::Format(LPCSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCSTR pszFormat, va_list args)
{
    if (pszFormat == NULL)
    {
        Empty();
        return;
    }
    va_list probe;
    va_copy(probe, args);
    int n = vsnprintf(NULL, 0, pszFormat, probe);
    va_end(probe);
    if (n < 0)
    {
        Empty();
        return;
    }
    std::string out((size_t)n + 1, '\0');
    vsnprintf(&out[0], out.size(), pszFormat, args);
    out.resize(n);
    m_str.swap(out);
}

LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength > GetLength())
        m_str.resize(nMinBufLength);
    return &m_str[0];
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    m_str.resize(nNewLength > 0 ? nNewLength : 0);
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = (int)strnlen(m_str.c_str(), m_str.size());
    if (nNewLength > GetLength())
        nNewLength = GetLength();
    m_str.resize(nNewLength);
}
