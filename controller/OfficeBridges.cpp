#include "OfficeBridges.h"

#include "LibraryBinding.h"
#include "VxFramework.h"

PFN_OfficeOleCtrl lpfnExcelOleCtrl = NULL;
PFN_OfficeOleServerBusy lpfnExcelOleServerBusy = NULL;
PFN_ExcelOleCtrlScroll lpfnExcelOleCtrlScroll = NULL;
PFN_OfficeOleCtrlZoom lpfnExcelOleCtrlZoom = NULL;
PFN_AcrobatExist lpfnAcrobatExist = NULL;

PFN_OfficeOleCtrl lpfnWordOleCtrl = NULL;
PFN_OfficeOleServerBusy lpfnWordOleServerBusy = NULL;
PFN_WordOleCtrlScroll lpfnWordOleCtrlScroll = NULL;
PFN_OfficeOleCtrlZoom lpfnWordOleCtrlZoom = NULL;

PFN_PowerPointOleCtrl lpfnPowerPointOleCtrl = NULL;
PFN_PpNoArgs lpfnSlideBackward = NULL;
PFN_PpNoArgs lpfnSlideFoward = NULL;
PFN_PpGetFullName lpfnPpGetFullName = NULL;
PFN_PpIntOut lpfnPpGetSlideNumber = NULL;
PFN_PpNoArgs lpfnPpSetLastSlide = NULL;
PFN_PpIntIn lpfnGotoSlide = NULL;
PFN_PpIntOut lpfnPpGettSlideCount = NULL;
PFN_PpNoArgs lpfnPresentationClose = NULL;
PFN_PpIntIn lpfnPptDesignSetSlide = NULL;
PFN_PpIntOut lpfnPpGetOriantation = NULL;
PFN_PpGetSlideShowRect lpfnPpGetSlideShowRect = NULL;
PFN_PpSetPointerOption lpfnPpSetPointerOption = NULL;

PFN_AcrPageCopyToClipboard lpfnAcrPageCopyToClipboard = NULL;
PFN_VextrumIcon lpfnVextrumIcon = NULL;
PFN_VextrumIconShow lpfnVextrumIconShow = NULL;

HMODULE ghExcelBridge = NULL;
HMODULE ghWordBridge = NULL;
HMODULE ghPowerPointBridge = NULL;
HMODULE ghPdfReaderBridge = NULL;
HMODULE ghIconLibrary = NULL;

namespace {

// How a missing library or export is told: the bridges of outside programs
// use a plain box with a caption naming the kind of failure, the suite's
// own libraries the application's box.
enum Report
{
    PLAIN_DLL,
    PLAIN_FUNCTION,
    APP
};

void Tell(Report how, const char* text)
{
    switch (how)
    {
    case PLAIN_DLL:
        ::MessageBoxA(NULL, text, "Error_dll_not_found", MB_OK);
        break;
    case PLAIN_FUNCTION:
        ::MessageBoxA(NULL, text, "Error_Function_not_found", MB_OK);
        break;
    case APP:
        AfxMessageBox(text);
        break;
    }
}

bool Load(HMODULE& module, const char* fileName, Report how, const char* text)
{
    if (module != NULL)
        return true;
    module = LoadProgramLibrary(fileName);
    if (module == NULL)
    {
        Tell(how, text);
        return false;
    }
    return true;
}

template <class F> bool Bind(HMODULE module, const char* name, F& pointer, Report how, const char* text)
{
    if (BindProc(module, name, pointer))
        return true;
    Tell(how, text);
    return false;
}

} // namespace

