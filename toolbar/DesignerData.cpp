#include "DesignerData.h"

#include "FunctionCatalog.h"

#include <cstdio>
#include <cstring>

namespace {
const char kSeparatorTitle[] = "------------------------------------------------";
}

#define VX_KIND_SEPARATOR                                                                                              \
    {                                                                                                                  \
        kSeparatorTitle, -1, -1, -1, "", 0, {}                                                                         \
    }

ToolbarKindRow ToolbarKindTable[ToolbarKindCount] = {
    VX_KIND_SEPARATOR,
    {"透明シートツールバー", 1, 1, 0, "", 0, {}},
    {"〔透明シートツールバー〕ファイル関連の拡張ツールバー", 1, 1, 31, "Mode31", 0, {}},
    {"〔透明シートツールバー〕Ｏｆｆｉｃｅ関連の拡張ツールバー", 1, 1, 33, "Mode33", 0, {}},
    {"〔透明シートツールバー〕設定関連の拡張ツールバー", 1, 1, 34, "Mode34", 0, {}},
    VX_KIND_SEPARATOR,
    {"ホワイトボードツールバー", 1, 2, 0, "", 0, {}},
    {"〔ホワイトボードツールバー〕ファイル関連の拡張ツールバー", 1, 2, 1, "Mode1", 0, {}},
    {"〔ホワイトボードツールバー〕設定関連の拡張ツールバー", 1, 2, 14, "Mode14", 0, {}},
    VX_KIND_SEPARATOR,
    {"Window画面キャプチャツールバー", 1, 8, 0, "", 0, {}},
    VX_KIND_SEPARATOR,
    {"PowerPointスライドショーツールバー", 2, 16, 0, "", 0, {}},
    VX_KIND_SEPARATOR,
    {"動画シートツールバー", 1, 64, 0, "", 0, {}},
    VX_KIND_SEPARATOR,
};

ToolbarItemList gDesignerItems;

int FindToolbarKindRow(int state, int sectionKey, int group)
{
    for (int i = 0; i < ToolbarKindCount; i++)
    {
        const ToolbarKindRow& row = ToolbarKindTable[i];
        if (row.state == state && row.sectionKey == sectionKey && row.group == group)
            return i;
    }
    return -1;
}

bool AllocDesignerItemTable()
{
    gDesignerItems.clear();
    return true;
}

void FreeDesignerItemTable()
{
    ToolbarItemList().swap(gDesignerItems);
}

void AllocToolbarKindBuffers()
{
    for (ToolbarKindRow& row : ToolbarKindTable)
        row.items.clear();
}

void FreeToolbarKindBuffers()
{
    for (ToolbarKindRow& row : ToolbarKindTable)
        ToolbarItemList().swap(row.items);
}

int JoinToolbarKindBuffers()
{
    gDesignerItems.clear();
    for (const ToolbarKindRow& row : ToolbarKindTable)
    {
        if (!row.IsSeparator())
            gDesignerItems.insert(gDesignerItems.end(), row.items.begin(), row.items.end());
    }
    return static_cast<int>(gDesignerItems.size());
}

void ClearToolbarKindUsedFlags()
{
    for (ToolbarKindRow& row : ToolbarKindTable)
        row.used = 0;
}

void MarkToolbarKindUsed(const char* keyword)
{
    for (ToolbarKindRow& row : ToolbarKindTable)
    {
        if (row.keyword[0] != '\0' && strcmp(row.keyword, keyword) == 0)
            row.used = 1;
    }
}

int IsToolbarGroupUsed(int group)
{
    for (const ToolbarKindRow& row : ToolbarKindTable)
    {
        if (!row.IsSeparator() && row.group == group)
            return row.used;
    }
    return 0;
}

