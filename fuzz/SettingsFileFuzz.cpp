// Any bytes as a strings file, as a nib description and as a settings file: the readers
// return a table or NULL, load or refuse the nib (releasing everything they built), and read
// nothing outside their buffers.

#include <cstdint>
#include <string>

#include "AppKit/AppKit.h"
#include "PrintCore/PrintCore.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVNibLoader.h"
#include "panekit/QVOutletTable.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"
#include "panekit/QVValueEncoder.h"

namespace {

// Stands in for a pane plug-in as the nib's owner: its two outlets start null, and a nib that
// loads may fill either, both or neither.
class FuzzOwner : public QVPlugin
{
public:
    QVPaneView* oPane = nullptr;
    QVSubWindow* oWindow = nullptr;
};

// The entry count, 2, is passed separately at registration, so a new outlet needs both a row here
// and a higher count there.
const QVOutletEntry kOwnerOutlets[] = {QV_OUTLET(FuzzOwner, oPane), QV_OUTLET(FuzzOwner, oWindow)};

// Runs once for each entry of the copied settings; values that are not strings are skipped because
// the cast needs a CFString, and the decoded result is released at once.
void vDecodeStrings(const void* key, const void* value, void*)
{
    if (CFGetTypeID(value) == CFStringGetTypeID()) {
        CFOwned<CFStringRef> plain(cfQVCreateDecodedValue(static_cast<CFStringRef>(key),
                                                          static_cast<CFStringRef>(value), CFSTR("pw")));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser registers the class on the first input only, as this function runs
    // many times in one process.
    static bool registered =
        bQVRegisterClass("FuzzOwner", "QVPlugin", &QVFactory<FuzzOwner>, kOwnerOutlets, 2);
    (void)registered;
    NSAutoreleaseScope pool;
    CFOwned<CFDictionaryRef> strings(cfQVCreateStringsTableFromBytes(data, size));

    CFOwned<CFDataRef> bytes(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
    CFOwned<CFPropertyListRef> plist(CFPropertyListCreateWithData(nullptr, bytes.get(), 0, nullptr, nullptr));
    // A property list may also have an array, string or number at its top, which the cast below
    // could not take.
    if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
        return 0;
    CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(plist.get());

    NSObject* object = QVCreateObjectOfClass("FuzzOwner");
    FuzzOwner* owner = dynamic_cast<FuzzOwner*>(object);
    std::string error;
    if (owner && bQVLoadNibFromDictionary(dictionary, "Fuzz", owner, &error)) {
        // After a successful load the outlets are released here, while the owner that holds the
        // pointers is still alive.
        NSReleaseAndClear(owner->oPane);
        NSReleaseAndClear(owner->oWindow);
    }
    if (object)
        object->release();

    PMPrintSettings settings = nullptr;
    if (PMPrintSettingsCreateWithDictionary(dictionary, &settings) == kPMNoError) {
        CFDictionaryRef copy = nullptr;
        if (PMPrintSettingsCreateDictionaryCopy(settings, &copy) == kPMNoError && copy) {
            CFDictionaryApplyFunction(copy, vDecodeStrings, nullptr);
            CFRelease(copy);
        }
        PMRelease(settings);
    }
    return 0;
}
