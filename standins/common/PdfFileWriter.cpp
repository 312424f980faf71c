#include "PdfFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vxstandin {

int PdfFileWriter::NewObject()
{
    m_objects.emplace_back();
    return (int)m_objects.size();
}

void PdfFileWriter::SetObject(int number, const std::string& body)
{
    m_objects.at(number - 1) = body;
}

void PdfFileWriter::SetStream(int number, const std::string& dictEntries, const std::string& data)
{
    std::string body = "<< /Length " + std::to_string(data.size());
    if (!dictEntries.empty())
        body += " " + dictEntries;
    body += " >>\nstream\n";
    body += data;
    body += "\nendstream";
    SetObject(number, body);
}

std::string PdfFileWriter::Build(int catalog, int info) const
{
    // The comment line of high bytes marks the file as binary for transfer tools.
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    offsets.reserve(m_objects.size());
    for (size_t i = 0; i < m_objects.size(); ++i)
    {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n";
        out += m_objects[i];
        out += "\nendobj\n";
    }
    size_t xref = out.size();
    out += "xref\n0 " + std::to_string(m_objects.size() + 1) + "\n";
    out += "0000000000 65535 f \n";
    char entry[32];
    for (size_t off : offsets)
    {
        std::snprintf(entry, sizeof entry, "%010lu 00000 n \n", (unsigned long)off);
        out += entry;
    }
    out += "trailer\n<< /Size " + std::to_string(m_objects.size() + 1) + " /Root " + std::to_string(catalog) + " 0 R";
    if (info > 0)
        out += " /Info " + std::to_string(info) + " 0 R";
    out += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string PdfNumber(double value)
{
    if (!std::isfinite(value))
        value = 0;
    double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == 0)
        return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

std::string PdfHexString(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "<";
    for (unsigned char c : bytes)
    {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    out += ">";
    return out;
}

std::string PdfTextString(const std::string& cp932)
{
    std::wstring wide;
    if (!cp932.empty())
    {
        int n = MultiByteToWideChar(932, 0, cp932.data(), (int)cp932.size(), nullptr, 0);
        if (n > 0)
        {
            wide.resize(n);
            MultiByteToWideChar(932, 0, cp932.data(), (int)cp932.size(), &wide[0], n);
        }
    }
    std::string be = "\xFE\xFF";
    for (wchar_t ch : wide)
    {
        be += (char)((ch >> 8) & 0xFF);
        be += (char)(ch & 0xFF);
    }
    return PdfHexString(be);
}

std::string PdfName(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "/";
    for (unsigned char c : bytes)
    {
        bool regular = c > 0x20 && c < 0x7F && c != '#' && c != '/' && c != '(' && c != ')' && c != '<' && c != '>' &&
                       c != '[' && c != ']' && c != '{' && c != '}' && c != '%';
        if (regular)
        {
            out += (char)c;
        }
        else
        {
            out += '#';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

HANDLE CreateOutputFile(const char* path)
{
    return CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteAll(HANDLE file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        DWORD chunk = (DWORD)std::min<size_t>(bytes.size() - done, 1u << 20);
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace vxstandin
