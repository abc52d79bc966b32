#pragma once
// Our stand-in for the CoreServices calls the panes make: the user's measurement system, and
// opening an application by path as Launch Services does.

#include "CoreFoundation/CoreFoundation.h"

// True when the user measures in millimetres, asked anew on every call (any thread). The
// system's setting is the measurement locale here: LC_ALL, else LC_MEASUREMENT, else LANG, as
// the C library picks it ("en_US.UTF-8"). Only its territory counts: US, LR and MM measure in
// inches; every other territory, "C", "POSIX" and no name at all answer true.
Boolean IsMetric();

// Launch Services' answers.
enum : OSStatus {
    userCanceledErr = -128,
    kLSUnknownErr = -10810,
    kLSNotAnApplicationErr = -10811,
    kLSApplicationNotFoundErr = -10814,
};

// Opens the application at a file URL. An application here is an executable regular file: it
// is started as a process of its own with its path as its only argument (no shell is asked, so
// nothing in the path is interpreted) and is not waited for; a thread of ours reaps it when it
// ends. 0 when it was started and *outLaunchedURL (may be NULL) gets the URL (+1);
// kLSApplicationNotFoundErr for a missing item or a URL that is no file path,
// kLSNotAnApplicationErr for an item that is no executable file, kLSUnknownErr when it could
// not be started. Any thread.
OSStatus LSOpenCFURLRef(CFURLRef inURL, CFURLRef* outLaunchedURL);

// Starts a program with the argument vector (argv[0] first, NULL-terminated) without a shell
// and without waiting for it; it is reaped when it ends. path is searched in PATH when it has
// no '/'. False when it could not be started. Any thread.
bool bQVStartProgram(const char* path, char* const argv[]);
