#include "CSettingDlg.h"

#include "CFixedRegion.h"
#include "CFolderDialog.h"
#include "CKeyShortcuts.h"
#include "CSelectWindowDlg.h"
#include "RecorderHelpers.h"
#include "RecorderHotKeys.h"
#include "SettingResources.h"
#include "resource.h"

#include <mmsystem.h>

namespace {

const char kNoCompression[] = "(無圧縮)";
const char kNoSound[] = "(音声なし)";
const char kMp3[] = "MP3";

// Area modes with a dialog of their own.
const int kSettingAreaFixed = 0;
const int kSettingAreaWindow = 2;

const char* const kPcmQualities[3] = {"CD品質(44kHz ステレオ 16 ビット)", "ラジオ品質(22kHz ステレオ 16 ビット) - 推奨",
                                      "電話品質(11kHz ステレオ 16 ビット)"};
const char* const kMp3Qualities[3] = {"高品質・低圧縮", "中品質・中圧縮", "低品質・高圧縮"};

const int kThreadPriorities[4] = {0, 2, 1, 15};

void AddEntry(HWND combo, LPCSTR text)
{
    ::SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)text);
}

// Selects the entry of the name; the first entry when it is not listed.
void SelectName(HWND combo, const CString& name)
{
    int index = name.IsEmpty() ? -1 : (int)::SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)name);
    ::SendMessageA(combo, CB_SETCURSEL, index < 0 ? 0 : index, 0);
}

} // namespace

int PriorityChoiceOf(int threadPriority)
{
    for (int choice = 0; choice < 4; ++choice)
    {
        if (kThreadPriorities[choice] == threadPriority)
            return choice;
    }
    return 0;
}

int ThreadPriorityOf(int choice)
{
    return choice >= 0 && choice < 4 ? kThreadPriorities[choice] : 0;
}

CString WithoutTrailingBackslashes(const CString& folder)
{
    CString result = folder;
    while (!result.IsEmpty() && result[result.GetLength() - 1] == '\\')
        result = result.Left(result.GetLength() - 1);
    return result;
}

void OpenRecordingVolume(HWND owner, UINT soundInputs, LPCSTR windowsFolder, int osMajorVersion)
{
    if (soundInputs == 0)
    {
        MessageFromResource(owner, IDS_NO_SOUND_INPUT, IDS_CAPTION_CONFIRM, MB_OK | MB_ICONWARNING);
        return;
    }
    const bool beforeVista = osMajorVersion < 6;
    const char* name = beforeVista ? "\\sndvol32.exe" : "\\control.exe";
    const char* arguments = beforeVista ? " /r /rec /record" : " mmsys.cpl,,1";
    CString program = CString(windowsFolder) + name;
    if (!FileOrFolderExists(program))
        program = CString(windowsFolder) + "\\system32" + name;
    // A program that is not there cannot start either: both say so.
    if (!FileOrFolderExists(program) || FAILED(RunAndRaise(program, arguments, 100, true)))
        MessageFromResource(owner, IDS_VOLUME_NOT_STARTED, IDS_CAPTION_CONFIRM, MB_OK | MB_ICONWARNING);
}

BEGIN_MESSAGE_MAP(CSettingDlg, CDialog)
    ON_BN_CLICKED(IDC_MODE_VIDEO, OnModeChange)
    ON_BN_CLICKED(IDC_MODE_SERIES, OnModeChange)
    ON_BN_CLICKED(IDC_MODE_PICTURE, OnModeChange)
    ON_CBN_SELCHANGE(IDC_AREA, OnAreaChange)
    ON_BN_CLICKED(IDC_AREA_SETTINGS, OnAreaSettings)
    ON_CBN_SELCHANGE(IDC_AUDIO_DEVICE, OnDeviceChange)
    ON_CBN_SELCHANGE(IDC_AUDIO_CODEC, OnCodecChange)
    ON_CBN_SELCHANGE(IDC_COMPRESSOR, OnCompressorChange)
    ON_EN_KILLFOCUS(IDC_FOLDER, OnFolderKillFocus)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_SHORTCUTS, OnShortcuts)
    ON_BN_CLICKED(IDC_VOLUME, OnVolume)
