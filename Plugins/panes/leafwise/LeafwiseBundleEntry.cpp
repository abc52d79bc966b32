// The Leafwise bundle's one entry, which panekit runs after dlopen.

#include "LeafwiseRegistration.h"

// 0 when every class is registered.
extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses(void)
{
    try {
        return bLeafwiseRegisterClasses() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
