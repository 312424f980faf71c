// The application object of the main program: it only sequences start-up
// and shut-down. Start-up ends in the modal run of the hidden main dialog,
// and the program ends when that dialog ends.
#pragma once

#include "VxFramework.h"

class CVextrumApp : public CWinApp
{
public:
    CVextrumApp();

    // Always FALSE, also after the main dialog ran: the framework's own
    // message loop is never entered, ExitInstance follows at once.
    BOOL InitInstance() override;
    int ExitInstance() override;
    // Also writes the line to the error log.
    void ProcessWndProcException(const char* what, UINT message) override;
    // No box holds work an outside program waits for: its text goes to the
    // error log and the box's first button answers.
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

    // Sets both time-outs of the thread's OLE message filter and switches its
    // not-responding dialog; nothing while the thread has no filter.
    void SetOleFilterTimeout(int milliseconds, BOOL notRespondingDialog);

    // Starts the sticky-note program unless it runs (code page 932 only).
    void StartStickyNoteProgram();
    // Creates the data folder's "sign" folder and empties it of pictures.
    void ClearSignFolder();

    ULONG_PTR m_gdiplusToken;
    // The data folder's "pptTemp", without a trailing backslash.
    CString m_strPptTempFolder;
    COleMessageFilter* m_pOleFilter;
    HANDLE m_hInstanceMutex;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void InitScreenSize();
    void CreateUserDataFolder();
    void CreateDataSubfolder();
    void InitGraphicsFolder();
    void CreatePptTempFolder();
    bool MigrateDataFiles();
    bool BindLibraries();
    void ReadCommandLine();

    // How far start-up came, for shut-down to undo no more than that.
    bool m_bWorkFoldersReady;
    bool m_bMainDialogRan;
};

extern CVextrumApp theApp;

// The sticky-note program's window: a top-level window of class
// "Voduvirura" whose process runs Lumidra.exe of the program folder; NULL
// when there is none.
HWND FindStickyNoteWindow();
