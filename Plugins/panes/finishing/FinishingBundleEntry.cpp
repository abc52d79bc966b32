// The Finishing bundle's one entry, which panekit runs after dlopen.

#include "FinishingRegistration.h"

// 0 when every class is registered.
extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses(void)
{
    try {
        return bFinishingRegisterClasses() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
