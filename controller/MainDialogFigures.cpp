// The main dialog's figure settings: the figure command's attributes by
// code, the per-kind colour, width and marker, the figure defaults, the shape
// presets and the picture gallery.
#include "VextrumDlg.h"

#include "BoardMessages.h"
#include "BoardPaint.h"
#include "BoardWindow.h"
#include "CommandExecutor.h"
#include "ErrorReport.h"
#include "FigureCommands.h"
#include "FigureKindSlots.h"
#include "FigureRecord.h"
#include "FigureTool.h"
#include "FileHelpers.h"
#include "GlobalState.h"
#include "PageDataManager.h"
#include "PageDrawing.h"
#include "PictureLoaders.h"
#include "Roles.h"
#include "SettingsFile.h"
#include "ShapeCatalog.h"
#include "TbDlg.h"
#include "WindowsVersion.h"

#include <cstdio>

namespace {

const int kFigureDefaultKind = FigureEllipse;
// The tool id the "Shape<n>" keywords set.
const int kFigureShapeToolIcon = 1106;

bool FigureIsLineKind(int kind)
{
    // A code with a high word (the polyline's kind rides there) is no line.
    return (kind & ~0xFFFF) == 0 && FigureFamilyOf(static_cast<uint16_t>(kind)) == FigureFamily::Line;
}

// The outline of a path-shape code of the per-kind table; null for others.
OutlineBuilder FigurePathOutline(int code)
{
    switch (code)
    {
    case FigureEllipse:
    case FigureEllipse2:
        return BuildEllipseOutline;
    case FigureRectangle:
    case FigureRectangle2:
        return BuildRectangleOutline;
    case 0xE0FF:
    case 0xE1FF:
        return BuildTrainRightOutline;
    case 0xE2FF:
    case 0xE3FF:
        return BuildTrainLeftOutline;
    case 0xE4FF:
    case 0xE5FF:
        return BuildEquilateralTriangleOutline;
    case 0xE6FF:
    case 0xE7FF:
        return BuildRightTriangleLeftOutline;
    case 0xE8FF:
    case 0xE9FF:
        return BuildRightTriangleRightOutline;
    default:
        return nullptr;
    }
}

// The outline of a shape id into the figure path: a path-shape code of the
// per-kind table or a catalogue shape.
void BuildFigureOutline(int shapeId)
{
    OutlineBuilder build = FigurePathOutline(shapeId);
    if (build == nullptr)
    {
        const ShapeCatalogRow* row = FindShapeByIndex(shapeId);
        build = row != nullptr ? row->buildOutline : nullptr;
    }
    SetOutlineTargetPreview(0);
    if (build != nullptr)
        build();
}

// The preset sections in the order of the shape picker's block.
const char* const kFigurePresetSections[SHAPE_BLOCK_SIZE] = {
    "ShapeType",   "ShapeID",        "ShapeLineType",  "ShapeBold",           "ShapeLineColor", "ShapeStartCap",
    "ShapeEndCap", "ShapeFillColor", "ShapeFillHatch", "ShapeFillHatchColor", "ShapeTrance"};
const int kFigurePresetSlots[SHAPE_BLOCK_SIZE] = {
    SLOT_SHAPE_TYPE,      SLOT_SHAPE_ID,      SLOT_SHAPE_LINE_TYPE,  SLOT_SHAPE_BOLD,       SLOT_SHAPE_LINE_COLOR,
    SLOT_SHAPE_START_CAP, SLOT_SHAPE_END_CAP, SLOT_SHAPE_FILL_COLOR, SLOT_SHAPE_FILL_HATCH, SLOT_SHAPE_FILL_HATCH_COLOR,
    SLOT_SHAPE_TRANCE};

CString FigurePresetKey(int preset)
{
    CString key;
    key.Format("Shape%d", preset + 1);
    return key;
}

} // namespace

// ---- the current figure attributes ---------------------------------------------

