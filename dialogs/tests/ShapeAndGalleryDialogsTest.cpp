// The picture gallery runs from its template through the main dialog's real
// seam, driven by control id from a second thread: what it hands back on OK,
// and nothing on Cancel.
#include "MainDialogSeam.h"
#include "OwnWindowDriver.h"
#include "KeptSettingsFile.h"
#include "SettingsFile.h"
#include "StampDialogIds.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the seam's dialog call while `act` answers the dialog once it shows.
INT_PTR AnsweredBy(const std::function<void(HWND)>& act, const std::function<INT_PTR()>& run)
{
    bool found = false;
    INT_PTR result;
    {
        OwnWindowDriver driver(DIALOG_WINDOW_CLASS, 10000, [&](HWND dialog) {
            found = true;
            // The dialog shows before its start-up has run; a message sent to
            // it returns once that is over.
            ::SendMessageA(dialog, WM_NULL, 0, 0);
            act(dialog);
        });
        result = run();
    }
    EXPECT_TRUE(found);
    return result;
}

TEST(PictureGalleryDialogTest, GalleryOpensOnTheRememberedFolderAndHandsBackChoiceAndTurn)
{
    KeptSettingsFile settings;
    TempFolder pictures;
    for (const char* name : {"a.bmp", "b.bmp", "notes.txt"})
        TempFolder::WriteFile((pictures.Slashed() + name).c_str(), "x");
    const std::string folder = pictures.Slashed().substr(0, pictures.Slashed().size() - 1);
    IniWriteString("Thumb", "GraphicsFolder", folder.c_str());

    PictureGalleryRequest request;
    request.remembered = true;
    request.graphics = true;
    request.rotateButton = true;
    PictureGalleryChoice choice;
    bool rotateShown = false;
    LRESULT listed = 0;
    const INT_PTR ok = AnsweredBy(
        [&](HWND dialog) {
            HWND rotate = ::GetDlgItem(dialog, IDC_PICTURE_ROTATE);
            rotateShown = rotate != NULL && (::GetWindowLongPtrA(rotate, GWL_STYLE) & WS_VISIBLE) != 0;
            listed = ::SendDlgItemMessageA(dialog, IDC_PICTURE_FILES, LB_GETCOUNT, 0, 0);
            ::SendMessageA(rotate, BM_CLICK, 0, 0);
            ::SendMessageA(rotate, BM_CLICK, 0, 0);
            ::SendDlgItemMessageA(dialog, IDC_PICTURE_FILES, LB_SETSEL, TRUE, -1);
            PressButton(dialog, IDOK);
        },
        [&] { return RealMainDialogSeam().RunPictureGallery(request, choice); });
    EXPECT_EQ(IDOK, ok);
    EXPECT_TRUE(rotateShown);
    EXPECT_EQ(2, listed) << "the pictures of the remembered folder";
    EXPECT_EQ(folder, static_cast<const char*>(choice.folder));
    ASSERT_EQ(2, choice.names.GetSize());
    EXPECT_STREQ("a.bmp", choice.names[0]);
    EXPECT_STREQ("b.bmp", choice.names[1]);
    EXPECT_EQ(180, choice.angle);

    // Without the rotate button, on a given folder; Cancel hands nothing back.
    request = PictureGalleryRequest();
    request.folder = folder.c_str();
    PictureGalleryChoice untouched;
    const INT_PTR cancel = AnsweredBy(
        [&](HWND dialog) {
            rotateShown = (::GetWindowLongPtrA(::GetDlgItem(dialog, IDC_PICTURE_ROTATE), GWL_STYLE) & WS_VISIBLE) != 0;
            listed = ::SendDlgItemMessageA(dialog, IDC_PICTURE_FILES, LB_GETCOUNT, 0, 0);
            PressButton(dialog, IDCANCEL);
        },
        [&] { return RealMainDialogSeam().RunPictureGallery(request, untouched); });
    EXPECT_EQ(IDCANCEL, cancel);
    EXPECT_FALSE(rotateShown);
    EXPECT_EQ(2, listed);
    EXPECT_TRUE(untouched.folder.IsEmpty());
    EXPECT_EQ(0, untouched.names.GetSize());
}

} // namespace
