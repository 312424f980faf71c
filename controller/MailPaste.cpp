#include "MailPaste.h"

#include "BoardPictureSave.h"
#include "ClearCommands.h"
#include "ClipboardHtml.h"
#include "CurrentPage.h"
#include "GlobalState.h"
#include "DibHelpers.h"
#include "ErrorReport.h"
#include "MailPastePreview.h"
#include "MessageDialogs.h"
#include "OfficeWindows.h"
#include "PageDrawing.h"
#include "Roles.h"
#include "VextrumDlg.h"

int gbMailNothingPasted = 0;
int gbMailDataKept = 0;

namespace {

const char kMailNoDataText[] = "貼り付けるデータがありません。";
const char kMailNoProgramText[] = "メールソフト(Windowsメール、Outlook, Outlook Express)を起動してください。";
const char kMailPictureFailedText[] = "メールに貼り付けるイメージを作成できませんでした。";
const char kMailNotInFrontText[] = "メールの画面を前面にできなかったため、貼り付けを行いませんでした。";

bool MailIsWindowsXp()
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExA(&info))
        return false;
#pragma GCC diagnostic pop
    return info.dwMajorVersion == 5 && info.dwMinorVersion == 1;
}

void MailAddKey(INPUT* inputs, int& n, WORD key, bool up)
{
    INPUT& in = inputs[n++];
    in = INPUT{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(key, 0));
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
}

// The mail window in front, with this thread's input attached to its
// thread for the key sequence; false when it could not be brought there.
bool MailTypePaste(HWND window)
{
    HWND top = ::GetAncestor(window, GA_ROOT);
    if (top == NULL)
        top = window;
    ::SetForegroundWindow(top);
    const DWORD mine = ::GetCurrentThreadId();
    const DWORD theirs = ::GetWindowThreadProcessId(window, NULL);
    const bool attached = theirs != 0 && theirs != mine && ::AttachThreadInput(mine, theirs, TRUE);
    ::SetForegroundWindow(top);
    ::Sleep(200);
    // Typed only into the mail window: anything else in front would get
    // the keys.
    const bool inFront = ::GetForegroundWindow() == top;
    if (inFront)
    {
        INPUT inputs[4];
        int n = 0;
        MailAddKey(inputs, n, VK_CONTROL, false);
        MailAddKey(inputs, n, 'V', false);
        MailAddKey(inputs, n, 'V', true);
        MailAddKey(inputs, n, VK_CONTROL, true);
        ::SendInput(n, inputs, sizeof(INPUT));
        ::Sleep(200);
    }
    if (attached)
        ::AttachThreadInput(mine, theirs, FALSE);
    return inFront;
}

bool MailPageHasInk(int page)
{
    RECT r;
    return MainInk() != nullptr && MainInk()->GetBounds(page, r, 0);
}

} // namespace

CString MakeMailPictureName()
{
    char temp[MAX_PATH] = "";
    const DWORD length = ::GetTempPathA(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH)
        return CString();
    CString folder(temp);
    if (folder.Right(1) != "\\")
        folder += "\\";
    folder += "VextrumTemp";
    if (!::CreateDirectoryA(folder, NULL) && ::GetLastError() != ERROR_ALREADY_EXISTS)
        return CString();
    char name[MAX_PATH] = "";
    if (::GetTempFileNameA(folder, "Ink", 0, name) == 0)
        return CString();
    CString path(name);
    const int dot = path.ReverseFind('.');
    if (dot > path.ReverseFind('\\'))
        path = path.Left(dot);
    return path + ".jpg";
}

HWND FindMailTarget()
{
    if (HWND note = ::FindWindowA("ATH_Note", NULL))
        return note;
    HWND mail = ::FindWindowA("rctrl_renwnd32", NULL);
    if (mail == NULL)
        return NULL;
    // The mail program's own editor wins; the word processor is taken as
    // the editor only when the mail program shows none.
    if (HWND body = FindChildWindowByClass(mail, "Internet Explorer_Server"))
        return body;
    if (HWND word = GetWordWindow())
    {
        if (MailIsWindowsXp())
        {
            if (HWND pane = FindWordDocumentPane())
                return pane;
        }
        return word;
    }
    return mail;
}

