#pragma once
// The Finishing plug-in in panekit's harness: a private folder whose model folder holds the
// shipped custom-information and filter-customisation files and pictures, the bundled PPD (or
// a fixture PPD), and a recording detail view.

#include <string>
#include <vector>

#include "harness/QVHarness.h"
#include "panekit/QVDetailView.h"

struct _FinishingPluginContextBlock;

class FinishingHarnessFolder
{
public:
    // withCustomInfo false leaves the model folder without a custom-information file.
    explicit FinishingHarnessFolder(bool withCustomInfo = true);
    ~FinishingHarnessFolder();
    FinishingHarnessFolder(const FinishingHarnessFolder&) = delete;
    FinishingHarnessFolder& operator=(const FinishingHarnessFolder&) = delete;

    // The harness fixture on the bundled PPD, or on another PPD; variant chooses the main
    // pane ("1M", "2M", "1P"), shiftVariant the image-shift dialog ("1M", "2M", "3M").
    QVHarnessFixture fixture(const std::string& variant = "1M", const std::string& ppdPath = "",
                             const std::string& shiftVariant = "1M") const;
    const std::string& path() const { return mPath; }
    std::string modelFile(const std::string& name) const;
    // The user settings file of the bundled PPD's product and the harness's queue, holding
    // the dictionary body.
    void writeUserFile(const std::string& body) const;

private:
    std::string mPath;
};

std::string sFinishingSourcePath(const std::string& relative);
std::string sFinishingFixturePath(const std::string& name);

// The detail view a test puts into the context block: it counts its reloads.
class RecordingDetailView : public QVDetailView
{
public:
    void CMReloadView() override { ++reloads; }
    int reloads = 0;
};

// The loaded plug-in's context block (borrowed), NULL when none is loaded.
_FinishingPluginContextBlock* pFinishingContext(QVHarness& harness);
