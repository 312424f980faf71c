// A board with figures: view state, masks and sticky context at known values,
// and helpers that build figure records and read back what a figure writes.
#pragma once

#include "BoardStateGuard.h"
#include "BoardValues.h"
#include "CanvasFigurePage.h"
#include "VxFramework.h"

#include <cstring>
#include <string>
#include <vector>

class FigureTest : public BoardStateTest
{
protected:
    void SetUp() override
    {
        BoardStateTest::SetUp();
        BoardSelectionState.visibleLayerMask = 0;
        BoardSelectionState.activeLayerMask = 0;
        BoardSelectionState.pickedGroup = 0;
        BoardStickyState.editingStickyId = 0;
        gFigureMeasure = FigureMeasureValues{0, 0};
        gdPageLoadScale = 1.0;
    }

    static PageRecord TextBox(int l, int t, int r_, int b, const char* text)
    {
        PageRecord r;
        r.SetTag(FigureTextBox);
        r.SetS16(FIG_TEXT_LEFT, l);
        r.SetS16(FIG_TEXT_TOP, t);
        r.SetS16(FIG_TEXT_RIGHT, r_);
        r.SetS16(FIG_TEXT_BOTTOM, b);
        r.SetS16(FIG_TEXT_FONT_HEIGHT, 20);
        r.SetS32(FIG_TEXT_LENGTH, static_cast<int32_t>(std::strlen(text) + 1));
        r.SetU32(FIG_TEXT_PAYLOAD_LENGTH, GetPaddedPayloadLength(static_cast<uint32_t>(std::strlen(text) + 1)));
        r.SetText(FIG_TEXT_FACE, FIG_TEXT_FACE_SIZE, "Arial");
        return r;
    }

    static FigureApplyArgs FromFile(const void* payload = nullptr, uint32_t size = 0)
    {
        FigureApplyArgs a;
        a.payload = payload;
        a.payloadSize = size;
        return a;
    }

    // Bytes a figure writes to a file (selectionOnly 0) or a stream.
    static std::vector<uint8_t> Written(const CCanvasFigure& f, int selectionOnly = 0, int groupBase = 0)
    {
        CMemFile file;
        const bool ok =
            f.WriteRecord(selectionOnly ? nullptr : &file, selectionOnly ? &file : nullptr, selectionOnly, groupBase);
        std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        if (!bytes.empty())
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        if (!ok)
            bytes.clear();
        return bytes;
    }
};