int PasteIntoMailWindow(HWND window)
{
    if (window == NULL)
        return 0;
    CMailPastePreview preview(NULL);
    preview.m_strMessage = "メール貼り付けイメージの確認。（メール内で図を挿入したい場所に、カーソルを置いてください）";
    preview.m_strButton[0] = "手書き";
    preview.m_strButton[1] = "クリップボードのイメージ";
    preview.m_strButton[2] = "キャンセル";
    preview.m_strButton[3] = "手書き＋イメージ";
    preview.DoModal();
    const int result = preview.m_nResult;
    if (result != CMailPastePreview::ResultInk && result != CMailPastePreview::ResultClipboard &&
        result != CMailPastePreview::ResultInkAndPictures)
        return CMailPastePreview::ResultCancelled;

    const CString path = MakeMailPictureName();
    int saved = 0;
    if (!path.IsEmpty())
    {
        const int page = GetPageNumber();
        HWND board = ghAnnWnd;
        if (result == CMailPastePreview::ResultInk)
            saved = SaveInkAsJpeg(page, board, path);
        else if (result == CMailPastePreview::ResultClipboard)
            saved = SaveClipboardAsJpeg(path);
        else
            saved = SavePageObjectsAsJpeg(page, board, path);
    }
    if (saved == 0 || ::GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
    {
        WriteErrorLogLine(CString("mail paste: the picture could not be written: ") + path);
        ShowOkMessage(kMailPictureFailedText, "");
        return CMailPastePreview::ResultCancelled;
    }
    SetClipboardHtml(MakeHtmlImageFragment(path));
    if (!::IsClipboardFormatAvailable(::RegisterClipboardFormatA("HTML Format")))
    {
        ShowOkMessage(kMailPictureFailedText, "");
        return CMailPastePreview::ResultCancelled;
    }
    if (!MailTypePaste(window))
    {
        ShowOkMessage(kMailNotInFrontText, "");
        return CMailPastePreview::ResultCancelled;
    }
    return result;
}

void PasteIntoMail(HWND board)
{
    const int page = GetPageNumber();
    if (gpTempInkPage != nullptr && !gpTempInkPage->IsEmpty(page))
        ShowOkMessage("水性ペンと水性蛍光ペンのメールへの貼り付けは対応されていません。\n"
                      "油性ペンと油性蛍光ペンのみ貼り付けが可能です。",
                      "");
    const bool pictures = MainImages() != nullptr && !MainImages()->IsEmpty(page);
    if (!MailPageHasInk(page) && !HasClipboardDib() && !pictures)
    {
        ShowOkMessage(kMailNoDataText, "");
        gbMailNothingPasted = 1;
        return;
    }
    HWND target = FindMailTarget();
    if (target == NULL)
    {
        ShowOkMessage(kMailNoProgramText, "");
        gbMailNothingPasted = 1;
        return;
    }
    const int result = PasteIntoMailWindow(target);
    gbMailNothingPasted = 0;
    if (result == CMailPastePreview::ResultCancelled)
    {
        gbMailNothingPasted = 1;
        return;
    }
    gbMailDataKept = 0;
    if (AskMessage("メールへの貼り付けに利用したデータをクリアしますか？", "確認", 0) != 1)
    {
        gbMailNothingPasted = 0;
        gbMailDataKept = 1;
        return;
    }
    if (result == CMailPastePreview::ResultInk || result == CMailPastePreview::ResultInkAndPictures)
        ClearInk(page, board, 0);
    if (result == CMailPastePreview::ResultInkAndPictures)
        ClearPictures(page, board);
}

void PressMouseButtonsAndEnterMouseMode()
{
    Roles::Toolbar().PressButtonByName("Mouse");
    if (gpMainDlg != NULL)
        gpMainDlg->EnterMouseMode();
    else
        WriteErrorLogLine("command 340: no main dialog to enter mouse mode");
}
