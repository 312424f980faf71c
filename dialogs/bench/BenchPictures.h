// The benchmarks' folder of generated 1920x1080 JPEGs ("photo%04d.jpg"),
// written once and kept for later runs. Needs GDI+ started.
#pragma once

#include "FixturePictures.h"
#include "VxFramework.h"

// Makes the pictures the folder lacks; answers how many were written.
inline int MakeBenchPictures(const CString& folder, int pictures)
{
    CreateDirectoryA(folder, NULL);
    int made = 0;
    for (int i = 0; i < pictures; ++i)
    {
        CString path;
        path.Format("%s\\photo%04d.jpg", (const char*)folder, i);
        if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
            continue;
        WriteFixturePicture(path, 1920, 1080, RGB(40 + i % 200, 90, 200 - i % 150));
        ++made;
    }
    return made;
}
