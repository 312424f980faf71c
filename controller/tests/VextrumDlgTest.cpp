// The main dialog's start-up registers the windows' roles and declares
// start-up done; its end takes both back.
#include "VextrumDlg.h"

#include "Roles.h"
#include "SectionLoaders.h"
#include "StartupPieces.h"

#include <gtest/gtest.h>

namespace {

struct SeenInside
{
    bool ran = false;
    bool startupDone = false;
    bool dialogPrompts = false;
    bool mainDialog = false;
};
SeenInside gSeen;

// Runs in the dialog's modal loop, after its start-up.
void CALLBACK LookAndEnd(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(NULL, id);
    gSeen.ran = true;
    gSeen.startupDone = Roles::IsStartupDone();
    gSeen.dialogPrompts = gpMainDlg != NULL && &Roles::Prompts() == &gpMainDlg->m_prompts;
    gSeen.mainDialog = gpMainDlg != NULL && ::IsWindow(gpMainDlg->m_hWnd) && !::IsWindowVisible(gpMainDlg->m_hWnd);
    if (gpMainDlg != NULL)
        gpMainDlg->EndDialog(IDOK);
}

TEST(VextrumDlgTest, StartupRegistersThePromptsAndEndsDoneUntilTheDialogGoes)
{
    ResetSectionLoaders();
    ASSERT_FALSE(Roles::IsStartupDone());
    gSeen = SeenInside();
    ::SetTimer(NULL, 0, 10, LookAndEnd);
    RunMainDialog();

    ASSERT_TRUE(gSeen.ran);
    EXPECT_TRUE(gSeen.startupDone);
    EXPECT_TRUE(gSeen.dialogPrompts);
    EXPECT_TRUE(gSeen.mainDialog);
    // Gone with the dialog: the null prompts, start-up no longer done.
    EXPECT_FALSE(Roles::IsStartupDone());
    EXPECT_EQ(nullptr, dynamic_cast<CDialogPrompts*>(&Roles::Prompts()));
    EXPECT_EQ(nullptr, gpMainDlg);
}

} // namespace
