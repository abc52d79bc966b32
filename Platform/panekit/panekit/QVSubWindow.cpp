// Sub-windows: the modal run, closing, summaries and saving on request.

#include "panekit/QVSubWindow.h"

#include <cstdio>

#include "AppKit/NSString.h"
#include "panekit/QVPaneHost.h"

// Runs a sub-window as a modal dialog and connects its controls with the pane host. willShow takes
// a snapshot of the bound controls, calls the dialog's hooks and stays in the modal loop until
// SpCloseWindow sets the closing flags and stops it. Those flags then decide whether the host
// saves the dialog or reloads its controls with the help of the snapshot. Summaries and saving on
// request go straight to the host.
QVSubWindow::QVSubWindow()
{
    setClassName(std::string("QVSubWindow") + kQVClassNameSuffix);
    mmKind = kQVPaneKindSubWindow;
}

QVSubWindow::~QVSubWindow()
{
    NSReleaseAndClear(mmWindow);
}

void QVSubWindow::setWindow(NSWindow* window)
{
    // Retained before the old window is released, so that setting the same window again cannot
    // destroy it.
    if (window)
        window->retain();
    NSReleaseAndClear(mmWindow);
    mmWindow = window;
}

int QVSubWindow::willShow(NSObject* sender, bool UseDontShow)
{
    (void)sender;
    QV_REQUIRE_MAIN_THREAD(kQVWillShowCancel);
    QVPaneHost* host = mmPluginData ? mmPluginData->host : nullptr;
    const QVPaneHost::Tables* tables = host ? host->tablesOf(this) : nullptr;
    if (!host || !tables || !mmWindow) {
        std::fprintf(stderr, "panekit: %s cannot be shown: it is not an active sub-window\n",
                     className().c_str());
        return kQVWillShowCancel;
    }
    if (UseDontShow && tables->dontShowID != 0) {
        PDEControlDataRef box = PDEControlDataGetByID(mmCTLtableRef, tables->dontShowID);
        if (box && PDEControlDataGetIntValue(box, 1) > 0)
            return kQVWillShowSuppressed;
    }
    mmClosed = false;
    mmClosedWithOK = false;
    mmUseDontShow = UseDontShow;
    // Keep the dialog alive even if a script's action ends the plug-in's hold on it.
    retain();
    PMOwned before(host->pSnapshotBoundControls(this));
    CMPreWillShow();
    CMWillShow();
    host->updateCycle(this, true);
    NSApp->runModalForWindow(mmWindow);
    int answer = kQVWillShowCancel;
    // A modal run that ended without SpCloseWindow leaves mmClosed false and counts as Cancel.
    if (mmClosed && mmClosedWithOK) {
        // A failed save is reported to the user, but the answer stays OK.
        if (host->saveObject(this, !CMSubWindowIsAdminDlg()) != 0)
            host->reportSaveFailure();
        answer = kQVWillShowOK;
    } else {
        host->reloadBoundControls(this, before.get());
    }
    release();
    return answer;
}

void QVSubWindow::SpCloseWindow(bool ok)
{
    QV_REQUIRE_MAIN_THREAD();
    mmClosed = true;
    mmClosedWithOK = ok;
    // The loop is stopped only when this window is the modal one; otherwise the call would end
    // another dialog's run.
    if (mmWindow && NSApp->modalWindow() == mmWindow)
        NSApp->stopModalWithCode(ok ? kQVWillShowOK : kQVWillShowCancel);
}

void QVSubWindow::summary(CFMutableArrayRef labels, CFMutableArrayRef Value, bool IndentOn)
{
    QV_REQUIRE_MAIN_THREAD();
    if (mmPluginData && mmPluginData->host)
        mmPluginData->host->objectSummary(this, labels, Value, IndentOn);
}

OSStatus QVSubWindow::saveValues(PMPrintSettings container, int containerType)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!mmPluginData || !mmPluginData->host)
        return -50;
    return mmPluginData->host->saveInto(this, container, containerType);
}
