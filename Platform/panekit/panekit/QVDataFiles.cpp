// The driver's read-only data files.

#include "panekit/QVDataFiles.h"

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVPaths.h"

namespace {

// Reads one property list from the model's Plist path and hands its reference to the caller. Both
// whole-file getters below go through here, so a file whose root is, say, an array gives NULL in
// each of them.
CFDictionaryRef cfReadDictionaryFile(const char* fileName)
{
    CFOwned<CFStringRef> path(NSStringCreateWithUTF8(sQVModelPlistPath(fileName)));
    CFOwned<CFPropertyListRef> plist(MyPListCreateDictionaryFromPath(path.get()));
    // The NULL test has to come first, because CFGetTypeID must not be called on NULL.
    if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
        return nullptr;
    return static_cast<CFDictionaryRef>(plist.release());
}

} // namespace

CFDictionaryRef MyPListCreateRootDictionary(CFStringRef product, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    (void)product, (void)session;
    return cfReadDictionaryFile(kQVCustomInfoFileName);
}

CFDictionaryRef MyPListCreateCustomInfoDictionary(CFStringRef product, CFStringRef pluginName,
                                                  QVSession session)
{
    if (!pluginName)
        return nullptr;
    // The whole file is read for one section, and root owns that copy until this function returns.
    CFOwned<CFDictionaryRef> root(MyPListCreateRootDictionary(product, session));
    if (!root)
        return nullptr;
    CFTypeRef section = CFDictionaryGetValueWithType(root.get(), pluginName, kQVTypeDictionary);
    // The section is borrowed from root, so it needs its own reference before root's destructor
    // releases the dictionary around it.
    return section ? static_cast<CFDictionaryRef>(CFRetain(section)) : nullptr;
}

CFDictionaryRef MyEntryPListCreateCustomDictionaryArgument(CFStringRef product, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    (void)product, (void)session;
    return cfReadDictionaryFile(kQVFilterCustomizeFileName);
}

// Builds the path only and does not look whether the file is there; the caller owns the string.
CFStringRef PDECoreCopyPDEPlistPathString(QVSession session)
{
    (void)session;
    return NSStringCreateWithUTF8(sQVModelPlistPath(kQVPDEPlistFileName));
}

CFStringRef PDECoreCopyPictDirectoryPathString(QVSession session)
{
    (void)session;
    return NSStringCreateWithUTF8(sQVModelResourcesPath());
}
