#pragma once
// Basics every panekit header uses: visibility, the session handle, four-character codes,
// the class-name suffix and the main-thread rule.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "common/QVConstants.h"

// panekit's classes and functions are exported on purpose: pane bundles are built with hidden
// visibility, subclass these classes and dynamic_cast across dlopen.
#define PANEKIT_API __attribute__((visibility("default")))

// The session handle: one per print dialog session of a plug-in. Opaque to the panes.
typedef struct QVSessionRecord* QVSession;

typedef uint32_t FourCharCode;

// 'stxt' as a number, without multi-character literals.
constexpr FourCharCode QVFourCharCode(const char (&code)[5])
{
    return (static_cast<FourCharCode>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<FourCharCode>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<FourCharCode>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<FourCharCode>(static_cast<unsigned char>(code[3]));
}

// Every class of the panes and of panekit is registered under its base name followed by the
// maker constants' kQVClassNameSuffix ("OutputPlugin" -> "OutputPlugin7E2C4A19_…").

// panekit's services run on the main thread only. Where the check is compiled in (every build
// with debug information), a call from another thread is refused: it writes one line to
// stderr naming the function and returns the function's failure value. The device functions
// are exempt: workers call them.
PANEKIT_API bool bQVRefuseOffMainThread(const char* function);
#define QV_REQUIRE_MAIN_THREAD(failure)                                                            \
    do {                                                                                           \
        if (bQVRefuseOffMainThread(__func__))                                                      \
            return failure;                                                                        \
    } while (0)
