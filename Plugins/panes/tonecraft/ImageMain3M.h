#pragma once
// The Tonecraft main pane 3M: colour mode, original type and the quality options of the
// printer, with the quality adjustment dialog behind its button. Its summary holds the
// dialog's; it loads the user's driver profiles when it loads the user settings file, which
// it does once per plug-in instance. Main thread.

#include <vector>

#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "ImageMain.h"

class ImageMain3M : public ImageMain
{
public:
    NSPopUpButton* oColorModeCUPSPopupList = nullptr;
    NSPopUpButton* oColorModePopupList = nullptr;
    NSButton* oGlossyModeCheckBox = nullptr;
    NSButton* oTonerSaveCheckBox = nullptr;
    NSButton* oPoint4CharacterCheckBox = nullptr;
    NSButton* oDiminBarcodeCheckBox = nullptr;
    NSButton* oAutoTrappingCheckBox = nullptr;
    NSPopUpButton* oOrgImagePopupList = nullptr;
    NSPopUpButton* oBlackOverPrintPopupList = nullptr;
    NSButton* oAdvancedSettingButton = nullptr;
    NSButton* oQualityAdjustmentButton = nullptr;
    NSTextField* oColorModeLabelText = nullptr;
    NSTextField* oOrgImageLabelText = nullptr;
    NSTextField* oBlackOverPrintLabelText = nullptr;

    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
    // Keeps the first sub-window of the role "QualityAdjustment".
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    // 1202 runs the quality adjustment dialog.
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // The quality adjustment dialog's lines go at the row {0, NULL, 1}.
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    // YES the first time for the plug-in instance only.
    bool CMIsLoadPreference(PMPrintSettings container) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    // From the user settings file: the driver profiles into the profile context.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    // A preset sets every control but the CUPS colour model (1006).
    void CMLoadValueIfPresetFromID(int controlID, bool* ifLoad) override;

protected:
    // The rows of the 3M control table, without the terminator.
    void vAppendControls(std::vector<_CTLTableEntry>* table);
};
