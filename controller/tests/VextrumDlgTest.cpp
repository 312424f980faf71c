// The main dialog's start-up registers the windows' roles and declares
// start-up done; its end takes both back.
#include "VextrumDlg.h"

#include "Roles.h"
#include "SectionLoaders.h"
#include "StartupPieces.h"

#include <gtest/gtest.h>

namespace {

struct SeenInside
{
    bool ran = false;
    bool startupDone = false;
    bool dialogPrompts = false;
    bool mainDialog = false;
};
SeenInside gSeen;

// Runs in the dialog's modal loop, after its start-up.
void CALLBACK LookAndEnd(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    gSeen.ran = true;
    gSeen.startupDone = Roles::IsStartupDone();
    gSeen.dialogPrompts = gpMainDlg != NULL && &Roles::Prompts() == &gpMainDlg->m_prompts;
    gSeen.mainDialog = gpMainDlg != NULL && ::IsWindow(gpMainDlg->m_hWnd) && !::IsWindowVisible(gpMainDlg->m_hWnd);
    if (gpMainDlg != NULL)
        gpMainDlg->EndDialog(IDOK);
}

TEST(VextrumDlgTest, StartupRegistersThePromptsAndEndsDoneUntilTheDialogGoes)
{
    ResetSectionLoaders();
    ASSERT_FALSE(Roles::IsStartupDone());
    gSeen = SeenInside();
    ::SetTimer(NULL, 0, 10, LookAndEnd);
    RunMainDialog();

    ASSERT_TRUE(gSeen.ran);
    EXPECT_TRUE(gSeen.startupDone);
    EXPECT_TRUE(gSeen.dialogPrompts);
    EXPECT_TRUE(gSeen.mainDialog);
    // Gone with the dialog: the null prompts, start-up no longer done.
    EXPECT_FALSE(Roles::IsStartupDone());
    EXPECT_EQ(nullptr, dynamic_cast<CDialogPrompts*>(&Roles::Prompts()));
    EXPECT_EQ(nullptr, gpMainDlg);
}

} // namespace

// ---- what the board owns after the program's start-up ----------------------

#include "BoardRole.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "DisplaySelection.h"
#include "ErrorReport.h"
#include "KeptSettingsFile.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "SectionReader.h"
#include "SelectionMarkers.h"
#include "SettingsFile.h"
#include "BoardMessages.h"
#include "TbDlg.h"
#include "WorkFolders.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One entry the board fills: how to tell it is set, and whether the piece of
// the board that fills it exists yet (pending entries are listed, not
// checked).
struct BoardEntry
{
    const char* name;
    const char* piece; // empty: built
    std::function<bool()> isSet;
};

const RECT kMovedArea = {10, 20, 410, 320};

