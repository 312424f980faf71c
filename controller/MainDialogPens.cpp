// The main dialog's pen slots: choosing a pen by keyword, the two ways into
// mouse mode, the shape presets, the pen settings dialogs and the starts of
// the office programs and the text-input tool.
#include "VextrumDlg.h"

#include "BoardMessages.h"
#include "BoardValues.h"
#include "BoardWindow.h"
#include "ErrorReport.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "LargeCursor.h"
#include "MainDialogSeam.h"
#include "MessageDialogs.h"
#include "MouseWnd.h"
#include "PageDrawing.h"
#include "PenKinds.h"
#include "PenSetDialogs.h"
#include "ProgramLaunchers.h"
#include "Roles.h"
#include "SectionLoaders.h"
#include "SettingsFile.h"
#include "TbDlg.h"

#include <cstring>

namespace {

// The number a keyword ends with: the digits after its leading non-digit
// characters, 0 without digits, -1 when it is larger than any slot could be.
int KeywordNumber(const char* keyword)
{
    const char* p = keyword;
    while (*p != '\0' && (*p < '0' || *p > '9'))
        ++p;
    int number = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        number = number * 10 + (*p - '0');
        if (number > 100000)
            return -1;
    }
    return number;
}

int TextToolbarType()
{
    return IniGetInt("Toolbar", "Type", 0);
}

void EnableBoardAndToolbar(BOOL enable)
{
    if (ghAnnWnd != NULL)
        ::EnableWindow(ghAnnWnd, enable);
    Roles::Toolbar().Enable(enable);
}

void WriteSlotKey(const char* section, int slot, int value)
{
    CString key;
    key.Format("Pen%d", slot + 1);
    IniWriteInt(section, key, value);
}

bool IsSlot(int index)
{
    return index >= 0 && index < CVextrumDlg::PEN_SLOT_COUNT;
}

struct PenRunnerSteps
{
    PenDialogKind which;
    bool switches;        // the dialog may hand back another slot
    bool writesBack;      // [ColorBack] too
    bool applyAfterWrite; // the pen goes to the board right after the file
    bool renewAfterCancel;
};

// The steps every pen dialog shares: board and tool bar disabled, the slot
// handed over, on OK stored and written, the pen re-applied, the large
// cursor back.
void RunPenDialogSteps(CVextrumDlg& dlg, const PenRunnerSteps& steps)
{
    if (!IsSlot(dlg.m_nCurrentPenIndex))
        return;
    EnableBoardAndToolbar(FALSE);
    const int current = dlg.m_nCurrentPenIndex;
    PenDialogValues values;
    values.slot = current;
    values.color = static_cast<COLORREF>(dlg.PenColor(current));
    values.kind = dlg.PenKind(current);
    values.width = dlg.PenWidthOf(current);
    values.backColor = static_cast<COLORREF>(dlg.PenBackColor(current));
    if (steps.switches)
    {
        values.kinds = &dlg.m_nSetting[SLOT_PEN_KIND];
        values.colors = &dlg.m_nSetting[SLOT_PEN_COLOR];
        values.widths = &dlg.m_nSetting[SLOT_PEN_WIDTH];
    }
    const bool ok = Roles::Prompts().RunPenDialog(steps.which, values) == IDOK;
    if (ok)
    {
        // A slot handed back from outside the table keeps the current one.
        const int slot = steps.switches && IsSlot(values.slot) ? values.slot : current;
        dlg.m_nCurrentPenIndex = slot;
        dlg.PenColor(slot) = static_cast<int>(values.color);
        dlg.PenKind(slot) = values.kind;
        dlg.PenWidthOf(slot) = values.width;
        WriteSlotKey("Color", slot, static_cast<int>(values.color));
        if (steps.writesBack)
        {
            dlg.PenBackColor(slot) = static_cast<int>(values.backColor);
            WriteSlotKey("ColorBack", slot, static_cast<int>(values.backColor));
        }
        WriteSlotKey("Size", slot, values.width);
        WriteSlotKey("Pen", slot, values.kind);
        BoardCurrentPen.type = values.kind;
        if (steps.applyAfterWrite)
            dlg.ApplyCurrentPen();
    }
    if ((ok || steps.renewAfterCancel) && dlg.m_nCurrentToolIcon == 154)
    {
        if (dlg.m_pTbDlg != NULL)
        {
            dlg.m_pTbDlg->UpdatePenButtonIcons();
            dlg.m_pTbDlg->UpdatePenButtonCaptions();
        }
        const bool apply = steps.which != PenDialogQe || GetToolType() != ToolMouseMode;
        if (apply)
            dlg.ApplyCurrentPen();
    }
    ShowLargeCursor();
    // No office program is known to have been started from the tool bar
    // until the office windows are watched, so no repaint is owed here.
    EnableBoardAndToolbar(TRUE);
}

} // namespace

int CVextrumDlg::ParsePenIndex(const char* keyword, int setFlag)
{
    if (keyword == nullptr)
        return -1;
    const bool isSet = strncmp(keyword, "PenSet", 6) == 0;
    if (!isSet && strncmp(keyword, "Pen", 3) != 0)
        return -1;
    if (isSet != (setFlag != 0))
        return -1;
    const int number = KeywordNumber(keyword);
    // Pens beyond the slots select nothing.
    if (number < 0 || number > PEN_SLOT_COUNT)
        return -1;
    return number > 0 ? number - 1 : 0;
}

