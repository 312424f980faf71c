// Calling convention and linkage shared by every export of the stand-in
// libraries. All exports are __stdcall (WINAPI) and are exported through each
// library's .def file under their plain names, so that GetProcAddress with the
// undecorated name works in the 32-bit build as well as in the 64-bit one.
#pragma once

#include <windows.h>

#define VX_STANDIN_API __stdcall

#ifdef __cplusplus
#define VX_STANDIN_EXPORT extern "C"
#else
#define VX_STANDIN_EXPORT
#endif

// Environment variables read by every stand-in on every call (see StandinLog.h):
//   VX_STANDIN_LOG              path of a file that each call is appended to
//   VX_STANDIN_ANSWER_<Export>  an integer the export answers instead of doing its work
#define VX_STANDIN_LOG_VARIABLE "VX_STANDIN_LOG"
#define VX_STANDIN_ANSWER_PREFIX "VX_STANDIN_ANSWER_"
