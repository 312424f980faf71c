#include "FilterSetup.h"

#include <vector>

HRESULT AMovieSetupRegisterFilter2(const AMOVIESETUP_FILTER* filter, IFilterMapper2* mapper, BOOL doRegister)
{
    CheckPointer(filter, E_POINTER);
    CheckPointer(mapper, E_POINTER);
    CheckPointer(filter->clsID, E_POINTER);
    const CLSID* category =
        filter->filterCategory == GUID_NULL ? &CLSID_LegacyAmFilterCategory : &filter->filterCategory;
    if (!doRegister)
    {
        HRESULT hr = mapper->UnregisterFilter(category, nullptr, *filter->clsID);
        // A filter that was never registered is as good as removed.
        return hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : hr;
    }
    if (filter->nPins && !filter->lpPin)
        return E_POINTER;
    try
    {
        std::vector<REGFILTERPINS> pins(filter->nPins);
        for (UINT i = 0; i < filter->nPins; i++)
        {
            const AMOVIESETUP_PIN& from = filter->lpPin[i];
            REGFILTERPINS& to = pins[i];
            to.strName = const_cast<LPWSTR>(from.strName);
            to.bRendered = from.bRendered;
            to.bOutput = from.bOutput;
            to.bZero = from.bZero;
            to.bMany = from.bMany;
            to.clsConnectsToFilter = from.clsConnectsToFilter;
            to.strConnectsToPin = from.strConnectsToPin;
            to.nMediaTypes = from.nMediaTypes;
            to.lpMediaType = from.lpMediaType;
        }
        REGFILTER2 data = {};
        data.dwVersion = 1;
        data.dwMerit = filter->dwMerit;
        data.cPins = filter->nPins;
        data.rgPins = pins.empty() ? nullptr : pins.data();
        return mapper->RegisterFilter(*filter->clsID, filter->strName, nullptr, category, nullptr, &data);
    }
    catch (...)
    {
        return E_OUTOFMEMORY;
    }
}
