#pragma once
// The Tonecraft plug-in in panekit's harness: a private folder for the data and settings
// roots with the shipped custom-information file, the bundled PPD, and a stand-in for the
// quality adjustment dialog that records what the main pane asks of it.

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

private:
    std::string mPath;
};

// The quality adjustment dialog as the main panes see it: lines for its summary, and a record
// of the update cycles it ran and of the context block it received.
class QualityStandIn : public QVHarnessSubWindow
{
public:
    QualityStandIn() : QVHarnessSubWindow("Quality Adjustment") {}
    void CMInitialize(void* context) override
    {
        block = static_cast<_ImagePluginContextBlock*>(context);
    }
    void CMUIUpdate(bool flag) override { updates.push_back(flag); }
    _ImagePluginContextBlock* block = nullptr;
    std::vector<bool> updates;
};

using SummaryLines = std::vector<std::pair<std::string, std::string>>;

std::string sTonecraftSourcePath(const std::string& relative);
// Fails the current test for every failure the harness recorded.
void vExpectNoHarnessFailures(const QVHarness& harness);
