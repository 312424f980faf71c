#include "ScreenCaptureFile.h"

#include "BoardPictureSave.h"
#include "DibHelpers.h"
#include "ImageFiles.h"
#include "Roles.h"

bool SaveScreenCaptureToFile(HWND board, const char* folder, CString& path, int direct)
{
    path.Empty();
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    CString name;
    name.Format("%02d%02d%02d-%02d%02d%02d", now.wYear % 100, now.wMonth, now.wDay, now.wHour, now.wMinute,
                now.wSecond);
    HGLOBAL dib = BoardSnapshotToDib(board);
    if (dib == nullptr)
        return false;
    CString target;
    int written = 0;
    if (direct)
    {
        target = CString(folder) + "\\" + name + ".jpg";
        written = SaveDibAsJpeg(dib, target, FALSE);
    }
    else
    {
        int format = 0;
        CString chosenFolder(folder);
        if (Roles::Prompts().FileSaveDialog(&chosenFolder, &name, &format))
        {
            static const char* const kCaptureExt[] = {".bmp", ".jpg", ".png"};
            static const int kCaptureType[] = {kPictureBmp, kPictureJpeg, kPicturePng};
            if (format >= 0 && format < 3)
            {
                target = chosenFolder + "\\" + name + kCaptureExt[format];
                written = SaveDibByType(dib, target, FALSE, kCaptureType[format]);
            }
        }
    }
    FreeClipboardDibCopy();
    if (!written)
    {
        if (!target.IsEmpty())
            ::DeleteFileA(target);
        return false;
    }
    path = target;
    return true;
}
