// The main-thread rule of panekit's services.

#include "panekit/PanekitDefines.h"

#include <cstdio>

#include "AppKit/NSApplication.h"

// Tells a service to refuse a call made off the main thread; without QV_MAIN_THREAD_CHECK defined
// it lets every call through.
bool bQVRefuseOffMainThread(const char* function)
{
#ifdef QV_MAIN_THREAD_CHECK
    if (!NSApp->isMainThread()) {
        std::fprintf(stderr, "panekit: %s refused: called off the main thread\n",
                     function ? function : "?");
        return true;
    }
#else
    (void)function;
#endif
    return false;
}
