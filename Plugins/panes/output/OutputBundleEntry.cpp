// The Output bundle's one entry, which panekit runs after dlopen.

#include "OutputRegistration.h"
#include "panekit/QVBundle.h"

namespace {

// The pane-table rows whose objects this bundle carries: the main pane, the secure print
// dialogs, the detail-settings dialog and the detail view.
const char* const kShippedOutlets[] = {"oOutput1MP", "oSecure1M",  "oSecure2M",
                                       "oSecure1P",  "oDetailSet", "oDetailInfo"};

} // namespace

// 0 when every class is registered.
extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses(void)
{
    try {
        const int count = static_cast<int>(sizeof kShippedOutlets / sizeof kShippedOutlets[0]);
        return bOutputRegisterClasses(kShippedOutlets, count) ? 0 : -1;
    } catch (...) {
        return -1;
    }
}
