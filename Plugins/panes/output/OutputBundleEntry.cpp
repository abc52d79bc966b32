// The Output bundle's one entry, which panekit runs after dlopen.

#include "OutputRegistration.h"
#include "panekit/QVBundle.h"

// 0 when every class is registered.
extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses(void)
{
    try {
        return bOutputRegisterClasses(kOutputShippedOutlets, kOutputShippedOutletCount) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
