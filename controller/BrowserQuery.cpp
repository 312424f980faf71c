#include "BrowserQuery.h"

#include "Roles.h"

#include <ddeml.h>

#include <cstdio>
#include <cstring>
#include <string>

const char* const kBrowserServiceNames[8] = {"IEXPLORE",  "Mozilla",  "Netscape6", "NETSCAPE",
                                             "TaBrowser", "MBROWSER", "Sleipnir",  "Safari"};

namespace {

const DWORD kBrowserTimeout = 10000;
// The window list holds at most 500 ids; one window's answer at most 32 KB
// with its terminating zero.
const DWORD kBrowserListBytes = 2000;
const DWORD kBrowserInfoBytes = 32768;
const UINT kBrowserCodePage = 932;

HDDEDATA CALLBACK BrowserDdeCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR)
{
    return 0;
}

// One text request; the answer's bytes (at most capacity) into buffer, which
// is zero-filled first. False without an answer.
bool BrowserRequest(DWORD instance, HCONV conversation, const char* item, BYTE* buffer, DWORD capacity, DWORD* received)
{
    HSZ name = ::DdeCreateStringHandleA(instance, item, CP_WINANSI);
    HDDEDATA data = ::DdeClientTransaction(NULL, 0, conversation, name, CF_TEXT, XTYP_REQUEST, kBrowserTimeout, NULL);
    if (name != NULL)
        ::DdeFreeStringHandle(instance, name);
    if (data == NULL)
        return false;
    memset(buffer, 0, capacity);
    *received = ::DdeGetData(data, buffer, capacity, 0);
    ::DdeFreeDataHandle(data);
    return true;
}

// Copies one field from p to the next double quote or the end; answers where
// the copy stopped.
const unsigned char* BrowserCopyField(const unsigned char* p, CString& field)
{
    const int kFieldLimit = static_cast<int>(kBrowserInfoBytes) - 1;
    std::string out;
    while (*p != '\0' && *p != '"')
    {
        if (*p == '\\')
        {
            // Escapes the character after it (a quote, a backslash).
            ++p;
            if (*p == '\0')
                break;
        }
        size_t length = 1;
        if (::IsDBCSLeadByteEx(kBrowserCodePage, *p))
        {
            // A lead byte with the zero after it is no character.
            if (p[1] == '\0')
            {
                ++p;
                break;
            }
            length = 2;
        }
        if (static_cast<int>(out.size() + length) <= kFieldLimit)
            out.append(reinterpret_cast<const char*>(p), length);
        p += length;
    }
    field = out.c_str();
    return p;
}

} // namespace

std::vector<int32_t> ReadBrowserWindowIds(const void* data, size_t size)
{
    std::vector<int32_t> ids;
    if (data == nullptr)
        return ids;
    const size_t count = (size < kBrowserListBytes ? size : kBrowserListBytes) / sizeof(int32_t);
    const BYTE* bytes = static_cast<const BYTE*>(data);
    for (size_t i = 0; i < count; ++i)
    {
        int32_t id;
        memcpy(&id, bytes + i * sizeof id, sizeof id);
        if (id == 0)
            break;
        ids.push_back(id);
    }
    return ids;
}

BrowserWindowInfo ParseBrowserWindowInfo(const char* answer)
{
    BrowserWindowInfo info;
    if (answer == nullptr)
        return info;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(answer);
    if (*p == '"')
        ++p;
    CString* fields[3] = {&info.address, &info.title, &info.third};
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            while (*p == '"' || *p == ',')
                ++p;
        }
        p = BrowserCopyField(p, *fields[i]);
    }
    return info;
}

bool QueryBrowserService(HWND window, const char* service, UINT message)
{
    DWORD instance = 0;
    if (::DdeInitializeA(&instance, BrowserDdeCallback,
                         APPCLASS_STANDARD | APPCMD_CLIENTONLY | CBF_SKIP_ALLNOTIFICATIONS, 0) != DMLERR_NO_ERROR)
    {
        ::MessageBoxA(window, "DDEの初期化に失敗しました。", "DDE初期化", MB_OK | MB_ICONWARNING);
        return false;
    }
    HSZ serviceName = ::DdeCreateStringHandleA(instance, service, CP_WINANSI);
    HSZ listTopic = ::DdeCreateStringHandleA(instance, "WWW_ListWindows", CP_WINANSI);
    HSZ infoTopic = ::DdeCreateStringHandleA(instance, "WWW_GetWindowInfo", CP_WINANSI);
    bool answered = false;
    HCONV conversation = ::DdeConnect(instance, serviceName, listTopic, NULL);
    if (conversation != NULL)
    {
        std::vector<int32_t> ids;
        BYTE list[kBrowserListBytes];
        DWORD received = 0;
        if (BrowserRequest(instance, conversation, "0xFFFFFFFF", list, sizeof list, &received))
            ids = ReadBrowserWindowIds(list, received);
        ::DdeDisconnect(conversation);

        conversation = ::DdeConnect(instance, serviceName, infoTopic, NULL);
        if (conversation != NULL)
        {
            std::vector<BYTE> buffer(kBrowserInfoBytes);
            for (int32_t id : ids)
            {
                char item[16];
                snprintf(item, sizeof item, "%d", static_cast<int>(id));
                // One byte short of the buffer: the answer always ends in a zero.
                if (BrowserRequest(instance, conversation, item, buffer.data(), kBrowserInfoBytes - 1, &received))
                    ::SendMessageA(window, message, 0, reinterpret_cast<LPARAM>(buffer.data()));
            }
            ::DdeDisconnect(conversation);
            answered = true;
        }
    }
    for (HSZ name : {serviceName, listTopic, infoTopic})
    {
        if (name != NULL)
            ::DdeFreeStringHandle(instance, name);
    }
    ::DdeUninitialize(instance);
    return answered;
}

bool QueryBrowserWindows(HWND window, UINT message)
{
    bool answered = false;
    for (const char* service : kBrowserServiceNames)
        answered = QueryBrowserService(window, service, message) || answered;
    if (!answered)
        PromptMessage("ブラウザが起動されていないか、ブラウザからの情報取得ができませんでした。",
                      MB_OK | MB_ICONEXCLAMATION);
    return answered;
}
