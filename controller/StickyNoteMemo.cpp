#include "StickyNoteMemo.h"

#include "../stickynote/MemoHandOver.h"
#include "AppGlobals.h"
#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardWindow.h"
#include "CommandExecutor.h"
#include "CurrentPage.h"
#include "EraseStamp.h"
#include "ErrorReport.h"
#include "GlobalState.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "MessageDialogs.h"
#include "PathHelpers.h"
#include "SettingsFile.h"
#include "TbDlg.h"
#include "TimeStamps.h"
#include "ToolCursors.h"
#include "UndoHistory.h"
#include "VextrumApp.h"

#include <cstddef>
#include <cstring>

// Both builds hand over the same bytes: the record has no pointer and no
// padding.
static_assert(offsetof(MemoHandOver, magic) == 0, "tag at 0");
static_assert(offsetof(MemoHandOver, page) == 4, "page at 4");
static_assert(offsetof(MemoHandOver, left) == 8, "left at 8");
static_assert(offsetof(MemoHandOver, top) == 12, "top at 12");
static_assert(offsetof(MemoHandOver, right) == 16, "right at 16");
static_assert(offsetof(MemoHandOver, bottom) == 20, "bottom at 20");
static_assert(offsetof(MemoHandOver, path) == 24, "path at 24");
static_assert(sizeof(MemoHandOver) == 284, "284 bytes");

namespace {

const int kMemoLooks = 6;
const DWORD kMemoLookPauseMs = 1000;
const int kMemoClearUndoOp = 230;
const char kMemoClearUndoName[] = "インククリア";
// More hand-overs than this within one second find no name.
const int kMemoNamesPerStamp = 100;

// Our own sticky-note program's window, started and waited for when it is
// not there.
HWND FindOrStartStickyNoteWindow()
{
    ghStickyNoteWnd = FindStickyNoteWindow();
    if (ghStickyNoteWnd != NULL)
        return ghStickyNoteWnd;
    if (CVextrumApp* app = dynamic_cast<CVextrumApp*>(AfxGetApp()))
        app->StartStickyNoteProgram();
    else
        WriteErrorLogLine("The sticky-note program cannot be started without the application object");
    for (int look = 0; look < kMemoLooks; ++look)
    {
        ghStickyNoteWnd = FindStickyNoteWindow();
        if (ghStickyNoteWnd != NULL)
            return ghStickyNoteWnd;
        ::Sleep(kMemoLookPauseMs);
    }
    return NULL;
}

// Writes the page's ink to a new memo file and hands it over; false when
// no file could be written (nothing is sent then).
bool HandOverMemo(HWND stickyNote, CInkStrokePage& ink, int page, const RECT& bounds)
{
    char folder[MAX_PATH] = "";
    GetDataFolderFile(folder, "data\\", MAX_PATH, TRUE);
    CreateFolderTree(folder);
    const CString path = ReserveMemoFile(folder, MakeTimeStampYMDHMS());
    if (path.IsEmpty() || path.GetLength() >= MEMO_HANDOVER_PATH_SIZE)
    {
        if (!path.IsEmpty())
            ::DeleteFileA(path);
        WriteErrorLogLine("No memo file could be made in " + CString(folder));
        return false;
    }
    if (!ink.SaveSelectionPage(page, path))
    {
        ::DeleteFileA(path);
        return false;
    }

    MemoHandOver block;
    memset(&block, 0, sizeof block);
    block.magic = MEMO_HANDOVER_MAGIC;
    block.page = page;
    block.left = bounds.left;
    block.top = bounds.top;
    block.right = bounds.right;
    block.bottom = bounds.bottom;
    lstrcpynA(block.path, path, MEMO_HANDOVER_PATH_SIZE);

    COPYDATASTRUCT data;
    data.dwData = 0;
    data.cbData = sizeof block;
    data.lpData = &block;
    ::SendMessageA(stickyNote, WM_COPYDATA, MEMO_HANDOVER_MAGIC, reinterpret_cast<LPARAM>(&data));
    return true;
}

void ShowMemoToolbarButton(const char* keyword, int show)
{
    if (CTbDlg* tb = Toolbar())
        tb->ShowButtonByName(keyword, show);
}

} // namespace

CString ReserveMemoFile(const char* folder, const char* stamp)
{
    for (int n = 1; n <= kMemoNamesPerStamp; ++n)
    {
        CString path = CString(folder) + stamp;
        if (n > 1)
        {
            CString suffix;
            suffix.Format("_%d", n);
            path += suffix;
        }
        path += ".dat";
        HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file != INVALID_HANDLE_VALUE)
        {
            ::CloseHandle(file);
            return path;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    return CString();
}

void SendInkToStickyNote(HWND board)
{
    CInkStrokePage* ink = MainInk();
    const int page = GetPageNumber();
    RECT bounds = {0, 0, 0, 0};
    if (ink != nullptr && ink->GetBounds(page, bounds, 0))
    {
        if (AskMessage("手書きメモを作成しますか？", "", 0) != 1)
            return;
        HWND stickyNote = FindOrStartStickyNoteWindow();
        if (stickyNote != NULL && HandOverMemo(stickyNote, *ink, page, bounds))
        {
            RedrawBoard(board, false);
            ink->RemoveStrokes(page, gnEraseStamp, 0, -1, 0);
            RecordUndo(kMemoClearUndoOp, kMemoClearUndoName, gnEraseStamp);
            AdvanceEraseStamp();
            // Entering the transparent board empties the undo history, and
            // with it the step that brings the memo's ink back: on the
            // transparent board already there is nothing to enter.
            if (GetBoardMode() != TransBoard)
            {
                gbBoardModeEntered = false;
                ShowMemoToolbarButton("TransBoard", SW_HIDE);
                ShowMemoToolbarButton("WhiteBoard", SW_SHOW);
                SendAnnCommand(ID_FN_BOARD_MODE, 1, 0);
            }
        }
    }
    SwitchToMouseMode();
}
