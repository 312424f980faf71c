// The capture commands that need no frozen screen: the chosen window and its
// client area (348, 433), the capture settings (382), the capture series
// (362 to 364), the desktop saved for the signature program (399), the
// signature program and the new signature document (400, 403), and the
// choice of the drawing area (441).
#pragma once

#include "VxFramework.h"

void CaptureChosenWindowCommand(HWND board, int id, LPARAM value);
void CaptureSettingsCommand(HWND board);
void CaptureSeriesStartCommand();
void CaptureSeriesSaveCommand(HWND board);
void CaptureSeriesEndCommand();
void SaveDesktopForSignatureCommand(HWND board);
void StartSignatureProgramCommand();
void NewSignatureDocumentCommand();
void SheetSlicerCommand(HWND board);
