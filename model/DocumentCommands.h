// The commands that save and open documents, the question whether to save
// the board before it is replaced or the program ends, and the file menu.
#pragma once

#include <windows.h>

#include "BoardMessages.h"

// Saves to the document path, or asks for one first. False when the dialog
// was cancelled or the save failed.
bool SaveDocumentCommand();
// true: the caller may go on (saved, or not wanted); false: cancelled or the
// save failed.
bool ConfirmSaveOnExit(bool ask, bool exiting, bool plainQuestion);
bool OpenDocument(const char* fileName, const char* message);
void OpenDocumentCommand();
void RunFileMenu(HWND window);
