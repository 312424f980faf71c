// Canvas settings per page: grid lines and their spacing, graph paper, the
// background colour and the cover state (spotlight or curtain). The board draws
// with one set of values in force; each page's list remembers that page's values,
// writes them as the page's canvas-settings record and makes them current again
// when the page is read.
#pragma once

#include "PageCollection.h"
#include "PageRecord.h"
#include "SectionLoaders.h"

#include <windows.h>

#include <cstdint>

class CFile;

// Values in force are the board's grid and colour values (gnGridHori,
// gnGridVert, gnGridHoriSpace, gnGridVertSpace, gWhiteboardColor), each with
// its default for new pages (gnGridHoriDefault, ..., gWhiteboardColorDefault),
// and the graph-paper spacing gnGraphPaper (0 = none), all filled from the
// settings file's [Background] section.
// Cover state: bit 0 spotlight shown, bit 1 curtain shown; the rectangle is the
// spotlight's hole or the curtain, in screen coordinates.
extern int gnCoverFlags;
extern RECT grcCoverRect;

enum
{
    COVER_SPOTLIGHT = 1,
    COVER_CURTAIN = 2
};

// A spacing of 0 or less means no graph paper; more than a byte holds is 255.
int ClampGraphPaperSpacing(int spacing);
void SetGraphPaperSpacing(int spacing);
// The spacing drawing may use: 1..255, or 0 for no graph paper.
int GetGraphPaperSpacing();

// The first 36 bytes of the canvas-settings record (tag 0x2CFF), at the widths
// they are stored with.
struct CanvasInfoRecord
{
    uint16_t tag = TagCanvasInfo;
    int16_t pageNumber = 0;
    uint8_t gridHori = 0;
    uint8_t gridVert = 0;
    int16_t gridHoriSpace = 0;
    int16_t gridVertSpace = 0;
    uint32_t colour = 0;
    uint8_t graphPaper = 0;
    int16_t coverFlags = 0;
    int32_t coverRect[4] = {0, 0, 0, 0}; // left, top, right, bottom

    void ToRecord(PageRecord& record) const;
    void FromRecord(const PageRecord& record);
    // Whether the settings differ (tag and page number are not settings).
    bool SettingsDiffer(const CanvasInfoRecord& other) const;
};

class CCanvasInfoList : public CPageList<CCanvasInfoList>
{
public:
    // Starts the values in force from the defaults and takes them as this page's.
    CCanvasInfoList();

    // The current copy from the values in force, with the shown page's number.
    void CaptureCurrent();
    // CaptureCurrent, then the record of the current copy with page as its number.
    void WriteRecord(int page, CFile& file);
    void BuildRecord(int page, PageRecord& record);
    // The record's values become this page's and the values in force (the
    // defaults for new pages included); the page counts as unchanged.
    void LoadRecord(const PageRecord& record);
    void SetValues(int gridH, int gridV, int spaceH, int spaceV, COLORREF colour);
    void GetValues(int& gridH, int& gridV, int& spaceH, int& spaceV, COLORREF& colour) const;
    // Whether the values in force differ from the page's saved copy, or the page
    // was marked changed.
    bool IsChanged();
    // 0: the current copy becomes the saved one and the mark is cleared; 1: nothing.
    void SetChanged(int flag);
    void MarkChanged() { m_bChanged = 1; }

    const CanvasInfoRecord& GetCurrent() const { return m_current; }

private:
    CanvasInfoRecord m_current;
    CanvasInfoRecord m_saved;
    int m_bChanged;
};

class CCanvasInfoPage : public CPageCollection<CCanvasInfoList, false>
{
public:
    // Makes the lists up to page, each step counted as a change of page.
    CCanvasInfoList* EnsurePage(int page);

    void SetPageInfo(int page, int gridH, int gridV, int spaceH, int spaceV, COLORREF colour);
    void GetPageInfo(int page, int& gridH, int& gridV, int& spaceH, int& spaceV, COLORREF& colour);
    // Writes the values in force (whatever the page's list held) as page's record.
    // False for a negative page; write errors of the file throw.
    bool WritePageRecord(int page, CFile& file);
    void LoadPageRecord(int page, const PageRecord& record);
    void MarkPageChanged(int page);
    bool IsPageChanged(int page);
    void SetPageChanged(int page, int flag);
};
