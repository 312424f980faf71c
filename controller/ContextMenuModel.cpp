#include "ContextMenuModel.h"

#include "PageRecord.h"

#include <cstring>

namespace {

ContextMenuEntry MenuItem(int id, const char* text, int icon)
{
    ContextMenuEntry entry;
    entry.id = id;
    entry.text = text;
    entry.iconId = icon;
    return entry;
}

ContextMenuEntry MenuSeparator()
{
    ContextMenuEntry entry;
    entry.kind = ContextMenuEntry::Separator;
    return entry;
}

struct MenuRow
{
    int id;
    const char* text;
    int icon;
};

const MenuRow kFigurePenColours[] = {
    {1021, "あかペン", 446},   {1022, "あおペン", 440},   {1023, "みどりペン", 466}, {1024, "マゼンタペン", 444},
    {1025, "シアンペン", 442}, {1026, "きいろペン", 461}, {1027, "しろペン", 448},   {1028, "くろペン", 438},
};
const MenuRow kPenColours[] = {
    {1016, "しろペン", 230},         {1010, "あかペン", 154},         {1019, "オレンジペン", 391},
    {1015, "きいろペン", 227},       {1018, "みどりペン", 498},       {1011, "あおペン", 153},
    {1013, "むらさきペン", 224},     {1020, "ちゃいろペン", 392},     {1017, "くろペン", 245},
    {1035, "ピンクマーカー", 484},   {1034, "オレンジマーカー", 483}, {1033, "きいろマーカー", 235},
    {1030, "きみどりマーカー", 231}, {1032, "みずいろマーカー", 234}, {1031, "むらさきマーカー", 232},
};
const MenuRow kPenWidths[] = {
    {1038, "サイズ 1", 155}, {1039, "サイズ 2", 156}, {1040, "サイズ 3", 157}, {1041, "サイズ 4", 246},
    {1042, "サイズ 5", 252}, {1043, "サイズ 6", 247}, {1044, "サイズ 7", 249}, {1045, "サイズ 8", 491},
};
const MenuRow kEraserSizes[] = {
    {1049, "サイズ 1", 621},
    {1050, "サイズ 2", 253},
    {1051, "サイズ 3", 254},
    {1052, "サイズ 4", 255},
};

template <size_t N> ContextMenuEntry MenuSubmenu(const char* text, int icon, const MenuRow (&rows)[N])
{
    ContextMenuEntry entry = MenuItem(0, text, icon);
    entry.kind = ContextMenuEntry::Submenu;
    for (const MenuRow& row : rows)
        entry.children.push_back(MenuItem(row.id, row.text, row.icon));
    return entry;
}

// The board a section of the file stands for: 1 the transparent sheet (and
// the slide show), 2 the whiteboard, 0 never shown.
int PenMenuSectionBoard(int sectionKey)
{
    switch (sectionKey)
    {
    case 1:
    case PenMenuSlideShowSection:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

// The label a line gave, else the function's own.
const char* PenMenuLabel(const PenMenuItem& item)
{
    if (item.label[0] != '\0')
        return item.label;
    const int row = FindPenMenuFunction(item.keyword);
    return row >= 0 ? PenMenuCatalog[row].label : "";
}

} // namespace

ContextMenuEntries BuildObjectMenu(const ObjectMenuState& state)
{
    ContextMenuEntries menu;
    if (state.locked)
    {
        menu.push_back(MenuItem(3009, "ロックの解除", 693));
        menu.push_back(MenuSeparator());
        menu.push_back(MenuItem(3010, "全てのロック解除", 694));
        return menu;
    }
    menu.push_back(MenuItem(3001, "最前面へ", 687));
    menu.push_back(MenuItem(3002, "最背面へ", 686));
    menu.push_back(MenuSeparator());
    menu.push_back(MenuItem(3003, "削除", 579));
    menu.push_back(MenuItem(3004, "コピー", 383));
    menu.push_back(MenuItem(3005, "コピー＆ペースト", 207));
    menu.push_back(MenuSeparator());
    menu.push_back(MenuItem(3008, "ロック", 691));
    if (state.selectedObjects >= 2)
    {
        menu.push_back(MenuSeparator());
        if (state.selectedGroups < 2)
            menu.push_back(MenuItem(3013, "グループ解除", 730));
        else
            menu.push_back(MenuItem(3012, "グループ化", 1110));
    }
    // One separator before the first property item after the lock item.
    bool separated = false;
    auto property = [&](int id, const char* text, int icon) {
        if (!separated)
            menu.push_back(MenuSeparator());
        separated = true;
        menu.push_back(MenuItem(id, text, icon));
    };
    if (state.lineKind || state.selectionKind == FigurePath)
        property(3006, "図形のプロパティ", 205);
    if (state.selectionKind == FigureTextBox)
    {
        if (state.textFlagState == 2)
            property(3014, "テキストの編集", 616);
        if (state.textFlagState == 1 || state.textFlagState == 2)
            property(3007, "文字のプロパティ", 205);
    }
    if (state.selectedFigures == 0 && state.selectedInk > 0)
        property(3011, "手書き線のプロパティ", 205);
    menu.push_back(MenuSeparator());
    menu.push_back(MenuItem(0, "キャンセル", 148));
    return menu;
}

bool PenMenuEntryShows(const PenMenuItem& item, const PenMenuState& state)
{
    const int board = PenMenuSectionBoard(item.sectionKey);
    if (board == 0 || board != state.boardMode)
        return false;
    if ((item.sectionKey & item.modeMask) == 0)
        return false;
    if (state.areaMagnifierShown && item.flag != 1)
        return false;
    const bool slideSection = item.sectionKey == PenMenuSlideShowSection;
    if (!state.slideShow)
        return !slideSection;
    return slideSection && !state.glassBoard;
}

ContextMenuEntries BuildPenMenu(const std::vector<PenMenuItem>& items, const PenMenuState& state)
{
    ContextMenuEntries menu;
    for (const PenMenuItem& item : items)
    {
        if (!PenMenuEntryShows(item, state))
            continue;
        if (strcmp(item.keyword, "Separator") == 0)
        {
            menu.push_back(MenuSeparator());
            continue;
        }
        const char* label = PenMenuLabel(item);
        if (item.kind == PenMenuCommand)
        {
            int icon = item.iconId;
            if (strncmp(item.keyword, "Pen", 3) == 0 && item.iconId >= 0 && item.iconId < 3)
                icon = state.penButtonIcons[item.iconId];
            const char* text = label;
            if (strcmp(item.keyword, "ToolbarHide") == 0)
                text = state.toolbarVisible ? "ツールバー非表示" : "ツールバー表示";
            menu.push_back(MenuItem(item.commandId, text, icon));
        }
        else if (item.kind == PenMenuSubmenu)
        {
            if (strcmp(item.keyword, "PenColor") == 0)
                menu.push_back(state.currentPenIndex == 8 ? MenuSubmenu(label, state.currentPenIcon, kFigurePenColours)
                                                          : MenuSubmenu(label, state.currentPenIcon, kPenColours));
            else if (strcmp(item.keyword, "PenSize") == 0)
                menu.push_back(MenuSubmenu(label, state.penWidthIcon, kPenWidths));
            else if (strcmp(item.keyword, "EraserSize") == 0)
                menu.push_back(MenuSubmenu(label, state.eraserSizeIcon, kEraserSizes));
        }
    }
    return menu;
}

int GetEraserSizeIconId(int width, int height)
{
    if (width <= 20 && height <= 20)
        return 621;
    if (width <= 40 && height <= 40)
        return 253;
    if (width <= 60 && height <= 60)
        return 254;
    return 255;
}
