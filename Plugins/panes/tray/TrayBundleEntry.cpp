// The Tray bundle's one entry, which panekit runs after dlopen.

#include "TrayPaneRegistration.h"
#include "TrayRegistration.h"

// 0 when every class is registered.
extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses(void)
{
    try {
        return bTrayRegisterDialogClasses() && bTrayRegisterPaneClasses() ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
