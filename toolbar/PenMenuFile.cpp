#include "PenMenuFile.h"

#include "ErrorReport.h"
#include "FileHelpers.h"
#include "Roles.h"
#include "ToolbarFile.h"

#include <cstdio>
#include <cstring>
#include <string>

// keyword, label, command, icon (pen slot for Pen1 to Pen3), kind, 0, mode mask, flag
const PenMenuFunction PenMenuCatalog[PenMenuCatalogRows] = {
    {"MouseMode", "マウスモード", 2009, 470, 1, 0, 1, 0},        // 0
    {"Pen1", "ペン", 1000, 0, 1, 0, 3, 1},                       // 1
    {"Pen2", "ペン", 1001, 1, 1, 0, 3, 1},                       // 2
    {"Pen3", "ペン", 1002, 2, 1, 0, 3, 1},                       // 3
    {"Eraser", "消しゴム", 1048, 146, 1, 0, 3, 1},               // 4
    {"ClearInk", "手書き線クリア", 2001, 578, 1, 0, 3, 1},       // 5
    {"ClearSelect", "選択クリア", 2023, 579, 1, 0, 3, 1},        // 6
    {"Clear", "すべてクリア", 2002, 159, 1, 0, 3, 0},            // 7
    {"Separator", "区切り線", 0, 129, 0, 0, 19, 0},              // 8
    {"Undo", "元に戻す", 2005, 269, 1, 0, 3, 1},                 // 9
    {"Redo", "やり直し", 2006, 271, 1, 0, 3, 1},                 // 10
    {"MagnifyGlass", "虫めがね", 2014, 473, 1, 0, 3, 0},         // 11
    {"MagnifyArea", "領域拡大", 2017, 181, 1, 0, 3, 0},          // 12
    {"ZoomIn", "ズームイン", 2021, 648, 1, 0, 2, 0},             // 13
    {"ZoomOut", "ズームアウト", 2022, 1109, 1, 0, 2, 0},         // 14
    {"Select", "選択", 2015, 478, 1, 0, 3, 0},                   // 15
    {"Copy", "コピー", 2024, 383, 1, 0, 3, 1},                   // 16
    {"Paste", "貼り付け", 2025, 207, 1, 0, 3, 1},                // 17
    {"PenColor", "ペン色", 1036, 360, 2, 0, 3, 0},               // 18
    {"BlackColor", "くろペン", 1017, 245, 2, 0, 3, 1},           // 19
    {"WhiteColor", "しろペン", 1016, 230, 2, 0, 3, 1},           // 20
    {"YellowColor", "きいろペン", 1015, 227, 2, 0, 3, 1},        // 21
    {"GreenColor", "みどりペン", 1018, 498, 2, 0, 3, 1},         // 22
    {"YellowishGreenColor", "黄緑ペン", 1012, 152, 2, 0, 3, 1},  // 23
    {"RedColor", "あかペン", 1010, 154, 2, 0, 3, 1},             // 24
    {"SkyblueColor", "みずいろペン", 1014, 226, 2, 0, 3, 1},     // 25
    {"PurpleColor", "むらさきペン", 1013, 224, 2, 0, 3, 1},      // 26
    {"BlueColor", "あおペン", 1011, 153, 2, 0, 3, 1},            // 27
    {"Orange", "オレンジペン", 1019, 391, 2, 0, 3, 1},           // 28
    {"Brown", "ちゃいろペン", 1020, 392, 2, 0, 3, 1},            // 29
    {"RedMaker", "ピンクマーカー", 1035, 484, 2, 0, 3, 1},       // 30
    {"OrangeMaker", "オレンジマーカー", 1034, 483, 2, 0, 3, 1},  // 31
    {"YellowMaker", "きいろマーカー", 1033, 235, 2, 0, 3, 1},    // 32
    {"GreenMaker", "きみどりマーカー", 1030, 231, 2, 0, 3, 1},   // 33
    {"SkyblueMaker", "みずいろマーカー", 1032, 234, 2, 0, 3, 1}, // 34
    {"PurpleMaker", "むらさきマーカー", 1031, 232, 2, 0, 3, 1},  // 35
    {"PenSize", "ペン太さ", 1046, 249, 2, 0, 3, 1},              // 36
    {"PenSize1", "サイズ 1", 1038, 155, 2, 0, 3, 1},             // 37
    {"PenSize2", "サイズ 2", 1039, 156, 2, 0, 3, 1},             // 38
    {"PenSize3", "サイズ 3", 1040, 157, 2, 0, 3, 1},             // 39
    {"PenSize4", "サイズ 4", 1041, 246, 2, 0, 3, 1},             // 40
    {"PenSize5", "サイズ 5", 1042, 252, 2, 0, 3, 1},             // 41
    {"PenSize6", "サイズ 6", 1043, 247, 2, 0, 3, 1},             // 42
    {"PenSize7", "サイズ 7", 1044, 249, 2, 0, 3, 1},             // 43
    {"PenSize8", "サイズ 8", 1045, 491, 2, 0, 3, 1},             // 44
    {"EraserSize", "消しゴムサイズ", 1053, 621, 2, 0, 3, 1},     // 45
    {"EraserSize1", "サイズ 1", 1049, 621, 2, 0, 3, 1},          // 46
    {"EraserSize2", "サイズ 2", 1050, 253, 2, 0, 3, 1},          // 47
    {"EraserSize3", "サイズ 3", 1051, 254, 2, 0, 3, 1},          // 48
    {"EraserSize4", "サイズ 4", 1052, 255, 2, 0, 3, 1},          // 49
    {"PreviousPage", "ページ戻し", 2007, 285, 1, 0, 2, 0},       // 50
    {"NextPage", "ページ送り", 2008, 284, 1, 0, 2, 0},           // 51
    {"PageNumber", "", 2008, 201, 1, 0, 2, 0},                   // 52
    {"PptPreviousPage", "ページ戻し", 2019, 285, 1, 0, 16, 0},   // 53
    {"PptNextPage", "ページ送り", 2020, 284, 1, 0, 16, 0},       // 54
    {"ToolbarHide", "ツールバー非表示", 2003, 283, 1, 0, 19, 0}, // 55
    {"Open", "開く", 2010, 203, 1, 0, 2, 0},                     // 56
    {"SaveAs", "上書き保存", 2011, 204, 1, 0, 2, 0},             // 57
    {"Settings", "設定", 2016, 205, 1, 0, 3, 0},                 // 58
    {"Cancel", "キャンセル", 2004, 148, 1, 0, 3, 1},             // 59
};