END_MESSAGE_MAP()

CSettingDlg::CSettingDlg(RecorderOptions& options, CMouseCaptureWnd* picker, HWND hotKeyWindow, CWnd* pParent)
    : CDialog(IDD_SETTING, pParent), m_captureMode(options.captureMode), m_areaMode(options.mouseCaptureMode),
      m_recordCursor(options.recordCursor), m_priorityChoice(PriorityChoiceOf(options.threadPriority)),
      m_picFileType(options.picFileType), m_minimizeOnStart(options.minimizeOnStart),
      m_launchPlayer(options.launchPlayer), m_flashingRect(options.flashingRect),
      m_framesPerSecond(options.framesPerSecond), m_compQuality(options.compQuality), m_recTime(options.recTime),
      m_picDuration(options.picDuration), m_emtOff(options.emtOff), m_saveFolder(options.saveFolder),
      m_compressor(options.selectedCompressor), m_audioDevice(options.selectedAudioDevice),
      m_audioCodec(options.selectedAudioCodec), m_audioQuality(options.audioQuality), m_videoSize(options.videoSize),
      m_captureWindow(options.captureWindow), m_options(options), m_picker(picker), m_hotKeyWindow(hotKeyWindow)
{
}

void CSettingDlg::CopyBack(RecorderOptions& options) const
{
    options.captureMode = m_captureMode;
    options.mouseCaptureMode = m_areaMode;
    options.recordCursor = m_recordCursor;
    options.selectedCompressor = m_compressor;
    options.selectedAudioDevice = m_audioDevice;
    options.selectedAudioCodec = m_audioCodec;
    options.threadPriority = ThreadPriorityOf(m_priorityChoice);
    options.audioQuality = m_audioQuality;
    options.videoSize = m_videoSize;
    options.minimizeOnStart = m_minimizeOnStart;
    options.compQuality = m_compQuality;
    options.framesPerSecond = m_framesPerSecond;
    // A key frame every second, but with every frame for the one compressor
    // that wants it so.
    options.keyFrameEvery = m_compressor == kWindowsMediaVideo9 ? 1 : m_framesPerSecond;
    options.launchPlayer = m_launchPlayer;
    options.flashingRect = m_flashingRect;
    options.emtOff = m_emtOff;
    options.recTime = m_recTime;
    options.picDuration = m_picDuration;
    options.saveFolder = m_saveFolder;
    options.captureWindow = m_captureWindow;
    options.picFileType = m_picFileType;
}

void CSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    // Choices first: a number refused below leaves them read.
    DDX_Radio(pDX, IDC_MODE_VIDEO, m_captureMode);
    DDX_CBIndex(pDX, IDC_AREA, m_areaMode);
    DDX_Radio(pDX, IDC_PIC_BMP, m_picFileType);
    DDX_CBIndex(pDX, IDC_EMT, m_emtOff);
    DDX_Radio(pDX, IDC_CURSOR_OFF, m_recordCursor);
    DDX_Radio(pDX, IDC_PRIORITY_NORMAL, m_priorityChoice);
    DDX_Check(pDX, IDC_MINIMIZE, m_minimizeOnStart);
    DDX_Check(pDX, IDC_LAUNCH, m_launchPlayer);
    DDX_Check(pDX, IDC_FLASHING, m_flashingRect);
    DDX_Text(pDX, IDC_FOLDER, m_saveFolder);
    DDX_Text(pDX, IDC_FRAMES, m_framesPerSecond);
    DDV_MinMaxInt(pDX, m_framesPerSecond, 1, 60);
    DDX_Text(pDX, IDC_QUALITY, m_compQuality);
    DDV_MinMaxInt(pDX, m_compQuality, 1, 100);
    DDX_Text(pDX, IDC_MINUTES, m_recTime);
    DDV_MinMaxInt(pDX, m_recTime, 1, 100);
    DDX_Text(pDX, IDC_INTERVAL, m_picDuration);
    DDV_MinMaxInt(pDX, m_picDuration, 1, 100);
}

