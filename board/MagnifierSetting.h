// The glass's settings dialog: its zoom, size, shape and where it sits by
// the pointer, written to [Glass] and given to the glass on OK.
#pragma once

#include "VxFramework.h"

class CGlassSetting : public CDialog
{
public:
    enum
    {
        IDD = 129
    };

    explicit CGlassSetting(CWnd* parent = NULL);
    ~CGlassSetting() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The values shown. A choice is -1 while none is made: the zoom index
    // (0..4 for 200, 300, 400, 500, 800 %), the shape (0 round, 1 square)
    // and the viewpoint (0 centre, 1 above, 2 left).
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nZoomChoice = -1;
    int m_nShapeChoice = -1;
    int m_nPosChoice = -1;

    // The zoom percent of a choice, or -1; and the choice of a percent, or -1.
    static int ZoomOfChoice(int choice);
    static int ChoiceOfZoom(int zoom);

protected:
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    void ApplyShape();
    void UpdateStepButtons();
    void Step(int editId, int& value, int delta);
    void CheckTypedValue(int editId);
    void ReadChoices();
    HICON m_icons[4] = {NULL, NULL, NULL, NULL};
    bool m_bUpdating = false;
};
