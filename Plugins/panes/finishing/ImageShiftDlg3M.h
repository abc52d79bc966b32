#pragma once
// The image-shift dialog 3M, and what the 1M and 2M variants share with it: a front and a back
// group of distance rows (direction radio group, field, stepper, unit and range labels), the
// back side following the front ("BackAutoSetup", mirrored by the binding rules), validation
// on OK, the steppers put back on Cancel, and the distances written encoded into the print
// settings (magnitudes under the value keys, signed values under "<key>_2") and, with the save
// box on, the user settings file. Its summary and detail lines read the print settings. Main
// thread.

#include <vector>

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSStepper.h"
#include "AppKit/NSTextField.h"
#include "FinishingDetailLines.h"
#include "ImageShiftDlg.h"

// One distance row by its 3M control IDs: the field, whose stepper, unit label and range label
// follow it (+1, +2, +3), and the row's direction radio group (0: none).
struct ImageShiftRow
{
    int fieldID;
    int radioID;
    const char* valueKey;
    const char* shiftKey; // NULL for the page interval and creep rows
    bool back;
    const char* itemKey; // the label key after the variant's prefix
};

class ImageShiftDlg3M : public ImageShiftDlg, public FinishingDetailSource
{
public:
    NSBox* oImageShiftFrontGroupBox = nullptr;
    NSMatrix* oImageShiftFrontUDRadioGroup = nullptr;
    NSTextField* oImageShiftFrontUDEditText = nullptr;
    NSStepper* oImageShiftFrontUDLittleArrows = nullptr;
    NSTextField* oImageShiftFrontUDUnitText = nullptr;
    NSTextField* oImageShiftFrontUDRangeText = nullptr;
    NSMatrix* oImageShiftFrontLRRadioGroup = nullptr;
    NSTextField* oImageShiftFrontLREditText = nullptr;
    NSStepper* oImageShiftFrontLRLittleArrows = nullptr;
    NSTextField* oImageShiftFrontLRUnitText = nullptr;
    NSTextField* oImageShiftFrontLRRangeText = nullptr;
    NSBox* oImageShiftBackGroupBox = nullptr;
    NSMatrix* oImageShiftBackUDRadioGroup = nullptr;
    NSTextField* oImageShiftBackUDEditText = nullptr;
    NSStepper* oImageShiftBackUDLittleArrows = nullptr;
    NSTextField* oImageShiftBackUDUnitText = nullptr;
    NSTextField* oImageShiftBackUDRangeText = nullptr;
    NSMatrix* oImageShiftBackLRRadioGroup = nullptr;
    NSTextField* oImageShiftBackLREditText = nullptr;
    NSStepper* oImageShiftBackLRLittleArrows = nullptr;
    NSTextField* oImageShiftBackLRUnitText = nullptr;
    NSTextField* oImageShiftBackLRRangeText = nullptr;
    NSButton* oImageShiftBackAutoCheckBox = nullptr;
    NSBox* oImageShiftHintGroup = nullptr;
    NSImageView* oImageShiftHintIcon = nullptr;
    NSTextField* oImageShiftHintText = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSBox* oImageShiftSaveConfigGroupBox = nullptr;
    NSButton* oImageShiftSaveConfigCheckBox = nullptr;
    NSButton* oImageShiftSaveConfigDontShowCheckBox = nullptr;
    NSImageView* oImageShiftSaveConfigDontShowIcon = nullptr;

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    // Keeps the context block; sets up the unit and range labels and ties each stepper to
    // its field; 3M also shows its hint.
    void CMInitialize(void* context) override;
    // Keeps the steppers' values for Cancel.
    void CMWillShow() override;
    // The back side follows the front while "BackAutoSetup" is on.
    void CMUIUpdate(bool flag) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // All lines at the row {0, none, 1}.
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMIsSavePreference(bool* outFlag) override;
    // True when the file keeps the dialog's settings ("ImageShiftSaveSettings" true).
    bool CMIsLoadPreference(PMPrintSettings container) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;

    // The summary text of a row from the print settings: "direction distance unit", or nil
    // (borrowed until the event ends). With NoSetting the distance is "NoSetting"'s text.
    CFStringRef mEditShiftAlias(CFStringRef shiftKey, CFStringRef valueKey, bool NoSetting);
    void saveTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key);
    void loadTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key);
    // 0 when the fields are valid; -50 after one alert, the dialog staying open.
    int mImageShift3MDlgOnOK();
    // A stepper's value into its field, in the user's unit.
    void mEventLittleArrows(int stepperID);
    // A field's number into its stepper.
    void callTextDidChange(NSTextField* sender) override;
    // While "BackAutoSetup" is on: the back rows take the front's directions (mirrored by the
    // binding rules), texts and stepper values, and the print settings are saved at once.
    void mSynchronizeBackAutoValue();
    void mEventOK_Cancel(bool OK);
    // Appends the dialog's detail lines; nothing for NULL.
    void detailView(CFMutableArrayRef lines) override;

protected:
    // What tells the variants apart.
    struct Variant
    {
        int idOffset;          // subtracted from a 3M control ID
        const char* keyPrefix; // of the localisation keys
        bool pageRows;         // the page interval and creep rows (1M)
        bool printerSetting;   // the choice of the printer's setting, "ShiftSettings" (1M, 2M)
    };
    virtual const Variant& mVariant() const;
    // The variant's OK check (3M: mImageShift3MDlgOnOK).
    virtual int iDialogOnOK();
    // The variant's rows: front up/down, left/right[, page, creep], then the back's.
    std::vector<const ImageShiftRow*> vRows() const;
    // The control of a 3M control ID in this variant.
    PDEControlDataRef pControl(int controlID3M) const;
    int iID(int controlID3M) const { return controlID3M - mVariant().idOffset; }
    // The variant's localisation key: prefix + name (+1).
    CFStringRef cfCreateKey(const char* name) const;
    // The variant's text (borrowed until the event ends), NULL when missing.
    CFStringRef cfText(const char* name);
    QVSession session();
    int iValidateRows();

private:
    bool bBackAutoBoxOn();
    void vReset();
    void vSaveSignedValues(PMPrintSettings container);
    void vSummary3M(CFMutableArrayRef labels, CFMutableArrayRef values, int indent);
    void vSummaryWithPrinterSetting(CFMutableArrayRef labels, CFMutableArrayRef values, int indent);
};
