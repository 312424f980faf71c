#include "CanvasInfoPage.h"

#include "GlobalState.h"
#include "VxFramework.h"

int gnCoverFlags = 0;
RECT grcCoverRect = {0, 0, 0, 0};

int ClampGraphPaperSpacing(int spacing)
{
    if (spacing <= 0)
        return 0;
    return spacing > 255 ? 255 : spacing;
}

void SetGraphPaperSpacing(int spacing)
{
    gnGraphPaper = ClampGraphPaperSpacing(spacing);
}

int GetGraphPaperSpacing()
{
    return ClampGraphPaperSpacing(gnGraphPaper);
}

void CanvasInfoRecord::ToRecord(PageRecord& record) const
{
    record.Clear();
    record.SetU16(0, tag);
    record.SetS16(2, pageNumber);
    record.SetU8(4, gridHori);
    record.SetU8(5, gridVert);
    record.SetS16(6, gridHoriSpace);
    record.SetS16(8, gridVertSpace);
    record.SetU32(12, colour);
    record.SetU8(16, graphPaper);
    record.SetS16(18, coverFlags);
    for (int i = 0; i < 4; ++i)
        record.SetS32(20 + 4 * i, coverRect[i]);
}

void CanvasInfoRecord::FromRecord(const PageRecord& record)
{
    tag = record.GetU16(0);
    pageNumber = record.GetS16(2);
    gridHori = record.GetU8(4);
    gridVert = record.GetU8(5);
    gridHoriSpace = record.GetS16(6);
    gridVertSpace = record.GetS16(8);
    colour = record.GetU32(12);
    graphPaper = record.GetU8(16);
    coverFlags = record.GetS16(18);
    for (int i = 0; i < 4; ++i)
        coverRect[i] = record.GetS32(20 + 4 * i);
}

bool CanvasInfoRecord::SettingsDiffer(const CanvasInfoRecord& other) const
{
    if (graphPaper != other.graphPaper || gridHori != other.gridHori || gridVert != other.gridVert ||
        gridHoriSpace != other.gridHoriSpace || gridVertSpace != other.gridVertSpace || colour != other.colour ||
        coverFlags != other.coverFlags)
        return true;
    for (int i = 0; i < 4; ++i)
    {
        if (coverRect[i] != other.coverRect[i])
            return true;
    }
    return false;
}

CCanvasInfoList::CCanvasInfoList() : m_bChanged(0)
{
    gnGridHori = gnGridHoriDefault;
    gnGridVert = gnGridVertDefault;
    gnGridHoriSpace = gnGridHoriSpaceDefault;
    gnGridVertSpace = gnGridVertSpaceDefault;
    gWhiteboardColor = gWhiteboardColorDefault;
    CaptureCurrent();
    m_saved = m_current;
}

void CCanvasInfoList::CaptureCurrent()
{
    m_current.tag = TagCanvasInfo;
    m_current.pageNumber = static_cast<int16_t>(GetPageNumber());
    m_current.gridHori = static_cast<uint8_t>(gnGridHori);
    m_current.gridVert = static_cast<uint8_t>(gnGridVert);
    m_current.gridHoriSpace = static_cast<int16_t>(gnGridHoriSpace);
    m_current.gridVertSpace = static_cast<int16_t>(gnGridVertSpace);
    m_current.colour = gWhiteboardColor;
    m_current.graphPaper = static_cast<uint8_t>(ClampGraphPaperSpacing(gnGraphPaper));
    m_current.coverFlags = static_cast<int16_t>(gnCoverFlags);
    m_current.coverRect[0] = grcCoverRect.left;
    m_current.coverRect[1] = grcCoverRect.top;
    m_current.coverRect[2] = grcCoverRect.right;
    m_current.coverRect[3] = grcCoverRect.bottom;
}

void CCanvasInfoList::BuildRecord(int page, PageRecord& record)
{
    CaptureCurrent();
    CanvasInfoRecord out = m_current;
    out.pageNumber = static_cast<int16_t>(page);
    out.ToRecord(record);
}

void CCanvasInfoList::WriteRecord(int page, CFile& file)
{
    PageRecord record;
    BuildRecord(page, record);
    WritePageRecord(file, record);
}

