#include "CChildView.h"

#include "CSelectWindowDlg.h"
#include "CSettingDlg.h"
#include "RecorderHelpers.h"
#include "RecorderHotKeys.h"
#include "resource.h"

#include <evcode.h>

const UINT WM_USER_RECORDINTERRUPTED_MSG = ::RegisterWindowMessageA("WM_USER_RECORDINTERRUPTED_MSG");
const char kRecorderTitle[] = "録画機能";
const char kPausedTitle[] = "一時停止";

namespace {

const char kTrayTip[] = "Vidorama";
const UINT kTrayIconId = 1;

// The recording modes of the settings.
enum
{
    kModeVideo = 0,
    kModeSeries = 1,
    kModePicture = 2
};

// The area modes below the monitors.
enum
{
    kAreaFixed = 0,
    kAreaSelect = 1,
    kAreaWindow = 2,
    kAreaFirstMonitor = 3
};

} // namespace

BEGIN_MESSAGE_MAP(CChildView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_HOTKEY()
    ON_REGISTERED_MESSAGE(WM_USER_RECORDSTART_MSG, OnRecordStart)
    ON_REGISTERED_MESSAGE(WM_USER_RECORDINTERRUPTED_MSG, OnRecordInterrupted)
    ON_MESSAGE(WM_APP_TRAY_NOTIFY, OnTrayNotify)
    ON_MESSAGE(WM_APP_OUTLINE_MOVED, OnOutlineMoved)
    ON_MESSAGE(WM_CAPTURE_GRAPH_EVENT, OnGraphEvent)
    ON_COMMAND(ID_RECORD, OnRecord)
    ON_COMMAND(ID_PAUSE, OnPause)
    ON_COMMAND(ID_STOP, OnStop)
    ON_COMMAND(ID_OPTIONS, OnOptions)
    ON_UPDATE_COMMAND_UI(ID_RECORD, OnUpdateRecord)
    ON_UPDATE_COMMAND_UI(ID_PAUSE, OnUpdatePause)
    ON_UPDATE_COMMAND_UI(ID_STOP, OnUpdateStop)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS, OnUpdateOptions)
END_MESSAGE_MAP()

CChildView::CChildView(RecorderOptions& options, CRecorderLog& log, CCapture* capture)
    : m_options(options), m_log(log), m_capture(capture != NULL ? capture : new CCapture(options)),
      m_still(new CStillPicture(options, log))
{
    memset(&m_tray, 0, sizeof m_tray);
}

CChildView::~CChildView() = default;

BOOL CChildView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style &= ~WS_BORDER;
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW),
                                       (HBRUSH)(COLOR_WINDOW + 1), NULL);
    return TRUE;
}

int CChildView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_selection.reset(new CMouseCaptureWnd(m_options, m_log));
    if (!m_selection->Create())
        m_log.LogError("選択ウィンドウを作成できませんでした。");
    if (m_options.startVisible == 1)
    {
        // The platform's own size of the record, whatever the bitness.
        m_tray.cbSize = sizeof m_tray;
        m_tray.hWnd = m_hWnd;
        m_tray.uID = kTrayIconId;
        m_tray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        m_tray.uCallbackMessage = WM_APP_TRAY_NOTIFY;
        m_tray.hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_RECORDING));
        lstrcpynA(m_tray.szTip, kTrayTip, sizeof m_tray.szTip);
        m_trayMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_TRAY_MENU));
        if (!m_trayAdded)
            m_trayAdded = ::Shell_NotifyIconA(NIM_ADD, &m_tray) ? 1 : 0;
    }
    RegisterRecorderHotKeys(m_hWnd, m_options.hotKeys);
    return 0;
}

void CChildView::OnDestroy()
{
    m_destroying = 1;
    StopRecording(0);
    if (m_trayAdded && m_tray.hWnd != NULL)
        ::Shell_NotifyIconA(NIM_DELETE, &m_tray);
    m_trayAdded = 0;
    if (m_trayMenu != NULL)
        ::DestroyMenu(m_trayMenu);
    m_trayMenu = NULL;
    for (int id = 0; id < 3; ++id)
        ::UnregisterHotKey(m_hWnd, id);
    // Its window's destruction posts the quit message.
    if (m_selection)
        m_selection->Destroy();
    m_selection.reset();
    CWnd::OnDestroy();
}

