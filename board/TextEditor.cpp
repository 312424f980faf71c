#include "TextEditor.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "DisplaySelection.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "TextSettings.h"
#include "ViewState.h"

#include <imm.h>

#include <algorithm>
#include <vector>

CEditText* gpTextEditor = nullptr;

namespace {

int gLimits[4] = {-1, -1, -1, -1}; // min width, min height, max width, max height
CString gLastFitted;
int gnEditorState = 0;
// -1 until the main dialog made the editor and again after the board ended.
int gnEditorIndex = -1;
CWnd* gpEditorParent = nullptr;

SIZE Extent(HDC dc, const char* text, int length)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(dc, text, length, &size);
    return size;
}

// The text editor role over the one editor window.
class CTextEditorRole : public ITextEditorWindow
{
public:
    bool Exists() override { return gpTextEditor != nullptr && gpTextEditor->GetSafeHwnd() != NULL; }
    bool IsVisible() override { return IsTextEditorVisible(); }
    int GetLayout() override { return Exists() && !gpTextEditor->IsMultiLine() ? 1 : 0; }
    void Create(int textLayout) override
    {
        DestroyEditorWindow();
        gpTextEditor = new CEditText();
        if (!gpTextEditor->Create(textLayout == 1 ? TEXT_EDITOR_SINGLE_LINE : TEXT_EDITOR_MULTI_LINE, CRect(0, 0, 0, 0),
                                  gpEditorParent, 0))
        {
            delete gpTextEditor;
            gpTextEditor = nullptr;
        }
    }
    void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) override
    {
        SetTextEditorSizeLimits(minWidth, minHeight, maxWidth, maxHeight);
    }
    void SetFont(HFONT font) override
    {
        if (Exists())
            gpTextEditor->TakeFont(font);
    }
    void SetText(const char* text) override { SetTextEditorText(text); }
    void Place(int x, int y, int width, int height) override
    {
        if (Exists())
            gpTextEditor->SetWindowPos(NULL, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void Show(int show) override
    {
        if (Exists())
            gpTextEditor->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    }
    void ScheduleFocus() override
    {
        if (Exists())
            gpTextEditor->ScheduleFocus();
    }
    void SetImeOpen(int open) override
    {
        if (!Exists())
            return;
        if (HIMC context = ::ImmGetContext(gpTextEditor->GetSafeHwnd()))
        {
            ::ImmSetOpenStatus(context, open != 0);
            ::ImmReleaseContext(gpTextEditor->GetSafeHwnd(), context);
        }
    }
    int EditingAllowed() override { return IsTextEditorInService() ? 1 : 0; }
    // The board's input-method setting belongs to the settings dialogs; 0
    // leaves the input method as the user has it.
    int GetImeSetting() override { return 0; }

    static void DestroyEditorWindow()
    {
        if (gpTextEditor == nullptr)
            return;
        if (gpTextEditor->GetSafeHwnd() != NULL)
            gpTextEditor->DestroyWindow();
        delete gpTextEditor;
        gpTextEditor = nullptr;
    }
};

CTextEditorRole gRole;

} // namespace

BEGIN_MESSAGE_MAP(CEditText, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CEditText::CEditText() : m_textRect{0, 0, 0, 0}, m_hFont(NULL) {}

CEditText::~CEditText()
{
    if (m_hFont != NULL)
        ::DeleteObject(m_hFont);
}

BOOL CEditText::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    SetTextEditorSizeLimits(-1, -1, -1, -1);
    if (!CEdit::Create(style, rect, parent, id))
        return FALSE;
    SetTimer(TEXT_EDITOR_TIMER_REPARENT, 100, NULL);
    return TRUE;
}

void CEditText::TakeFont(HFONT font)
{
    LOGFONTA lf;
    if (font == NULL || ::GetObjectA(font, sizeof(lf), &lf) != sizeof(lf))
        return;
    HFONT copy = ::CreateFontIndirectA(&lf);
    if (copy == NULL)
        return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(copy), TRUE);
    if (m_hFont != NULL)
        ::DeleteObject(m_hFont);
    m_hFont = copy;
}

