// The sticky-note program: one instance, a hidden frame with the tray icon,
// and one memo window per memo file.
#pragma once

#include "VxFramework.h"

class CMemoApp : public CWinApp
{
public:
    CMemoApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // 0 colour, 1 mono; sets the mono background colour and writes the mode.
    void SetColorMode(int mode);

    int m_nColorMode;
    CString m_strSettingsPath;

private:
    HANDLE m_hMutex;
};

// The single-instance mutex and the frame's class and title.
extern const char MEMO_MUTEX_NAME[];
extern const char MEMO_FRAME_CLASS[];

// Background of memos in mono mode and the default background of a memo:
// 0xFFFFFF in mono colour mode, else 0xE7E7E7.
COLORREF GetMemoMonoBackColor();
void SetMemoMonoBackColor(COLORREF color);

// Registers "Vextrum 2.0 Shapes" and keeps its number (0 when it failed,
// which says so).
BOOL RegisterMemoClipFormat();
UINT GetMemoClipFormat();