namespace {

// RRGGBB of a colour value (red in the low byte), as the reader parses it.
std::string HexColour(int32_t colour)
{
    char text[8];
    snprintf(text, sizeof text, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

// Fields 7 to 10 written out, so that a look the file gave survives.
std::string ExplicitLook(const ToolbarItem& item)
{
    char width[16];
    snprintf(width, sizeof width, "%d", item.field8);
    return "," + HexColour(item.field7) + "," + width + "," + HexColour(item.field9) + "," + HexColour(item.field10);
}

} // namespace

std::string FormatToolbarItemLine(ToolbarItem& item)
{
    const int index = FindFunctionIndex(item.keyword);
    // A keyword the catalogue lacks is measured against an empty row.
    const FunctionCatalogRow none = {};
    const FunctionCatalogRow& look = index >= 0 ? FunctionCatalog[index] : none;
    const bool mode = LineStartsWith(item.keyword, "Mode");
    const bool captionField = mode || LineStartsWith(item.keyword, "App");

    char keyword[21];
    snprintf(keyword, sizeof keyword, "%-20.20s", item.keyword);

    // The letter alone stands for the usual breadth; any other is written.
    std::string width(1, static_cast<char>(item.widthKind));
    if (item.breadth != (item.widthKind == 'W' ? 68 : 34))
        width += std::to_string(item.breadth);

    // Field 5 carries a launch item's program; an ordinary item without one
    // carries its caption when that is not the catalogue's.
    const char* field5 = captionField ? item.caption : item.programPath;
    if (!captionField && item.programPath[0] == '\0' && strcmp(item.caption, look.extraText) != 0)
        field5 = item.caption;

    std::string line = std::string(keyword) + "," + width + "," + std::to_string(item.length) + "," + item.toolTip +
                       "," + field5 + ",";
    if (item.flag == 0)
        return line;
    if (mode && item.widthKind == 'W')
        item.flag = 'T';
    line += static_cast<char>(item.flag);

    const bool catalogueLook = item.field7 == look.values[0] && item.field8 == look.values[1] &&
                               item.field9 == look.values[2] && item.field10 == look.colour;
    if (mode)
    {
        // The usual face colour, whether from the catalogue or from this
        // line as it was written before.
        const bool usualLook = item.field7 == 0 && item.field8 == 0 && item.field9 == 0 &&
                               (catalogueLook || item.field10 == static_cast<int32_t>(RGB(0xC0, 0x20, 0x30)));
        line += usualLook ? std::string(",,,,C02030") : ExplicitLook(item);
    }
    else if (!catalogueLook)
    {
        line += ExplicitLook(item);
    }
    return line;
}

std::string BuildToolbarFileText()
{
    ClearToolbarKindUsedFlags();
    std::string text;
    for (int s = 0; s < ToolbarSectionCount && ToolbarSectionTable[s].ToolbarState != -1; s++)
    {
        const ToolbarSection& section = ToolbarSectionTable[s];
        text += section.name;
        text += "\r\n";
        int lastGroup = 0;
        for (ToolbarItem& item : gDesignerItems)
        {
            if (item.toolbarState != section.ToolbarState || item.sectionKey != section.sectionKey)
                continue;
            MarkToolbarKindUsed(item.keyword);
            if (item.group != lastGroup)
            {
                lastGroup = item.group;
                if (IsToolbarGroupUsed(item.group))
                    text += "-" + std::to_string(item.group) + "\r\n";
            }
            // An extension bar without its button earlier in the file would
            // never be reached.
            if (item.group != 0 && !IsToolbarGroupUsed(item.group) && !LineStartsWith(item.keyword, "Mode"))
                continue;
            text += FormatToolbarItemLine(item);
            text += "\r\n";
        }
        text += "\r\n\r\n";
    }
    return text;
}

bool SaveToolbarFile(const char* path)
{
    return ReplaceFileContents(path, BuildToolbarFileText(), "SaveToolbarFile->");
}

namespace {

class ItemListSink : public ToolbarItemSink
{
public:
    explicit ItemListSink(ToolbarItemList& items) : items_(items) {}
    bool Add(const ToolbarItem& item) override
    {
        items_.push_back(item);
        return true;
    }

private:
    ToolbarItemList& items_;
};

} // namespace

bool CDesignToolbarData::LoadItemFile(const char* path)
{
    gDesignerItems.clear();
    ItemListSink sink(gDesignerItems);
    return ReadToolbarItems(path, ToolbarReader::Designer, sink);
}

void CDesignToolbarData::DistributeItems()
{
    for (const ToolbarItem& item : gDesignerItems)
    {
        const int index = FindToolbarKindRow(item.toolbarState, item.sectionKey, item.group);
        if (index < 0)
            continue;
        ToolbarItem copy = item;
        if (strcmp(copy.keyword, "Space") == 0)
            CopyTextField(copy.toolTip, "スペース");
        else if (strcmp(copy.keyword, "Bevelline") == 0)
            CopyTextField(copy.toolTip, "区切り線");
        ToolbarKindTable[index].items.push_back(copy);
    }
}

bool CDesignToolbarData::AllocFunctionBuffer()
{
    m_functions.clear();
    return true;
}

void CDesignToolbarData::FreeFunctionBuffer()
{
    ToolbarItemList().swap(m_functions);
}

bool CDesignToolbarData::LoadFunctionList(const char* path)
{
    const bool ok = LoadItemFile(path);
    m_functions = gDesignerItems;
    return ok;
}
