#pragma once
// The print position dialog: where the image sits on the sheet ("CustomPrintPosition": top,
// centre or bottom) while the PPD option "PrintPosition" is not "Off", with a picture of the
// choice. The dialog writes its choice itself and copies it into "PrintPosition". Main thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "FinishingDetailLines.h"
#include "PrintPositionDlg.h"

// One picture per radio choice, in the product's picture folder under "PrintPosition".
struct PrPositionFile
{
    int32_t index;
    const char* fileName;
};
extern const PrPositionFile kPrPositionFileTable[3];

class PrintPositionDlg1M : public PrintPositionDlg, public FinishingDetailSource
{
public:
    NSBox* oPrintPositionGroupBox = nullptr;
    NSTextField* oPrintPositionLabelText = nullptr;
    NSTextField* oPrintPositionPicLabelText = nullptr;
    NSImageView* oPrintPositionPicture = nullptr;
    NSImageView* oPrintPositionPicICon = nullptr;
    NSPopUpButton* oPrintPositionChoiceList = nullptr;
    NSMatrix* oPrintPositionRadioGroup = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSBox* oSaveConfigGroupBox = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    // The radio's default is the PPD's default position, in any case.
    void CMInitialize(void* context) override;
    // Copies the choice into "PrintPosition" while print position is on, and draws the picture.
    void CMUIUpdate(bool flag) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMIsSavePreference(bool* outFlag) override;
    // True when "PrintPositionSaveSettings" is the true value.
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // The dialog writes its values itself.
    bool CMIsCommomSaveJobTicket() override { return false; }
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;

    int mPrintPosition1MDlgOnOK();
    // The picture of the radio's choice: 0, or -50 (picture left as it was) without a folder,
    // a row, a file or an image.
    int mPrintPositionDrawPicture();
    // Copies the print settings' source key into the destination key and answers the value
    // in *value (borrowed; left alone when the source is missing); -50 without a session.
    OSStatus mPrintPositionValueCompareTicket(QVSession session, CFStringRef source,
                                              CFStringRef dest, CFStringRef* value);
    void saveTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key);
    void loadTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key);
    // Appends the dialog's detail lines; nothing for NULL.
    void detailView(CFMutableArrayRef lines) override;

private:
    QVSession session();
    // "PrintPosition" takes "CustomPrintPosition", and the pop-up shows it, unless it is off.
    void vCopyChoiceIntoOption();
};
