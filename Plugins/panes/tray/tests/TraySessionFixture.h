#pragma once
// A print dialog session for the tray context: a PPD, the custom-information file written from
// property-list text in a private folder, and the fake printer as the queue's printer.

#include <functional>
#include <string>
#include <vector>

#include "QVTestSession.h"
#include "TrContext.h"
#include "TrayPluginContext.h"
#include "harness/QVFakePrinter.h"
#include "panekit/QVSession.h"

class TraySessionFixture
{
public:
    // ppdPath: a PPD file; "" takes the fixture with every tray property.
    explicit TraySessionFixture(const std::string& ppdPath = "");
    ~TraySessionFixture();
    TraySessionFixture(const TraySessionFixture&) = delete;
    TraySessionFixture& operator=(const TraySessionFixture&) = delete;

    QVSession session() const { return mTest.session(); }
    QVFakePrinter& printer() { return mPrinter; }
    // The custom-information file: the "Tray" section's inside (NULL: a file without it).
    void writeTraySection(const char* body);
    // The custom-information file as raw text (NULL removes it).
    void writeCustomInfoText(const char* text);
    // Builds the context from the section panekit reads now; its result in setupResult.
    TrContext& setup();
    // The same inside a plug-in context block for this session, tray selectedItem shown.
    _TrayPluginContextBlock& setupBlock(int32_t selectedItem);
    void setPrintSetting(const std::string& key, const std::string& value);
    void setPrintSettingNumber(const std::string& key, int value);
    // The user settings file from the inside of its dictionary ("<key>…</key>…"), and what it
    // holds now (+1, NULL when there is none).
    void writeUserFile(const std::string& body) { mTest.writeUserFile(body); }
    CFDictionaryRef copyUserFile() const;

    TrContext context{};
    int setupResult = -1;
    _TrayPluginContextBlock block{};

private:
    QVFakePrinter mPrinter;
    QVTestSession mTest;
};

// The source tree's file, e.g. "Resources/V4620/V4620.ppd".
std::string sSourcePath(const std::string& relative);
std::string sTrayFixture(const char* name);
// A CF text's UTF-8 form; "(none)" for NULL.
std::string sText(CFStringRef text);

// The "[Tray-Mib-Debug]" lines that run writes to the system log, in order.
std::vector<std::string> vCaptureTrayLog(const std::function<void()>& run);
