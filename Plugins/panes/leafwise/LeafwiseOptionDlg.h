#pragma once
// The punch and staple option dialogs of the list-edit dialog: a position pop-up and an "off"
// check box each, bound to their keys through panekit, with OK, Cancel and Default. Main
// thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "panekit/QVSubWindow.h"

class PunchDlg : public QVSubWindow
{
};

// Controls 5000 to 5005, OK 5201, Cancel 5202, Default 5203.
class PunchDlg1M : public PunchDlg
{
public:
    NSTextField* oPunchTitleText = nullptr;   // 5000
    NSPopUpButton* oPunchPopup = nullptr;     // 5001 "PP-PunchOption"
    NSTextField* oExplanationText = nullptr;  // 5002
    NSImageView* oPunchTitleIcon = nullptr;   // 5003
    NSImageView* oPunchPopupIcon = nullptr;   // 5004
    NSButton* oPunchOffCheckBox = nullptr;    // 5005 "PP-PunchOptOff"
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oDefaultButton = nullptr;

    void CMMakeCTLtable() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
};

class StapleDlg : public QVSubWindow
{
};

// Controls 4000 to 4005, OK 4201, Cancel 4202, Default 4203.
class StapleDlg1M : public StapleDlg
{
public:
    NSTextField* oStapleTitleText = nullptr;  // 4000
    NSPopUpButton* oStaplePopup = nullptr;    // 4001 "PP-StapleOption"
    NSTextField* oExplanationText = nullptr;  // 4002
    NSImageView* oStapleTitleIcon = nullptr;  // 4003
    NSImageView* oStaplePopupIcon = nullptr;  // 4004
    NSButton* oStapleOffCheckBox = nullptr;   // 4005 "PP-StapleOptOff"
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oDefaultButton = nullptr;

    void CMMakeCTLtable() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
};