void CChildView::OnPaint()
{
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

void CChildView::BeginRecording()
{
    // A running recording is only resumed: a second start would record over it.
    if (m_recording && !m_paused)
        return;
    if (m_paused)
    {
        m_paused = 0;
        if (m_options.captureMode == kModeVideo)
            m_capture->ResumeRecord();
        SetTitle(kRecorderTitle);
        return;
    }
    m_paused = 0;
    m_autoPaused = 0;
    const RECT& screen = m_options.virtualScreen;
    const int area = m_options.mouseCaptureMode;
    if (area == kAreaFixed && m_options.fixedCapture == 1)
    {
        CRect r(m_options.captureLeft + screen.left, m_options.captureTop + screen.top,
                m_options.captureLeft + screen.left + m_options.captureWidth,
                m_options.captureTop + screen.top + m_options.captureHeight);
        r.left = std::min(std::max(r.left, screen.left), screen.right);
        r.right = std::min(std::max(r.right, screen.left), screen.right);
        r.top = std::min(std::max(r.top, screen.top), screen.bottom);
        r.bottom = std::min(std::max(r.bottom, screen.top), screen.bottom);
        r.NormalizeRect();
        m_recordRect = r;
    }
    else if (area == kAreaFixed || area == kAreaSelect)
    {
        // The picker posts the start when the user has chosen; the record key
        // waits until then (a cancel frees it again).
        ReadyToStart = 0;
        if (area == kAreaFixed)
        {
            m_selection->Show(m_hWnd, m_options.captureMode, CMouseCaptureWnd::kFixedSize);
            m_selection->SetFrame(CRect(0, 0, m_options.captureWidth, m_options.captureHeight));
        }
        else
        {
            m_selection->Show(m_hWnd, m_options.captureMode, CMouseCaptureWnd::kDrag);
        }
        return;
    }
    else if (area == kAreaWindow)
    {
        if (!::IsWindow(m_options.captureWindow))
        {
            CSelectWindowDlg dialog(this);
            if (dialog.DoModal() != IDOK || dialog.m_result == NULL)
            {
                MessageFromResource(m_hWnd, IDS_WINDOW_NOT_FOUND, IDS_CAPTION_CONFIRM, MB_ICONWARNING);
                return;
            }
            m_options.captureWindow = dialog.m_result;
        }
        if (::IsIconic(m_options.captureWindow))
        {
            MessageFromResource(m_hWnd, IDS_WINDOW_MINIMIZED, IDS_CAPTION_CONFIRM, MB_ICONWARNING);
            return;
        }
        RECT onScreen;
        if (!WindowOnScreen(&onScreen))
        {
            MessageFromResource(m_hWnd, IDS_WINDOW_SIZE_UNKNOWN, IDS_CAPTION_CONFIRM, MB_ICONWARNING);
            return;
        }
        m_recordRect = onScreen;
    }
    else
    {
        // A monitor that is gone records the first one, never an empty area.
        RECT monitor;
        if (m_options.MonitorRect(area - kAreaFirstMonitor, &monitor) || m_options.MonitorRect(0, &monitor))
            m_recordRect = monitor;
        else
            m_recordRect = screen;
    }
    ReadyToStart = 0;
    PostMessage(WM_USER_RECORDSTART_MSG);
}

LRESULT CChildView::OnRecordStart(WPARAM, LPARAM)
{
    ReadyToStart = 1;
    if (m_recording)
        return 0;
    if (m_options.minimizeOnStart == 1)
    {
        ::SendMessageA(::GetAncestor(m_hWnd, GA_ROOT), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ::Sleep(50);
    }
    const int area = m_options.mouseCaptureMode;
    if (area == kAreaSelect || (area == kAreaFixed && m_options.fixedCapture == 0))
    {
        m_recordRect = m_selection->Selected();
        m_recordRect.OffsetRect(m_options.virtualScreen.left, m_options.virtualScreen.top);
    }
    switch (m_options.captureMode)
    {
    case kModeVideo:
        StartVideo();
        break;
    case kModeSeries:
        StartSeries();
        break;
    default: {
        m_still->SetType();
        m_still->SetRect(m_recordRect);
        CString path = MakeFreeOutputName(m_options.saveFolder, m_still->Extension());
        // A picture that could not be saved is not opened.
        m_lastPicture = !path.IsEmpty() && m_still->CaptureToBitmap(path) ? path : CString();
        if (m_options.startVisible == 1)
            RestoreFrame();
        if (!m_lastPicture.IsEmpty() && m_options.launchPlayer == 1)
            OpenResult(m_lastPicture);
        break;
    }
    }
    return 0;
}

void CChildView::StartVideo()
{
    // A name of its own, so that discarding it deletes only this recording.
    m_outputFile = MakeFreeOutputName(m_options.saveFolder, "avi");
    m_log.LogInfo("録画領域: %d, %d  %d x %d", (int)m_recordRect.left, (int)m_recordRect.top, m_recordRect.Width(),
                  m_recordRect.Height());
    int result = m_outputFile.IsEmpty() ? (int)kCaptureOutputUnusable
                                        : m_capture->StartRecord(m_hWnd, m_recordRect, m_outputFile);
    if (result != 0)
    {
        m_capture->ShowStartError(m_hWnd, result);
        return;
    }
    ShowOutline();
    if (m_options.recTime > 0)
        m_limitSeconds = m_options.recTime * 60;
    m_recording = 1;
}

void CChildView::StartSeries()
{
    m_log.LogInfo("録画領域: %d x %d 幅:%d 高さ:%d", (int)m_recordRect.left, (int)m_recordRect.top,
                  m_recordRect.Width(), m_recordRect.Height());
    m_still->SetType();
    m_still->SetRect(m_recordRect);
    m_seriesFolder = MakeFreeOutputName(m_options.saveFolder, "");
    if (m_seriesFolder.IsEmpty() || !CreateFolderPath(m_seriesFolder))
    {
        m_log.LogError("保存フォルダーを作成できませんでした。%s", (LPCSTR)m_seriesFolder);
        return;
    }
    m_pictureCount = 1;
    SavePicture();
    SetTimer(kPictureTimer, (UINT)m_options.picDuration * 1000);
    SetTimer(kWatchTimer, 100);
    ShowOutline();
    m_recording = 1;
}

void CChildView::SavePicture()
{
    CString path;
    path.Format("%s\\%06d.%s", (LPCSTR)m_seriesFolder, m_pictureCount, (LPCSTR)m_still->Extension());
    m_still->CaptureToBitmap(path);
}

void CChildView::ShowOutline()
{
    if (m_options.flashingRect != 1 || m_options.mouseCaptureMode >= kAreaFirstMonitor)
        return;
    m_outline.reset(new CFlashingWnd(m_options, m_hWnd));
    if (!m_outline->Create("録画中"))
    {
        m_outline.reset();
        return;
    }
    m_outline->SetRect(m_recordRect);
    ::ShowWindow(m_outline->GetSafeHwnd(), SW_SHOWNOACTIVATE);
    SetTimer(kOutlineTimer, 50);
}

void CChildView::RemoveOutline()
{
    if (!m_outline)
        return;
    ::ShowWindow(m_outline->GetSafeHwnd(), SW_HIDE);
    m_outline.reset();
}

void CChildView::PauseRecording()
{
    if (!m_recording || m_paused)
        return;
    m_paused = 1;
    if (m_options.captureMode == kModeVideo)
        m_capture->PauseRecord();
    SetTitle(kPausedTitle);
}

void CChildView::StopRecording(int error)
{
    KillTimer(kPictureTimer);
    KillTimer(kWatchTimer);
    KillTimer(kOutlineTimer);
    if (!m_recording)
        return;
    if (m_paused)
    {
        m_paused = 0;
        SetTitle(kRecorderTitle);
    }
    FinishRecording(0, error);
}

void CChildView::FinishRecording(UINT key, int error)
{
    SetTrayTip(kTrayTip);
    if (!m_recording)
        return;
    const bool video = m_options.captureMode == kModeVideo;
    if (video)
    {
        KillTimer(kOutlineTimer);
        m_capture->StopRecord();
    }
    else
    {
        KillTimer(kPictureTimer);
        KillTimer(kWatchTimer);
        KillTimer(kOutlineTimer);
    }
    RemoveOutline();
    if (m_paused)
    {
        m_paused = 0;
        SetTitle(kRecorderTitle);
    }
    m_autoPaused = 0;
    m_recording = 0;
    if (!m_destroying && m_options.startVisible == 1)
    {
        Invalidate();
        RestoreFrame();
    }
    if (key == (UINT)m_options.hotKeys.key[kHotKeyCancel])
    {
        if (video)
            ::DeleteFileA(m_outputFile);
        else
            DeleteFolder(m_seriesFolder);
        return;
    }
    if (error != 0)
        ShowGraphError(error);
    else if (m_options.launchPlayer == 1)
        OpenResult(video ? m_outputFile : m_seriesFolder);
}

void CChildView::ShowGraphError(int error)
{
    m_log.LogError("キャプチャー中にエラーが発生しました。エラーコード:0x%x", (unsigned)error);
    CString media = MediaErrorText((HRESULT)error);
    media.Remove('\r');
    media.Remove('\n');
    CString text;
    text.Format("キャプチャー中にエラーが発生しました。\n%s\n\nエラーコード:0x%x", (LPCSTR)media, (unsigned)error);
    ::MessageBoxA(m_hWnd, text, ResourceString(IDS_CAPTION_ERROR), MB_OK | MB_ICONEXCLAMATION);
}

LRESULT CChildView::OnRecordInterrupted(WPARAM wParam, LPARAM lParam)
{
    FinishRecording((UINT)wParam, (int)lParam);
    return 0;
}

LRESULT CChildView::OnGraphEvent(WPARAM, LPARAM)
{
    long code = 0;
    LONG_PTR param = 0;
    m_capture->DrainGraphEvents(&code, &param);
    if (code == EC_ERRORABORT)
    {
        StopRecording((int)param);
    }
    else if (code == EC_USER + 1)
    {
        const int seconds = (int)param;
        CString tip;
        if (seconds < 60)
            tip.Format("録画中 %d秒", seconds);
        else
            tip.Format("録画中 %d分%d秒", seconds / 60, seconds % 60);
        SetTrayTip(tip);
        if (m_recording && seconds >= m_limitSeconds)
            PostMessage(WM_USER_RECORDINTERRUPTED_MSG, 0, 0);
    }
    return 0;
}

bool CChildView::WindowOnScreen(RECT* rect) const
{
    RECT window;
    if (!::GetWindowRect(m_options.captureWindow, &window))
        return false;
    return ::IntersectRect(rect, &window, &m_options.virtualScreen) != FALSE;
}

void CChildView::EndForLostWindow()
{
    KillTimer(kPictureTimer);
    KillTimer(kWatchTimer);
    KillTimer(kOutlineTimer);
    MessageFromResource(m_hWnd, IDS_WINDOW_LOST, IDS_CAPTION_CONFIRM, MB_ICONWARNING);
    StopRecording(0);
}

void CChildView::OnTimer(UINT_PTR nIDEvent)
{
    const bool windowArea = m_options.mouseCaptureMode == kAreaWindow;
    switch (nIDEvent)
    {
    case kPictureTimer: {
        if (m_paused || !m_recording)
            return;
        if (windowArea)
        {
            if (!::IsWindow(m_options.captureWindow))
            {
                EndForLostWindow();
                return;
            }
            RECT onScreen;
            if (!WindowOnScreen(&onScreen))
            {
                // Off the screen: paused until the watch sees it again, and
                // no picture of it is saved.
                m_autoPaused = 1;
                PauseRecording();
                return;
            }
            RECT window;
            ::GetWindowRect(m_options.captureWindow, &window);
            m_still->SetRect(window);
        }
        ++m_pictureCount;
        SavePicture();
        return;
    }
    case kWatchTimer: {
        if (!m_recording)
            return;
        RECT onScreen;
        if (m_autoPaused && !::IsIconic(m_options.captureWindow) && WindowOnScreen(&onScreen))
        {
            m_autoPaused = 0;
            BeginRecording();
        }
        if (m_paused)
            return;
        if (windowArea)
        {
            if (!::IsWindow(m_options.captureWindow))
            {
                EndForLostWindow();
                return;
            }
            if (::IsIconic(m_options.captureWindow))
            {
                m_autoPaused = 1;
                PauseRecording();
            }
        }
        const int duration = std::max(1, m_options.picDuration);
        if (m_pictureCount >= (m_options.recTime * 60 + duration - 1) / duration)
            StopRecording(0);
        return;
    }
    case kOutlineTimer: {
        if (m_paused || !m_outline)
            return;
        RECT window;
        if (windowArea && ::GetWindowRect(m_options.captureWindow, &window))
        {
            const RECT& marked = m_outline->Rect();
            const POINT at = {marked.left + m_options.virtualScreen.left, marked.top + m_options.virtualScreen.top};
            if (at.x != window.left || at.y != window.top)
            {
                m_outline->SetRect(CRect(window.left, window.top, window.left + (marked.right - marked.left),
                                         window.top + (marked.bottom - marked.top)));
            }
        }
        m_outline->Paint(RGB(255, 255, 180));
        ::Sleep(5);
        m_outline->Paint(RGB(0, 255, 80));
        return;
    }
    default:
        CWnd::OnTimer(nIDEvent);
    }
}

LRESULT CChildView::OnOutlineMoved(WPARAM wParam, LPARAM)
{
    const RECT* moved = (const RECT*)wParam;
    if (moved == NULL)
        return 0;
    POINT origin = {moved->left + m_options.virtualScreen.left, moved->top + m_options.virtualScreen.top};
    if (m_options.captureMode == kModeVideo)
        m_capture->SetOrigin(origin);
    else
        m_still->SetOrigin(origin);
    return 0;
}

void CChildView::OnHotKey(UINT nHotKeyId, UINT, UINT)
{
    const bool picture = m_options.captureMode == kModePicture;
    switch (nHotKeyId)
    {
    case kHotKeyRecord:
        if (picture)
            BeginRecording();
        else if (m_recording)
            m_paused ? BeginRecording() : PauseRecording();
        else if (ReadyToStart == 1)
            BeginRecording();
        break;
    case kHotKeyStop:
        if (!picture && m_recording)
        {
            const HotKeySettings& keys = m_options.hotKeys;
            // A stop key equal to the cancel key must still keep the result.
            UINT key = keys.key[kHotKeyStop] == keys.key[kHotKeyCancel] ? (UINT)keys.key[kHotKeyCancel] + 1
                                                                        : (UINT)keys.key[kHotKeyStop];
            FinishRecording(key, 0);
        }
        break;
    case kHotKeyCancel:
        if (!picture && m_recording)
            FinishRecording((UINT)m_options.hotKeys.key[kHotKeyCancel], 0);
        break;
    }
}

LRESULT CChildView::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kTrayIconId)
        return 0;
    HWND frame = ::GetAncestor(m_hWnd, GA_ROOT);
    switch ((UINT)lParam)
    {
    case WM_LBUTTONDBLCLK:
        RestoreFrame();
        break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU: {
        HMENU popup = m_trayMenu != NULL ? ::GetSubMenu(m_trayMenu, 0) : NULL;
        if (popup == NULL)
            break;
        POINT at;
        ::GetCursorPos(&at);
        ::SetForegroundWindow(frame);
        ::SetFocus(frame);
        ::TrackPopupMenu(popup, TPM_BOTTOMALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, frame, NULL);
        ::PostMessageA(frame, WM_NULL, 0, 0);
        break;
    }
    }
    return 0;
}

