#include "LoadImgWbDlg.h"

#include "CanvasImage.h"
#include "CenterFileDlg.h"
#include "DialogOnDestroy.h"
#include "GlobalState.h"
#include "MessageDialogs.h"
#include "PageDataManager.h"
#include "PageInsertion.h"
#include "PictureLoaders.h"
#include "PromptDialogIds.h"
#include "Roles.h"

#include <vector>

static_assert(CLoadImgWbDlg::IDD == IDD_LOADIMG_WB_DLG, "the picture-per-page dialog's resource");

namespace {

const char* const kLoadImgFilter =
    "イメージファイル(*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff|"
    "All Files (*.*)|*.*||";

// The names an open dialog with several files answers: the folder, then
// each name, each ended by a zero, the list ended by two.
std::vector<CString> LoadImgSplitChoice(const char* buffer)
{
    std::vector<CString> paths;
    const CString first(buffer);
    const char* next = buffer + first.GetLength() + 1;
    if (*next == '\0')
    {
        paths.push_back(first);
        return paths;
    }
    for (; *next != '\0'; next += lstrlenA(next) + 1)
    {
        CString folder = first;
        if (folder.Right(1) != "\\")
            folder += "\\";
        paths.push_back(folder + next);
    }
    return paths;
}

} // namespace

BEGIN_MESSAGE_MAP(CLoadImgWbDlg, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_LOADIMG_ADD, OnAdd)
END_MESSAGE_MAP()

CLoadImgWbDlg::CLoadImgWbDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CLoadImgWbDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LOADIMG_LIST, this);
    Roles::Board().EnterModalDialogState(m_hWnd);
    return TRUE;
}

void CLoadImgWbDlg::AddFile(const char* path)
{
    CString item;
    item.Format("%4d : %s", m_list.GetCount() + 1, path);
    m_list.AddString(item);
}

void CLoadImgWbDlg::GetFiles(CStringArray& files)
{
    m_list.CollectItemNames();
    files.RemoveAll();
    for (int i = 0; i < m_list.m_strNames.GetSize(); ++i)
        files.Add(m_list.m_strNames[i]);
}

void CLoadImgWbDlg::OnAdd()
{
    CCenterFileDlg dlg(TRUE, NULL, NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                       kLoadImgFilter, this);
    // Room for many names at once.
    std::vector<char> buffer(64 * 1024, '\0');
    dlg.m_ofn.lpstrFile = buffer.data();
    dlg.m_ofn.nMaxFile = (DWORD)buffer.size();
    dlg.m_strTitle = "ファイルを開く";
    if (dlg.DoModal() != IDOK)
        return;
    for (const CString& path : LoadImgSplitChoice(buffer.data()))
        AddFile(path);
}

int CLoadImgWbDlg::PasteFiles(const CStringArray& files)
{
    CPageDataManager* board = gpPageDataManager;
    if (board == NULL)
        return 0;
    int made = 0;
    for (int i = 0; i < files.GetSize(); ++i)
    {
        const CString& path = files[i];
        if (!InsertPageAtPosition(GetPageCount() + 1, 1))
            break;
        if (!LoadImageFileToPage(path, 0, 0, 0, 0, PlaceFitView, 0, 0, 0, 0, 0))
        {
            // No empty page is left for it.
            RemovePages(GetPageNumber(), 1);
            CString text;
            text.Format("%s\nはイメージファイルとして開くことはできません。", (const char*)path);
            ShowOkMessage(text, "");
            continue;
        }
        board->SaveSelectionPage(GetPageNumber(), "", 0);
        ++made;
    }
    Roles::Board().RedrawBoard(0);
    Roles::Toolbar().UpdatePageNumber();
    return made;
}

void CLoadImgWbDlg::OnOK()
{
    CStringArray files;
    GetFiles(files);
    PasteFiles(files);
    CDialog::OnOK();
}

void CLoadImgWbDlg::OnDestroy()
{
    DialogOnDestroy(this);
}