void CEditText::ScheduleFocus()
{
    SetTimer(TEXT_EDITOR_TIMER_FOCUS, 500, NULL);
}

BOOL CEditText::PreTranslateMessage(MSG* pMsg)
{
    return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE;
}

void CEditText::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    // A single-line (fitted) text keeps its size while it is typed.
    if (IsMultiLine())
        SetTimer(TEXT_EDITOR_TIMER_FIT, 100, NULL);
}

void CEditText::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(nIDEvent);
    switch (nIDEvent)
    {
    case TEXT_EDITOR_TIMER_FIT:
        if (gLimits[0] > 0 && gLimits[1] > 0 && gLimits[2] > 0 && gLimits[3] > 0)
            AutoSize(true, 1);
        break;
    case TEXT_EDITOR_TIMER_REPARENT:
        if (ghAnnWnd != NULL)
            ::SetParent(m_hWnd, ghAnnWnd);
        break;
    case TEXT_EDITOR_TIMER_FOCUS: {
        // With the on-screen keyboard up the keys come from its window: it
        // keeps the foreground, with our input attached for the moment.
        if (HWND osk = ::FindWindowA("OSKMainClass", NULL))
        {
            const DWORD ours = ::GetCurrentThreadId();
            const DWORD theirs = ::GetWindowThreadProcessId(osk, NULL);
            ::AttachThreadInput(ours, theirs, TRUE);
            ::SetForegroundWindow(osk);
            ::AttachThreadInput(ours, theirs, FALSE);
        }
        else
        {
            ::SetFocus(m_hWnd);
        }
        SendMessage(EM_SETSEL, 30000, 30000);
        HWND toolbar = Roles::Toolbar().GetToolbarWindow();
        if (toolbar != NULL && ::IsWindowVisible(toolbar))
            ::SetWindowPos(toolbar, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
    }
    default:
        break;
    }
}

void CEditText::AutoSize(bool reposition, int mode)
{
    CString text;
    GetWindowText(text);
    if (reposition && text == gLastFitted && mode != 2)
        return;
    gLastFitted = text;

    if (gpPageDataManager == nullptr || gpPageDataManager->m_pFigures == nullptr ||
        !gpPageDataManager->m_pFigures->LoadSelectedTextToEditor(GetPageNumber(), FigureTextBox, 0))
        return;

    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    HDC dc = ::GetDC(m_hWnd);
    if (dc == NULL)
        return;
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = font != NULL ? ::SelectObject(dc, font) : NULL;

    // The widest line of the text as typed, within the bounds.
    int width = gLimits[0];
    const char* s = text;
    for (const char* line = s;;)
    {
        const char* end = line;
        while (*end != '\0' && *end != '\n')
            ++end;
        int n = static_cast<int>(end - line);
        if (n > 0 && line[n - 1] == '\r')
            --n;
        width = std::max(width, static_cast<int>(Extent(dc, line, n).cx));
        if (*end == '\0')
            break;
        line = end + 1;
    }
    if (gLimits[2] > 0)
        width = std::min(width, gLimits[2]);
    const int oldWidth = window.right - window.left;
    if (reposition)
    {
        const UINT flags = SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        if (oldWidth != width)
            ::SetWindowPos(m_hWnd, NULL, 0, 0, width, window.bottom - window.top, flags);
        else
            ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, flags | SWP_NOSIZE);
    }

    // The lines as the control shows them, wrapped at that width.
    const int lineHeight = Extent(dc, "A", 1).cy;
    const int lines = static_cast<int>(SendMessage(EM_GETLINECOUNT));
    int height = lines * lineHeight;
    if (gLimits[1] > 0)
        height = std::max(height, gLimits[1]);
    if (gLimits[3] > 0)
        height = std::min(height, gLimits[3]);
    int finalWidth = 0;
    std::vector<char> buffer;
    for (int i = 0; i < lines; ++i)
    {
        const int start = static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(i)));
        const int length = start >= 0 ? static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(start))) : 0;
        // The line whole, behind the size word the control reads, with room
        // for the mark that stands for the caret.
        buffer.assign(static_cast<size_t>(length) + sizeof(WORD) + 2, '\0');
        *reinterpret_cast<WORD*>(buffer.data()) = static_cast<WORD>(std::min(length + 1, 0xFFFF));
        const int got =
            static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data())));
        const int n = std::max(0, std::min(got, length));
        buffer[static_cast<size_t>(n)] = '_';
        finalWidth = std::max(finalWidth, static_cast<int>(Extent(dc, buffer.data(), n + 1).cx));
    }
    if (gLimits[2] > 0)
        finalWidth = std::min(finalWidth, gLimits[2]);

    if (reposition)
    {
        POINT topLeft = {window.left, window.top};
        if (HWND parent = ::GetParent(m_hWnd))
            ::ScreenToClient(parent, &topLeft);
        ::SetWindowPos(m_hWnd, NULL, topLeft.x, topLeft.y, finalWidth, height,
                       SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (oldFont != NULL)
        ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);
    const int margin = 2 * (gnZoomPercent * 6 / 100);
    m_textRect = RECT{window.left, window.top, window.left + finalWidth, window.top + height + margin};
}

void SetTextEditorSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    gLimits[0] = minWidth;
    gLimits[1] = minHeight;
    gLimits[2] = maxWidth;
    gLimits[3] = maxHeight;
}

void GetTextEditorSizeLimits(int limits[4])
{
    std::copy(gLimits, gLimits + 4, limits);
}

void SetTextEditorText(const char* text)
{
    if (gpTextEditor == nullptr || gpTextEditor->GetSafeHwnd() == NULL)
        return;
    gpTextEditor->SetWindowText(text != nullptr ? text : "");
    gLastFitted = text != nullptr ? text : "";
}

bool IsTextEditorInService()
{
    return gnEditorIndex >= 0 && gpTextEditor != nullptr && gpTextEditor->GetSafeHwnd() != NULL;
}

bool IsTextEditorVisible()
{
    return IsTextEditorInService() && gpTextEditor->IsWindowVisible();
}

int TextEditorState(int value)
{
    if (value == -1)
        return IsTextEditorVisible() ? 1 : gnEditorState;
    if (value == -2 || value == -3)
        return gnEditorState;
    gnEditorState = value;
    if (value == 0 && IsTextEditorVisible())
    {
        gpTextEditor->SetWindowPos(NULL, 0, 0, 0, 0,
                                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (ghAnnWnd != NULL)
            ::SetTimer(ghAnnWnd, TIMER_ANN_RAISE_TOOLBAR, 10, NULL);
    }
    return value;
}

void CreateTextEditor(CWnd* parent)
{
    gpEditorParent = parent;
    gRole.Create(0);
    if (gpTextEditor == nullptr)
        return;
    SetTextEditorSizeLimits(50, 30, gnBoardWidth * 8 / 10, gnBoardHeight * 8 / 10);
    gnEditorIndex = 0;
    gnEditorState = 0;
    BoardDrawState.textEditingMode = 1;
    Roles::SetTextEditor(&gRole);
}

void DestroyTextEditor()
{
    if (&Roles::TextEditor() == &gRole)
        Roles::SetTextEditor(nullptr);
    CTextEditorRole::DestroyEditorWindow();
    gnEditorIndex = -1;
    gpEditorParent = nullptr;
}

void TakeTextEditorOutOfService()
{
    gnEditorIndex = -1;
    BoardDrawState.textEditingMode = 0;
    // The board is the editor's parent: the window goes with it.
    if (gpTextEditor != nullptr && gpTextEditor->GetSafeHwnd() != NULL && ::GetParent(*gpTextEditor) == ghAnnWnd &&
        gpEditorParent != nullptr)
        ::SetParent(*gpTextEditor, gpEditorParent->GetSafeHwnd());
}
