#pragma once
// The main Output pane: the output method and the e-mail, authentication, account-track,
// offset and collate boxes, the dialogs they open, the administrator's rules on the
// authentication and account-track boxes, and the plug-in's tables. Main thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "OutputMain.h"

class OutputMain1MP : public OutputMain
{
public:
    OutputMain1MP();

    // Outlets.
    NSPopUpButton* oOutMethodChoiceList = nullptr;
    NSImageView* oOutMethodChoiceIcon = nullptr;
    NSTextField* oOutMethodCheckBox = nullptr;
    NSImageView* oOutMethodIcon = nullptr;
    NSButton* oSendEmailCheckBox = nullptr;
    NSImageView* oSendEmailIcon = nullptr;
    NSButton* oAuthenticateCheckBox = nullptr;
    NSImageView* oAuthenticateIcon = nullptr;
    NSButton* oAccountTrackCheckBox = nullptr;
    NSImageView* oAccountTrackIcon = nullptr;
    NSButton* oOffsetCheckBox = nullptr;
    NSImageView* oOffsetIcon = nullptr;
    NSButton* oCollateCheckBox = nullptr;
    NSImageView* oCollateIcon = nullptr;
    NSButton* oDetailSetButton = nullptr;

    // Shows the dialog of an output method; sets onOKFlag when its do-not-show box kept it
    // hidden.
    void mEventPopup(QVSubWindow* dialog);
    void mEventMethodChoiceList(int controlID);
    // Shows the dialog of a box switched on; Cancel there switches the box off again.
    void mEventCheckBox(NSView* sender, QVSubWindow* Window);
    // The output method's current choice is exactly "Secure".
    bool isOutputMethodSecurePrint();

    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
    void CMInitialize(void* context) override;
    void CMTerminate() override;
    void CMWillShow() override;
    void CMPreUIUpdate() override;
    void CMUIUpdate(bool flag) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    void CMLoadValueIfPresetFromID(int controlID, bool* ifLoad) override;

private:
    void vReloadDetailView();
    void vSetBox(int controlID, bool on);
};

// The main pane's summary rows, ended by {0, NULL, 0} (borrowed, static).
extern const _SummaryKeyTable kOutputMainSummaryTable[];
