// The owner-drawn drop-down list of the figure dialogs: line types, line
// widths, fill patterns, start caps or end caps, each item its number with a
// small sample of what it stands for. An item's position is the code the
// dialogs keep.
#pragma once

#include "VxFramework.h"

class CSelectLineCombo : public CComboBox
{
public:
    enum Kind
    {
        KindLineType = 0,    // "0" to "4"
        KindLineWidth = 1,   // "1" to "17"
        KindFillPattern = 2, // "0" to "54"
        KindStartCap = 3,    // "0" to "7"
        KindEndCap = 4,      // "0" to "7"
    };

    CSelectLineCombo();
    ~CSelectLineCombo() override;

    // Empties the list and fills it with the kind's items, then selects the
    // position (0 when negative). An unknown kind leaves the list empty.
    void FillItems(int kind, int selection);
    int GetKind() const { return m_nKind; }

    // Items of a kind: first code and count; false for an unknown kind.
    static bool GetKindRange(int kind, int& firstCode, int& count);
    // The label of an item: "%d:" and, where no sample is drawn, its word.
    static CString GetItemLabel(int kind, int code);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // Draws the code's sample into the item rectangle; false when the code
    // shows none.
    bool DrawSample(HDC hdc, const RECT& rc, int code);

    int m_nKind;

private:
    ULONG_PTR m_gdiplusToken;
};
