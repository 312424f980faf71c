// Binding of the libraries loaded by name, against the suite's libraries in
// the program folder (where the tests run).
#include "LibraryBinding.h"

#include "CurrentFolder.h"
#include "DwmComposition.h"
#include "HeldValues.h"
#include "HookLibraries.h"
#include "LoaderFixture.h"
#include "OfficeBridges.h"
#include "PdfExport.h"
#include "TabletInput.h"
#include "ToolbarArea.h"

#include <gtest/gtest.h>

namespace {

TEST(LibraryBinding, SiblingLibrariesBindAndFreeTheirPointers)
{
    ASSERT_TRUE(LoadAntiAliasLibrary());
    EXPECT_NE(nullptr, lpfnAntiAliasLine);
    ASSERT_TRUE(LoadPdfAnnotationLibrary());
    EXPECT_NE(nullptr, lpfnAddAcrobatInkAnnotation);
    ASSERT_TRUE(LoadPdfWriterLibrary());
#define VX_EXPECT_BOUND(name, type) EXPECT_NE(nullptr, lpfn##name) << #name;
    VX_PDF_WRITER_ENTRIES(VX_EXPECT_BOUND)
#undef VX_EXPECT_BOUND

    // The writer answers through the bound pointers.
    EXPECT_EQ(0, lpfnPDF_get_PageCount());

    FreeAntiAliasLibrary();
    FreePdfAnnotationLibrary();
    FreePdfWriterLibrary();
    EXPECT_EQ(nullptr, ghAntiAliasLibrary);
    EXPECT_EQ(nullptr, lpfnAntiAliasLine);
    EXPECT_EQ(nullptr, lpfnAddAcrobatInkAnnotation);
    EXPECT_EQ(nullptr, lpfnPDF_open);
    EXPECT_EQ(nullptr, lpfnPDF_read);
    // Freeing twice is harmless.
    FreePdfWriterLibrary();
}

TEST(LibraryBinding, SuiteLibrariesComeFromTheProgramFolderOnly)
{
    // The current folder holds a copy, the program folder does not have
    // that name: nothing is loaded.
    TempFolder tmp;
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    CString source = CString(exe).Left(CString(exe).ReverseFind('\\') + 1) + "Glarvin.dll";
    ASSERT_TRUE(CopyFileA(source, tmp / "Planted.dll", FALSE));
    HeldValues folder;
    folder.HoldThrough(GetCurrentFolder, SetCurrentFolder);
    SetCurrentDirectoryA(tmp.Path());
    HMODULE planted = LoadProgramLibrary("Planted.dll");
    folder.PutBack();
    EXPECT_EQ(nullptr, planted);
    if (planted != NULL)
        FreeLibrary(planted);
}

TEST(LibraryBinding, OfficeBridgesBindAndOnlyThreeAreFreed)
{
    ASSERT_EQ(1, LoadOfficeBridges());
    EXPECT_NE(nullptr, lpfnExcelOleCtrl);
    EXPECT_NE(nullptr, lpfnWordOleCtrlZoom);
    EXPECT_NE(nullptr, lpfnPpGetSlideNumber);
    EXPECT_NE(nullptr, lpfnPpSetPointerOption);
    EXPECT_NE(nullptr, lpfnAcrPageCopyToClipboard);
    EXPECT_NE(nullptr, lpfnVextrumIconShow);
    // No spreadsheet program here: the bridge says so through the pointer.
    EXPECT_EQ(0, lpfnAcrobatExist());

    FreeOfficeBridges();
    EXPECT_EQ(nullptr, ghExcelBridge);
    EXPECT_EQ(nullptr, ghWordBridge);
    EXPECT_EQ(nullptr, ghPowerPointBridge);
    EXPECT_EQ(nullptr, lpfnPpGetSlideNumber);
    // The PDF reader bridge and the icon library stay to the process's end.
    EXPECT_NE(nullptr, ghPdfReaderBridge);
    EXPECT_NE(nullptr, ghIconLibrary);

    // A second load binds the freed ones again and keeps the others.
    HMODULE icons = ghIconLibrary;
    ASSERT_EQ(1, LoadOfficeBridges());
    EXPECT_EQ(icons, ghIconLibrary);
    EXPECT_NE(nullptr, lpfnSlideFoward);
    FreeOfficeBridges();
}

TEST(LibraryBinding, HookLibrariesBindAndCallTheirExitWhenFreed)
{
    TempFolder tmp;
    CString log = tmp / "calls.log";
    SetEnvironmentVariableA("VX_STANDIN_LOG", log);
    ASSERT_NE(0, LoadKeyboardHookLibrary());
    ASSERT_NE(0, LoadPointerHookLibrary());
    EXPECT_NE(nullptr, lpfnGetKeyCodeFlg);
    EXPECT_NE(nullptr, lpfnReSetMouseHook);
    FreeKeyboardHookLibrary();
    FreePointerHookLibrary();
    SetEnvironmentVariableA("VX_STANDIN_LOG", NULL);
    EXPECT_EQ(nullptr, ghKeyboardHookLibrary);
    EXPECT_EQ(nullptr, lpfnInitMouseHook);
    std::string calls = TempFolder::ReadFile(log);
    EXPECT_NE(std::string::npos, calls.find("ExitKeyHook")) << calls;
    EXPECT_NE(std::string::npos, calls.find("ExitMouseHook")) << calls;
}

TEST(LibraryBinding, TabletLibrariesAreOptional)
{
    // Our stand-in stylus library lies beside the program: it binds and
    // stays closed; a second load is refused. Without it (renamed away) no
    // error and no state.
    EXPECT_TRUE(LoadRtsLibrary());
    EXPECT_EQ(RTS_CLOSED, gnRtsState);
    EXPECT_FALSE(LoadRtsLibrary());
    RtsUnload();
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string folder = exe;
    folder = folder.substr(0, folder.find_last_of('\\') + 1);
    const std::string library = folder + "Strelkin.dll", aside = folder + "Strelkin.dll.aside";
    ASSERT_TRUE(MoveFileA(library.c_str(), aside.c_str()));
    EXPECT_FALSE(LoadRtsLibrary());
    EXPECT_EQ(nullptr, ghRtsLibrary);
    EXPECT_EQ(RTS_UNAVAILABLE, gnRtsState);
    MoveFileA(aside.c_str(), library.c_str());

    LoadWinTab();
    if (ghWinTab != NULL)
    {
        EXPECT_NE(nullptr, lpfnWTQueueSizeSet);
    }
    else
    {
        EXPECT_EQ(nullptr, lpfnWTInfoA);
    }
    UnloadWinTab();
    EXPECT_EQ(nullptr, ghWinTab);
    EXPECT_EQ(nullptr, lpfnWTOpenA);

    SetTabletInputMode(TABLET_MODE_PACKET);
    EXPECT_EQ(TABLET_MODE_PACKET, GetTabletInputMode());
}

TEST(LibraryBinding, ToolbarAreaIsOneZeroedLockedBlock)
{
    gnToolbarItemCount = 7;
    ASSERT_EQ(1, AllocToolbarArea());
    EXPECT_EQ(0, gnToolbarItemCount);
    ASSERT_NE(nullptr, gpToolbarArea);
    EXPECT_EQ((SIZE_T)TOOLBAR_AREA_BLOCK, GlobalSize(ghToolbarArea));
    const unsigned char* bytes = static_cast<const unsigned char*>(gpToolbarArea);
    int nonZero = 0;
    for (int i = 0; i < TOOLBAR_AREA_BLOCK; ++i)
        nonZero += bytes[i] != 0;
    EXPECT_EQ(0, nonZero);
    FreeToolbarArea();
    EXPECT_EQ(nullptr, ghToolbarArea);
    EXPECT_EQ(nullptr, gpToolbarArea);
}

class GlassMode : public LoaderFixture
{
};

TEST_F(GlassMode, OffClearsTheGlassFlagItWrites)
{
    BindDwmApi();
    gbAeroGlassUsed = 1;
    SetAeroGlassMode(0);
    EXPECT_EQ(0, gbAeroGlassUsed);
    EXPECT_EQ(0, FileInt("AeroGlass", "Used", -1));

    gbAeroGlassUsed = 1;
    SetAeroGlassMode(5);
    EXPECT_EQ(1, gbAeroGlassUsed);
    EXPECT_EQ(0, FileInt("AeroGlass", "Used", -1)) << "other values do nothing";
    FreeDwmApi();
    EXPECT_EQ(nullptr, lpfnDwmEnableComposition);
}

TEST_F(GlassMode, PdfLibraryMakesItsWorkFolder)
{
    ASSERT_TRUE(LoadPdfLibrary());
    EXPECT_NE(nullptr, lpfnJpegToPDF);
    EXPECT_EQ(GetDataFolderPath("pdf\\"), PdfWorkFolder);
    EXPECT_TRUE(TempFolder::IsFolder(PdfWorkFolder));
    FreePdfLibrary();
    EXPECT_EQ(nullptr, lpfnJpegToPDF);
}

} // namespace