std::vector<BoardEntry> BoardEntries()
{
    IBoardWindow& board = Roles::Board();
    auto pending = [](const char* name, const char* piece) { return BoardEntry{name, piece, nullptr}; };
    return {
        // Module state.
        {"ghAnnWnd", "", [] { return ghAnnWnd != NULL && IsWindow(ghAnnWnd); }},
        {"gpPageDataManager", "", [] { return gpPageDataManager != nullptr; }},
        {"gpSlidePageDataManager", "",
         [] { return gpSlidePageDataManager != nullptr && gpSlidePageDataManager != gpPageDataManager; }},
        {"gpTempInkPage", "", [] { return gpTempInkPage != nullptr; }},
        {"gstrErrorLogPath", "", [] { return !gstrErrorLogPath.IsEmpty(); }},
        {"gXorMarkerParams", "", [] { return gXorMarkerParams.xorColor == 0xFF00FF; }},
        {"BoardSelectionState", "",
         [] { return BoardSelectionState.selectableKinds == 15 && BoardSelectionState.minFrameSize == 25; }},
        {"BoardDrawState", "", [] { return BoardDrawState.arrowHeadSize1 == 30.0; }},
        {"gfDrawScaleX/Y", "", [] { return gfDrawScaleX == 1.0f && gfDrawScaleY == 1.0f; }},
        // The board role.
        {"Board role", "", [&board] { return dynamic_cast<CBoardRole*>(&board) != nullptr; }},
        {"GetBoardWindow", "", [&board] { return board.GetBoardWindow() == ghAnnWnd && ghAnnWnd != NULL; }},
        {"SendAnnCommand", "",
         [&board] {
             board.SendAnnCommand(ID_FN_BOARD_MODE, WhiteBoard, 0);
             return GetBoardMode() == WhiteBoard;
         }},
        {"ShowBoardWindow", "",
         [&board] {
             ShowWindow(ghAnnWnd, SW_HIDE);
             board.ShowBoardWindow();
             return IsWindowVisible(ghAnnWnd) != FALSE;
         }},
        {"GetBoardSize", "",
         [&board] {
             int w = 0, h = 0;
             board.GetBoardSize(w, h);
             return w == gnBoardWidth && h == gnBoardHeight && w > 0;
         }},
        {"SetAnnotationWindowRect", "",
         [&board] {
             board.SetAnnotationWindowRect(kMovedArea.left, kMovedArea.top, kMovedArea.right - kMovedArea.left,
                                           kMovedArea.bottom - kMovedArea.top);
             RECT r;
             GetWindowRect(ghAnnWnd, &r);
             return EqualRect(&r, &kMovedArea) && gnBoardLeft == kMovedArea.left;
         }},
        {"RunOnBoardThread", "",
         [&board] {
             DWORD ranOn = 0;
             board.RunOnBoardThread([](void* arg) { *static_cast<DWORD*>(arg) = GetCurrentThreadId(); }, &ranOn);
             return ranOn == GetCurrentThreadId();
         }},
        pending("RedrawBoard", "layers and painting"),
        pending("PaintWhiteboardBackground", "layers and painting"),
        pending("CopyDesktopSnapshot", "layers and painting"),
        pending("FillBoardBackground", "layers and painting"),
        pending("GetBoardBackgroundColor", "layers and painting"),
        pending("BorrowLayerDC", "layers and painting"),
        pending("SetBoardPainting", "layers and painting"),
        pending("BeginFeedback", "layers and painting"),
        pending("EndFeedback", "layers and painting"),
        pending("SetPendingRedrawRect", "layers and painting"),
        pending("SetSmoothingTimer", "timers"),
        pending("ClearSlideChangeMarker", "timers"),
        pending("SetSavingAllPages", "layers and painting"),
        pending("RepaintGlassBoard", "layers and painting"),
        pending("SetDesktopSnapshotAllowed", "layers and painting"),
        pending("CaptureDesktopSnapshot", "layers and painting"),
        pending("EnterModalDialogState", "modal dialogs"),
        pending("LeaveModalDialogState", "modal dialogs"),
        pending("HideLargeCursorImage", "large cursor"),
        pending("SetFileDialogShown", "modal dialogs"),
        pending("SetStandardCursor", "tool cursors"),
        pending("DrawRopRectangle", "board helpers"),
        pending("GetDrawingDC", "moving a selection"),
        pending("IsPreviewMode", "moving a selection"),
        pending("DeselectAllInWindow", "selection"),
        pending("DeselectPagesInWindow", "selection"),
        pending("CountSelectedObjects", "selection"),
        pending("SelectionHasEdgeHandles", "selection"),
        pending("DrawSelectionHandles", "selection feedback"),
        pending("DrawObjectHandles", "selection feedback"),
        pending("DrawGroupFrame", "selection feedback"),
        pending("ClearSelectionObjects", "clipboard and z-order"),
        pending("ChangeZOrder", "clipboard and z-order"),
        pending("ClearClipboard", "clipboard and z-order"),
        pending("AdjustPasteOffset", "clipboard and z-order"),
        pending("OffsetPastedRect", "clipboard and z-order"),
        pending("RemapStickyGroup", "sticky notes"),
        pending("RestoreSelectionPosition", "sticky notes"),
        pending("NewGroupNumber", "object groups"),
        pending("ApplySavedObjectStates", "object groups"),
        pending("TakesPartInGroup", "object groups"),
        pending("SetFigureToolState", "figure tool"),
        pending("GetDragState", "figure tool"),
        pending("AddFigureFromAttributes", "figure tool"),
        pending("AddFigureFromSettings", "figure tool"),
        pending("SegmentTouchesRegion", "eraser tools"),
        pending("StartLaserPointer", "laser pointer"),
        pending("IsAreaGlassShown", "magnifier"),
        pending("CloseAreaGlass", "magnifier"),
        pending("GetCoverWindow", "spotlight and curtain"),
        pending("IsCoverShown", "spotlight and curtain"),
        pending("HideCover", "spotlight and curtain"),
        pending("SetCoverPageLinked", "spotlight and curtain"),
        pending("ShowSpotlight", "spotlight and curtain"),
        pending("ShowCurtain", "spotlight and curtain"),
    };
}

struct StartupSeen
{
    bool ran = false;
    std::vector<std::string> unset;
    std::vector<std::string> pending;
    bool toolbarRole = false;
    bool controllerRole = false;
};
StartupSeen gStartup;

void CALLBACK CheckBoardEntries(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    gStartup.ran = true;
    for (const BoardEntry& entry : BoardEntries())
    {
        if (entry.isSet == nullptr)
            gStartup.pending.push_back(std::string(entry.name) + " (" + entry.piece + ")");
        else if (!entry.isSet())
            gStartup.unset.push_back(entry.name);
    }
    gStartup.toolbarRole = gpMainDlg != NULL && &Roles::Toolbar() == gpMainDlg->m_pTbDlg;
    gStartup.controllerRole = &Roles::Controller() == gpMainDlg;
    if (gpMainDlg != NULL)
        gpMainDlg->EndDialog(IDOK);
}

} // namespace

TEST(VextrumDlgTest, StartupSetsEveryEntryTheBoardOwns)
{
    KeptSettingsFile settings;
    IniWriteString("Mode", "Transboard", "1");
    ResetSectionLoaders();
    for (int& first : gnSectionFirstLoad)
        first = 0;
    gnBoardLeft = gnBoardTop = gnBoardWidth = gnBoardHeight = 0;
    gStartup = StartupSeen();
    ::SetTimer(NULL, 0, 10, CheckBoardEntries);
    RunMainDialog();

    ASSERT_TRUE(gStartup.ran);
    EXPECT_TRUE(gStartup.unset.empty()) << "not set: " << ::testing::PrintToString(gStartup.unset);
    EXPECT_TRUE(gStartup.toolbarRole);
    EXPECT_TRUE(gStartup.controllerRole);
    // The entries whose pieces are still to come.
    std::string list;
    for (const std::string& name : gStartup.pending)
        list += name + "; ";
    ::testing::Test::RecordProperty("pending", list);

    // After the dialog: no board, and the roles answer "none".
    EXPECT_EQ(nullptr, ghAnnWnd);
    EXPECT_EQ(nullptr, Roles::Board().GetBoardWindow());
    EXPECT_EQ(nullptr, Roles::Toolbar().GetToolbarWindow());
    EXPECT_EQ(nullptr, gpPageDataManager);
}