BOOL CSettingDlg::OnInitDialog()
{
    HWND area = ::GetDlgItem(m_hWnd, IDC_AREA);
    AddEntry(area, "固定");
    AddEntry(area, "選択");
    AddEntry(area, "ウィンドウ選択");
    for (int monitor = 1; monitor <= m_options.MonitorCount(); ++monitor)
    {
        CString name;
        name.Format("画面%d", monitor);
        AddEntry(area, name);
    }
    HWND size = ::GetDlgItem(m_hWnd, IDC_VIDEO_SIZE);
    for (int step = 0; step < 8; ++step)
    {
        CString name;
        name.Format("%d％", 100 - 10 * step);
        AddEntry(size, name);
    }
    ::SendMessageA(size, CB_SETCURSEL, m_videoSize, 0);

    HWND compressor = ::GetDlgItem(m_hWnd, IDC_COMPRESSOR);
    AddEntry(compressor, kNoCompression);
    for (INT_PTR i = 0; i < m_options.compressors.GetSize(); ++i)
        AddEntry(compressor, m_options.compressors[i]);
    SelectName(compressor, m_compressor);

    HWND device = ::GetDlgItem(m_hWnd, IDC_AUDIO_DEVICE);
    AddEntry(device, kNoSound);
    for (INT_PTR i = 0; i < m_options.audioDevices.GetSize(); ++i)
        AddEntry(device, m_options.audioDevices[i]);
    SelectName(device, m_audioDevice);

    HWND codec = ::GetDlgItem(m_hWnd, IDC_AUDIO_CODEC);
    AddEntry(codec, kNoCompression);
    if (m_options.mp3Codec != NULL)
        AddEntry(codec, m_options.mp3Codec->Name());
    SelectName(codec, m_audioCodec);
    FillQualityList();

    HWND emt = ::GetDlgItem(m_hWnd, IDC_EMT);
    AddEntry(emt, "停止");
    AddEntry(emt, "一時停止");

    CDialog::OnInitDialog();
    UpdateAreaButton();
    EnableControls();
    return TRUE;
}

int CSettingDlg::Selection(int id) const
{
    return (int)::SendMessageA(::GetDlgItem(m_hWnd, id), CB_GETCURSEL, 0, 0);
}

CString CSettingDlg::SelectedName(int id) const
{
    const int index = Selection(id);
    if (index <= 0)
        return CString();
    HWND combo = ::GetDlgItem(m_hWnd, id);
    CString name;
    const int length = (int)::SendMessageA(combo, CB_GETLBTEXTLEN, index, 0);
    ::SendMessageA(combo, CB_GETLBTEXT, index, (LPARAM)name.GetBuffer(length));
    name.ReleaseBuffer();
    return name;
}

void CSettingDlg::FillQualityList()
{
    HWND quality = ::GetDlgItem(m_hWnd, IDC_AUDIO_QUALITY);
    ::SendMessageA(quality, CB_RESETCONTENT, 0, 0);
    const char* const* texts = Selection(IDC_AUDIO_CODEC) > 0 ? kMp3Qualities : kPcmQualities;
    // Inserted at the end, not sorted in: the index is the quality.
    for (int i = 0; i < 3; ++i)
        ::SendMessageA(quality, CB_INSERTSTRING, (WPARAM)-1, (LPARAM)texts[i]);
    ::SendMessageA(quality, CB_SETCURSEL, m_audioQuality >= 0 && m_audioQuality < 3 ? m_audioQuality : 0, 0);
}

void CSettingDlg::UpdateAreaButton()
{
    HWND button = ::GetDlgItem(m_hWnd, IDC_AREA_SETTINGS);
    if (m_areaMode == kSettingAreaFixed)
        ::SetWindowTextA(button, "固定領域の設定");
    else if (m_areaMode == kSettingAreaWindow)
        ::SetWindowTextA(button, "ウィンドウの設定");
    ::ShowWindow(button, m_areaMode == kSettingAreaFixed || m_areaMode == kSettingAreaWindow ? SW_SHOW : SW_HIDE);
}

