#pragma once
// What every Output pane, dialog and detail view shares: the plug-in's context block, and the
// sub-window data record of the dialogs' common load and save.

#include <cstdint>

#include "AppKit/NSView.h"
#include "AppKit/NSWindow.h"
#include "panekit/PDEControlData.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVSubWindow.h"

// The Output detail view, reloaded whenever the main pane is shown or changed.
struct _OutputViewInfo
{
    QVDetailView* DetailView;
};

// One per plug-in instance, held by value in the plug-in object and zero-filled with it. Its
// address reaches every Output object in CMInitialize:. It owns nothing: the objects in it
// are outlets of the plug-in object. Main thread.
struct _OutputPluginContextBlock
{
    ::QVSession QVSession;        // panekit's session, set by the plug-in's CMInitialize
    int8_t onOKFlag;              // 1 OK, 0 Cancel of the last closed dialog
    NSWindow* waitWindow;         // panekit's waiting window
    QVSubWindow* oIntermediate2M; // the name-server dialog of variant 2M
    QVSubWindow* oIntermediate;   // the active name-server dialog
    QVSubWindow* oPopup;          // the active print-time pop-up
    QVSubWindow* oSecurePrint;    // the active secure print dialog
    uint8_t isSecurePopup;        // 1 while the print-time sequence shows secure print
    int32_t StoreInBoxDlgType;    // 0 once a box output method was chosen
    _OutputViewInfo ViewInfo;
    uint8_t popResult;                      // 1 while the pop-up is due to save
    uint8_t isDinamicMidSrv;                // the active name-server dialog is the 2M one
    PDEControlDataRef cMainAuthCheckBox;    // the main pane's control 1004
    PDEControlDataRef cMainAccountCheckBox; // the main pane's control 1005
};

// One control of a dialog's common load and save: its view (NULL: none) and its key
// (borrowed, NULL: none).
struct _SubWindowPair
{
    NSControl* outlet;
    CFStringRef Key;
};

struct _SubWindowData
{
    _SubWindowPair saveSetting;  // the save-these-settings check box
    _SubWindowPair showSetting;  // the do-not-show-again check box
    _SubWindowPair IDText;       // the first edit text
    _SubWindowPair PasswordText; // the second edit text
};