void CVextrumDlg::ReadFigureBlock(ShapeBlock& block)
{
    block[0] = m_nSetting[SLOT_FIGURE_TYPE];
    block[1] = m_nSetting[SLOT_FIGURE_SHAPE_ID];
    block[2] = m_nFigureLineType;
    block[3] = m_nSetting[SLOT_FIGURE_SIZE];
    block[4] = m_nSetting[SLOT_FIGURE_COLOR];
    block[5] = m_nFigureStartCap;
    block[6] = m_nFigureEndCap;
    block[7] = m_nSetting[SLOT_FIGURE_FILL_COLOR];
    block[8] = m_nFigureFillHatch;
    block[9] = static_cast<int>(m_crFigureHatchColor);
    block[10] = m_nFigureTrance;
}

void CVextrumDlg::WriteFigureBlock(const ShapeBlock& block)
{
    m_nSetting[SLOT_FIGURE_TYPE] = block[0];
    m_nSetting[SLOT_FIGURE_SHAPE_ID] = block[1];
    m_nFigureLineType = block[2];
    m_nSetting[SLOT_FIGURE_SIZE] = block[3];
    m_nSetting[SLOT_FIGURE_COLOR] = block[4];
    m_nFigureStartCap = block[5];
    m_nFigureEndCap = block[6];
    m_nSetting[SLOT_FIGURE_FILL_COLOR] = block[7];
    m_nFigureFillHatch = block[8];
    m_crFigureHatchColor = static_cast<COLORREF>(block[9]);
    m_nFigureTrance = block[10];
}

bool CVextrumDlg::ApplyFigureCommand(int code, LPARAM value)
{
    const FigureKindSlots* row = FindFigureKindSlots(code);
    const bool known = code == 0 || code == 1 || (row != NULL && FigureIsLineKind(code)) ||
                       (row != NULL && FigurePathOutline(code) != nullptr) || code == FigureOpaque40;
    if (!known)
        return false;
    m_nFigureTrance = 0;
    m_nSetting[SLOT_FIGURE_FILL] = 0;

    if (code == 0)
    {
        m_nSetting[SLOT_FIGURE_TYPE] = IniGetInt("Figure", "Type", kFigureDefaultKind);
        m_nSetting[SLOT_FIGURE_COLOR] = IniGetInt("Figure", "Color", 0);
        m_nSetting[SLOT_FIGURE_SIZE] = IniGetInt("Figure", "Size", 1);
        m_nSetting[SLOT_FIGURE_MAKER] = IniGetInt("Figure", "Maker", 0);
        m_nSetting[SLOT_FIGURE_FILL_COLOR] = IniGetInt("Figure", "FillColor", 0);
        m_nSetting[SLOT_FIGURE_FILL] = IniGetInt("Figure", "Fill", 0);
        return true;
    }
    if (code == 1)
    {
        const CString key = FigurePresetKey(m_nShapePresetIndex);
        ShapeBlock block;
        for (int i = 0; i < SHAPE_BLOCK_SIZE; ++i)
            block[i] = IniGetInt(kFigurePresetSections[i], key, 0);
        WriteFigureBlock(block);
        if (block[1] != 0)
            BuildFigureOutline(block[1]);
        else if (!m_bChoosingShapePreset)
            SendBoardCommand(ID_FN_SHAPE_SETTING, 0, 0); // an empty preset is edited first
        return true;
    }

    // A kind of the per-kind table: its remembered colour, width and marker.
    // The triangle keyword pair tells outline (0) from filled (1) by value,
    // both with the triangle's own values.
    const bool triangle = code == FigureOpaque40;
    if (FigureIsLineKind(code))
        m_nSetting[SLOT_FIGURE_TYPE] = code;
    else if (triangle)
    {
        BuildFigureOutline(0xE4FF);
        m_nSetting[SLOT_FIGURE_TYPE] = FigureOpaque40;
    }
    else
    {
        BuildFigureOutline(code);
        m_nSetting[SLOT_FIGURE_TYPE] = FigurePath;
        m_nSetting[SLOT_FIGURE_SHAPE_ID] = code;
    }
    m_nSetting[SLOT_FIGURE_COLOR] = m_nSetting[row->colorSlot];
    m_nSetting[SLOT_FIGURE_SIZE] = m_nSetting[row->sizeSlot];
    m_nSetting[SLOT_FIGURE_MAKER] = m_nSetting[row->markerSlot];
    if (triangle ? value == 1 : row->filled)
    {
        m_nSetting[SLOT_FIGURE_FILL_COLOR] = m_nSetting[row->colorSlot];
        m_nSetting[SLOT_FIGURE_FILL] = 1;
    }
    return true;
}

