// Bundle loading with dlopen.

#include "panekit/QVBundle.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVLocalization.h"

namespace {

// Opens pane bundles and shares them by path. pLoad answers from the table of loaded bundles or
// has pOpen read Info.plist, open the executable and run its entry with the bundle set as owner of
// the classes it registers. The bundle's address is that owner mark, so the destructor can remove
// exactly those classes before closing the code they point into. Resource and string lookups then
// work from the bundle's folder. The table has no lock, so loading belongs on the main thread.
std::string sInfoString(CFDictionaryRef info, CFStringRef key)
{
    return NSStringToUTF8(
        static_cast<CFStringRef>(CFDictionaryGetValueWithType(info, key, kQVTypeString)));
}

bool bIsFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

namespace {

// The loaded bundles by path: the framework's one table of them.
std::map<std::string, QVBundle*>& loadedBundles()
{
    static std::map<std::string, QVBundle*> bundles;
    return bundles;
}

} // namespace

QVBundle* QVBundle::pLoad(const std::string& bundlePath, std::string* error)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    auto it = loadedBundles().find(bundlePath);
    if (it != loadedBundles().end()) {
        // A new bundle starts with one reference, so two loads of one path give a count of 2 and
        // need two releases.
        ++it->second->mReferences;
        return it->second;
    }
    QVBundle* bundle = pOpen(bundlePath, error);
    if (bundle)
        loadedBundles()[bundlePath] = bundle;
    return bundle;
}

void QVBundle::vRelease(QVBundle* bundle)
{
    if (!bundle || --bundle->mReferences > 0)
        return;
    // The table entry goes before the object, so a later pLoad opens the bundle afresh instead of
    // finding a dead pointer.
    loadedBundles().erase(bundle->mPath);
    delete bundle;
}

QVBundle* QVBundle::pOpen(const std::string& bundlePath, std::string* error)
{
    std::string reason;
    std::string& why = error ? *error : reason;
    CFOwned<CFStringRef> infoPath(NSStringCreateWithUTF8(bundlePath + "/Info.plist"));
    CFOwned<CFPropertyListRef> info(MyPListCreateDictionaryFromPath(infoPath.get()));
    // A property list may also have an array or a string at its root; the type check is what makes
    // the cast below valid.
    if (!info || CFGetTypeID(info.get()) != CFDictionaryGetTypeID()) {
        why = bundlePath + ": no readable Info.plist";
        return nullptr;
    }
    CFDictionaryRef infoDictionary = static_cast<CFDictionaryRef>(info.get());
    std::string executable = sInfoString(infoDictionary, CFSTR("CFBundleExecutable"));
    // The executable lives beside Info.plist; a name with a slash could point anywhere.
    if (executable.empty() || executable.find('/') != std::string::npos ||
        !bIsFile(bundlePath + "/" + executable)) {
        why = bundlePath + ": CFBundleExecutable missing or not a file in the bundle";
        return nullptr;
    }

    QVBundle* bundle = new QVBundle();
    bundle->mPath = bundlePath;
    bundle->mInfo.reset(static_cast<CFDictionaryRef>(info.release()));
    // RTLD_NOW makes an unresolved function fail here, with a message, instead of at its first
    // call. RTLD_LOCAL keeps one bundle's symbols from resolving those of libraries loaded later.
    bundle->mHandle = dlopen((bundlePath + "/" + executable).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!bundle->mHandle) {
        const char* message = dlerror();
        why = bundlePath + ": dlopen: " + (message ? message : "failed");
        delete bundle;
        return nullptr;
    }
    auto entry = reinterpret_cast<int (*)()>(dlsym(bundle->mHandle, kQVPluginEntryName));
    if (!entry) {
        why = bundlePath + ": no " kQVPluginEntryName " entry";
        delete bundle;
        return nullptr;
    }
    vQVRegistryBeginOwner(bundle);
    int status = entry();
    vQVRegistryEndOwner();
    // An entry that fails halfway may have registered some classes already; deleting the bundle
    // unregisters them and closes the executable.
    if (status != 0) {
        why = bundlePath + ": " kQVPluginEntryName " failed with " + std::to_string(status);
        delete bundle;
        return nullptr;
    }
    return bundle;
}

QVBundle::~QVBundle()
{
    // The factories point into the executable: unregister before closing it.
    vQVUnregisterClassesOfOwner(this);
    mTables.clear();
    if (mHandle)
        dlclose(mHandle);
}

std::string QVBundle::principalClassName() const
{
    return sInfoString(mInfo.get(), CFSTR("NSPrincipalClass"));
}

void* QVBundle::symbol(const char* name) const
{
    return mHandle && name ? dlsym(mHandle, name) : nullptr;
}

std::string QVBundle::sPathForResource(const std::string& name) const
{
    // Refuses ".." anywhere in the name, even inside a file name, so that the path cannot climb
    // out of Resources.
    if (name.empty() || name.find("..") != std::string::npos)
        return "";
    for (const std::string& language : vQVPreferredLocalizations()) {
        std::string path = resourcesPath() + "/" + language + ".lproj/" + name;
        if (bIsFile(path))
            return path;
    }
    std::string path = resourcesPath() + "/" + name;
    return bIsFile(path) ? path : "";
}

CFDictionaryRef QVBundle::stringsTable(const std::string& table)
{
    auto it = mTables.find(table);
    if (it != mTables.end())
        return it->second.get();
    std::string path = sPathForResource(table + ".strings");
    CFOwned<CFDictionaryRef> strings(path.empty() ? nullptr : cfQVCreateStringsTableFromFile(path));
    CFDictionaryRef result = strings.get();
    // A missing table is stored as NULL as well, so the files are searched only once for each
    // table name. The map keeps the reference, which is why callers get a borrowed pointer.
    mTables.emplace(table, std::move(strings));
    return result;
}