void CCanvasInfoList::LoadRecord(const PageRecord& record)
{
    m_current.FromRecord(record);
    gnGridHori = gnGridHoriDefault = m_current.gridHori;
    gnGridVert = gnGridVertDefault = m_current.gridVert;
    gnGridHoriSpace = gnGridHoriSpaceDefault = m_current.gridHoriSpace;
    gnGridVertSpace = gnGridVertSpaceDefault = m_current.gridVertSpace;
    gWhiteboardColor = gWhiteboardColorDefault = m_current.colour;
    gnGraphPaper = m_current.graphPaper;
    gnCoverFlags = m_current.coverFlags;
    grcCoverRect.left = m_current.coverRect[0];
    grcCoverRect.top = m_current.coverRect[1];
    grcCoverRect.right = m_current.coverRect[2];
    grcCoverRect.bottom = m_current.coverRect[3];
    m_saved = m_current;
    m_bChanged = 0;
}

void CCanvasInfoList::SetValues(int gridH, int gridV, int spaceH, int spaceV, COLORREF colour)
{
    gnGridHori = gridH;
    gnGridVert = gridV;
    gnGridHoriSpace = spaceH;
    gnGridVertSpace = spaceV;
    gWhiteboardColor = colour;
    m_current.gridHori = static_cast<uint8_t>(gridH);
    m_current.gridVert = static_cast<uint8_t>(gridV);
    m_current.gridHoriSpace = static_cast<int16_t>(spaceH);
    m_current.gridVertSpace = static_cast<int16_t>(spaceV);
    m_current.colour = colour;
}

void CCanvasInfoList::GetValues(int& gridH, int& gridV, int& spaceH, int& spaceV, COLORREF& colour) const
{
    gridH = m_current.gridHori;
    gridV = m_current.gridVert;
    spaceH = m_current.gridHoriSpace;
    spaceV = m_current.gridVertSpace;
    colour = m_current.colour;
}

bool CCanvasInfoList::IsChanged()
{
    CaptureCurrent();
    return m_current.SettingsDiffer(m_saved) || m_bChanged != 0;
}

void CCanvasInfoList::SetChanged(int flag)
{
    if (flag != 0)
        return;
    m_saved = m_current;
    m_bChanged = 0;
}

CCanvasInfoList* CCanvasInfoPage::EnsurePage(int page)
{
    if (page < 0)
        return nullptr;
    if (!HasLists())
    {
        AppendList();
        SetModified(page);
    }
    while (GetListCount() < page)
    {
        AppendList();
        SetModified(page);
    }
    return GetPageList(page);
}

void CCanvasInfoPage::SetPageInfo(int page, int gridH, int gridV, int spaceH, int spaceV, COLORREF colour)
{
    CCanvasInfoList* list = EnsurePage(page);
    if (list == nullptr)
        return;
    list->SetValues(gridH, gridV, spaceH, spaceV, colour);
    SetModified(page);
}

void CCanvasInfoPage::GetPageInfo(int page, int& gridH, int& gridV, int& spaceH, int& spaceV, COLORREF& colour)
{
    CCanvasInfoList* list = EnsurePage(page);
    if (list != nullptr)
        list->GetValues(gridH, gridV, spaceH, spaceV, colour);
}

bool CCanvasInfoPage::WritePageRecord(int page, CFile& file)
{
    CCanvasInfoList* list = EnsurePage(page);
    if (list == nullptr)
        return false;
    list->WriteRecord(page, file);
    return true;
}

void CCanvasInfoPage::LoadPageRecord(int page, const PageRecord& record)
{
    CCanvasInfoList* list = EnsurePage(page);
    if (list != nullptr)
        list->LoadRecord(record);
}

void CCanvasInfoPage::MarkPageChanged(int page)
{
    CCanvasInfoList* list = EnsurePage(page);
    if (list == nullptr)
        return;
    list->MarkChanged();
    SetModified(page);
}

bool CCanvasInfoPage::IsPageChanged(int page)
{
    CCanvasInfoList* list = GetPageList(page);
    return list != nullptr && list->IsChanged();
}

void CCanvasInfoPage::SetPageChanged(int page, int flag)
{
    CCanvasInfoList* list = GetPageList(page);
    if (list != nullptr)
        list->SetChanged(flag);
}
