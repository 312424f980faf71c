#include "MailPastePreview.h"

#include "BoardValues.h"
#include "CurrentPage.h"
#include "DialogOnDestroy.h"
#include "DibHelpers.h"
#include "GlobalState.h"
#include "Roles.h"

#include <algorithm>
#include <cstdlib>

namespace {

const int kMailPreviewButtons[4] = {IDC_OFFICE_CHOICE_1, IDC_OFFICE_CHOICE_2, IDC_OFFICE_CHOICE_3, IDC_OFFICE_CHOICE_4};

// The ink-copy margins at 10 while a preview is drawn.
class MailPreviewMargins
{
public:
    MailPreviewMargins()
        : m_left(BoardDrawState.marginLeft), m_top(BoardDrawState.marginTop), m_right(BoardDrawState.marginRight),
          m_bottom(BoardDrawState.marginBottom)
    {
        BoardDrawState.marginLeft = BoardDrawState.marginTop = 10;
        BoardDrawState.marginRight = BoardDrawState.marginBottom = 10;
    }
    ~MailPreviewMargins()
    {
        BoardDrawState.marginLeft = m_left;
        BoardDrawState.marginTop = m_top;
        BoardDrawState.marginRight = m_right;
        BoardDrawState.marginBottom = m_bottom;
    }
    MailPreviewMargins(const MailPreviewMargins&) = delete;
    MailPreviewMargins& operator=(const MailPreviewMargins&) = delete;

private:
    int m_left, m_top, m_right, m_bottom;
};

// A width and height scaled to fit the area, enlarged or reduced, centred.
RECT MailPreviewFit(const RECT& area, int width, int height)
{
    const int areaW = area.right - area.left;
    const int areaH = area.bottom - area.top;
    if (width <= 0 || height <= 0 || areaW <= 0 || areaH <= 0)
        return area;
    const double scale = std::min(static_cast<double>(areaW) / width, static_cast<double>(areaH) / height);
    const int w = static_cast<int>(width * scale);
    const int h = static_cast<int>(height * scale);
    const int left = area.left + (areaW - w) / 2;
    const int top = area.top + (areaH - h) / 2;
    return RECT{left, top, left + w, top + h};
}

bool MailPageHasInk(int page)
{
    RECT r;
    return MainInk() != nullptr && MainInk()->GetBounds(page, r, 0);
}

bool MailPageHasPictures(int page)
{
    return MainImages() != nullptr && !MainImages()->IsEmpty(page);
}

} // namespace

BEGIN_MESSAGE_MAP(CMailPastePreview, CDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_OFFICE_CHOICE_1, IDC_OFFICE_CHOICE_4, OnChoice)
END_MESSAGE_MAP()

CMailPastePreview::CMailPastePreview(CWnd* pParent) : CDialog(IDD, pParent) {}

CMailPastePreview::~CMailPastePreview() = default;

BOOL CMailPastePreview::OnInitDialog()
{
    CDialog::OnInitDialog();
    Roles::Board().EnterModalDialogState(m_hWnd);
    SetDlgItemText(IDC_OFFICE_MESSAGE, m_strMessage);
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(kMailPreviewButtons[i], m_strButton[i]);
    m_nResult = ResultCancelled;
    const int page = GetPageNumber();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OFFICE_CHOICE_2), HasClipboardDib());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OFFICE_CHOICE_1), MailPageHasInk(page));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_OFFICE_CHOICE_4), MailPageHasPictures(page));
    return TRUE;
}

RECT CMailPastePreview::PreviewArea(int frameId) const
{
    RECT r = {0, 0, 0, 0};
    HWND frame = ::GetDlgItem(m_hWnd, frameId);
    if (frame == NULL)
        return r;
    ::GetClientRect(frame, &r);
    ::MapWindowPoints(frame, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    r.right -= 20;
    r.bottom -= 20;
    return r;
}

void CMailPastePreview::OnPaint()
{
    CPaintDC paint(this);
    HDC dc = paint.GetSafeHdc();
    const int page = GetPageNumber();
    if (gpPageDataManager == nullptr)
        return;
    RECT inkBounds;
    const bool hasInk = MainInk()->GetBounds(page, inkBounds, 0);
    if (hasInk)
    {
        MailPreviewMargins margins;
        MainInk()->DrawStrokesScaled(page, dc, 1, 1, PreviewArea(IDC_MAIL_PREVIEW_INK), inkBounds, 0);
    }
    RECT objects;
    if (gpPageDataManager->GetPageBounds(page, objects) && MailPageHasPictures(page))
    {
        RECT area = PreviewArea(IDC_MAIL_PREVIEW_INK_PICTURES);
        area.right += 20;
        area.bottom += 20;
        const RECT fit = MailPreviewFit(area, objects.right - objects.left, objects.bottom - objects.top);
        MainImages()->DrawImageScaled(page, dc, objects.left, objects.top, objects.right, objects.bottom, fit.left,
                                      fit.top, fit.right, fit.bottom, 0, 0, 1);
        if (hasInk)
        {
            MailPreviewMargins margins;
            const RECT inkArea = {fit.left, fit.top, fit.right - 20, fit.bottom - 20};
            MainInk()->DrawStrokesScaled(page, dc, 1, 1, inkArea, objects, 0);
        }
    }
    if (HasClipboardDib())
    {
        HGLOBAL dib = CopyClipboardDib();
        if (dib != nullptr)
        {
            const void* header = ::GlobalLock(dib);
            const int width = header != nullptr ? GetDibWidth(header) : 0;
            const int height = header != nullptr ? std::abs(GetDibHeight(header)) : 0;
            ::GlobalUnlock(dib);
            RECT area = PreviewArea(IDC_MAIL_PREVIEW_CLIPBOARD);
            area.right += 20;
            area.bottom += 20;
            const RECT fit = MailPreviewFit(area, width, height);
            CPalette palette;
            CreateDibPalette(dib, &palette);
            DrawDib(dc, fit.left, fit.top, fit.right, fit.bottom, dib, &palette, SRCCOPY, FALSE, FALSE);
        }
        FreeClipboardDibCopy();
    }
}

void CMailPastePreview::OnChoice(UINT id)
{
    for (int i = 0; i < 4; ++i)
    {
        if (kMailPreviewButtons[i] == static_cast<int>(id))
        {
            // The buttons in their order: ink, clipboard, cancel, ink with
            // pictures.
            static const int kResults[4] = {ResultInk, ResultClipboard, ResultCancelled, ResultInkAndPictures};
            m_nResult = kResults[i];
            OnOK();
            return;
        }
    }
}

void CMailPastePreview::OnCancel()
{
    m_nResult = ResultCancelled;
    CDialog::OnCancel();
}

void CMailPastePreview::OnDestroy()
{
    DialogOnDestroy(this);
}