int GetPenMenuCatalogCount()
{
    return PenMenuCatalogRows;
}

int FindPenMenuFunction(const char* keyword)
{
    for (int i = 0; i < GetPenMenuCatalogCount(); i++)
    {
        if (strcmp(PenMenuCatalog[i].keyword, keyword) == 0)
            return i;
    }
    return -1;
}

namespace {

std::string Trimmed(const char* begin, const char* end)
{
    while (begin < end && *begin == ' ')
        begin++;
    while (end > begin && end[-1] == ' ')
        end--;
    return std::string(begin, end);
}

// One line of the pen-menu file, ended by any control character (the tool-bar
// files' line rule). A line longer than the buffer is cut: the rest of it is
// read and dropped, never taken for a line of its own.
bool ReadPenMenuLine(char* buffer, int size, FILE* file)
{
    int n = 0;
    for (;;)
    {
        const int c = fgetc(file);
        if (c == EOF)
        {
            buffer[n] = '\0';
            return n > 0;
        }
        if (c < 0x20)
        {
            buffer[n] = '\0';
            return true;
        }
        if (n < size - 1)
            buffer[n++] = (char)c;
    }
}

} // namespace

bool LoadPenMenuFile(const char* path, std::vector<PenMenuItem>& items)
{
    items.clear();
    FILE* file = fopen(path, "rt");
    if (file == nullptr)
    {
        CString message;
        message.Format("ペンメニュー用のデータファイル(%s)が存在しません。", (LPCSTR)GetLastPathComponent(path));
        PromptMessage(message, MB_OK);
        return false;
    }
    // Room for a whole factory menu at once; a longer file grows the array
    // geometrically, and the room stays for the next read.
    items.reserve(64);
    int sectionKey = 0;
    char line[PenMenuLineLength];
    while (ReadPenMenuLine(line, sizeof line, file))
    {
        if (line[0] == '\0')
            continue;
        const int section = FindToolbarSectionOfLine(line);
        if (section >= 0)
        {
            sectionKey = ToolbarSectionTable[section].sectionKey;
            continue;
        }
        std::string keyword;
        std::string label;
        const char* comma = strchr(line, ',');
        if (comma == nullptr)
        {
            keyword = Trimmed(line, line + strlen(line));
            if (keyword.size() < 2)
                continue;
        }
        else
        {
            keyword = Trimmed(line, comma);
            const char* next = strchr(comma + 1, ',');
            label = Trimmed(comma + 1, next != nullptr ? next : comma + 1 + strlen(comma + 1));
            // A lone character after the only comma is no label.
            if (next == nullptr && label.size() < 2)
                label.clear();
        }
        if (keyword[0] == '/')
            continue;
        const int index = FindPenMenuFunction(keyword.c_str());
        if (index < 0)
            continue;
        const PenMenuFunction& row = PenMenuCatalog[index];
        PenMenuItem item;
        memset(&item, 0, sizeof item);
        CopyTextField(item.keyword, row.keyword);
        CopyTextField(item.label, label.c_str());
        item.commandId = row.commandId;
        item.iconId = row.iconId;
        item.kind = row.kind;
        item.sectionKey = sectionKey;
        item.modeMask = row.modeMask;
        item.flag = row.flag;
        items.push_back(item);
    }
    fclose(file);
    return true;
}

std::string BuildPenMenuFileText(const std::vector<PenMenuItem>& items)
{
    std::string text;
    for (int s = 0; s < ToolbarSectionCount; s++)
    {
        const ToolbarSection& section = ToolbarSectionTable[s];
        text += section.name;
        text += "\r\n";
        for (const PenMenuItem& item : items)
        {
            if (item.sectionKey != section.sectionKey)
                continue;
            char keyword[21];
            snprintf(keyword, sizeof keyword, "%-20.20s", item.keyword);
            text += std::string(keyword) + "," + item.label + "\r\n";
        }
        text += "\r\n\r\n";
    }
    return text;
}

bool SavePenMenuFile(const char* path, const std::vector<PenMenuItem>& items)
{
    return ReplaceFileContents(path, BuildPenMenuFileText(items), "SavePenMenuFile->");
}
