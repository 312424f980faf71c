#include "FileCommands.h"

#include "BoardMessages.h"
#include "CoverState.h"
#include "DocumentCommands.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "MainDialogToolbar.h"
#include "MainToolbar.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageTurning.h"
#include "PictureLoaders.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "TbDlg.h"

#include <cstring>

namespace {

// The path of the picture to open is kept in this many characters.
const int kImagePathLimit = 360;
const char kNoDocumentData[] = "保存するデータが存在しません。";
const char kImageExtensions[] = "*.bmp;*.jpg;*jpeg;*.png;*.gif;*.tif;*.tiff";
const char kImageFilter[] = "すべてのファイル|*.bmp;*.jpg;*jpeg;*.png;*.gif;*.tif;*.tiff|BMP (*.bmp)|*.bmp|"
                            "JPEG(*.jpg,*jpeg)|*.jpg;*.jpeg|PNG (*.png)|*.png|CompuServe GIF (*.gif)|*.gif|"
                            "TIFF (*.tif;*.tiff)|*.tif||";

// Which of a pair of layouts 377 showed last; 0 at start.
BYTE gbToolbarLayoutPair = 0;

bool FileDocumentEmpty()
{
    return gpPageDataManager == nullptr || gpPageDataManager->IsWhiteboardEmpty();
}

} // namespace

void LoadWhiteboardCommand(HWND board)
{
    IBoardWindow& boardRole = Roles::Board();
    if (board != NULL)
        ::SetTimer(board, TIMER_ANN_FILE_DIALOG, 500, NULL);
    CString path;
    const bool chosen =
        Roles::Prompts().FileDialog(true, nullptr, nullptr, "Vextrumファイル(*.vtm)|*.vtm|", "ファイルを開く", &path);
    if (board != NULL)
        ::KillTimer(board, TIMER_ANN_FILE_DIALOG);
    if (!chosen)
    {
        boardRole.ShowBoardWindow();
        boardRole.LeaveModalDialogState();
        return;
    }
    if (!ConfirmSaveOnExit(true, false, false))
    {
        boardRole.LeaveModalDialogState();
        boardRole.ShowBoardWindow();
        return;
    }
    ClearCoverState();
    OpenDocument(path, "");
    Roles::Controller().ExecuteFunctionByName("WhiteBoard");
    Roles::Toolbar().UpdatePageNumber();
    ApplyLoadedCover();
}

void SaveWhiteboardCommand()
{
    if (FileDocumentEmpty())
    {
        ShowOkMessage(kNoDocumentData, "");
        return;
    }
    ConfirmSaveOnExit(false, false, false);
}

void LoadImageCommand()
{
    CString chosen;
    if (!Roles::Prompts().FileDialog(true, kImageExtensions, nullptr, kImageFilter, "ファイルを開く", &chosen))
        return;
    char path[kImagePathLimit];
    lstrcpynA(path, chosen, kImagePathLimit);
    if (path[0] == '\0')
        return;
    if (!LoadImageFileToPage(path, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0))
    {
        CString text;
        text.Format(" %s 形式のファイルはイメージファイルとして開くことはできません。",
                    static_cast<const char*>(GetFileExtension(path)));
        PromptMessage(text, MB_OK);
        return;
    }
    if (Roles::Toolbar().PressButtonByName("Select") >= 0)
        Roles::Board().SendAnnCommand(ID_FN_SELECT, 0, 0);
    else
        Roles::Board().DeselectAllInWindow(GetPageNumber());
    // Adding the picture paints nothing: without this the board shows it only
    // at the next click, and a second try adds it twice.
    Roles::Board().RedrawBoard(0);
}

const char* ToolbarLayoutFile(int code, BYTE& pairFlag)
{
    switch (code)
    {
    case 1:
        pairFlag = 1;
        return "VextrumPerH2.dat";
    case 2:
        pairFlag = 0;
        return "VextrumPer.dat";
    case 3:
        pairFlag = 1;
        return "VextrumPerV1.dat";
    case 4:
        pairFlag = 0;
        return "VextrumPerV2.dat";
    case 5:
        return pairFlag == 1 ? "VextrumPerV2.dat" : "VextrumPerV1.dat";
    case 6:
        return pairFlag == 1 ? "VextrumPer.dat" : "VextrumPerH2.dat";
    default:
        return nullptr;
    }
}

void ToolbarLayoutCommand(int code)
{
    const char* file = ToolbarLayoutFile(code, gbToolbarLayoutPair);
    CTbDlg* tb = Toolbar();
    if (file != nullptr && tb != nullptr)
        tb->ReloadLayout(GetDataFolderPath(file));
}