int LoadOfficeBridges()
{
    if (!Load(ghExcelBridge, "Mavrolt.dll", PLAIN_DLL, "Could not load Mavrolt.dll") ||
        !Bind(ghExcelBridge, "ExcelOleCtrl", lpfnExcelOleCtrl, PLAIN_FUNCTION,
              "Could not find ExcelOleCtrl function") ||
        !Bind(ghExcelBridge, "ExcelOleServerBusy", lpfnExcelOleServerBusy, PLAIN_FUNCTION,
              "Could not find ExcelOleServerBusy function") ||
        !Bind(ghExcelBridge, "ExcelOleCtrlScroll", lpfnExcelOleCtrlScroll, PLAIN_FUNCTION,
              "Could not find ExcelOleCtrlScroll functon") ||
        !Bind(ghExcelBridge, "ExcelOleCtrlZoom", lpfnExcelOleCtrlZoom, PLAIN_FUNCTION,
              "Could not find ExcelOleCtrlZoom function") ||
        !Bind(ghExcelBridge, "AcrobatExist", lpfnAcrobatExist, PLAIN_FUNCTION, "Could not find AcrobatExist function"))
        return 0;

    if (!Load(ghWordBridge, "Hestrik.dll", PLAIN_DLL, "Could not load Hestrik.dll") ||
        !Bind(ghWordBridge, "WordOleCtrl", lpfnWordOleCtrl, PLAIN_FUNCTION, "Could not find WordOleCtrl function") ||
        !Bind(ghWordBridge, "WordOleServerBusy", lpfnWordOleServerBusy, PLAIN_FUNCTION,
              "Could not find WordOleServerBusy function") ||
        !Bind(ghWordBridge, "WordOleCtrlScroll", lpfnWordOleCtrlScroll, PLAIN_FUNCTION,
              "Could not find WordOleCtrlScroll function") ||
        !Bind(ghWordBridge, "WordOleCtrlZoom", lpfnWordOleCtrlZoom, PLAIN_FUNCTION,
              "Could not find WordOleCtrlZoom function"))
        return 0;

    HMODULE& ppt = ghPowerPointBridge;
    if (!Load(ppt, "Dorvane.dll", APP, "Could not load Dorvane.dll") ||
        !Bind(ppt, "PowerPointOleCtrl", lpfnPowerPointOleCtrl, APP, "Could not find PowerPointOleCtrl function") ||
        !Bind(ppt, "SlideBackward", lpfnSlideBackward, APP, "Could not find SlideBackward function") ||
        !Bind(ppt, "SlideFoward", lpfnSlideFoward, APP, "Could not find SlideFoward function") ||
        !Bind(ppt, "PpGetFullName", lpfnPpGetFullName, APP, "Could not find PpGetFullName function") ||
        !Bind(ppt, "PpGetSlideNumber", lpfnPpGetSlideNumber, APP, "Could not find PpGetSlideNumber function") ||
        !Bind(ppt, "PpSetLastSlide", lpfnPpSetLastSlide, APP, "Could not find PpSetLastSlide function") ||
        !Bind(ppt, "GotoSlide", lpfnGotoSlide, APP, "Could not find GotoSlide function") ||
        !Bind(ppt, "PpGettSlideCount", lpfnPpGettSlideCount, APP, "Could not find PpGettSlideCount function") ||
        !Bind(ppt, "PresentationClose", lpfnPresentationClose, APP, "Could not find PresentationClose function") ||
        !Bind(ppt, "PptDesignSetSlide", lpfnPptDesignSetSlide, APP, "Could not find PpDesignSetSilde function") ||
        !Bind(ppt, "PpGetOriantation", lpfnPpGetOriantation, APP, "Could not find PpGetOriantation function") ||
        !Bind(ppt, "PpGetSlideShowRect", lpfnPpGetSlideShowRect, APP, "Could not find PpGetSlideShowRect function") ||
        !Bind(ppt, "PpSetPointerOption", lpfnPpSetPointerOption, PLAIN_FUNCTION,
              "Could not find PpSetPointerOption function"))
        return 0;

    if (!Load(ghPdfReaderBridge, "Zintaro.dll", APP, "Could not load Zintaro.dll") ||
        !Bind(ghPdfReaderBridge, "AcrPageCopyToClipboard", lpfnAcrPageCopyToClipboard, APP,
              "Could not find AcrPageCopyToClipboard function"))
        return 0;

    if (!Load(ghIconLibrary, "Mistrel.dll", PLAIN_DLL, "Could not load Mistrel.dll") ||
        !Bind(ghIconLibrary, "VextrumIcon", lpfnVextrumIcon, PLAIN_DLL, "Could not find VextrumIcon function") ||
        !Bind(ghIconLibrary, "VextrumIconShow", lpfnVextrumIconShow, PLAIN_DLL,
              "Could not find VextrumIconShow function"))
        return 0;

    return 1;
}

void FreeOfficeBridges()
{
    // The pointers into a freed library go with it.
    if (ghExcelBridge != NULL)
    {
        ::FreeLibrary(ghExcelBridge);
        ghExcelBridge = NULL;
        lpfnExcelOleCtrl = NULL;
        lpfnExcelOleServerBusy = NULL;
        lpfnExcelOleCtrlScroll = NULL;
        lpfnExcelOleCtrlZoom = NULL;
        lpfnAcrobatExist = NULL;
    }
    if (ghWordBridge != NULL)
    {
        ::FreeLibrary(ghWordBridge);
        ghWordBridge = NULL;
        lpfnWordOleCtrl = NULL;
        lpfnWordOleServerBusy = NULL;
        lpfnWordOleCtrlScroll = NULL;
        lpfnWordOleCtrlZoom = NULL;
    }
    if (ghPowerPointBridge != NULL)
    {
        ::FreeLibrary(ghPowerPointBridge);
        ghPowerPointBridge = NULL;
        lpfnPowerPointOleCtrl = NULL;
        lpfnSlideBackward = NULL;
        lpfnSlideFoward = NULL;
        lpfnPpGetFullName = NULL;
        lpfnPpGetSlideNumber = NULL;
        lpfnPpSetLastSlide = NULL;
        lpfnGotoSlide = NULL;
        lpfnPpGettSlideCount = NULL;
        lpfnPresentationClose = NULL;
        lpfnPptDesignSetSlide = NULL;
        lpfnPpGetOriantation = NULL;
        lpfnPpGetSlideShowRect = NULL;
        lpfnPpSetPointerOption = NULL;
    }
}
