#pragma once
// The Finishing plug-in in panekit's harness: a private folder whose model folder holds the
// shipped custom-information and filter-customisation files, the bundled PPD (or a fixture
// PPD), and scripted dialogs and a recording detail view for the roles whose dialogs the
// plug-in does not register.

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
    // pane ("1M", "2M", "1P").
    QVHarnessFixture fixture(const std::string& variant = "1M",
                             const std::string& ppdPath = "") const;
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

// A dialog for a role: it records the update cycles panekit runs on it, and
// with a do-not-show box that is on it is never shown when asked to honour it.
class ScriptedWindow : public QVHarnessSubWindow
{
public:
    explicit ScriptedWindow(const std::string& title, bool dontShowOn = false);
    void CMMakeCTLtable() override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
    void CMUIUpdate(bool flag) override;

    std::vector<bool> updates; // the flag of every CMUIUpdate:

private:
    bool mDontShowOn;
};

// The detail view a test puts into the context block: it counts its reloads.
class RecordingDetailView : public QVDetailView
{
public:
    void CMReloadView() override { ++reloads; }
    int reloads = 0;
};

// The loaded plug-in's context block (borrowed), NULL when none is loaded.
_FinishingPluginContextBlock* pFinishingContext(QVHarness& harness);
