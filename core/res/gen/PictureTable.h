// The table every icon and cursor of the main program is drawn from: one row
// per resource id, saying what the picture shows and in which colours.
#pragma once

#include <cstdint>

// Which resource types a row makes.
enum
{
    PictureIcon = 1,
    PictureCursor = 2
};

// How a pen is drawn: its body shows the pen's kind.
enum class PenLook : uint8_t
{
    Plain,     // a pen in its colour
    Marker,    // broad and translucent
    TwoColour, // face in its colour over a back rim
    Water,     // two-colour water-based pen
    Figure     // a pen for figures, with a small outline beside it
};

// Where a pen's picture is used.
enum class PenUse : uint8_t
{
    Button,    // dialog buttons and tool bar pen buttons
    Cursor,    // pointer: the tip at the centre, lower left
    Direction, // pointer: the tip at the centre, upper left
    Large      // the enlarged pointer picture
};

// The symbols the other pictures are composed of, drawn in a 48 x 48 design box.
enum class Sym : uint8_t
{
    None,
    Dot,
    Gear,
    Palette,
    ShapesGroup,
    ShapeAny,
    Shape, // a line kind or closed outline of the shape catalogue (param = its index)
    Board,
    Sheet,
    BoardLines,
    Page,
    Pages,
    PageWrite,
    ArrowRight,
    ArrowLeft,
    ArrowUp,
    ArrowDown,
    ArrowToBar, // arrow to a bar (param 0 left, 1 right)
    ArrowsOut,
    ArrowsIn,
    ArrowJump,
    Printer,
    Doc,
    Clipboard,
    Folder,
    FolderOpen,
    Floppy,
    Thumbs,
    Stamp,
    Picture,
    Eraser,
    Camera,
    Monitor,
    Window,
    Magnifier,
    Mouse,
    Pointer,
    Minimize,
    Chevron, // param 0 up, 1 left
    Scissors,
    Copy,
    Text,
    Envelope,
    Note,
    Undo,
    Redo,
    Move,
    Power,
    Question,
    Info,
    Ruler,
    Key,
    Globe,
    Clock,
    Curtain,
    Spotlight,
    Keyboard,
    RecordDot,
    Laser,
    Play,
    Pause,
    Stop,
    Rewind,
    FastForward,
    FullScreen,
    Bookmark,
    List,
    Hash,
    Bar,
    Strip,
    Space,
    Lock,
    Unlock,
    Front,
    Back,
    Group,
    Ungroup,
    Cross,       // a bold cross
    CrossCircle, // a cross in a filled circle
    Plus,
    Minus,
    Selection, // dashed rectangle
    Squiggle,
    Hand,
    Grab,
    Toolbar,
    Swap,
    PenSymbol,
    Display,
    Swatch,    // square colour swatch (colour radios)
    InkSwatch, // round swatch with a stroke (ink colour radios)
    Width,     // a line of param pixels at 48 px
    Letter,    // text only
    Launch
};

// Placement of one layer in the design box.
enum class At : uint8_t
{
    Full,
    BottomRight,
    TopLeft,
    TopRight,
    BottomLeft,
    Centre
};

struct PictureLayer
{
    Sym sym;
    At at;
    uint32_t colour; // COLORREF
    int param;
    const char* text;
};

struct PictureSpec
{
    int id;
    int kinds; // PictureIcon, PictureCursor or both
    bool pen;  // drawn as a pen: penLook, penUse, colour
    PenLook penLook;
    PenUse penUse;
    uint32_t colour; // COLORREF: the pen's colour or the first layer's
    PictureLayer layers[3];
    int hotX, hotY; // hot spot of a cursor in the 48 x 48 design box
    const char* what;
};

// An id may have two rows, one for its icon and one for its cursor, where the two
// show different things; no two rows make the same kind of picture for one id.
const PictureSpec* GetPictureTable(int* count);
// The row that makes the id's picture of that kind (PictureIcon or PictureCursor).
const PictureSpec* FindPicture(int id, int kind);
