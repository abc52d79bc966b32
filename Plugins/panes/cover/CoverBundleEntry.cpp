// The Cover bundle's one entry, which panekit runs after dlopen.

#include "CoverRegistration.h"

// 0 when every class is registered.
extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses(void)
{
    try {
        return bCoverRegisterClasses() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
