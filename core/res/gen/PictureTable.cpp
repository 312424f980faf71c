#include "PictureTable.h"

namespace {

constexpr uint32_t Rgb(unsigned r, unsigned g, unsigned b)
{
    return r | (g << 8) | (b << 16);
}

// The flat style's few colours; pens and colour radios bring their own.
constexpr uint32_t kInk = Rgb(52, 58, 70);
constexpr uint32_t kBlue = Rgb(30, 110, 210);
constexpr uint32_t kRed = Rgb(214, 40, 40);
constexpr uint32_t kGreen = Rgb(36, 150, 70);
constexpr uint32_t kOrange = Rgb(240, 140, 20);
constexpr uint32_t kYellow = Rgb(246, 200, 40);
constexpr uint32_t kPurple = Rgb(128, 64, 176);
constexpr uint32_t kGrey = Rgb(128, 132, 140);
constexpr uint32_t kTeal = Rgb(0, 140, 150);
constexpr uint32_t kBrown = Rgb(150, 90, 40);

#define L(sym, at, colour)                                                                                             \
    PictureLayer                                                                                                       \
    {                                                                                                                  \
        Sym::sym, At::at, colour, 0, nullptr                                                                           \
    }
#define LP(sym, at, colour, param)                                                                                     \
    PictureLayer                                                                                                       \
    {                                                                                                                  \
        Sym::sym, At::at, colour, param, nullptr                                                                       \
    }
#define LT(sym, at, colour, text)                                                                                      \
    PictureLayer                                                                                                       \
    {                                                                                                                  \
        Sym::sym, At::at, colour, 0, text                                                                              \
    }
#define NONE                                                                                                           \
    PictureLayer                                                                                                       \
    {                                                                                                                  \
        Sym::None, At::Full, 0, 0, nullptr                                                                             \
    }

// A pen of the pen tables; the pointer pictures that the ink-property tool also
// loads as cursors are made as both.
#define PEN(id, kinds, look, use, colour, what)                                                                        \
    PictureSpec                                                                                                        \
    {                                                                                                                  \
        id, kinds, true, PenLook::look, PenUse::use, colour, {NONE, NONE, NONE}, 24, 24, what                          \
    }
#define PIC(id, what, a, b, c)                                                                                         \
    PictureSpec                                                                                                        \
    {                                                                                                                  \
        id, PictureIcon, false, PenLook::Plain, PenUse::Button, 0, {a, b, c}, 0, 0, what                               \
    }
#define CUR(id, kinds, hx, hy, what, a, b, c)                                                                          \
    PictureSpec                                                                                                        \
    {                                                                                                                  \
        id, kinds, false, PenLook::Plain, PenUse::Button, 0, {a, b, c}, hx, hy, what                                   \
    }

const int I = PictureIcon;
const int IC = PictureIcon | PictureCursor;

const PictureSpec kPictures[] = {
    // Pens of the main table: buttons, pointers, pointers with the tip upper left, enlarged pointers.
    PEN(230, I, Plain, Button, 0xFFFFFF, "white pen"),
    PEN(349, IC, Plain, Cursor, 0xFFFFFF, "white pen pointer"),
    PEN(763, I, Plain, Direction, 0xFFFFFF, "white pen pointer, tip upper left"),
    PEN(551, I, Plain, Large, 0xFFFFFF, "white pen, enlarged pointer"),
    PEN(154, I, Plain, Button, 0x0000FF, "red pen"),
    PEN(343, IC, Plain, Cursor, 0x0000FF, "red pen pointer"),
    PEN(762, I, Plain, Direction, 0x0000FF, "red pen pointer, tip upper left"),
    PEN(202, I, Plain, Large, 0x0000FF, "red pen, enlarged pointer"),
    PEN(391, I, Plain, Button, 0x25AAFF, "orange pen"),
    PEN(393, IC, Plain, Cursor, 0x25AAFF, "orange pen pointer (also its enlarged pointer)"),
    PEN(760, I, Plain, Direction, 0x25AAFF, "orange pen pointer, tip upper left"),
    PEN(227, I, Plain, Button, 0x00FFFF, "yellow pen"),
    PEN(348, IC, Plain, Cursor, 0x00FFFF, "yellow pen pointer"),
    PEN(764, I, Plain, Direction, 0x00FFFF, "yellow pen pointer, tip upper left"),
    PEN(550, I, Plain, Large, 0x00FFFF, "yellow pen, enlarged pointer"),
    PEN(498, I, Plain, Button, 0x319600, "green pen"),
    PEN(499, IC, Plain, Cursor, 0x319600, "green pen pointer"),
    PEN(759, I, Plain, Direction, 0x319600, "green pen pointer, tip upper left"),
    PEN(553, I, Plain, Large, 0x319600, "green pen, enlarged pointer"),
    PEN(153, I, Plain, Button, 0xFF0000, "blue pen"),
    PEN(344, IC, Plain, Cursor, 0xFF0000, "blue pen pointer"),
    PEN(757, I, Plain, Direction, 0xFF0000, "blue pen pointer, tip upper left"),
    PEN(546, I, Plain, Large, 0xFF0000, "blue pen, enlarged pointer"),
    PEN(224, I, Plain, Button, 0xB900B9, "purple pen"),
    PEN(346, IC, Plain, Cursor, 0xB900B9, "purple pen pointer"),
    PEN(761, I, Plain, Direction, 0xB900B9, "purple pen pointer, tip upper left"),
    PEN(548, I, Plain, Large, 0xB900B9, "purple pen, enlarged pointer"),
    PEN(392, I, Plain, Button, 0x000073, "brown pen"),
    PEN(394, IC, Plain, Cursor, 0x000073, "brown pen pointer (also its enlarged pointer)"),
    PEN(758, I, Plain, Direction, 0x000073, "brown pen pointer, tip upper left"),
    PEN(245, I, Plain, Button, 0x000000, "black pen"),
    PEN(350, IC, Plain, Cursor, 0x000000, "black pen pointer"),
    PEN(756, I, Plain, Direction, 0x000000, "black pen pointer, tip upper left"),
    PEN(552, I, Plain, Large, 0x000000, "black pen, enlarged pointer"),
    PEN(657, I, Plain, Button, 0x32CD32, "free-colour pen"),
    PEN(658, IC, Plain, Cursor, 0x32CD32, "free-colour pen pointer"),
    PEN(765, I, Plain, Direction, 0x32CD32, "free-colour pen pointer, tip upper left"),
    PEN(659, I, Plain, Large, 0x32CD32, "free-colour pen, enlarged pointer"),
    PEN(484, I, Marker, Button, 0xC080FF, "pink marker"),
    PEN(486, IC, Marker, Cursor, 0xC080FF, "pink marker pointer"),
    PEN(751, I, Marker, Direction, 0xC080FF, "pink marker pointer, tip upper left"),
    PEN(561, I, Marker, Large, 0xC080FF, "pink marker, enlarged pointer"),
    PEN(483, I, Marker, Button, 0x4080FF, "orange marker"),
    PEN(485, IC, Marker, Cursor, 0x4080FF, "orange marker pointer"),
    PEN(750, I, Marker, Direction, 0x4080FF, "orange marker pointer, tip upper left"),
    PEN(560, I, Marker, Large, 0x4080FF, "orange marker, enlarged pointer"),
    PEN(235, I, Marker, Button, 0x00FFFF, "yellow marker"),
    PEN(456, IC, Marker, Cursor, 0x00FFFF, "yellow marker pointer"),
    PEN(755, I, Marker, Direction, 0x00FFFF, "yellow marker pointer, tip upper left"),
    PEN(559, I, Marker, Large, 0x00FFFF, "yellow marker, enlarged pointer"),
    PEN(231, I, Marker, Button, 0x25FFAA, "yellow-green marker"),
    PEN(453, IC, Marker, Cursor, 0x25FFAA, "yellow-green marker pointer"),
    PEN(754, I, Marker, Direction, 0x25FFAA, "yellow-green marker pointer, tip upper left"),
    PEN(556, I, Marker, Large, 0x25FFAA, "yellow-green marker, enlarged pointer"),
    PEN(234, I, Marker, Button, 0xFFFF00, "light-blue marker"),
    PEN(455, IC, Marker, Cursor, 0xFFFF00, "light-blue marker pointer"),
    PEN(749, I, Marker, Direction, 0xFFFF00, "light-blue marker pointer, tip upper left"),
    PEN(558, I, Marker, Large, 0xFFFF00, "light-blue marker, enlarged pointer"),
    PEN(232, I, Marker, Button, 0xFF48B8, "purple marker"),
    PEN(454, IC, Marker, Cursor, 0xFF48B8, "purple marker pointer"),
    PEN(752, I, Marker, Direction, 0xFF48B8, "purple marker pointer, tip upper left"),
    PEN(557, I, Marker, Large, 0xFF48B8, "purple marker, enlarged pointer"),
    PEN(712, IC, Marker, Cursor, 0xA0A0A0, "marker pointer of the ink-property tool"),

    // Two-colour pens; rows whose colour the main table has reuse its pictures.
    PEN(152, I, TwoColour, Button, 0x319600, "green two-colour pen"),
    PEN(345, IC, TwoColour, Cursor, 0x319600, "green two-colour pen pointer"),
    PEN(766, I, TwoColour, Direction, 0x319600, "green two-colour pen pointer, tip upper left"),
    PEN(547, I, TwoColour, Large, 0x319600, "green two-colour pen, enlarged pointer"),
    PEN(226, I, Plain, Button, 0xFFFF00, "light-blue pen"),
    PEN(347, IC, Plain, Cursor, 0xFFFF00, "light-blue pen pointer"),
    PEN(767, I, Plain, Direction, 0xFFFF00, "light-blue pen pointer, tip upper left"),
    PEN(549, I, Plain, Large, 0xFFFF00, "light-blue pen, enlarged pointer"),
    // Water-based two-colour pens: the pointer doubles as the enlarged picture.
    PEN(259, I, Water, Button, 0x000000, "black water-based two-colour pen"),
    PEN(601, I, Water, Cursor, 0x000000, "black water-based pen pointer"),
    PEN(258, I, Water, Button, 0xFFFFFF, "white water-based two-colour pen"),
    PEN(600, I, Water, Cursor, 0xFFFFFF, "white water-based pen pointer"),
    PEN(257, I, Water, Button, 0x00FFFF, "yellow water-based two-colour pen"),
    PEN(599, I, Water, Cursor, 0x00FFFF, "yellow water-based pen pointer"),
    PEN(250, I, Water, Button, 0x319600, "green water-based two-colour pen"),
    PEN(596, I, Water, Cursor, 0x319600, "green water-based pen pointer"),
    PEN(242, I, Water, Button, 0x00DC92, "yellow-green water-based two-colour pen"),
    PEN(594, I, Water, Cursor, 0x00DC92, "yellow-green water-based pen pointer"),
    PEN(260, I, Water, Button, 0x0000FF, "red water-based two-colour pen"),
    PEN(593, I, Water, Cursor, 0x0000FF, "red water-based pen pointer"),
    PEN(256, I, Water, Button, 0xFFFF00, "light-blue water-based two-colour pen"),
    PEN(598, I, Water, Cursor, 0xFFFF00, "light-blue water-based pen pointer"),
    PEN(251, I, Water, Button, 0xB900B9, "purple water-based two-colour pen"),
    PEN(597, I, Water, Cursor, 0xB900B9, "purple water-based pen pointer"),
    PEN(244, I, Water, Button, 0xFF0000, "blue water-based two-colour pen"),
    PEN(595, I, Water, Cursor, 0xFF0000, "blue water-based pen pointer"),
    // Figure pens: the pointer doubles as the enlarged picture.
    PEN(446, I, Figure, Button, 0x0000FF, "red figure pen"),
    PEN(447, I, Figure, Cursor, 0x0000FF, "red figure pen pointer"),
    PEN(745, I, Figure, Direction, 0x0000FF, "red figure pen pointer, tip upper left"),
    PEN(440, I, Figure, Button, 0xFF0000, "blue figure pen"),
    PEN(441, I, Figure, Cursor, 0xFF0000, "blue figure pen pointer"),
    PEN(768, I, Figure, Direction, 0xFF0000, "blue figure pen pointer, tip upper left"),
    PEN(466, I, Figure, Button, 0x00FF00, "green figure pen"),
    PEN(458, I, Figure, Cursor, 0x00FF00, "green figure pen pointer"),
    PEN(747, I, Figure, Direction, 0x00FF00, "green figure pen pointer, tip upper left"),
    PEN(444, I, Figure, Button, 0xFF00FF, "magenta figure pen"),
    PEN(445, I, Figure, Cursor, 0xFF00FF, "magenta figure pen pointer"),
    PEN(744, I, Figure, Direction, 0xFF00FF, "magenta figure pen pointer, tip upper left"),
    PEN(442, I, Figure, Button, 0xFFFF00, "cyan figure pen"),
    PEN(443, I, Figure, Cursor, 0xFFFF00, "cyan figure pen pointer"),
    PEN(742, I, Figure, Direction, 0xFFFF00, "cyan figure pen pointer, tip upper left"),
    PEN(461, I, Figure, Button, 0x00FFFF, "yellow figure pen"),
    PEN(462, I, Figure, Cursor, 0x00FFFF, "yellow figure pen pointer"),
    PEN(748, I, Figure, Direction, 0x00FFFF, "yellow figure pen pointer, tip upper left"),
    PEN(448, I, Figure, Button, 0xFFFFFF, "white figure pen"),
    PEN(449, I, Figure, Cursor, 0xFFFFFF, "white figure pen pointer"),
    PEN(746, I, Figure, Direction, 0xFFFFFF, "white figure pen pointer, tip upper left"),
    PEN(438, I, Figure, Button, 0x000000, "black figure pen"),
    PEN(439, I, Figure, Cursor, 0x000000, "black figure pen pointer"),
    PEN(741, I, Figure, Direction, 0x000000, "black figure pen pointer, tip upper left"),

    // The eight line widths and the four eraser sizes.
    PIC(155, "line width 1", LP(Width, Full, kInk, 1), NONE, NONE),
    PIC(156, "line width 2", LP(Width, Full, kInk, 2), NONE, NONE),
    PIC(157, "line width 3", LP(Width, Full, kInk, 3), NONE, NONE),
    PIC(246, "line width 4", LP(Width, Full, kInk, 4), NONE, NONE),
    PIC(252, "line width 5", LP(Width, Full, kInk, 5), NONE, NONE),
    PIC(247, "line width 10", LP(Width, Full, kInk, 10), NONE, NONE),
    PIC(249, "line width 15", LP(Width, Full, kInk, 15), NONE, NONE),
    PIC(491, "line width 20", LP(Width, Full, kInk, 20), NONE, NONE),
    PIC(621, "eraser 20 x 20", LP(Eraser, Full, kBlue, 1), NONE, NONE),
    PIC(253, "eraser 40 x 40", LP(Eraser, Full, kBlue, 2), NONE, NONE),
    PIC(254, "eraser 60 x 60", LP(Eraser, Full, kBlue, 3), NONE, NONE),
    PIC(255, "eraser 100 x 100", LP(Eraser, Full, kBlue, 4), NONE, NONE),

    // Pen settings (the tool bar shows the width of the slot once a pen is chosen).
    PIC(625, "settings of pen 1", L(PenSymbol, Full, kInk), L(Gear, BottomRight, kGrey),
        LT(Letter, TopLeft, kBlue, "1")),
    PIC(626, "settings of pen 2", L(PenSymbol, Full, kInk), L(Gear, BottomRight, kGrey),
        LT(Letter, TopLeft, kBlue, "2")),
    PIC(627, "settings of pen 3", L(PenSymbol, Full, kInk), L(Gear, BottomRight, kGrey),
        LT(Letter, TopLeft, kBlue, "3")),
    PIC(628, "settings of pen 4", L(PenSymbol, Full, kInk), L(Gear, BottomRight, kGrey),
        LT(Letter, TopLeft, kBlue, "4")),
    PIC(629, "settings of pen 5", L(PenSymbol, Full, kInk), L(Gear, BottomRight, kGrey),
        LT(Letter, TopLeft, kBlue, "5")),
    PIC(632, "settings of pen 6", L(PenSymbol, Full, kInk), L(Gear, BottomRight, kGrey),
        LT(Letter, TopLeft, kBlue, "6")),
    PIC(630, "settings of pen 7", L(PenSymbol, Full, kInk), L(Gear, BottomRight, kGrey),
        LT(Letter, TopLeft, kBlue, "7")),
    PIC(631, "settings of pen 8", L(PenSymbol, Full, kInk), L(Gear, BottomRight, kGrey),
        LT(Letter, TopLeft, kBlue, "8")),
    PIC(360, "pen colours", L(Palette, Full, kBrown), NONE, NONE),
    PIC(655, "change the pen", L(PenSymbol, Full, kInk), L(Swap, BottomRight, kBlue), NONE),

    // Figures: the line kinds and the closed shapes of the shape catalogue.
    PIC(279, "figures", L(ShapesGroup, Full, kBlue), NONE, NONE),
    PIC(196, "figure settings", L(ShapesGroup, Full, kBlue), L(Gear, BottomRight, kGrey), NONE),
    PIC(1106, "a shape not chosen yet", L(ShapeAny, Full, kBlue), NONE, NONE),
    PIC(303, "horizontal or vertical line", LP(Shape, Full, kBlue, 1), NONE, NONE),
    PIC(186, "line", LP(Shape, Full, kBlue, 2), NONE, NONE),
    PIC(622, "horizontal or vertical arrow", LP(Shape, Full, kBlue, 3), NONE, NONE),
    PIC(192, "horizontal or vertical double arrow", LP(Shape, Full, kBlue, 4), NONE, NONE),
    PIC(191, "arrow", LP(Shape, Full, kBlue, 5), NONE, NONE),
    PIC(321, "double arrow", LP(Shape, Full, kBlue, 6), NONE, NONE),
    PIC(190, "rectangle", LP(Shape, Full, kBlue, 100), NONE, NONE),
    PIC(194, "filled rectangle", LP(Shape, Full, kBlue, 100 + 1000), NONE, NONE),
    PIC(189, "ellipse", LP(Shape, Full, kBlue, 101), NONE, NONE),
    PIC(195, "filled ellipse", LP(Shape, Full, kBlue, 101 + 1000), NONE, NONE),
    PIC(665, "equilateral triangle", LP(Shape, Full, kBlue, 102), NONE, NONE),
    PIC(666, "filled equilateral triangle", LP(Shape, Full, kBlue, 102 + 1000), NONE, NONE),
    PIC(508, "right triangle, right angle lower left", LP(Shape, Full, kBlue, 103), NONE, NONE),
    PIC(509, "filled right triangle, right angle lower left", LP(Shape, Full, kBlue, 103 + 1000), NONE, NONE),
    PIC(510, "right triangle, right angle lower right", LP(Shape, Full, kBlue, 104), NONE, NONE),
    PIC(511, "filled right triangle, right angle lower right", LP(Shape, Full, kBlue, 104 + 1000), NONE, NONE),
    PIC(670, "train to the right", LP(Shape, Full, kBlue, 105), NONE, NONE),
    PIC(671, "filled train to the right", LP(Shape, Full, kBlue, 105 + 1000), NONE, NONE),
    PIC(668, "train to the left", LP(Shape, Full, kBlue, 106), NONE, NONE),
    PIC(669, "filled train to the left", LP(Shape, Full, kBlue, 106 + 1000), NONE, NONE),
    PIC(542, "cross", LP(Shape, Full, kBlue, 107), NONE, NONE),
    PIC(544, "pentagon", LP(Shape, Full, kBlue, 108), NONE, NONE),
    PIC(554, "hexagon", LP(Shape, Full, kBlue, 109), NONE, NONE),
    PIC(555, "diamond", LP(Shape, Full, kBlue, 110), NONE, NONE),
    PIC(562, "octagon", LP(Shape, Full, kBlue, 111), NONE, NONE),
    PIC(563, "star", LP(Shape, Full, kBlue, 112), NONE, NONE),
    PIC(564, "chevron right", LP(Shape, Full, kBlue, 113), NONE, NONE),
    PIC(565, "chevron left", LP(Shape, Full, kBlue, 114), NONE, NONE),
    PIC(566, "chevron up", LP(Shape, Full, kBlue, 115), NONE, NONE),
    PIC(567, "chevron down", LP(Shape, Full, kBlue, 116), NONE, NONE),
    PIC(570, "slide left", LP(Shape, Full, kBlue, 117), NONE, NONE),
    PIC(571, "slide right", LP(Shape, Full, kBlue, 118), NONE, NONE),
    PIC(572, "card", LP(Shape, Full, kBlue, 119), NONE, NONE),
    PIC(576, "balloon", LP(Shape, Full, kBlue, 120), NONE, NONE),
    PIC(577, "parallelogram", LP(Shape, Full, kBlue, 121), NONE, NONE),
    PIC(584, "trapezoid, narrow top", LP(Shape, Full, kBlue, 122), NONE, NONE),
    PIC(1105, "trapezoid, narrow bottom", LP(Shape, Full, kBlue, 123), NONE, NONE),
    PIC(586, "arrow right", LP(Shape, Full, kBlue, 124), NONE, NONE),
    PIC(587, "arrow left", LP(Shape, Full, kBlue, 125), NONE, NONE),
    PIC(588, "arrow up", LP(Shape, Full, kBlue, 126), NONE, NONE),
    PIC(589, "arrow down", LP(Shape, Full, kBlue, 127), NONE, NONE),
    PIC(590, "arrow left and right", LP(Shape, Full, kBlue, 128), NONE, NONE),
    PIC(591, "arrow up and down", LP(Shape, Full, kBlue, 129), NONE, NONE),
    PIC(592, "bent arrow right", LP(Shape, Full, kBlue, 130), NONE, NONE),
    PIC(604, "bent arrow left", LP(Shape, Full, kBlue, 131), NONE, NONE),
    PIC(605, "bent arrow up", LP(Shape, Full, kBlue, 132), NONE, NONE),
    PIC(606, "bent arrow down", LP(Shape, Full, kBlue, 133), NONE, NONE),
    PIC(607, "notched arrow right", LP(Shape, Full, kBlue, 134), NONE, NONE),
    PIC(608, "notched arrow left", LP(Shape, Full, kBlue, 135), NONE, NONE),
    PIC(609, "notched arrow up", LP(Shape, Full, kBlue, 136), NONE, NONE),
    PIC(610, "notched arrow down", LP(Shape, Full, kBlue, 137), NONE, NONE),
    PIC(611, "bent two-way arrow right and down", LP(Shape, Full, kBlue, 138), NONE, NONE),
    PIC(612, "bent two-way arrow left and down", LP(Shape, Full, kBlue, 139), NONE, NONE),
    // Also the id of the catalogue's full-screen capture of a presentation.
    PIC(614, "bent two-way arrow left and up", LP(Shape, Full, kBlue, 140), NONE, NONE),
    PIC(617, "bent two-way arrow right and up", LP(Shape, Full, kBlue, 141), NONE, NONE),

    // Colour radios: figures, stamps, texts and shapes (square), ink lines (round).
    PIC(500, "colour red", L(Swatch, Full, 0x0000FF), NONE, NONE),
    PIC(501, "colour blue", L(Swatch, Full, 0xFF0000), NONE, NONE),
    PIC(502, "colour green", L(Swatch, Full, 0x00FF00), NONE, NONE),
    PIC(503, "colour magenta", L(Swatch, Full, 0xFF00FF), NONE, NONE),
    PIC(504, "colour cyan", L(Swatch, Full, 0xFFFF00), NONE, NONE),
    PIC(505, "colour yellow", L(Swatch, Full, 0x00FFFF), NONE, NONE),
    PIC(506, "colour white", L(Swatch, Full, 0xFFFFFF), NONE, NONE),
    PIC(507, "colour black", L(Swatch, Full, 0x000000), NONE, NONE),
    PIC(516, "colour dark green", L(Swatch, Full, 0x008000), NONE, NONE),
    PIC(679, "colour purple", L(Swatch, Full, 0x800080), NONE, NONE),
    PIC(680, "colour dark red", L(Swatch, Full, 0x000080), NONE, NONE),
    PIC(681, "colour olive", L(Swatch, Full, 0x008080), NONE, NONE),
    PIC(706, "ink colour red", L(InkSwatch, Full, 0x0000FF), NONE, NONE),
    PIC(700, "ink colour blue", L(InkSwatch, Full, 0xFF0000), NONE, NONE),
    PIC(702, "ink colour green", L(InkSwatch, Full, 0x319600), NONE, NONE),
    PIC(705, "ink colour purple", L(InkSwatch, Full, 0xB900B9), NONE, NONE),
    PIC(703, "ink colour light blue", L(InkSwatch, Full, 0xFFFF00), NONE, NONE),
    PIC(709, "ink colour yellow", L(InkSwatch, Full, 0x00FFFF), NONE, NONE),
    PIC(708, "ink colour white", L(InkSwatch, Full, 0xFFFFFF), NONE, NONE),
    PIC(698, "ink colour black", L(InkSwatch, Full, 0x000000), NONE, NONE),
    PIC(701, "ink colour yellow-green", L(InkSwatch, Full, 0x00DC92), NONE, NONE),
    PIC(710, "ink colour orange", L(InkSwatch, Full, 0x25AAFF), NONE, NONE),
    PIC(711, "ink colour brown", L(InkSwatch, Full, 0x000073), NONE, NONE),
    PIC(704, "ink colour pink", L(InkSwatch, Full, 0xC080FF), NONE, NONE),

    // Boards and pages.
    PIC(465, "whiteboard", L(Board, Full, kInk), NONE, NONE),
    PIC(467, "transparent sheet", L(Sheet, Full, kBlue), NONE, NONE),
    PIC(480, "whiteboard with lines", L(BoardLines, Full, kInk), NONE, NONE),
    PIC(783, "whiteboard slide show", L(Board, Full, kInk), L(Play, BottomRight, kGreen), NONE),
    PIC(284, "next page", L(Page, Full, kInk), L(ArrowRight, BottomRight, kBlue), NONE),
    PIC(285, "previous page", L(Page, Full, kInk), L(ArrowLeft, BottomLeft, kBlue), NONE),
    PIC(620, "first page", LP(ArrowToBar, Full, kBlue, 0), NONE, NONE),
    PIC(623, "last page", LP(ArrowToBar, Full, kBlue, 1), NONE, NONE),
    PIC(214, "edit pages", L(Pages, Full, kInk), L(PenSymbol, BottomRight, kOrange), NONE),
    PIC(660, "jump to a page", L(Pages, Full, kInk), L(ArrowJump, BottomRight, kBlue), NONE),
    PIC(661, "insert a page", L(Page, Full, kInk), L(Plus, BottomRight, kGreen), NONE),
    PIC(662, "delete a page", L(Page, Full, kInk), L(Cross, BottomRight, kRed), NONE),
    PIC(187, "previous page (small button)", LP(Chevron, Full, kBlue, 1), NONE, NONE),
    PIC(188, "next page (small button)", LP(Chevron, Full, kBlue, 2), NONE, NONE),
    PIC(328, "page number", L(Hash, Full, kInk), NONE, NONE),
    PIC(1120, "page list tab", L(Thumbs, Full, kInk), L(Hash, BottomRight, kBlue), NONE),

    // Office programs, PDF, printing.
    PIC(469, "print", L(Printer, Full, kInk), NONE, NONE),
    PIC(217, "start the word processor", LT(Doc, Full, kBlue, "W"), NONE, NONE),
    PIC(215, "start the spreadsheet", LT(Doc, Full, kGreen, "X"), NONE, NONE),
    PIC(216, "start the presentation program", LT(Doc, Full, kOrange, "P"), NONE, NONE),
    PIC(386, "paste into office documents", LT(Clipboard, Full, kOrange, "O"), NONE, NONE),
    PIC(674, "start the PDF viewer", LT(Doc, Full, kRed, "PDF"), NONE, NONE),
    PIC(211, "PDF: paste, write", LT(Clipboard, Full, kRed, "PDF"), NONE, NONE),

    // Moving and sizing.
    PIC(574, "enlarge", L(ArrowsOut, Full, kBlue), NONE, NONE),
    PIC(575, "reduce", L(ArrowsIn, Full, kBlue), NONE, NONE),
    PIC(221, "move up", L(ArrowUp, Full, kBlue), NONE, NONE),
    PIC(223, "move down", L(ArrowDown, Full, kBlue), NONE, NONE),
    PIC(225, "move left", L(ArrowLeft, Full, kBlue), NONE, NONE),
    PIC(228, "move right", L(ArrowRight, Full, kBlue), NONE, NONE),
    PIC(130, "move", L(Move, Full, kBlue), NONE, NONE),
    PIC(634, "step left", LP(Chevron, Full, kInk, 1), L(Bar, TopRight, kInk), NONE),
    PIC(635, "fast left", LP(Chevron, Full, kInk, 3), NONE, NONE),
    PIC(636, "step right", LP(Chevron, Full, kInk, 2), L(Bar, TopLeft, kInk), NONE),
    PIC(637, "fast right", LP(Chevron, Full, kInk, 4), NONE, NONE),

    // Files.
    PIC(167, "open and save files", L(Folder, Full, kYellow), L(Floppy, BottomRight, kBlue), NONE),
    PIC(296, "open a board file", L(FolderOpen, Full, kYellow), LT(Letter, BottomRight, kBlue, "V"), NONE),
    PIC(293, "save a board file", L(Floppy, Full, kBlue), LT(Letter, BottomRight, kOrange, "V"), NONE),
    PIC(497, "open a picture file", L(FolderOpen, Full, kYellow), L(Picture, BottomRight, kGreen), NONE),
    PIC(496, "save a picture file", L(Floppy, Full, kBlue), L(Picture, BottomRight, kGreen), NONE),
    PIC(522, "picture files as a list", L(Thumbs, Full, kGreen), NONE, NONE),
    PIC(304, "backgrounds as a list", L(Thumbs, Full, kTeal), L(Board, BottomRight, kInk), NONE),
    PIC(667, "save every page as a picture", L(Floppy, Full, kBlue), L(Pages, BottomRight, kInk), NONE),
    PIC(203, "open", L(FolderOpen, Full, kYellow), NONE, NONE),
    PIC(204, "save", L(Floppy, Full, kBlue), NONE, NONE),
    PIC(531, "load a background", L(Picture, Full, kTeal), L(Board, BottomRight, kInk), NONE),
    PIC(534, "load a picture", L(Picture, Full, kGreen), L(Folder, BottomRight, kYellow), NONE),
    PIC(843, "folder, closed", L(Folder, Full, kYellow), NONE, NONE),
    PIC(844, "folder, open", L(FolderOpen, Full, kOrange), NONE, NONE),

    // Stamps and the gallery.
    PIC(265, "picture stamp", L(Stamp, Full, kRed), L(Picture, BottomRight, kGreen), NONE),
    PIC(198, "text stamp", L(Stamp, Full, kRed), LT(Letter, BottomRight, kInk, "A"), NONE),
    PIC(266, "stamp file settings", L(Stamp, Full, kRed), L(Gear, BottomRight, kGrey), NONE),
    PIC(714, "gallery", L(Thumbs, Full, kPurple), L(Window, BottomRight, kInk), NONE),
    PIC(734, "gallery tab pictures 1", L(Picture, Full, kGreen), LT(Letter, BottomRight, kInk, "1"), NONE),
    PIC(737, "gallery tab pictures 2", L(Picture, Full, kTeal), LT(Letter, BottomRight, kInk, "2"), NONE),
    PIC(1121, "gallery tab backgrounds", L(Board, Full, kTeal), L(Picture, BottomRight, kGreen), NONE),
    PIC(735, "gallery settings", L(Thumbs, Full, kPurple), L(Gear, BottomRight, kGrey), NONE),

    // Erasing and clearing.
    PIC(146, "eraser", L(Eraser, Full, kBlue), NONE, NONE),
    PIC(173, "area eraser", L(Selection, Full, kInk), L(Eraser, BottomRight, kBlue), NONE),
    PIC(633, "eraser settings", L(Eraser, Full, kBlue), L(Gear, BottomRight, kGrey), NONE),
    PIC(715, "erase a line", L(Squiggle, Full, kInk), L(Eraser, BottomRight, kRed), NONE),
    PIC(716, "erase the selected area", L(Selection, Full, kRed), L(Eraser, Centre, kRed), NONE),
    PIC(717, "erase what is selected", L(Pointer, Full, kInk), L(Eraser, BottomRight, kRed), NONE),
    PIC(159, "clear the data", L(Board, Full, kInk), L(Cross, Centre, kRed), NONE),
    PIC(267, "clear settings", L(Cross, Full, kRed), L(Gear, BottomRight, kGrey), NONE),
    PIC(580, "clear every page", L(Pages, Full, kInk), L(Cross, BottomRight, kRed), NONE),
    PIC(581, "clear this page", L(Page, Full, kInk), L(Squiggle, Centre, kGrey), L(Cross, BottomRight, kRed)),
    PIC(579, "clear what is selected", L(Selection, Full, kInk), L(Cross, BottomRight, kRed), NONE),
    PIC(578, "clear the handwriting", L(Squiggle, Full, kInk), L(Cross, BottomRight, kRed), NONE),
    PIC(618, "clear the background", L(Picture, Full, kTeal), L(Cross, BottomRight, kRed), NONE),
    PIC(151, "clear choice: every page", L(Pages, Full, kInk), L(CrossCircle, BottomRight, kRed), NONE),
    PIC(158, "clear choice: this page", L(Page, Full, kInk), L(CrossCircle, BottomRight, kRed), NONE),
    PIC(521, "clear choice: what is selected", L(Selection, Full, kInk), L(CrossCircle, BottomRight, kRed), NONE),
    PIC(201, "no picture of its own (a dot)", L(Dot, Full, kInk), NONE, NONE),

    // Capture.
    PIC(400, "capture", L(Camera, Full, kInk), NONE, NONE),
    PIC(615, "capture start and end", L(Camera, Full, kInk), L(Play, BottomRight, kGreen), NONE),
    PIC(644, "capture stop", L(Camera, Full, kInk), L(Stop, BottomRight, kRed), NONE),
    PIC(849, "cut and save at once", L(Scissors, Full, kInk), L(Floppy, BottomRight, kBlue), NONE),
    PIC(568, "capture a window", L(Window, Full, kBlue), L(Camera, BottomRight, kInk), NONE),
    PIC(408, "capture the whole screen", L(Monitor, Full, kInk), L(Camera, BottomRight, kInk), NONE),
    PIC(149, "capture an area", L(Selection, Full, kBlue), L(Camera, BottomRight, kInk), NONE),
    PIC(569, "capture onto a transparent sheet", L(Sheet, Full, kBlue), L(Camera, BottomRight, kInk), NONE),
    PIC(1111, "capture a window's client area", L(Window, Full, kTeal), L(Camera, Centre, kInk), NONE),
    PIC(639, "capture settings", L(Camera, Full, kInk), L(Gear, BottomRight, kGrey), NONE),
    PIC(404, "capture help", L(Camera, Full, kInk), L(Question, BottomRight, kBlue), NONE),
    PIC(848, "saved pictures as a list", L(List, Full, kInk), L(Picture, BottomRight, kGreen), NONE),
    PIC(413, "save a screen capture", L(Monitor, Full, kInk), L(Floppy, BottomRight, kBlue), NONE),
    PIC(437, "print a screen capture", L(Monitor, Full, kInk), L(Printer, BottomRight, kInk), NONE),
    PIC(193, "cut out of the screen", L(Scissors, Full, kInk), NONE, NONE),
    PIC(784, "cut the whole screen", L(Monitor, Full, kInk), L(Scissors, BottomRight, kInk), NONE),
    PIC(775, "display", LT(Display, Full, kInk, nullptr), NONE, NONE),
    PIC(777, "selected area of the display", L(Display, Full, kInk), L(Selection, Centre, kRed), NONE),
    PIC(779, "sheet slicer", L(Sheet, Full, kBlue), L(Scissors, BottomRight, kInk), NONE),
    PIC(778, "screen slicer", L(Monitor, Full, kInk), L(Selection, Centre, kOrange), NONE),

    // Magnifier and zoom.
    PIC(473, "magnifier", L(Magnifier, Full, kInk), NONE, NONE),
    PIC(638, "magnifier settings", L(Magnifier, Full, kInk), L(Gear, BottomRight, kGrey), NONE),
    PIC(181, "magnify an area", L(Selection, Full, kBlue), L(Magnifier, Centre, kInk), NONE),
    PIC(648, "zoom in", L(Magnifier, Full, kInk), L(Plus, TopLeft, kGreen), NONE),
    PIC(1109, "zoom out", L(Magnifier, Full, kInk), L(Minus, TopLeft, kRed), NONE),
    PIC(781, "zoom 100 %", L(Magnifier, Full, kInk), LT(Letter, TopLeft, kBlue, "1"), NONE),
    PIC(724, "pan window: zoom out", L(Minus, Full, kInk), NONE, NONE),
    PIC(725, "pan window: zoom in", L(Plus, Full, kInk), NONE, NONE),

    // Mouse, tool bar and mini tool bar.
    PIC(210, "mouse", L(Mouse, Full, kInk), NONE, NONE),
    PIC(470, "mouse mode", L(Pointer, Full, kInk), NONE, NONE),
    PIC(646, "minimise to the task bar", L(Minimize, Full, kInk), NONE, NONE),
    PIC(651, "fold the tool bar up", LP(Chevron, Full, kInk, 0), NONE, NONE),
    PIC(414, "fold the tool bar to the left", LP(Chevron, Full, kInk, 1), L(Bar, TopLeft, kInk), NONE),
    PIC(283, "hide the tool bar", L(Toolbar, Full, kInk), L(Cross, BottomRight, kRed), NONE),
    PIC(835, "swap the tool bars", L(Toolbar, Full, kInk), L(Swap, BottomRight, kBlue), NONE),
    PIC(675, "handwriting to a picture; tool bar shown or hidden", L(Squiggle, Full, kInk),
        L(Picture, BottomRight, kGreen), NONE),

    // Editing.
    PIC(383, "copy", L(Copy, Full, kInk), NONE, NONE),
    PIC(207, "paste", L(Clipboard, Full, kBrown), NONE, NONE),
    PIC(616, "text", L(Text, Full, kInk), NONE, NONE),
    PIC(133, "paste into a mail", L(Envelope, Full, kInk), NONE, NONE),
    PIC(137, "handwritten memo", L(Note, Full, kYellow), L(PenSymbol, BottomRight, kInk), NONE),
    PIC(650, "handwritten sticky note", L(Note, Full, kYellow), L(Squiggle, Centre, kBlue), NONE),
    PIC(269, "undo", L(Undo, Full, kBlue), NONE, NONE),
    PIC(271, "redo", L(Redo, Full, kBlue), NONE, NONE),
    PIC(478, "select", L(Selection, Full, kInk), L(Pointer, BottomRight, kInk), NONE),
    PIC(722, "measure", L(Ruler, Full, kOrange), NONE, NONE),
    PIC(643, "Esc key", LT(Key, Full, kInk, "Esc"), NONE, NONE),
    PIC(687, "bring to front", L(Front, Full, kBlue), NONE, NONE),
    PIC(686, "send to back", L(Back, Full, kBlue), NONE, NONE),
    PIC(691, "lock", L(Lock, Full, kOrange), NONE, NONE),
    PIC(693, "unlock", L(Unlock, Full, kOrange), NONE, NONE),
    PIC(694, "unlock everything", L(Unlock, Full, kOrange), L(Pages, BottomRight, kInk), NONE),
    PIC(689, "locked selection", L(Lock, Full, kRed), NONE, NONE),
    PIC(1110, "group", L(Group, Full, kBlue), NONE, NONE),
    PIC(730, "ungroup", L(Ungroup, Full, kBlue), NONE, NONE),
    PIC(148, "cancel", L(CrossCircle, Full, kRed), NONE, NONE),

    // Saving pages as pictures, settings, help, end.
    PIC(150, "start saving pages as pictures", L(Floppy, Full, kBlue), L(Play, BottomRight, kGreen), NONE),
    PIC(299, "stop; end the program", L(Power, Full, kRed), NONE, NONE),
    PIC(205, "settings", L(Gear, Full, kGrey), NONE, NONE),
    PIC(222, "help", L(Question, Full, kBlue), NONE, NONE),
    PIC(218, "information", L(Info, Full, kBlue), NONE, NONE),

    // The group buttons that open extension bars ("Mode<n>"): the factory
    // bars' file, office and settings groups show what they hold, the others
    // their number.
    PIC(409, "file group: open and save", L(FolderOpen, Full, kOrange), L(Floppy, BottomRight, kBlue), NONE),
    PIC(619, "tool bar layout 2", LT(Letter, Full, kBlue, "2"), L(Toolbar, TopLeft, kGrey), NONE),
    PIC(415, "tool bar layout 3", LT(Letter, Full, kBlue, "3"), L(Toolbar, TopLeft, kGrey), NONE),
    PIC(287, "office group: the office programs", LT(Doc, Full, kBlue, "W"), LT(Doc, BottomRight, kGreen, "X"), NONE),
    PIC(286, "settings group", L(Gear, Full, kGrey), L(Gear, BottomRight, kOrange), NONE),
    PIC(1118, "tool bar layout 5", LT(Letter, Full, kBlue, "5"), L(Toolbar, TopLeft, kGrey), NONE),
    PIC(841, "tool bar layout 7", LT(Letter, Full, kBlue, "7"), L(Toolbar, TopLeft, kGrey), NONE),

    // Launcher and extension-bar functions.
    PIC(430, "web links", L(Globe, Full, kBlue), NONE, NONE),
    PIC(431, "open a web link", L(Globe, Full, kBlue), L(Magnifier, BottomRight, kInk), NONE),
    PIC(433, "timer", L(Clock, Full, kInk), NONE, NONE),
    PIC(436, "curtain", L(Curtain, Full, kRed), NONE, NONE),
    PIC(663, "signature", L(Squiggle, Full, kBlue), L(Bar, BottomLeft, kInk), NONE),
    PIC(517, "spotlight", L(Spotlight, Full, kYellow), NONE, NONE),
    PIC(537, "record the screen", L(Monitor, Full, kInk), L(RecordDot, BottomRight, kRed), NONE),
    PIC(382, "text input tool", L(Keyboard, Full, kInk), LT(Letter, TopRight, kBlue, "A"), NONE),
    PIC(836, "laser pointer", L(Laser, Full, kRed), NONE, NONE),
    PIC(782, "handwriting recognition", L(Squiggle, Full, kInk), LT(Letter, BottomRight, kBlue, "A"), NONE),
    PIC(834, "screen keyboard", L(Keyboard, Full, kInk), NONE, NONE),
    PIC(1108, "registered program", L(Launch, Full, kBlue), NONE, NONE),
    PIC(520, "fast forward", L(FastForward, Full, kInk), NONE, NONE),
    PIC(525, "rewind", L(Rewind, Full, kInk), NONE, NONE),
    PIC(526, "pause", L(Pause, Full, kInk), NONE, NONE),
    PIC(524, "play", L(Play, Full, kGreen), NONE, NONE),
    PIC(527, "full screen or normal size", L(FullScreen, Full, kInk), NONE, NONE),
    PIC(673, "slow play", L(Play, Full, kTeal), LT(Letter, TopLeft, kInk, "1/2"), NONE),
    PIC(528, "bookmark", L(Bookmark, Full, kRed), NONE, NONE),
    PIC(529, "bookmark list", L(List, Full, kInk), L(Bookmark, BottomRight, kRed), NONE),
    PIC(1115, "play the handwriting", L(Squiggle, Full, kInk), L(Play, BottomRight, kGreen), NONE),
    PIC(1116, "pause the handwriting", L(Squiggle, Full, kInk), L(Pause, BottomRight, kInk), NONE),
    PIC(1117, "stop the handwriting", L(Squiggle, Full, kInk), L(Stop, BottomRight, kRed), NONE),

    // Layout items of the tool bar.
    PIC(129, "separator line", L(Bar, Full, kGrey), NONE, NONE),
    PIC(780, "picture separator", L(Strip, Full, kBlue), NONE, NONE),
    PIC(134, "space", L(Space, Full, kGrey), NONE, NONE),

    // Cursors of the page strips and of the drag-and-drop list boxes; the first two are
    // also icons of the board's tool cursor table.
    CUR(131, IC, 24, 24, "drag: a closed hand", L(Grab, Full, kInk), NONE, NONE),
    CUR(132, IC, 17, 6, "hand pointing", L(Hand, Full, kInk), NONE, NONE),
    CUR(426, PictureCursor, 8, 6, "drag an item of a list", L(Pointer, Full, kInk), L(Page, BottomRight, kBlue), NONE),

    // The board's tool pointers, as icons and as cursors ([Cursor] Normal picks the set).
    PIC(322, "area eraser pointer", L(Selection, Full, kBlue), L(Eraser, Centre, kBlue), NONE),
    CUR(1038, PictureCursor, 24, 24, "area eraser pointer", L(Selection, Full, kBlue), L(Eraser, Centre, kInk), NONE),
    PIC(468, "capture pointer", L(Selection, Full, kInk), L(Camera, Centre, kInk), NONE),
    CUR(318, PictureCursor, 24, 24, "capture pointer", L(Selection, Full, kGrey), L(Camera, Centre, kInk), NONE),
    PIC(474, "magnifier pointer", L(Magnifier, Full, kBlue), NONE, NONE),
    CUR(307, PictureCursor, 24, 24, "magnifier pointer", L(Magnifier, Full, kTeal), NONE, NONE),
    PIC(476, "area magnifier pointer", L(Selection, Full, kInk), L(Magnifier, Centre, kBlue), NONE),
    CUR(313, PictureCursor, 24, 24, "area magnifier pointer", L(Selection, Full, kGrey), L(Magnifier, Centre, kInk),
        NONE),
    PIC(479, "selection handle pointer", L(ArrowsOut, Full, kInk), NONE, NONE),
    CUR(315, PictureCursor, 24, 24, "selection handle pointer", L(ArrowsOut, Full, kGrey), NONE, NONE),
    PIC(545, "select tool pointer", L(Pointer, Full, kBlue), L(Selection, BottomRight, kInk), NONE),
    CUR(170, PictureCursor, 8, 6, "select tool pointer", L(Pointer, Full, kInk), L(Selection, BottomRight, kBlue),
        NONE),
    CUR(308, PictureCursor, 24, 24, "move pointer, grabbing", L(Grab, Full, kBlue), NONE, NONE),
    CUR(325, PictureCursor, 17, 6, "move pointer, hovering", L(Hand, Full, kBlue), NONE, NONE),
    PIC(197, "placing pointer of figures, pictures, stamps and texts", L(Plus, Full, kBlue), NONE, NONE),
    CUR(316, PictureCursor, 24, 24, "placing pointer of figures, pictures, stamps and texts", L(Plus, Full, kRed), NONE,
        NONE),
    PIC(199, "board pointer", L(Pointer, Full, kGrey), NONE, NONE),
    CUR(314, PictureCursor, 8, 6, "board pointer", L(Pointer, Full, kBlue), NONE, NONE),
    CUR(654, IC, 24, 24, "sticky-note ink pointer", L(Note, Full, kYellow), L(PenSymbol, Centre, kBlue), NONE),
    // The plain pen pointers ([Cursor] Normal), tip at the centre or upper left.
    CUR(1180, PictureCursor, 24, 24, "plain pen pointer", L(Dot, Full, kRed), NONE, NONE),
    CUR(1028, PictureCursor, 8, 6, "plain pen pointer, tip upper left", L(Pointer, Full, kRed), NONE, NONE),
    // The selection tools' pointers: turning by any angle, turning by a quarter (the
    // step square), and moving the end of a leader line. The last two share their ids
    // with icons that show something else, so they are rows of their own.
    // Both have something at the hot spot, the centre they turn about.
    CUR(1179, PictureCursor, 24, 24, "turn the selection", L(Redo, Full, kPurple), L(Dot, Full, kPurple), NONE),
    CUR(253, PictureCursor, 24, 24, "turn the selection by a quarter", L(Redo, Full, kTeal), L(Stop, Centre, kInk),
        NONE),
    CUR(630, PictureCursor, 24, 24, "move the end of a leader line", L(Move, Full, kPurple), NONE, NONE),
    // Slot 12 of the tool cursor table: the pen settings' pointer (its icon is 627).
    CUR(629, PictureCursor, 8, 6, "pen settings pointer", L(Pointer, Full, kInk), L(Gear, BottomRight, kGrey), NONE),
    // The region selection window's pointer: an icon, which the window's class takes as
    // its cursor (hot spot at the centre).
    PIC(772, "region selection pointer", L(Selection, Full, kBlue), L(Plus, Centre, kInk), NONE),
    // Templates the board recolours into the pen pointer: a pen whose body and nib it fills
    // with the pen's colour, and a square it redraws as a round dot.
    PEN(726, I, Plain, Cursor, 0x808080, "pen pointer template recoloured by the board"),
    PIC(728, "round pen pointer template redrawn by the board", L(Dot, Full, kGrey), NONE, NONE),
};

#undef L
#undef LP
#undef LT
#undef NONE
#undef PEN
#undef PIC
#undef CUR

} // namespace

const PictureSpec* GetPictureTable(int* count)
{
    *count = static_cast<int>(sizeof(kPictures) / sizeof(kPictures[0]));
    return kPictures;
}

const PictureSpec* FindPicture(int id, int kind)
{
    for (const PictureSpec& p : kPictures)
        if (p.id == id && (p.kinds & kind))
            return &p;
    return nullptr;
}
