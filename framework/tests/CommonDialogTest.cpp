#include "VxFramework.h"

#include "OwnWindowDriver.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <functional>
#include <string>

namespace {

// Answers the first common dialog this process shows, from a second thread,
// with the messages a user's clicks and typing would produce, once the system
// has filled it in.
class DialogDriver : public OwnWindowDriver
{
public:
    explicit DialogDriver(std::function<void(HWND)> act)
        : OwnWindowDriver(DIALOG_WINDOW_CLASS, kStateWaitMs, [act = std::move(act)](HWND hDlg) {
              ::Sleep(100);
              act(hDlg);
          })
    {
    }
};

// Moves its frame when the system has placed it, as the program's centred dialog does.
class CMovingFileDialog : public CFileDialog
{
public:
    using CFileDialog::CFileDialog;
    int m_initDone = 0;
    HWND m_hFrame = NULL;

protected:
    void OnInitDone() override
    {
        ++m_initDone;
        m_hFrame = ::GetParent(m_hWnd);
        GetParent()->SetWindowPos(NULL, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

TEST(CommonDialogTest, SaveDialogTakesTypedNameWithDefaultExtension)
{
    TempFolder folder;
    // "ポ" ends in the byte of "|": it must not split the filter.
    CMovingFileDialog dlg(FALSE, "vtm", "元の名前", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          "Vextrumファイル・ポ(*.vtm)|*.vtm|All Files (*.*)|*.*||");
    dlg.m_ofn.lpstrInitialDir = folder.Path();
    RECT frame = {};
    char firstFilter[128] = "";
    char shownName[128] = "";
    INT_PTR result;
    {
        DialogDriver driver([&](HWND hFrame) {
            ::GetWindowRect(hFrame, &frame);
            ::SendMessageA(::GetDlgItem(hFrame, cmb1), CB_GETLBTEXT, 0, (LPARAM)firstFilter);
            ::SendMessageA(hFrame, CDM_GETSPEC, sizeof(shownName), (LPARAM)shownName);
            // The name field is a combo box or an edit, depending on the system.
            int nameField = ::GetDlgItem(hFrame, cmb13) != NULL ? cmb13 : edt1;
            ::SendMessageA(hFrame, CDM_SETCONTROLTEXT, nameField, (LPARAM) "報告");
            PressButton(hFrame, IDOK);
        });
        result = dlg.DoModal();
    }
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_initDone, 1);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 50);
    EXPECT_STREQ(firstFilter, "Vextrumファイル・ポ(*.vtm)");
    EXPECT_STREQ(shownName, "元の名前");
    EXPECT_EQ(dlg.GetPathName(), folder / "報告.vtm");
    EXPECT_EQ(dlg.GetFileName(), CString("報告.vtm"));
    EXPECT_EQ(dlg.GetFileExt(), CString("vtm"));
    EXPECT_EQ(dlg.GetFileTitle(), CString("報告"));
    // The object let go of the dialog's window.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(dlg.m_hFrame));
}

TEST(CommonDialogTest, CancelledOpenDialogAnswersCancel)
{
    CMovingFileDialog dlg(TRUE, "exe", NULL, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, "EXE (*.exe)|*.exe||");
    INT_PTR result;
    {
        DialogDriver driver([](HWND hFrame) { PressButton(hFrame, IDCANCEL); });
        result = dlg.DoModal();
    }
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dlg.m_initDone, 1);
    EXPECT_EQ(::CommDlgExtendedError(), 0u);
}

class CTitledColorDialog : public CColorDialog
{
public:
    using CColorDialog::CColorDialog;

protected:
    BOOL OnInitDialog() override
    {
        SetWindowText("色の選択");
        return CColorDialog::OnInitDialog();
    }
};

TEST(CommonDialogTest, ColourDialogAnswersTheChosenColour)
{
    struct Case
    {
        const char* red;
        int button;
        INT_PTR result;
        COLORREF colour;
    };
    const Case cases[] = {
        {NULL, IDOK, IDOK, RGB(10, 20, 30)},
        {"200", IDOK, IDOK, RGB(200, 20, 30)},
        {"200", IDCANCEL, IDCANCEL, RGB(10, 20, 30)},
    };
    for (const Case& c : cases)
    {
        CTitledColorDialog dlg(RGB(10, 20, 30), CC_FULLOPEN | CC_ANYCOLOR);
        char title[64] = "";
        INT_PTR result;
        {
            DialogDriver driver([&](HWND hDlg) {
                ::GetWindowTextA(hDlg, title, sizeof(title));
                // The red field of the fully opened dialog, typed into.
                if (c.red != NULL)
                    ::SendMessageA(::GetDlgItem(hDlg, 0x2C2), WM_SETTEXT, 0, (LPARAM)c.red);
                PressButton(hDlg, c.button);
            });
            result = dlg.DoModal();
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dlg.GetColor(), c.colour);
        EXPECT_STREQ(title, "色の選択");
    }
}

int CALLBACK FirstScalableFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM lParam)
{
    if ((type & TRUETYPE_FONTTYPE) == 0 || lf->lfFaceName[0] == '@')
        return 1;
    lstrcpyA(reinterpret_cast<char*>(lParam), lf->lfFaceName);
    return 0;
}

TEST(CommonDialogTest, FontDialogAnswersTheFontAndColour)
{
    // A face this system has, so that the dialog can show it.
    char face[LF_FACESIZE] = "";
    HDC hdc = ::GetDC(NULL);
    LOGFONTA all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    ::EnumFontFamiliesExA(hdc, &all, FirstScalableFace, (LPARAM)face, 0);
    ::ReleaseDC(NULL, hdc);
    ASSERT_NE(face[0], '\0');

    LOGFONTA initial = {};
    initial.lfHeight = -16;
    initial.lfWeight = FW_BOLD;
    initial.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(initial.lfFaceName, face);
    struct Case
    {
        int button;
        INT_PTR result;
    };
    for (const Case& c : {Case{IDOK, IDOK}, Case{IDCANCEL, IDCANCEL}})
    {
        CFontDialog dlg(&initial, CF_EFFECTS | CF_SCREENFONTS);
        dlg.m_cf.rgbColors = RGB(0, 0, 255);
        INT_PTR result;
        {
            DialogDriver driver([&](HWND hDlg) { PressButton(hDlg, c.button); });
            result = dlg.DoModal();
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dlg.m_hWnd, nullptr);
        if (result == IDOK)
        {
            LOGFONTA chosen = {};
            dlg.GetCurrentFont(&chosen);
            EXPECT_STRCASEEQ(chosen.lfFaceName, face);
            EXPECT_TRUE(dlg.IsBold());
            EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 255));
        }
    }
}

} // namespace
