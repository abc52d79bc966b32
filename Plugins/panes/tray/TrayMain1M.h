#pragma once
// The Tray main pane of variant 1M: the tray and its paper type, the tray list dialog for the
// paper of every tray, output tray and face-up output, carbon copy with its dialog, and the
// print-time check that the paper type is allowed for the paper size and tray. The paper type
// can be chosen here only for the automatic tray; a tray of its own shows the paper type the
// tray list keeps for it. Main thread.

#include "AppKit/AppKit.h"
#include "TrayMain.h"

class TrayMain1M : public TrayMain
{
public:
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override { return CFSTR("Tray1M_Title"); }
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    // Trays 1 up back to the PPD's paper unless the dictionary is a customised preset, then
    // the tray context loaded; the paper type pop-up shows the current tray's paper type, or
    // gives it to the automatic tray.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    // A preset sets carbon copy only when the user keeps the carbon copy settings, and the
    // paper type only for the automatic tray.
    void CMLoadValueIfPresetFromID(int controlID, bool* ifLoad) override;
    void CMPreUIUpdate() override;
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMShouldHide() override;
    // The paper check, then the carbon copy trays' PJL argument; NO stops the job.
    bool CMShouldPrint() override;
    void CMUpdateDestinationSheet() override;
    // The controls back to their defaults; "SupportPageSize" follows the paper size.
    void CMResetPane() override;

    // The print-time paper check: 0 to go on, -50 when the user stops the job. A paper type
    // that the constraints forbid for the paper size and tray is named in an alert with the
    // first allowed one; accepting it gives that type to every tray of the job's tray and
    // saves the trays into the user settings file (the job's own print settings are not
    // written here).
    OSStatus mTrayMainCheckAlertMediaType();

    NSTextField* oInputSlotTitle = nullptr;
    NSPopUpButton* oInputSlotMenu = nullptr;
    NSTextField* oMediaTypeTitle = nullptr;
    NSPopUpButton* oMediaTypeMenu = nullptr;
    NSButton* oEachTraySetButton = nullptr;
    NSBox* oAreaSeparator = nullptr;
    NSTextField* oOutputBinTitle = nullptr;
    NSPopUpButton* oOutputBinMenu = nullptr;
    NSTextField* oOutFaceupTitle = nullptr;
    NSPopUpButton* oOutFaceupMenu = nullptr;
    NSButton* oCarbonCopyCheckBox = nullptr;
    NSButton* oCarbonCopySetButton = nullptr;
    NSImageView* oInputSlotTitleIcon = nullptr;
    NSImageView* oInputSlotMenuIcon = nullptr;
    NSImageView* oMediaTypeTitleIcon = nullptr;
    NSImageView* oMediaTypeMenuIcon = nullptr;
    NSImageView* oOutputBinTitleIcon = nullptr;
    NSImageView* oOutputBinMenuIcon = nullptr;
    NSImageView* oOutFaceupTitleIcon = nullptr;
    NSImageView* oOutFaceupMenuIcon = nullptr;
    NSPopUpButton* oSupportPSizePopupList = nullptr;

private:
    // Answer 1 of the paper check: the trays of the job's tray (key, ignoring case) take the
    // replacement, and the trays go into the user settings file.
    void vKeepReplacement(CFStringRef tray, CFStringRef replacement);
    void vEventEachTraySet();
    void vEventCarbonCopy(bool honourDontShow);
};
