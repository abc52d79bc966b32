#pragma once
// The paper type dialogs' base and its variant 2M: paper type, colour, pre-punched and weight
// bound directly to the PPD keys, which panekit loads and saves. Main thread.

#include "AppKit/AppKit.h"
#include "panekit/QVSubWindow.h"

// Nothing of its own.
class PaperTypeDlg : public QVSubWindow
{
};

class PaperTypeDlg2M : public PaperTypeDlg
{
public:
    // The table above with Return on OK and Escape on Cancel; the help button hidden.
    void CMMakeCTLtable() override;
    // OK and Cancel close the dialog.
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    bool CMIsPlistConstraint() override { return false; }
    // The dialog belongs to the 2M pane: with another main pane (panekit keeps the role
    // active all the same) it writes nothing, so that its defaults never replace the paper
    // that pane chose.
    bool CMPreSaveValues(int ContainerType) override;
    const CstDefinition* CMCstTableSOLID() override;

    NSPopUpButton* oPopPaperType = nullptr;
    NSPopUpButton* oPopColor = nullptr;
    NSButton* oBtnPrePunched = nullptr;
    NSPopUpButton* oPopWeight = nullptr;
    NSTextField* oTxtTitle = nullptr;
    NSTextField* oTxtPaperTypeTitle = nullptr;
    NSTextField* oTxtColorTitle = nullptr;
    NSTextField* oTxtWeightTitle = nullptr;
    NSButton* oBtnOK = nullptr;
    NSButton* oBtnCancel = nullptr;
    NSButton* oBtnDefault = nullptr;
    NSButton* oBtnHelp = nullptr;
};
