// The Tray plug-in in panekit's harness.

#include "TrayHarnessFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AppKit/NSString.h"
#include "TrUtil.h"
#include "TrayPluginContext.h"
#include "common/CFUtility.h"

namespace fs = std::filesystem;

std::string sTraySourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

std::string sTrayFixturePath(const std::string& name)
{
    return std::string(QV_TRAY_FIXTURES) + "/" + name;
}

// A missing value and one of another CF type both read as "", so a caller can't tell them from an
// empty string. The type check has to come before the cast.
std::string sTrayText(CFTypeRef value)
{
    return value && CFGetTypeID(value) == CFStringGetTypeID()
               ? NSStringToUTF8(static_cast<CFStringRef>(value))
               : "";
}

TrayHarnessFolder::TrayHarnessFolder()
{
    // mkdtemp writes the generated name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/TrayHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    // copy_file creates no parent folders, so the whole path must exist first. It must match the
    // one modelFile builds.
    fs::create_directories(mPath + "/Printers/QUARVOVELSTIN/V4620/Plist");
    fs::copy_file(sTraySourcePath("Resources/V4620/FilterCustomize.plist"),
                  modelFile("FilterCustomize.plist"));
    fs::copy_file(sTraySourcePath("Resources/V4620/CustomInfo.plist"), modelFile("CustomInfo.plist"));
}

TrayHarnessFolder::~TrayHarnessFolder()
{
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

std::string TrayHarnessFolder::modelFile(const std::string& name) const
{
    return mPath + "/Printers/QUARVOVELSTIN/V4620/Plist/" + name;
}

void TrayHarnessFolder::writeCustomInfo(const std::string& sections) const
{
    // Opening the stream truncates the copy the constructor made. The temporary closes at the end
    // of the statement, so the file is complete on return. The sections go in unescaped and must
    // already be valid plist XML.
    std::ofstream(modelFile("CustomInfo.plist"))
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << sections
        << "</dict></plist>\n";
}

void TrayHarnessFolder::writeUserFile(const std::string& body) const
{
    const std::string folder = mPath + "/User/V4620";
    // The constructor makes only the Printers branch, so the user folder is created here on
    // demand.
    fs::create_directories(folder);
    std::ofstream(folder + "/TestQueue.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

// The roots lie inside this object's folder, which its destructor deletes, so the object must
// outlive each harness built from the fixture. Two harnesses on one folder share the user file:
// the second can read what the first saved.
QVHarnessFixture TrayHarnessFolder::fixture(const std::string& variant,
                                            const std::string& ppdName) const
{
    QVHarnessFixture fixture;
    fixture.ppdPath = ppdName.empty() ? sTraySourcePath("Resources/V4620/V4620.ppd")
                                      : sTrayFixturePath(ppdName);
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    fixture.activeVariants = {{"Main", variant}};
    return fixture;
}

_TrayPluginContextBlock* pTrayBlock(QVHarness& harness)
{
    QVPaneHost* host = harness.host();
    if (!host || !host->plugin() || !host->plugin()->mmPluginData)
        return nullptr;
    // The cast is unchecked and relies on the loaded plug-in being Tray.
    return static_cast<_TrayPluginContextBlock*>(host->plugin()->mmPluginData->pluginContext);
}

TrContext* pTrayContext(QVHarness& harness)
{
    _TrayPluginContextBlock* block = pTrayBlock(harness);
    // The block is tested first because the address of a member of a null block would not be a
    // usable null.
    return block ? &block->trayContext : nullptr;
}

std::string sTrayValue(QVHarness& harness, int64_t tray, uint32_t code)
{
    return sTrayText(TrUtilGetTrayKey(pTrayContext(harness), tray, code));
}

void vSetTrayValue(QVHarness& harness, int64_t tray, uint32_t code, const char* value)
{
    CFOwned<CFStringRef> text(NSStringCreateWithUTF8(value));
    // The context changes before the pane update, so the update sees the new value. Without a main
    // pane only the context changes.
    TrUtilSetTrayKey(pTrayContext(harness), tray, code, text.get());
    if (harness.host() && harness.host()->mainPane())
        harness.host()->mainPane()->UIUpdate(false);
}

std::string sUserTraySetting(QVHarness& harness, const char* tray, const char* key)
{
    // The nested dictionaries are borrowed from this one, so it must live until sTrayText has
    // copied the text. A missing level ends the walk with "": for Tray2 and MediaType, the file
    // needs TrayListSetting, then Tray2 in it.
    CFOwned<CFDictionaryRef> user(harness.copyUserFile());
    CFDictionaryRef list = user ? static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
                                      user.get(), CFSTR("TrayListSetting"), kQVTypeDictionary))
                                : nullptr;
    CFOwned<CFStringRef> trayKey(NSStringCreateWithUTF8(tray));
    CFDictionaryRef entry = list ? static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
                                       list, trayKey.get(), kQVTypeDictionary))
                                 : nullptr;
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    return entry ? sTrayText(CFDictionaryGetValue(entry, cfKey.get())) : "";
}
