#pragma once
// A sub-window: a dialog run modally from a pane. Its nib description gives it a window
// ("Window") whose content holds its controls.

#include "AppKit/NSWindow.h"
#include "panekit/QVPaneObject.h"

// Answers of willShow:UseDontShow:.
enum : int {
    kQVWillShowSuppressed = 0, // not shown: the user chose not to see it again
    kQVWillShowOK = 1,
    kQVWillShowCancel = 2,
};

class PANEKIT_API QVSubWindow : public NSObject, public QVPaneObject
{
public:
    QVSubWindow();
    ~QVSubWindow() override;

    NSWindow* window() const { return mmWindow; }
    // Retains the window.
    void setWindow(NSWindow* window);
    NSView* mmControlRoot() override { return mmWindow ? mmWindow->contentView() : nullptr; }
    CFStringRef title() const { return mmWindow ? mmWindow->title() : CFSTR(""); }
    void setTitle(CFStringRef title)
    {
        if (mmWindow)
            mmWindow->setTitle(title);
    }

    // Runs the dialog modally until SpCloseWindow. With UseDontShow and the do-not-show box
    // on, answers 0 without showing. OK saves the dialog into the print settings (and the user
    // settings file when CMIsSavePreference says so and it is no administrator dialog), tells
    // the user when that failed, and answers 1; Cancel puts its bound controls back from the
    // print settings, then has CMLoadValues load the print settings (container 1), and
    // answers 2.
    // sender may be NULL.
    int willShow(NSObject* sender, bool UseDontShow);
    // Ends the modal run: YES for OK, NO for Cancel.
    void SpCloseWindow(bool ok);
    // Appends the dialog's summary lines (its summary table) to labels and values.
    void summary(CFMutableArrayRef labels, CFMutableArrayRef Value, bool IndentOn);
    // Runs this dialog's save into the container now (as its OK would).
    OSStatus saveValues(PMPrintSettings container, int containerType);

    // ---- Template methods of dialogs ----
    // The window's title, asked once every active sub-window has been offered
    // (CMSetSubWindow); NULL keeps the nib's title.
    virtual CFStringRef CMWindowTitle() { return nullptr; }
    virtual bool CMSubWindowIsAdminDlg() { return false; }
    // Whether the outline of a detail-settings dialog may open the sub-window.
    virtual bool CMPerformDoubleAction(QVSubWindow* subWindow)
    {
        (void)subWindow;
        return true;
    }

    NSWindow* mmWindow = nullptr;
    // The UseDontShow argument of the run in progress.
    bool mmUseDontShow = false;
    // Set by SpCloseWindow while the dialog runs.
    bool mmClosed = false;
    bool mmClosedWithOK = false;
};
