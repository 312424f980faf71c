// What the section loaders share: one first-load flag per loader and the
// reader that takes a loader's keys from the in-memory copy on its first run
// and from the settings file afterwards.
#pragma once

enum SectionLoaderId
{
    LOADER_PEN,
    LOADER_ERASER,
    LOADER_TOOLBAR,
    LOADER_TRANS_SHEET,
    LOADER_CAPTURE,
    LOADER_BACKGROUND,
    LOADER_CURSOR,
    LOADER_MENU,
    LOADER_SHAPE,
    LOADER_FIGURE,
    LOADER_WHITE_BOARD_FRAME,
    LOADER_WHITE_BOARD_FRAME_2,
    LOADER_TRANCE_BOARD_FRAME,
    LOADER_GLASS,
    LOADER_MODE,
    LOADER_HISTORY,
    LOADER_HOOK,
    LOADER_SLIDE_SHOW,
    LOADER_TABLET,
    LOADER_SELECTOR,
    LOADER_COUNT
};

// 1 until the loader has run once.
extern int gnSectionFirstLoad[LOADER_COUNT];

class SectionReader
{
public:
    // Takes the loader's flag: this run reads the copy when it was set.
    explicit SectionReader(SectionLoaderId id);

    int Get(const char* section, const char* key, int defValue) const;

private:
    bool fromCopy_;
};
