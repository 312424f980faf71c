// The "HTML Format" clipboard text, through which a saved picture is pasted
// into office documents.
#pragma once

#include "VxFramework.h"

#include <string>

// The full clipboard text for a code page 932 fragment: UTF-8, with the
// header's byte offsets counted on the UTF-8 bytes.
std::string BuildClipboardHtml(const char* fragment);
// Puts the fragment on the clipboard; nothing happens when the clipboard
// cannot be opened.
void SetClipboardHtml(const char* fragment);
// The image fragment for a picture file, its path quoted and escaped.
CString MakeHtmlImageFragment(const char* picturePath);
