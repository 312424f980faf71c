// Basic definitions every framework header shares: the platform headers,
// list positions and the debug checks.
#pragma once

#include <windows.h>
#include <cassert>

// An opaque place in a list; lists hand it out and take it back.
struct __POSITION
{
};
typedef __POSITION* POSITION;

// Checks that only catch programming errors; VERIFY still evaluates its
// argument when checks are off.
#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
#ifdef NDEBUG
#define VERIFY(f) ((void)(f))
#else
#define VERIFY(f) assert(f)
#endif
#endif
