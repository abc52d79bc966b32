#pragma once
// The Tonecraft plug-in in panekit's harness: a private folder for the data and settings
// roots with the shipped custom-information file, and the bundled PPD.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ProfileContext.h"
#include "harness/QVHarness.h"

class TonecraftHarnessFolder
{
public:
    TonecraftHarnessFolder();
    ~TonecraftHarnessFolder();
    TonecraftHarnessFolder(const TonecraftHarnessFolder&) = delete;
    TonecraftHarnessFolder& operator=(const TonecraftHarnessFolder&) = delete;

    // The harness fixture with the main pane variant ("" the first).
    QVHarnessFixture fixture(const std::string& variant = "") const;
    const std::string& path() const { return mPath; }
    // The "Tonecraft" picture folder of the data root (made on first use).
    std::string pictureFolder() const;
    // Changes the plug-in's section of the data root's custom-information file.
    void editSection(const std::function<void(CFMutableDictionaryRef section)>& edit) const;
    // The queue's user settings file, from the inside of its dictionary.
    void writeUserFile(const std::string& body) const;

private:
    std::string mPath;
};

using SummaryLines = std::vector<std::pair<std::string, std::string>>;
// The quality adjustment dialog 1M's summary lines with the PPD's defaults, as a main pane
// shows them.
extern const SummaryLines kQuality1MSummary;

// The strings of one array of a driver table in the user settings file's "IQ-ProfileList"
// (type "IQ-RGBColor", array "IQ-FileName"); empty when the file or any level is missing.
std::vector<std::string> vUserFileProfiles(const QVHarness& harness, const char* type,
                                           const char* array);

std::string sTonecraftSourcePath(const std::string& relative);
// A property-list value from its XML text (+1), NULL when it does not parse.
CFPropertyListRef cfTonecraftCreatePlist(const std::string& xml);
// Fails the current test for every failure the harness recorded.
void vExpectNoHarnessFailures(const QVHarness& harness);
