#pragma once
// The Tray plug-in in panekit's harness: a private folder whose model folder holds the shipped
// custom-information and filter-customisation files (or a custom-information file of the
// test's own), the bundled PPD or a fixture PPD, and readers of what the plug-in keeps.

#include <string>
#include <vector>

#include "harness/QVHarness.h"

struct _TrayPluginContextBlock;
struct TrContext;

class TrayHarnessFolder
{
public:
    TrayHarnessFolder();
    ~TrayHarnessFolder();
    TrayHarnessFolder(const TrayHarnessFolder&) = delete;
    TrayHarnessFolder& operator=(const TrayHarnessFolder&) = delete;

    // The harness fixture on the bundled PPD, or on a fixture PPD (a name in the fixtures
    // folder); variant chooses the main pane ("1M", "2M", "1P").
    QVHarnessFixture fixture(const std::string& variant = "1M",
                             const std::string& ppdName = "") const;
    const std::string& path() const { return mPath; }
    std::string modelFile(const std::string& name) const;
    // The custom-information file holding only these sections ("<key>Tray</key><dict>…"),
    // in place of the shipped one.
    void writeCustomInfo(const std::string& sections) const;
    // The user settings file of the product V4620 and the harness's queue, holding the
    // dictionary body.
    void writeUserFile(const std::string& body) const;

private:
    std::string mPath;
};

std::string sTraySourcePath(const std::string& relative);
std::string sTrayFixturePath(const std::string& name);
std::string sTrayText(CFTypeRef value);

// The loaded plug-in's context block and tray context (borrowed), NULL when none is loaded.
_TrayPluginContextBlock* pTrayBlock(QVHarness& harness);
TrContext* pTrayContext(QVHarness& harness);
// A tray's value of a property ("" none).
std::string sTrayValue(QVHarness& harness, int64_t tray, uint32_t code);
// Gives a tray a value, as a tray list dialog's OK would: the main pane's update then keeps
// every tray in the dialog's model dictionary.
void vSetTrayValue(QVHarness& harness, int64_t tray, uint32_t code, const char* value);
// The user settings file's "TrayListSetting" entry of a tray and key ("" none).
std::string sUserTraySetting(QVHarness& harness, const char* tray, const char* key);