int CVextrumDlg::StartFigureTool(int which)
{
    if (which == ID_FN_FIGURE_SET)
        EditFigureDefaults();
    else if (which == ID_FN_SHAPE_SETTING)
        LoadShapePresets();
    SetToolType(ToolFigure);
    Roles::Board().SetFigureToolState(1);
    return 1;
}

void CVextrumDlg::GetFigureSettings(int& tag, int& colour, int& width, int& lineType)
{
    tag = m_nSetting[SLOT_FIGURE_TYPE];
    colour = m_nSetting[SLOT_FIGURE_COLOR];
    width = m_nSetting[SLOT_FIGURE_SIZE];
    lineType = m_nFigureLineType;
}

// ---- the figure dialogs ----------------------------------------------------------

bool CVextrumDlg::EditFigureDefaults()
{
    FigureDialogValues values;
    values.kind = m_nSetting[SLOT_FIGURE_TYPE];
    values.color = static_cast<COLORREF>(m_nSetting[SLOT_FIGURE_COLOR]);
    values.width = m_nSetting[SLOT_FIGURE_SIZE];
    values.marker = m_nSetting[SLOT_FIGURE_MAKER];
    if (Roles::Prompts().RunFigureDefaultsDialog(values) != IDOK)
        return false;
    m_nSetting[SLOT_FIGURE_TYPE] = values.kind;
    m_nSetting[SLOT_FIGURE_COLOR] = static_cast<int>(values.color);
    m_nSetting[SLOT_FIGURE_SIZE] = values.width;
    m_nSetting[SLOT_FIGURE_MAKER] = values.marker;
    IniWriteInt("Figure", "Type", m_nSetting[SLOT_FIGURE_TYPE]);
    IniWriteInt("Figure", "Color", m_nSetting[SLOT_FIGURE_COLOR]);
    IniWriteInt("Figure", "Size", m_nSetting[SLOT_FIGURE_SIZE]);
    IniWriteInt("Figure", "Maker", m_nSetting[SLOT_FIGURE_MAKER]);
    return true;
}

bool CVextrumDlg::EditFigureAttributes()
{
    FigureDialogValues values;
    values.color = static_cast<COLORREF>(m_nSetting[SLOT_FIGURE_COLOR]);
    values.width = m_nSetting[SLOT_FIGURE_SIZE];
    values.marker = m_nSetting[SLOT_FIGURE_MAKER];
    if (Roles::Prompts().RunFigureDialog(values) != IDOK)
        return false;
    // A kind used directly keeps its values under its own keys; a path
    // shape under its shape id's, and is applied again afterwards.
    const int kind = m_nSetting[SLOT_FIGURE_TYPE];
    const int shapeId = m_nSetting[SLOT_FIGURE_SHAPE_ID];
    const bool path = kind == FigurePath;
    const bool direct = FigureIsLineKind(kind) || kind == FigureEllipse || kind == FigureRectangle ||
                        kind == FigureEllipse2 || kind == FigureRectangle2 || kind == FigureOpaque40;
    const FigureKindSlots* row = NULL;
    if (path && FigurePathOutline(shapeId) != nullptr)
        row = FindFigureKindSlots(shapeId);
    else if (direct)
        row = FindFigureKindSlots(kind);
    if (row == NULL)
        return true;
    StoreFigureKindAttributes(*row, values.color, values.width, values.marker);
    m_nSetting[SLOT_FIGURE_COLOR] = static_cast<int>(values.color);
    m_nSetting[SLOT_FIGURE_SIZE] = values.width;
    m_nSetting[SLOT_FIGURE_MAKER] = values.marker;
    if (path)
    {
        if (row->filled)
            m_nSetting[SLOT_FIGURE_FILL_COLOR] = static_cast<int>(values.color);
        m_nSetting[SLOT_FIGURE_FILL] = row->filled ? 1 : 0;
        SendBoardCommand(ID_FN_FIGURE, shapeId, 0);
    }
    return true;
}