int CVextrumDlg::SelectPenByName(const char* keyword, int setFlag)
{
    const int index = ParsePenIndex(keyword, setFlag);
    if (index >= 0)
        m_nCurrentPenIndex = index;
    return index;
}

void CVextrumDlg::EnterMouseMode()
{
    if (ghAnnWnd != NULL)
    {
        ::ShowWindow(ghAnnWnd, SW_HIDE);
        if (gbAeroGlassUsed)
        {
            // The glass board may still be on its way in.
            ::Sleep(250);
            ::ShowWindow(ghAnnWnd, SW_HIDE);
        }
    }
    if (m_pTbDlg != NULL)
        m_pTbDlg->m_nPenActive = 0;
    SendBoardCommand(ID_FN_MOUSE_MODE, 0, 0);
}

void CVextrumDlg::EnterMouseModeMini()
{
    if (ghAnnWnd != NULL)
        ::ShowWindow(ghAnnWnd, SW_HIDE);
    if (m_pTbDlg != NULL)
    {
        m_pTbDlg->m_nPenActive = 0;
        // Buttons that a slide-show step or a window watch left disabled
        // work again.
        m_pTbDlg->EnableAllButtons();
    }
    SendBoardCommand(ID_FN_MOUSE_MODE, 0, 0);
}

void CVextrumDlg::SelectShapePreset(const char* keyword)
{
    if (keyword == nullptr)
        return;
    const int number = KeywordNumber(keyword);
    // Twelve presets; other numbers keep the current one.
    if (number >= 1 && number <= SLOT_SHAPE_ID - SLOT_SHAPE_TYPE)
        m_nShapePresetIndex = number - 1;
}

void CVextrumDlg::OpenToolSettingDialog(int penOnlyFlag)
{
    if (m_nCurrentToolIcon == 154 && penOnlyFlag == 0 && IsSlot(m_nCurrentPenIndex))
    {
        const PenSettingsDialog dialog = GetPenKindRow(PenKind(m_nCurrentPenIndex)).dialog;
        if (dialog == PenSettingsDialog::TwoColour)
            OpenPenDoubleDialog();
        else if (dialog == PenSettingsDialog::Figure)
            OpenPenFgDialog();
        else
            RunPenDialogSteps(*this, {PenDialogSet2, false, false, false, false});
        return;
    }
    EnableBoardAndToolbar(FALSE);
    if (m_nCurrentToolIcon == 146 && penOnlyFlag == 0)
    {
        if (Roles::Prompts().RunEraserDialog() == IDOK && m_pTbDlg != NULL)
            m_pTbDlg->UpdatePenButtonIcons();
    }
    EnableBoardAndToolbar(TRUE);
}

void CVextrumDlg::OpenPenCommonDialog()
{
    RunPenDialogSteps(*this, {PenDialogSet3, true, false, false, false});
}

void CVextrumDlg::OpenPenCommonQeDialog()
{
    RunPenDialogSteps(*this, {PenDialogQe, true, false, true, true});
}

void CVextrumDlg::OpenPenDoubleDialog()
{
    RunPenDialogSteps(*this, {PenDialogDouble, true, true, false, true});
}

void CVextrumDlg::OpenPenFgDialog()
{
    RunPenDialogSteps(*this, {PenDialogFigure, false, false, false, false});
}

void CVextrumDlg::StartOfficeProgram(const char* exeName, const char* keyword)
{
    if (exeName == nullptr)
        return;
    (void)keyword; // chooses the office window once the windows are watched
    // No office window is known yet: the program is opened and the board
    // steps aside for it. It is opened by the full path it is registered
    // under: by bare name the shell would take a file of that name in the
    // current folder first.
    const CString path = GetRegisteredProgramPath(exeName);
    if (path.IsEmpty())
    {
        CString line;
        line.Format("StartOfficeProgram: %s is not registered; nothing started", exeName);
        WriteErrorLogLine(line);
    }
    else
        Seam().ShellOpen(path);
    if (m_pTbDlg != NULL && m_pTbDlg->HasButton("MouseMode"))
    {
        m_pTbDlg->PressButtonByName("MouseMode");
        EnterMouseMode();
    }
}

void CVextrumDlg::StartTextInputTool()
{
    if (::FindWindowA("Yondra_Jr_SE", NULL) == NULL)
    {
        auto start = [this](const char* name) {
            char path[MAX_PATH];
            GetExeFolderFile(path, name, MAX_PATH);
            return Seam().StartProgram(path, 1000);
        };
        if (FAILED(start("YondraJr.exe")) && FAILED(start("YondraSe.exe")))
        {
            ShowOkMessage("文字入力ソフトが動作しません。文字入力ソフトをVextrumのフォルダーにコピーしてください。 ",
                          "");
            return;
        }
    }
    if (TextToolbarType() == 0)
    {
        EnterMouseMode();
        Roles::Toolbar().ShowWithCompanions(0);
        Roles::Toolbar().SwitchToMiniToolbar(0);
    }
}
