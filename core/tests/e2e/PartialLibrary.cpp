// A library that offers only part of the exports a sibling library must
// have: each .def file beside this names the exports one variant keeps.
// Every export answers 0 and does nothing.
#include <windows.h>

#define VX_STUB(name)                                                                                                  \
    extern "C" int WINAPI name()                                                                                       \
    {                                                                                                                  \
        return 0;                                                                                                      \
    }

// VextrumPdf.dll
VX_STUB(PDF_open)
VX_STUB(PDF_close) VX_STUB(PDF_set_Page) VX_STUB(PDF_get_Page) VX_STUB(PDF_get_PageCount) VX_STUB(PDF_set_title)
    VX_STUB(PDF_get_title) VX_STUB(PDF_set_subtitle) VX_STUB(PDF_get_subtitle) VX_STUB(PDF_set_creator)
        VX_STUB(PDF_get_creator) VX_STUB(PDF_write) VX_STUB(PDF_read)

    // Brasket.dll
    VX_STUB(InitKeyHook) VX_STUB(ExitKeyHook) VX_STUB(SetKeyHook) VX_STUB(SetKeySelectHook) VX_STUB(SetFunctionKeyHook)
        VX_STUB(ReSetKeyHook) VX_STUB(LoadKeyInfo) VX_STUB(SetKeyCodeFlg) VX_STUB(GetKeyCodeFlg)
