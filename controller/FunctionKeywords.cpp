#include "FunctionKeywords.h"

#include "FunctionCatalog.h"

#include <cstring>

bool IsMouseModeKeyword(CString keyword)
{
    return keyword == "MouseMode" || keyword == "Mouse" || keyword == "Mini" || keyword == "MiniTaskbar";
}

bool SetFunctionToolTip(const char* keyword, const char* tip)
{
    if (keyword == nullptr || tip == nullptr || tip[0] == '\0')
        return false;
    const int index = FindFunctionIndex(keyword);
    if (index < 0)
        return false;
    char(&field)[sizeof(FunctionCatalogRow::toolTip)] = FunctionCatalog[index].toolTip;
    const size_t limit = sizeof(field) - 1;
    size_t length = 0;
    const size_t total = strlen(tip);
    while (length < total)
    {
        const size_t step = ::IsDBCSLeadByteEx(932, static_cast<BYTE>(tip[length])) ? 2 : 1;
        if (length + step > limit || length + step > total)
            break;
        length += step;
    }
    memcpy(field, tip, length);
    field[length] = '\0';
    return true;
}
