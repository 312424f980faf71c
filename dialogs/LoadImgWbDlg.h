// Pictures pasted one per whiteboard page: picture files are added through
// the open-file dialog and put in page order by dragging them in the list;
// OK pastes each on a new page in the list's order.
#pragma once

#include "DragListBoxEx.h"
#include "VxFramework.h"

class CLoadImgWbDlg : public CDialog
{
public:
    enum
    {
        IDD = 847
    };

    explicit CLoadImgWbDlg(CWnd* pParent = NULL);

    // Adds a file at the end of the list, numbered by its place.
    void AddFile(const char* path);
    // The files in the list's order, without their numbers.
    void GetFiles(CStringArray& files);
    // Each file on a new page after the last, in order; the number of pages
    // made. A file that is no picture is reported and left out.
    int PasteFiles(const CStringArray& files);

    BOOL OnInitDialog() override;
    void OnOK() override;

    CDragListBoxEx m_list;

protected:
    afx_msg void OnAdd();
    afx_msg void OnDestroy() override;
    DECLARE_MESSAGE_MAP()
};
