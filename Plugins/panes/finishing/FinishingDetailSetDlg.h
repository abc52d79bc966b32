#pragma once
// The detail-settings dialog: an outline of the print position, image-shift, chapter and
// divide-output dialogs' summaries, from which each can be opened. Main thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSTableView.h"
#include "AppKit/NSTextField.h"
#include "FinishingPluginContext.h"
#include "panekit/QVOutlineView.h"
#include "panekit/QVSubWindow.h"

class FinishingDetailSetDlg : public QVSubWindow
{
public:
    FinishingDetailSetDlg();
    ~FinishingDetailSetDlg() override;

    NSTextField* oStatusLabelText = nullptr;
    NSOutlineView* oStatusListView = nullptr;
    NSButton* oChangeButton = nullptr;
    NSButton* oOpenAllButton = nullptr;
    NSButton* oCloseAllButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oOkButton = nullptr;
    _FinishingPluginContextBlock* mDialogData = nullptr;
    QVOutlineView* mQVOutlineView = nullptr; // owned, made at the first showing
    uint8_t mWillShowFlag = 0;               // the first showing is done
    QVSubWindow* oPrintPositionWindow = nullptr;
    QVSubWindow* oImageShiftWindow = nullptr;
    QVSubWindow* oChapterWindow = nullptr;
    QVSubWindow* oDivideOutputWindow = nullptr;

    void CMMakeCTLtable() override;
    // Columns "Label" (350 points) and "Value" (400), which the outline does not resize.
    void CMInitialize(void* context) override;
    void CMTerminate() override;
    // The first showing builds the outline; every showing reloads it and centres the window.
    void CMWillShow() override;
    // Keeps the first window of each role.
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    // Change works only on a selected row.
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // No PPD constraints in this dialog.
    bool CMIsPPDConstraint() override { return false; }
    // The outline's double-click.
    void mDoubleAction();
};
