#pragma once
// The shipped Tray bundle in panekit's harness for its printer queries and carbon copy: a
// private folder with the shipped PPD, custom-information file and FilterCustomize.plist (the
// entry dictionary), a device backend, and the plug-in's context block and dialogs as the
// tests reach them.

#include <map>
#include <memory>
#include <string>

#include "TrayPluginContext.h"
#include "harness/QVHarness.h"

class QVDeviceBackend;

struct TrayDataSetup
{
    QVDeviceBackend* device = nullptr; // borrowed; NULL: the session's device service
    std::map<std::string, std::string> queueOptions = {{"device-uri", "socket://127.0.0.1"}};
    QVDeviceSettings deviceSettings;
    // The custom-information file's text; "" takes the shipped one.
    std::string customInfo;
    // The user settings file's inside, written before the plug-in loads; NULL: none.
    const char* userFile = nullptr;
};

class TrayDataHarness
{
public:
    explicit TrayDataHarness(const TrayDataSetup& setup = TrayDataSetup());
    ~TrayDataHarness();
    TrayDataHarness(const TrayDataHarness&) = delete;
    TrayDataHarness& operator=(const TrayDataHarness&) = delete;

    QVHarness& harness() { return *mHarness; }
    QVSession session() const { return mHarness->session(); }
    const std::string& folder() const { return mPath; }
    _TrayPluginContextBlock& block() const;
    QVSubWindow* trayList() const;
    QVSubWindow* carbonCopy() const;
    PDEControlDataRef control(QVPaneObject* object, int controlID) const;
    // Shows the tray list dialog and presses its read-from-printer button; then runs
    // afterQuery (may be empty) in the dialog and closes it with OK.
    void query(const QVModalScript& afterQuery = nullptr);
    // The tray's choice of the property code, "(none)" for none.
    std::string trayValue(int64_t tray, FourCharCode code) const;
    // The user settings file (+1), NULL when there is none; and one written from the inside
    // of its dictionary.
    CFDictionaryRef copyUserFile() const;
    void writeUserFile(const std::string& body) const;

private:
    std::string mPath;
    std::unique_ptr<QVHarness> mHarness;
};

std::string sTraySourcePath(const std::string& relative);
std::string sCFText(CFStringRef text);
// The shipped custom-information file with its "Tray" section's "DEBUG" replaced.
std::string sShippedCustomInfoWithDebug(const std::string& debugBody);