void CSettingDlg::EnableControls()
{
    const BOOL video = IsDlgButtonChecked(IDC_MODE_VIDEO) == BST_CHECKED;
    const BOOL sound = video && Selection(IDC_AUDIO_DEVICE) > 0;
    for (int id : {IDC_FRAMES, IDC_QUALITY, IDC_COMPRESSOR, IDC_AUDIO_DEVICE, IDC_EMT})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), video);
    for (int id : {IDC_AUDIO_CODEC, IDC_AUDIO_QUALITY, IDC_VOLUME})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), sound);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_INTERVAL), !video);
    for (int id = IDC_PIC_BMP; id <= IDC_PIC_TIFF; ++id)
        ::EnableWindow(::GetDlgItem(m_hWnd, id), !video);
}

void CSettingDlg::OnModeChange()
{
    EnableControls();
}

void CSettingDlg::OnAreaChange()
{
    UpdateData(TRUE);
    m_areaMode = Selection(IDC_AREA);
    UpdateAreaButton();
    OpenAreaDialog();
}

void CSettingDlg::OnAreaSettings()
{
    OpenAreaDialog();
}

void CSettingDlg::OpenAreaDialog()
{
    if (m_areaMode == kSettingAreaFixed)
    {
        // It stores its values itself, also when this dialog is cancelled.
        CFixedRegion fixed(m_options, m_picker, this);
        fixed.DoModal();
    }
    else if (m_areaMode == kSettingAreaWindow)
    {
        CSelectWindowDlg window(this);
        if (window.DoModal() == IDOK)
            m_captureWindow = window.m_result;
    }
}

void CSettingDlg::OnDeviceChange()
{
    UpdateData(TRUE);
    EnableControls();
}

void CSettingDlg::OnCodecChange()
{
    FillQualityList();
}

void CSettingDlg::OnCompressorChange()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_COMPRESSOR_SETTINGS), FALSE);
}

void CSettingDlg::OnFolderKillFocus()
{
    // Only the folder: the numbers are checked on OK, not while moving on.
    CString typed;
    GetDlgItemText(IDC_FOLDER, typed);
    m_saveFolder = WithoutTrailingBackslashes(typed);
    if (m_saveFolder != typed)
        SetDlgItemText(IDC_FOLDER, m_saveFolder);
}

void CSettingDlg::OnBrowse()
{
    CString typed;
    GetDlgItemText(IDC_FOLDER, typed);
    CFolderDialog browser(typed, BIF_RETURNONLYFSDIRS, m_hWnd);
    if (browser.DoModal() == IDOK)
        SetDlgItemText(IDC_FOLDER, WithoutTrailingBackslashes(browser.Folder()));
}

void CSettingDlg::OnShortcuts()
{
    if (m_shortcutsOpen)
        return;
    m_shortcutsOpen = true;
    CKeyShortcuts shortcuts(m_options.hotKeys, this);
    shortcuts.DoModal();
    m_shortcutsOpen = false;
    RegisterRecorderHotKeys(m_hotKeyWindow, m_options.hotKeys);
}

void CSettingDlg::OnVolume()
{
    char windowsFolder[MAX_PATH] = "";
    ::GetWindowsDirectoryA(windowsFolder, sizeof windowsFolder);
    OpenRecordingVolume(m_hWnd, ::waveInGetNumDevs(), windowsFolder, m_options.osMajorVersion);
}

void CSettingDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString typed = m_saveFolder;
    m_saveFolder = WithoutTrailingBackslashes(typed);
    if (m_saveFolder != typed)
        SetDlgItemText(IDC_FOLDER, m_saveFolder);
    if (!IsFolder(m_saveFolder))
    {
        MessageFromResource(m_hWnd, IDS_FOLDER_MISSING, IDS_CAPTION_CONFIRM, MB_OK | MB_ICONWARNING);
        return;
    }
    m_audioQuality = Selection(IDC_AUDIO_QUALITY) < 0 ? 0 : Selection(IDC_AUDIO_QUALITY);
    m_videoSize = Selection(IDC_VIDEO_SIZE) < 0 ? 0 : Selection(IDC_VIDEO_SIZE);
    m_compressor = SelectedName(IDC_COMPRESSOR);
    m_audioDevice = SelectedName(IDC_AUDIO_DEVICE);
    m_audioCodec = SelectedName(IDC_AUDIO_CODEC);
    EndDialog(IDOK);
}
