// The services of panes, sub-windows and detail views that reach the plug-in's bundle,
// strings, encoder and data files.

#include <cstring>

#include "AppKit/NSObject.h"
#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVPaneHost.h"
#include "panekit/QVPaneObject.h"
#include "panekit/QVValueEncoder.h"

// Lets a pane, sub-window or detail view look up strings, encode and decode values, read its own
// dictionary and start an update cycle, using the plug-in data and bundle kept in the object.
// Encoding and decoding fetch the session's password afresh on each call and release it on return.
// Localized text and the dictionary go into the autorelease pool, while encoded and decoded
// strings are the caller's to release. The main pane and the update cycle come from the host.
CFStringRef QVPaneObject::SpLocalizedString(CFStringRef key)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return static_cast<CFStringRef>(CFAutorelease(cfQVCopyLocalizedString(mmPluginBundle, key)));
}

CFStringRef QVPaneObject::SpEncode(CFStringRef key, CFStringRef ValueString)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    CFOwned<CFStringRef> password(MyCopyCustomEncryptionKeyArgument(SpQVSession()));
    return cfQVCreateEncodedValue(key, ValueString, password.get());
}

CFStringRef QVPaneObject::SpDecode(CFStringRef key, CFStringRef ValueString)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    CFOwned<CFStringRef> password(MyCopyCustomEncryptionKeyArgument(SpQVSession()));
    return cfQVCreateDecodedValue(key, ValueString, password.get());
}

CFDictionaryRef QVPaneObject::SpGetDialogDictOfPlist()
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    QVSession session = SpQVSession();
    CFOwned<CFDictionaryRef> section(MyPListCreateCustomInfoDictionary(
        PDECoreGetPPDProductNameArgument(session), PDECoreGetPluginNameArgument(session), session));
    if (!section)
        return nullptr;
    // The window's role names its dictionary; a window without a role goes by its class.
    CFTypeRef dialog = mmRole ? CFDictionaryGetValueWithType(section.get(), mmRole, kQVTypeDictionary)
                              : nullptr;
    // Also reached when a role is set but the section holds no dictionary under it.
    if (!dialog) {
        // QVPaneObject is not an NSObject itself, so the cast crosses to the AppKit class the
        // object also derives from.
        if (NSObject* self = dynamic_cast<NSObject*>(this)) {
            std::string name = self->className();
            const size_t suffix = std::strlen(kQVClassNameSuffix);
            // The strict size test means that stripping the suffix never leaves an empty key.
            if (name.size() > suffix && name.compare(name.size() - suffix, suffix, kQVClassNameSuffix) == 0)
                name.resize(name.size() - suffix);
            CFOwned<CFStringRef> base(NSStringCreateWithUTF8(name));
            dialog = CFDictionaryGetValueWithType(section.get(), base.get(), kQVTypeDictionary);
        }
    }
    // The dictionary belongs to section, which is released on return, so it needs a retain of its
    // own to outlive this call.
    return dialog ? static_cast<CFDictionaryRef>(CFAutorelease(CFRetain(dialog))) : nullptr;
}

QVPaneView* QVPaneObject::SpGetMainPane()
{
    return mmPluginData && mmPluginData->host ? mmPluginData->host->mainPane() : nullptr;
}

void QVPaneObject::UIUpdate(bool flag)
{
    QV_REQUIRE_MAIN_THREAD();
    if (mmPluginData && mmPluginData->host)
        mmPluginData->host->updateCycle(this, flag);
}
