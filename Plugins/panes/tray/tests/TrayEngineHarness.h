#pragma once
// The constraint engine's test plug-in in panekit's harness: a private folder with the
// "Tray" section, a fixture PPD, and the plug-in's context block, tray list dialog and main
// pane as the tests reach them.

#include <memory>
#include <string>

#include "TrayPluginContext.h"
#include "harness/QVHarness.h"

class TrayEngineHarness
{
public:
    // ppdName: a PPD of the tests' fixtures.
    explicit TrayEngineHarness(const char* ppdName = "tray-constraints.ppd");
    ~TrayEngineHarness();
    TrayEngineHarness(const TrayEngineHarness&) = delete;
    TrayEngineHarness& operator=(const TrayEngineHarness&) = delete;

    QVHarness& harness() { return *mHarness; }
    QVSession session() const { return mHarness->session(); }
    _TrayPluginContextBlock& block() const;
    QVSubWindow* trayList() const;
    QVSubWindow* carbonCopy() const;
    // A control of the tray list dialog, the carbon copy dialog or the main pane.
    PDEControlDataRef control(QVPaneObject* object, int controlID) const;
    // Shows the tray list dialog on the tray; script runs inside, then OK closes it.
    void showTrayList(int32_t tray, const QVModalScript& script);
    // The help table panekit builds from the PPD.
    const CSTHelpTable* buildPPDTable();

private:
    std::string mPath;
    std::unique_ptr<QVHarness> mHarness;
};

std::string sTrayText(CFStringRef text);