bool CVextrumDlg::LoadShapePresets()
{
    if (m_nCurrentToolIcon != kFigureShapeToolIcon)
    {
        // The editor opened below edits the first preset, empty or not.
        m_bChoosingShapePreset = true;
        RunKeyword("Shape1");
        m_bChoosingShapePreset = false;
    }
    const int preset = m_nShapePresetIndex;
    const CString key = FigurePresetKey(preset);
    ShapeBlock block;
    for (int i = 0; i < SHAPE_BLOCK_SIZE; ++i)
        block[i] = m_nSetting[kFigurePresetSlots[i] + preset];
    WriteFigureBlock(block);
    const bool ok = Roles::Prompts().RunShapeDialog(block) == IDOK;
    if (ok && block[0] == 0)
        return true;
    if (ok)
    {
        WriteFigureBlock(block);
        for (int i = 0; i < SHAPE_BLOCK_SIZE; ++i)
        {
            m_nSetting[kFigurePresetSlots[i] + preset] = block[i];
            IniWriteInt(kFigurePresetSections[i], key, block[i]);
        }
    }
    if (m_pTbDlg != NULL)
    {
        m_pTbDlg->UpdateShapeButtons();
        m_pTbDlg->PressButtonByName(key);
    }
    else
        Roles::Toolbar().PressButtonByName(key);
    if (ok)
        BuildFigureOutline(block[1]);
    return ok;
}

// ---- the picture gallery ---------------------------------------------------------

int CVextrumDlg::RunPictureGallery(int remembered, int layer, int rotate, int graphics)
{
    if (m_bPictureGalleryOpen)
        return 0;
    m_bPictureGalleryOpen = true;
    PictureGalleryRequest request;
    request.remembered = remembered != 0;
    request.graphics = graphics != 0;
    request.rotateButton = rotate != 0;
    if (layer == -1)
    {
        char folder[MAX_PATH];
        GetExeFolderFile(folder, "background\\", MAX_PATH);
        request.folder = folder;
    }
    PictureGalleryChoice choice;
    int loaded = 0;
    if (Roles::Prompts().RunPictureGallery(request, choice) == IDOK)
    {
        const int count = static_cast<int>(choice.names.GetSize());
        for (int i = 0; i < count && !(layer == -1 && i > 0); ++i)
        {
            CString path;
            path.Format("%s\\%s", static_cast<const char*>(choice.folder), static_cast<const char*>(choice.names[i]));
            if (LoadImageFileToPage(path, layer, choice.angle, choice.mirrorLeftRight, choice.mirrorTopBottom,
                                    choice.placement, choice.x, choice.y, choice.fitMode, choice.width, choice.height))
                ++loaded;
        }
    }
    if (loaded > 0)
    {
        const int pressed =
            m_pTbDlg != NULL ? m_pTbDlg->PressButtonByName("Select") : Roles::Toolbar().PressButtonByName("Select");
        if (pressed >= 0)
            SendBoardCommand(ANN_CMD_SELECT_TOOL, 0, 0);
        else
            Roles::Board().DeselectAllInWindow(gnPageNumber);
    }
    m_bPictureGalleryOpen = false;
    if (GetWindowsVersion() == 6 && ghAnnWnd != NULL)
    {
        ::Sleep(300);
        ::SetForegroundWindow(ghAnnWnd);
    }
    if (ghAnnWnd != NULL)
        RedrawBoard(ghAnnWnd, true);
    return loaded > 0 ? 1 : 0;
}

void CVextrumDlg::ShowPictureGallery(int remembered, int layer, int rotate, int graphics)
{
    RunPictureGallery(remembered, layer, rotate, graphics);
}

// ---- the executor's figure commands ----------------------------------------------

LRESULT RunFigureToolCommand(HWND board, int id, int code, LPARAM value)
{
    if (gpMainDlg == NULL)
    {
        CString line;
        line.Format("command %d: the figure settings live in the main dialog, which is not there", id);
        WriteErrorLogLine(line);
        return 0;
    }
    if (id == ID_FN_FIGURE && !gpMainDlg->ApplyFigureCommand(code, value))
        return 0;
    PrepareOverlayWindow(board, 0);
    gpMainDlg->StartFigureTool(id == ID_FN_FIGURE ? 0 : id);
    return 0;
}
