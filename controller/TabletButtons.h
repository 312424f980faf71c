// The tablet's programmable buttons: five named buttons, each assigned a
// function by the key-assignment file ("なし": none).
#pragma once

enum
{
    TABLET_BUTTON_COUNT = 5,
    TABLET_BUTTON_NAME_SIZE = 50,
    TABLET_BUTTON_KEYWORD_SIZE = 100
};

struct TabletButtonRow
{
    char name[TABLET_BUTTON_NAME_SIZE];
    char keyword[TABLET_BUTTON_KEYWORD_SIZE];
};

extern TabletButtonRow TabletButtonTable[TABLET_BUTTON_COUNT];

// "ボタン1" to "ボタン5", each assigned "なし".
void ResetTabletButtons();
// Assigns a function (a keyword or a function's display name) to a named
// button; false when no button has the name. Texts too long for the column
// are refused whole rather than cut into another function's name.
bool AssignTabletButton(const char* name, const char* function);
// Runs what the named button is assigned; "なし" and unknown names do
// nothing.
void RunTabletButtonFunction(const char* name);
