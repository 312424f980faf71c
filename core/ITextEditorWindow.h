// What the figure code asks of the board's in-place text editor. The editor
// window implements this role and registers itself with Roles::SetTextEditor;
// until then the null object has no editor (Exists() false) and does nothing.
#pragma once

#include "VxFramework.h"

class ITextEditorWindow
{
public:
    virtual ~ITextEditorWindow() = default;

    virtual bool Exists() = 0;
    // Shown on the board now.
    virtual bool IsVisible() = 0;
    // The figure layout the editor was made for.
    virtual int GetLayout() = 0;
    // Made anew: 1 single-line, 0 multi-line.
    virtual void Create(int textLayout) = 0;
    virtual void SetSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight) = 0;
    // The editor keeps its own copy of the font.
    virtual void SetFont(HFONT font) = 0;
    virtual void SetText(const char* text) = 0;
    virtual void Place(int x, int y, int width, int height) = 0;
    virtual void Show(int show) = 0;
    virtual void ScheduleFocus() = 0;
    virtual void SetImeOpen(int open) = 0;
    // The board's editing state lets the editor show; 0.
    virtual int EditingAllowed() = 0;
    // 0 leaves the input method alone; 0.
    virtual int GetImeSetting() = 0;
};
