#pragma once
// Pane bundles: a folder <Name>.plugin/ with Info.plist (CFBundleExecutable: the file name of
// the executable beside it; NSPrincipalClass: the principal class, base or registered name;
// CFBundleIdentifier), the executable (a shared object built with hidden visibility) and
// Resources/ (nib descriptions, Localizable.strings, optionally in <language>.lproj/, and
// pictures). Loading opens the executable with dlopen and runs its one exported entry,
//
//   extern "C" int QVPluginRegisterClasses(void);   // 0 on success
//
// which registers the bundle's classes; unloading removes them again and closes the
// executable. A bundle is loaded once per process: loading it again (a second print dialog)
// shares the loaded one, and the last release unloads it. Main thread.

#include <map>
#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

#define kQVPluginEntryName "QVPluginRegisterClasses"

class PANEKIT_API QVBundle
{
public:
    // The loaded bundle (a reference to release with vRelease), or NULL with a one-line
    // reason in error.
    static QVBundle* pLoad(const std::string& bundlePath, std::string* error);
    static void vRelease(QVBundle* bundle);
    QVBundle(const QVBundle&) = delete;
    QVBundle& operator=(const QVBundle&) = delete;

    const std::string& bundlePath() const { return mPath; }
    std::string resourcesPath() const { return mPath + "/Resources"; }
    CFDictionaryRef infoDictionary() const { return mInfo.get(); }
    // NSPrincipalClass as written in Info.plist.
    std::string principalClassName() const;
    // dlsym in the bundle's executable.
    void* symbol(const char* name) const;
    // Resources/<language>.lproj/<name> for the user's languages and "en", then
    // Resources/<name>; "" when none exists.
    std::string sPathForResource(const std::string& name) const;
    // The strings table <table>.strings (borrowed, read once), NULL when the bundle has none.
    CFDictionaryRef stringsTable(const std::string& table);

private:
    QVBundle() = default;
    ~QVBundle();
    static QVBundle* pOpen(const std::string& bundlePath, std::string* error);
    int mReferences = 1;
    std::string mPath;
    CFOwned<CFDictionaryRef> mInfo;
    void* mHandle = nullptr;
    std::map<std::string, CFOwned<CFDictionaryRef>> mTables;
};
