#pragma once
// The Leafwise plug-in in panekit's harness: a private folder for the data and settings roots
// with the shipped custom-information file and pictures, the bundled PPD, and helpers to write
// the user settings file and read it back on its own.

#include <string>
#include <utility>
#include <vector>

#include "LeafwisePluginContext.h"
#include "harness/QVHarness.h"

class LeafwiseHarnessFolder
{
public:
    LeafwiseHarnessFolder();
    ~LeafwiseHarnessFolder();
    LeafwiseHarnessFolder(const LeafwiseHarnessFolder&) = delete;
    LeafwiseHarnessFolder& operator=(const LeafwiseHarnessFolder&) = delete;

    QVHarnessFixture fixture() const;
    const std::string& path() const { return mPath; }
    // The user settings file of the harness's queue from the inside of its dictionary.
    void writeUserFile(const std::string& body) const;
    // The inside of the custom-information file's "Leafwise" section, replacing the shipped one.
    void writeCustomInfoLeafwise(const std::string& body) const;

private:
    std::string mPath;
};

// A stored list: its name and its rows as {page text, print type, staple, punch}; the first
// and last rows are the body rows.
struct StoredRow
{
    const char* pages;
    const char* printType;
    const char* staple;
    const char* punch;
};
std::string sStoredList(const std::string& name, const std::vector<StoredRow>& rows,
                        const std::string& punchOption = "", const std::string& stapleOption = "");
std::string sStoredLists(const std::vector<std::string>& lists);

// What the user settings file holds on disk, read afresh.
struct StoredLists
{
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> pages;     // "PP-PageNumber" of each list
    std::vector<std::vector<std::string>> printTypes; // "PP-PrintTypeValue"
    std::vector<std::string> punchOptions;           // "PP-PunchOfDlg", "" when absent
    std::vector<std::string> stapleOptions;
    std::string select;                              // "PP-Select"
};
StoredLists stReadStoredLists(const QVHarness& harness);

_LeafWisePluginContextBlock& LeafwiseBlock(const QVHarness& harness);
std::string sLeafwiseText(CFStringRef text);
void vExpectNoHarnessFailures(const QVHarness& harness);
