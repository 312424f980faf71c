// Still pictures: the recorded rectangle grabbed from the screen, with the
// cursor when asked, scaled to the output size and saved through the GDI+
// encoder of the chosen picture format. GDI+ must have been started.
#pragma once

#include "CRecorderLog.h"
#include "RecorderOptions.h"

#include <string>

class CStillPicture
{
public:
    // errors: the log that takes a picture that could not be saved.
    CStillPicture(const RecorderOptions& options, CRecorderLog& errors);

    // The format from the picture file type; other values keep the last one.
    void SetType();
    // The grabbed rectangle (screen coordinates) and the output size.
    void SetRect(const RECT& rect);
    // Moves the grabbed rectangle's top-left corner to the screen point.
    void SetOrigin(POINT point);
    CString Extension() const { return m_extension; }
    // Grabs and saves one picture; false (with an error line in the log)
    // when it could not be grabbed or saved.
    bool CaptureToBitmap(LPCSTR path);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int OutputWidth() const { return m_outputWidth; }
    int OutputHeight() const { return m_outputHeight; }
    const std::wstring& MimeType() const { return m_mimeType; }
    // The setup lines beside each picture when logging is on.
    CRecorderLog& SetupLog() { return m_log; }

private:
    const RecorderOptions& m_options;
    CRecorderLog& m_errors;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_outputWidth = 0;
    int m_outputHeight = 0;
    bool m_stretch = false;
    std::wstring m_mimeType = L"image/bmp";
    CString m_extension = "bmp";
    CRecorderLog m_log;
};
