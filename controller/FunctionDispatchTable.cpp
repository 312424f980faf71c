// The dispatcher's keyword rows. Keywords are the catalogue's as they stand,
// misspellings included ("Traiangle", "FaseForward", "NomalMode",
// "TriRigLfill"): tool-bar files, key files and outside programs name them so.
#include "FunctionDispatch.h"

#include "BoardMessages.h"
#include "VextrumDlg.h"

#include <cstring>

namespace {

// Figure commands carry the figure's record tag as their notify code.
#define FIGURE_ROW(keyword, tag, value)                                                                                \
    {                                                                                                                  \
        DispatchNormal, keyword, MatchExact, ActSend, ID_FN_FIGURE, tag, value                                         \
    }
#define SEND_ROW(set, keyword, id)                                                                                     \
    {                                                                                                                  \
        set, keyword, MatchExact, ActSend, id, 0, 0                                                                    \
    }
#define ACTION_ROW(set, keyword, action, id)                                                                           \
    {                                                                                                                  \
        set, keyword, MatchExact, action, id, 0, 0                                                                     \
    }

const DispatchRow kDispatchRows[] = {
    // ---- the slide-show tool bar -------------------------------------------
    ACTION_ROW(DispatchSlideShow, "Clear", ActSlideClear, 0),
    ACTION_ROW(DispatchSlideShow, "ToolboxUp", ActSlideToolboxUp, 0),
    {DispatchSlideShow, "Mode", MatchPrefix, ActSlideMode, 0, 0, 0},
    SEND_ROW(DispatchSlideShow, "Undo", ID_FN_UNDO),
    SEND_ROW(DispatchSlideShow, "Redo", ID_FN_REDO),
    SEND_ROW(DispatchSlideShow, "PptPreviousPage", ID_FN_PPT_PREVIOUS_PAGE),
    SEND_ROW(DispatchSlideShow, "PptNextPage", ID_FN_PPT_NEXT_PAGE),
    ACTION_ROW(DispatchSlideShow, "Mouse", ActSlideMouse, 0),
    ACTION_ROW(DispatchSlideShow, "Mini", ActSlideMouse, 0),
    ACTION_ROW(DispatchSlideShow, "AreaEraser", ActAreaEraser, ID_FN_AREA_ERASER),
    ACTION_ROW(DispatchSlideShow, "EraserSet", ActSlideEraserSet, ID_FN_ERASER),
    ACTION_ROW(DispatchSlideShow, "Eraser", ActSlideEraser, ID_FN_ERASER),
    ACTION_ROW(DispatchSlideShow, "CaptureAllPpt", ActCaptureAllPpt, ID_FN_CAPTURE_ALL_PPT),
    ACTION_ROW(DispatchSlideShow, "ClearInk", ActSlideClearInk, 0),
    SEND_ROW(DispatchSlideShow, "CaptureStart", ID_FN_CAPTURE_START),
    SEND_ROW(DispatchSlideShow, "CaptureSaveJpg", ID_FN_CAPTURE_SAVE_JPG),
    SEND_ROW(DispatchSlideShow, "CaptureEnd", ID_FN_CAPTURE_END),
    ACTION_ROW(DispatchSlideShow, "MagnifyGlass", ActMagnifyGlass, ID_FN_MAGNIFY_GLASS),
    ACTION_ROW(DispatchSlideShow, "MagnifyArea", ActMagnifyArea, ID_FN_MAGNIFY_AREA),
    SEND_ROW(DispatchSlideShow, "GlassSetting", ID_FN_GLASS_SETTING),
    SEND_ROW(DispatchSlideShow, "PptWhiteBoard", ID_FN_PPT_WHITE_BOARD),
    SEND_ROW(DispatchSlideShow, "PptTransBoard", ID_FN_PPT_TRANS_BOARD),
    {DispatchSlideShow, "WhiteBoard", MatchExact, ActSlideWhiteBoard, ID_FN_BOARD_MODE, 2, 0},
    {DispatchSlideShow, "TransBoard", MatchExact, ActSend, ID_FN_BOARD_MODE, 1, 0},
    SEND_ROW(DispatchSlideShow, "Esc", ID_FN_END_SLIDESHOW),

    // ---- the normal tool bar: commands ---------------------------------------
    SEND_ROW(DispatchNormal, "Clear", ID_FN_CLEAR),
    SEND_ROW(DispatchNormal, "Annotation", ID_FN_ANNOTATION),
    SEND_ROW(DispatchNormal, "Delete", ID_FN_OFFICE_DELETE),
    SEND_ROW(DispatchNormal, "Undo", ID_FN_UNDO),
    SEND_ROW(DispatchNormal, "Redo", ID_FN_REDO),
    SEND_ROW(DispatchNormal, "PreviousPage", ID_FN_PREVIOUS_PAGE),
    SEND_ROW(DispatchNormal, "NextPage", ID_FN_NEXT_PAGE),
    SEND_ROW(DispatchNormal, "Files", ID_FN_FILES),
    SEND_ROW(DispatchNormal, "FileLoad", ID_FN_FILE_LOAD),
    SEND_ROW(DispatchNormal, "LoadWhiteboard", ID_FN_LOAD_WHITEBOARD),
    SEND_ROW(DispatchNormal, "SaveWhiteboard", ID_FN_SAVE_WHITEBOARD),
    SEND_ROW(DispatchNormal, "LoadImage", ID_FN_LOAD_IMAGE),
    SEND_ROW(DispatchNormal, "SaveImage", ID_FN_SAVE_IMAGE),
    SEND_ROW(DispatchNormal, "LoadBackground", ID_FN_LOAD_BACKGROUND),
    SEND_ROW(DispatchNormal, "LoadImageThumb", ID_FN_LOAD_IMAGE_THUMB),
    SEND_ROW(DispatchNormal, "FileBackground", ID_FN_FILE_BACKGROUND),
    SEND_ROW(DispatchNormal, "FileImage", ID_FN_FILE_IMAGE),
    SEND_ROW(DispatchNormal, "Fusen", ID_FN_FUSEN),
    SEND_ROW(DispatchNormal, "InkChg", ID_FN_INK_CHG),
    SEND_ROW(DispatchNormal, "EraseLine", ID_FN_ERASE_LINE),
    SEND_ROW(DispatchNormal, "EraseSelect", ID_FN_ERASE_SELECT),
    SEND_ROW(DispatchNormal, "EraseAll", ID_FN_ERASE_ALL),
    SEND_ROW(DispatchNormal, "ZoomOut", ID_FN_ZOOM_OUT),
    SEND_ROW(DispatchNormal, "Zoom100", ID_FN_ZOOM_100),
    SEND_ROW(DispatchNormal, "Select", ID_FN_SELECT),
    SEND_ROW(DispatchNormal, "SelectPen", ID_FN_SELECT_PEN),
    SEND_ROW(DispatchNormal, "Move", ID_FN_MOVE),
    SEND_ROW(DispatchNormal, "AttachedMail", ID_FN_ATTACHED_MAIL),
    SEND_ROW(DispatchNormal, "Copy", ID_FN_COPY),
    SEND_ROW(DispatchNormal, "Paste", ID_FN_PASTE),
    SEND_ROW(DispatchNormal, "AnnotationAcrobat", ID_FN_ANNOTATION_ACROBAT),
    SEND_ROW(DispatchNormal, "PasteAcrobat", ID_FN_PASTE_ACROBAT),
    SEND_ROW(DispatchNormal, "PdfWrite", ID_FN_PDF_WRITE),
    SEND_ROW(DispatchNormal, "Figure", ID_FN_FIGURE),
    SEND_ROW(DispatchNormal, "FigureSet", ID_FN_FIGURE_SET),
    SEND_ROW(DispatchNormal, "FigureSetting", ID_FN_FIGURE_SETTING),
    SEND_ROW(DispatchNormal, "ShapeSetting", ID_FN_SHAPE_SETTING),
    SEND_ROW(DispatchNormal, "IncreaseSize", ID_FN_INCREASE_SIZE),
    SEND_ROW(DispatchNormal, "ReduceSize", ID_FN_REDUCE_SIZE),
    SEND_ROW(DispatchNormal, "Up", ID_FN_SCROLL_UP),
    SEND_ROW(DispatchNormal, "Down", ID_FN_SCROLL_DOWN),
    SEND_ROW(DispatchNormal, "Left", ID_FN_SCROLL_LEFT),
    SEND_ROW(DispatchNormal, "Right", ID_FN_SCROLL_RIGHT),
    SEND_ROW(DispatchNormal, "CaptureLoad", ID_FN_CAPTURE_LOAD),
    SEND_ROW(DispatchNormal, "CaptureSave", ID_FN_CAPTURE_SAVE),
    SEND_ROW(DispatchNormal, "CaptureQeSave", ID_FN_CAPTURE_QE_SAVE),
    SEND_ROW(DispatchNormal, "CapturePrint", ID_FN_CAPTURE_PRINT),
    SEND_ROW(DispatchNormal, "CaptureStart", ID_FN_CAPTURE_START),
    SEND_ROW(DispatchNormal, "CaptureSaveJpg", ID_FN_CAPTURE_SAVE_JPG),
    SEND_ROW(DispatchNormal, "CaptureEnd", ID_FN_CAPTURE_END),
    {DispatchNormal, "DoubleArrowH1", MatchExact, ActSend, ID_FN_TOOLBAR_LAYOUT, 1, 0},
    {DispatchNormal, "DoubleArrowH2", MatchExact, ActSend, ID_FN_TOOLBAR_LAYOUT, 2, 0},
    {DispatchNormal, "DoubleArrowV1", MatchExact, ActSend, ID_FN_TOOLBAR_LAYOUT, 4, 0},
    {DispatchNormal, "DoubleArrowV2", MatchExact, ActSend, ID_FN_TOOLBAR_LAYOUT, 3, 0},
    SEND_ROW(DispatchNormal, "Capture", ID_FN_CAPTURE),
    SEND_ROW(DispatchNormal, "CaptureStop", ID_FN_CAPTURE_STOP),
    SEND_ROW(DispatchNormal, "WebLink", ID_FN_WEB_LINK),
    SEND_ROW(DispatchNormal, "NewDoc", ID_FN_NEW_DOC),
    {DispatchNormal, "StartPageToImage", MatchExact, ActSend, ID_FN_START_PAGE_TO_IMAGE, 1000, 0},
    SEND_ROW(DispatchNormal, "StopPageToImage", ID_FN_STOP_PAGE_TO_IMAGE),
    {DispatchNormal, "WbDefaultColor", MatchExact, ActSend, ID_FN_WB_COLOR, 0, 0xE7E7E7},
    {DispatchNormal, "WbWhiteColor", MatchExact, ActSend, ID_FN_WB_COLOR, 0, 0xFFFFFF},
    {DispatchNormal, "WbGreenColor", MatchExact, ActSend, ID_FN_WB_COLOR, 0, 0x009300},
    {DispatchNormal, "WbBlackColor", MatchExact, ActSend, ID_FN_WB_COLOR, 0, 0},

    // ---- the normal tool bar: figures ----------------------------------------
    FIGURE_ROW("Line", DbsCIDLine, 0),
    FIGURE_ROW("LineHV", DbsCIDLineHV, 0),
    FIGURE_ROW("Rectangle", FigureRectangle, 0),
    FIGURE_ROW("RectangleFill", FigureRectangle2, 0),
    FIGURE_ROW("Traiangle", FigureOpaque40, 0),
    FIGURE_ROW("TraiangleFill", FigureOpaque40, 1),
    FIGURE_ROW("Ellipse", FigureEllipse, 0),
    FIGURE_ROW("EllipseFill", FigureEllipse2, 0),
    FIGURE_ROW("Arrow", DbsCIDArrowOne, 0),
    FIGURE_ROW("ArrowHV", DbsCIDArrowOneHV, 0),
    FIGURE_ROW("Arrows", DbsCIDArrowTwo, 0),
    FIGURE_ROW("ArrowsHV", DbsCIDArrowTwoHV, 0),
    FIGURE_ROW("TrainRight", 0xE0FF, 0),
    FIGURE_ROW("TrainRightFill", 0xE1FF, 0),
    FIGURE_ROW("TrainLeft", 0xE2FF, 0),
    FIGURE_ROW("TrainLeftFill", 0xE3FF, 0),
    FIGURE_ROW("TriEqu", 0xE4FF, 0),
    FIGURE_ROW("TriEquFill", 0xE5FF, 0),
    FIGURE_ROW("TriRigL", 0xE6FF, 0),
    FIGURE_ROW("TriRigLfill", 0xE7FF, 0),
    FIGURE_ROW("TriRigR", 0xE8FF, 0),
    FIGURE_ROW("TriRigRfill", 0xE9FF, 0),

    // ---- the normal tool bar: actions ----------------------------------------
    ACTION_ROW(DispatchNormal, "Mouse", ActMouse, 0),
    ACTION_ROW(DispatchNormal, "Mini", ActMouse, 0),
    ACTION_ROW(DispatchNormal, "EraserSet", ActEraserSet, ID_FN_ERASER),
    ACTION_ROW(DispatchNormal, "AreaEraser", ActAreaEraser, ID_FN_AREA_ERASER),
    ACTION_ROW(DispatchNormal, "Eraser", ActEraser, ID_FN_ERASER),
    {DispatchNormal, "WhiteBoard", MatchExact, ActWhiteBoard, ID_FN_BOARD_MODE, 2, 0},
    {DispatchNormal, "TransBoard", MatchExact, ActTransBoard, ID_FN_BOARD_MODE, 1, 0},
    ACTION_ROW(DispatchNormal, "WhiteTransBoard", ActWhiteTransBoard, 0),
    {DispatchNormal, "TransCapture", MatchExact, ActTransCapture, ID_FN_BOARD_MODE, 8, 0},
    // The movie sheet is board mode 32 (the board's colour-keyed form).
    {DispatchNormal, "MovieBoard", MatchExact, ActMovieBoard, ID_FN_BOARD_MODE, 32, 0},
    {DispatchNormal, "FirstPage", MatchExact, ActMovePage, 0, 0, -1},
    {DispatchNormal, "LastPage", MatchExact, ActMovePage, 0, 0, -4},
    ACTION_ROW(DispatchNormal, "ZoomIn", ActZoomIn, ID_FN_ZOOM_IN),
    ACTION_ROW(DispatchNormal, "MagnifyGlass", ActMagnifyGlass, ID_FN_MAGNIFY_GLASS),
    ACTION_ROW(DispatchNormal, "Measure", ActMeasure, 0),
    ACTION_ROW(DispatchNormal, "Gallery", ActGallery, 0),
    ACTION_ROW(DispatchNormal, "MagnifyArea", ActMagnifyArea, ID_FN_MAGNIFY_AREA),
    ACTION_ROW(DispatchNormal, "PastingMail", ActPastingMail, ID_FN_PASTING_MAIL),
    ACTION_ROW(DispatchNormal, "Label", ActLabel, ID_FN_LABEL),
    ACTION_ROW(DispatchNormal, "ClearAll", ActClearAll, 0),
    ACTION_ROW(DispatchNormal, "ClearPage", ActClearPage, 0),
    ACTION_ROW(DispatchNormal, "ClearInk", ActClearInk, 0),
    ACTION_ROW(DispatchNormal, "ClearSelect", ActClearSelect, 0),
    ACTION_ROW(DispatchNormal, "ClearBackground", ActClearBackground, 0),
    ACTION_ROW(DispatchNormal, "ToolboxUp", ActToolboxUp, 0),
    {DispatchNormal, "Mode", MatchPrefix, ActMode, 0, 0, 0},
    ACTION_ROW(DispatchNormal, "EMF", ActEmf, 0),
    ACTION_ROW(DispatchNormal, "FaseForward", ActPlayerKeys, 0),
    ACTION_ROW(DispatchNormal, "Rewind", ActPlayerKeys, 0),
    ACTION_ROW(DispatchNormal, "Pause", ActPlayerKeys, 0),
    ACTION_ROW(DispatchNormal, "Play", ActPlayerKeys, 0),
    ACTION_ROW(DispatchNormal, "FullScreen", ActPlayerKeys, 0),
    ACTION_ROW(DispatchNormal, "Slow", ActPlayerKeys, 0),
    ACTION_ROW(DispatchNormal, "Bookmark", ActPlayerKeys, 0),
    ACTION_ROW(DispatchNormal, "BookList", ActPlayerKeys, 0),

    // ---- the normal tool bar's tail --------------------------------------------
    SEND_ROW(DispatchNormalTail, "StrokePlay", ID_FN_STROKE_PLAY),
    SEND_ROW(DispatchNormalTail, "StrokePause", ID_FN_STROKE_PAUSE),
    SEND_ROW(DispatchNormalTail, "StrokeStop", ID_FN_STROKE_STOP),
    SEND_ROW(DispatchNormalTail, "SheetSlicer", ID_FN_SHEET_SLICER),
    SEND_ROW(DispatchNormalTail, "ScreenSlicer", ID_FN_SCREEN_SLICER),
    SEND_ROW(DispatchNormalTail, "SlideShowMode", ID_FN_SLIDE_SHOW_MODE),
    SEND_ROW(DispatchNormalTail, "NomalMode", ID_FN_NORMAL_MODE),

    // ---- every tool bar state ------------------------------------------------
    // The pen settings come before the pens, whose family they share.
    {DispatchCommon, "PenSet", MatchPrefix, ActPenSet, 0, 0, 0},
    {DispatchCommon, "PenComSetting", MatchExact, ActDialogTimer, 0, 0, TIMER_DLG_PEN_COMMON},
    {DispatchCommon, "PenComQeSetting", MatchExact, ActDialogTimer, 0, 0, TIMER_DLG_PEN_COMMON_QE},
    {DispatchCommon, "PenDoubleSetting", MatchExact, ActDialogTimer, 0, 0, TIMER_DLG_PEN_DOUBLE},
    {DispatchCommon, "Pen", MatchPrefix, ActPen, 0, 0, 0},
    {DispatchCommon, "Shape", MatchPrefix, ActShape, ID_FN_FIGURE, 1, 0},
    SEND_ROW(DispatchCommon, "Setting", ID_FN_SETTING),
    SEND_ROW(DispatchCommon, "ClearType", ID_FN_CLEAR_TYPE),
    SEND_ROW(DispatchCommon, "ClearSet", ID_FN_CLEAR_SET),
    ACTION_ROW(DispatchCommon, "EditPage", ActEditPage, 0),
    ACTION_ROW(DispatchCommon, "JumpPage", ActJumpPage, 0),
    ACTION_ROW(DispatchCommon, "InsertPage", ActInsertPage, 0),
    ACTION_ROW(DispatchCommon, "InsertNewPage", ActInsertNewPage, 0),
    ACTION_ROW(DispatchCommon, "DeletePage", ActDeletePage, 0),
    ACTION_ROW(DispatchCommon, "SavePage", ActSavePage, 0),
    {DispatchCommon, "MouseMode", MatchExact, ActMouseMode, ID_FN_ANNOTATION, 1, 0},
    SEND_ROW(DispatchCommon, "CaptureArea", ID_FN_CAPTURE_AREA),
    {DispatchCommon, "Cut", MatchExact, ActSend, ID_FN_CAPTURE_AREA, 1, 0},
    SEND_ROW(DispatchCommon, "CutMail", ID_FN_CUT_MAIL),
    SEND_ROW(DispatchCommon, "CaptureWindow", ID_FN_CAPTURE_WINDOW),
    SEND_ROW(DispatchCommon, "CaptureClient", ID_FN_CAPTURE_CLIENT),
    SEND_ROW(DispatchCommon, "CaptureAll", ID_FN_CAPTURE_ALL),
    SEND_ROW(DispatchCommon, "CutAll", ID_FN_CAPTURE_ALL),
    SEND_ROW(DispatchCommon, "CaptureSetting", ID_FN_CAPTURE_SETTING),
    SEND_ROW(DispatchCommon, "Print", ID_FN_PRINT),
    SEND_ROW(DispatchCommon, "PrintQe", ID_FN_PRINT_QE),
    SEND_ROW(DispatchCommon, "Text", ID_FN_TEXT),
    SEND_ROW(DispatchCommon, "Stamp", ID_FN_STAMP),
    SEND_ROW(DispatchCommon, "StampPicture", ID_FN_STAMP_PICTURE),
    SEND_ROW(DispatchCommon, "StampFile", ID_FN_STAMP_FILE),
    ACTION_ROW(DispatchCommon, "StampFileSet", ActStampFileSet, ID_FN_STAMP_FILE_SET),
    ACTION_ROW(DispatchCommon, "ScreenBoard", ActScreenBoard, 0),
    ACTION_ROW(DispatchCommon, "Close", ActClose, 0),
    ACTION_ROW(DispatchCommon, "Help", ActHelp, 0),
    ACTION_ROW(DispatchCommon, "Information", ActInformation, 0),
    {DispatchCommon, "Word", MatchExact, ActOffice, 0, 0, 2},
    {DispatchCommon, "Excel", MatchExact, ActOffice, 0, 0, 1},
    {DispatchCommon, "PowerPoint", MatchExact, ActOffice, 0, 0, 3},
    ACTION_ROW(DispatchCommon, "Pdf", ActPdf, 0),
    SEND_ROW(DispatchCommon, "SelectApp", ID_FN_SELECT_APP),
    {DispatchCommon, "app", MatchPrefix, ActApp, 0, 0, 0},
    ACTION_ROW(DispatchCommon, "MiniTaskbar", ActMiniTaskbar, ID_FN_MINIMIZE),
    SEND_ROW(DispatchCommon, "CaptureHelp", ID_FN_CAPTURE_HELP),
    ACTION_ROW(DispatchCommon, "Property", ActProperty, 0),
    ACTION_ROW(DispatchCommon, "Clock", ActClock, 0),
    ACTION_ROW(DispatchCommon, "Curtain", ActCurtain, 0),
    SEND_ROW(DispatchCommon, "Sign", ID_FN_SIGN),
    ACTION_ROW(DispatchCommon, "Recorder", ActRecorder, 0),
    ACTION_ROW(DispatchCommon, "Spotlight", ActSpotlight, 0),
    ACTION_ROW(DispatchCommon, "KeyBoard", ActKeyBoard, 0),
    ACTION_ROW(DispatchCommon, "CameraViewer", ActCameraViewer, 0),
    ACTION_ROW(DispatchCommon, "ToolbarHide", ActToolbarHide, 0),
    SEND_ROW(DispatchCommon, "LaserPointer", ID_FN_LASER_POINTER),
    ACTION_ROW(DispatchCommon, "Recogn", ActRecogn, 0),
    SEND_ROW(DispatchCommon, "ToolbarRoll", ID_FN_TOOLBAR_ROLL),
};

#undef FIGURE_ROW
#undef SEND_ROW
#undef ACTION_ROW

bool DispatchRowMatches(const DispatchRow& row, const char* keyword)
{
    if (row.match == MatchExact)
        return strcmp(keyword, row.keyword) == 0;
    if (strncmp(keyword, row.keyword, strlen(row.keyword)) != 0)
        return false;
    // The shape presets' settings keyword is a command of its own.
    return !(strcmp(row.keyword, "Shape") == 0 && strcmp(keyword, "ShapeSetting") == 0);
}

} // namespace

const DispatchRow* FindDispatchRow(DispatchSet set, const char* keyword)
{
    if (keyword == nullptr)
        return nullptr;
    for (const DispatchRow& row : kDispatchRows)
        if (row.set == set && DispatchRowMatches(row, keyword))
            return &row;
    return nullptr;
}

int DispatchKeywordNumber(const char* keyword)
{
    if (keyword == nullptr)
        return 0;
    const char* p = keyword;
    while (*p != '\0' && (*p < '0' || *p > '9'))
        ++p;
    long long number = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
    {
        number = number * 10 + (*p - '0');
        if (number > 0x7FFFFFFF)
            return -1;
    }
    return static_cast<int>(number);
}