void CChildView::OnRecord()
{
    BeginRecording();
}

void CChildView::OnPause()
{
    PauseRecording();
}

void CChildView::OnStop()
{
    StopRecording(0);
}

void CChildView::OnOptions()
{
    if (m_recording)
    {
        AfxMessageBox("設定前に録画を止めてください。");
        return;
    }
    CSettingDlg dlg(m_options, m_selection.get(), m_hWnd, this);
    if (dlg.DoModal() == IDOK)
        dlg.CopyBack(m_options);
}

void CChildView::OnUpdateRecord(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_recording || (m_paused && !m_autoPaused));
}

void CChildView::OnUpdatePause(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_recording && !m_paused && m_options.captureMode != kModePicture);
}

void CChildView::OnUpdateStop(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_recording && m_options.captureMode != kModePicture);
}

void CChildView::OnUpdateOptions(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_recording);
}

void CChildView::SetTitle(LPCSTR title)
{
    ::SetWindowTextA(::GetAncestor(m_hWnd, GA_ROOT), title);
}

void CChildView::RestoreFrame()
{
    HWND frame = ::GetAncestor(m_hWnd, GA_ROOT);
    ::SetForegroundWindow(frame);
    ::ShowWindow(frame, SW_RESTORE);
}

void CChildView::SetTrayTip(LPCSTR tip)
{
    lstrcpynA(m_tray.szTip, tip, sizeof m_tray.szTip);
    if (m_trayAdded && m_tray.hWnd != NULL)
        ::Shell_NotifyIconA(NIM_MODIFY, &m_tray);
}

void CChildView::OpenResult(LPCSTR path)
{
    ::ShellExecuteA(m_hWnd, "open", path, NULL, NULL, SW_SHOWNORMAL);
}
