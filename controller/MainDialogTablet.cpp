// The tablet's eraser end: pressed, the eraser becomes the tool (with the
// size the device asks for, when it reports one); released, the tool of
// before comes back. And the fonts the main dialog lists at start-up.
#include "VextrumDlg.h"

#include "GlobalState.h"
#include "MouseWnd.h"
#include "PointerDispatch.h"
#include "SharedSettings.h"
#include "TbDlg.h"

#include <cstring>

namespace {

bool EraserSizeReported(SIZE size)
{
    if (size.cx == 0 && size.cy == 0)
        return false;
    return size.cx < ERASER_DEVICE_SIZE_LIMIT && size.cy < ERASER_DEVICE_SIZE_LIMIT;
}

} // namespace

SIZE CVextrumDlg::GetTabletEraserSize(WPARAM)
{
    // The tablets this program drives report no size for their eraser end:
    // the eraser size of the settings stays in force.
    SIZE none = {0, 0};
    return none;
}

void CVextrumDlg::SetEraserHalfSizes()
{
    gnEraserHalfWidth = m_nSetting[SLOT_ERASER_WIDTH] / 2;
    gnEraserHalfHeight = m_nSetting[SLOT_ERASER_HEIGHT] / 2;
}

LRESULT CVextrumDlg::OnTabletEraserDown(WPARAM device, LPARAM)
{
    if (BoardPointerState.pointerDown || GetToolType() == ToolMouseMode)
        return 0;
    SIZE size = {0, 0};
    if (device != 0)
        size = GetTabletEraserSize(device);
    const bool reported = EraserSizeReported(size);
    int& width = m_nSetting[SLOT_ERASER_WIDTH];
    int& height = m_nSetting[SLOT_ERASER_HEIGHT];
    auto pressEraser = [this] {
        m_strEraserReturnKeyword = m_pTbDlg != NULL ? m_pTbDlg->GetPressedButtonName() : CString();
        if (m_pTbDlg != NULL)
            m_pTbDlg->PressButtonByName("Eraser");
        RunKeyword("Eraser");
    };

    if (!m_bTabletEraserDown)
    {
        if (reported)
        {
            m_eraserStored = {width, height};
            width = size.cx;
            height = size.cy;
            m_eraserDevice = size;
            m_bEraserDeviceSize = true;
        }
        else if (m_bEraserDeviceSize)
        {
            width = m_eraserStored.cx;
            height = m_eraserStored.cy;
        }
        SetEraserHalfSizes();
        m_bTabletEraserDown = true;
        m_eraserDeviceId = device;
        pressEraser();
        return 0;
    }
    if (reported)
    {
        m_eraserDevice = size;
        if (!m_bEraserDeviceSize)
            m_eraserStored = {width, height};
        width = size.cx;
        height = size.cy;
        SetEraserHalfSizes();
        if (!m_bEraserDeviceSize)
            pressEraser();
        m_bEraserDeviceSize = true;
    }
    else if (m_bEraserDeviceSize)
    {
        width = m_eraserStored.cx;
        height = m_eraserStored.cy;
        SetEraserHalfSizes();
    }
    return 0;
}

LRESULT CVextrumDlg::OnTabletEraserUp(WPARAM, LPARAM lParam)
{
    if (BoardPointerState.pointerDown)
        return 0;
    if (m_bTabletEraserDown)
    {
        if (m_bEraserDeviceSize)
        {
            m_nSetting[SLOT_ERASER_WIDTH] = m_eraserStored.cx;
            m_nSetting[SLOT_ERASER_HEIGHT] = m_eraserStored.cy;
            SetEraserHalfSizes();
        }
        m_bTabletEraserDown = false;
        m_bEraserDeviceSize = false;
        if (lParam != ERASER_UP_KEEP_TOOL && !m_strEraserReturnKeyword.IsEmpty())
        {
            if (m_pTbDlg != NULL)
                m_pTbDlg->PressButtonByName(m_strEraserReturnKeyword);
            RunKeyword(m_strEraserReturnKeyword);
        }
    }
    // The mini tool bar would be raised and focused here; it is not made yet.
    return 0;
}

void CVextrumDlg::ApplyTabletEraserSize(WPARAM device, LPARAM)
{
    if (device == 0)
        return;
    const SIZE size = GetTabletEraserSize(device);
    if (EraserSizeReported(size))
    {
        m_eraserDevice = size;
        m_nSetting[SLOT_ERASER_WIDTH] = size.cx;
        m_nSetting[SLOT_ERASER_HEIGHT] = size.cy;
    }
    else if (m_bEraserDeviceSize)
    {
        m_nSetting[SLOT_ERASER_WIDTH] = m_eraserStored.cx;
        m_nSetting[SLOT_ERASER_HEIGHT] = m_eraserStored.cy;
    }
    SetEraserHalfSizes();
}

// ---- the font lists -----------------------------------------------------------

int CALLBACK CVextrumDlg::EnumFontFamProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list)
{
    EnumeratedFontList& fonts = *reinterpret_cast<EnumeratedFontList*>(list);
    // Vertical faces ("@...") are left out, as is a face listed already.
    if (font->lfFaceName[0] == '@' || fonts.count >= EnumeratedFontList::MaxFonts)
        return -1;
    for (int i = 0; i < fonts.count; ++i)
    {
        if (strcmp(fonts.fonts[i].lfFaceName, font->lfFaceName) == 0)
            return -1;
    }
    fonts.fonts[fonts.count++] = *font;
    return -1;
}

void CVextrumDlg::EnumerateFontLists()
{
    m_fontListDefault.count = 0;
    m_fontListShiftJis.count = 0;
    HDC dc = ::GetDC(m_hWnd);
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(dc, &wanted, reinterpret_cast<FONTENUMPROCA>(EnumFontFamProc),
                          reinterpret_cast<LPARAM>(&m_fontListDefault), 0);
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    ::EnumFontFamiliesExA(dc, &wanted, reinterpret_cast<FONTENUMPROCA>(EnumFontFamProc),
                          reinterpret_cast<LPARAM>(&m_fontListShiftJis), 0);
    ::ReleaseDC(m_hWnd, dc);
    SetEnumeratedFontLists(&m_fontListDefault, &m_fontListShiftJis);
}
