// Set-up data of a filter (its name, merit, pins and their media types), as a
// COM server registers it with the platform's filter mapper.
#pragma once

#include "ComBase.h"

typedef REGPINTYPES AMOVIESETUP_MEDIATYPE;

// The fields of the platform's REGFILTERPINS, with a constant pin name so
// that tables of literals need no casts.
struct AMOVIESETUP_PIN
{
    const WCHAR* strName;
    BOOL bRendered;
    BOOL bOutput;
    BOOL bZero;
    BOOL bMany;
    const CLSID* clsConnectsToFilter;
    const WCHAR* strConnectsToPin;
    UINT nMediaTypes;
    const AMOVIESETUP_MEDIATYPE* lpMediaType;
};

struct AMOVIESETUP_FILTER
{
    const CLSID* clsID;
    const WCHAR* strName;
    DWORD dwMerit;
    UINT nPins;
    const AMOVIESETUP_PIN* lpPin;
    // GUID_NULL: the platform's filter category.
    CLSID filterCategory;
};

// Registers (or removes) one filter through the filter mapper.
HRESULT AMovieSetupRegisterFilter2(const AMOVIESETUP_FILTER* filter, IFilterMapper2* mapper, BOOL doRegister);
