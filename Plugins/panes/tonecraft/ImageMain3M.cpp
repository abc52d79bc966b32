// The Tonecraft main pane 3M.

#include "ImageMain3M.h"

#include "ImageTables.h"
#include "common/CFUtility.h"

namespace {

// The two control numbers that are also tested outside the control table, in CMActEvent and
// CMLoadValueIfPresetFromID; naming them keeps table and tests in step.
enum : int {
    kColorModeCUPSID = 1006,
    kQualityAdjustmentID = 1202,
};

} // namespace

// Appends to whatever the table already holds and adds no terminator, so a derived pane can put
// rows before and after these, as ImageMain4M does with its resolution.
void ImageMain3M::vAppendControls(std::vector<_CTLTableEntry>* table)
{
    const _CTLTableEntry rows[] = {
        {kColorModeCUPSID, oColorModeCUPSPopupList, kQVControlPopup, "ColorModel"},
        {1001, oColorModePopupList, kQVControlPopup, "SelectColor"},
        {1004, oGlossyModeCheckBox, kQVControlCheckBox, "GlossyMode"},
        {1010, oTonerSaveCheckBox, kQVControlCheckBox, "TonerSave"},
        {1011, oPoint4CharacterCheckBox, kQVControlCheckBox, "Point4Character"},
        {1012, oDiminBarcodeCheckBox, kQVControlCheckBox, "DiminBarcode"},
        {1013, oAutoTrappingCheckBox, kQVControlCheckBox, "AutoTrapping"},
        {1003, oOrgImagePopupList, kQVControlPopup, "OriginalImageType"},
        {1015, oBlackOverPrintPopupList, kQVControlPopup, "BlackOverPrint"},
        {1201, oAdvancedSettingButton, kQVControlPushButton, nullptr},
        {kQualityAdjustmentID, oQualityAdjustmentButton, kQVControlPushButton, nullptr},
        {1000, oColorModeLabelText, kQVControlStaticText, nullptr},
        {1002, oOrgImageLabelText, kQVControlStaticText, nullptr},
        {1014, oBlackOverPrintLabelText, kQVControlStaticText, nullptr},
    };
    table->insert(table->end(), std::begin(rows), std::end(rows));
}

void ImageMain3M::CMMakeCTLtable()
{
    std::vector<_CTLTableEntry> table;
    vAppendControls(&table);
    // The terminator goes in last, and data() is taken only after it, since a growing vector may
    // move its rows.
    table.push_back({0, nullptr, 0, nullptr});
    SpInitControls(table.data());
}

const _KEYTABLE_UICST_PPD* ImageMain3M::CMPPDKeyTable(int* outCount)
{
    return SetupPPDKeyTableImageMain3M(outCount);
}

const _SummaryKeyTable* ImageMain3M::CMSummaryTable()
{
    return kImageMain3MSummaryTable;
}

CFStringRef ImageMain3M::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Image3M_Title");
}

void ImageMain3M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    // Once a window is kept, later ones are ignored, even of the same role.
    if (!oQualityWindow && window && CFStringEqualTo(role, CFSTR("QualityAdjustment"), 1))
        oQualityWindow = window;
}

void ImageMain3M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // Without a dialog the button does nothing; other control numbers are ignored here.
    if (ControlID == kQualityAdjustmentID && oQualityWindow)
        oQualityWindow->willShow(nullptr, false);
}

void ImageMain3M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                            CFMutableArrayRef Value, bool IndentOn)
{
    (void)IndentOn;
    // The row that stands for the dialog has no control and no label, only an indent. The indent
    // test keeps a row of all zeros from matching.
    if (row && row->controlID == 0 && !row->labelKey && row->indent != 0 && oQualityWindow)
        oQualityWindow->summary(Label, Value, true);
}

bool ImageMain3M::CMIsLoadPreference(PMPrintSettings container)
{
    (void)container;
    // The user settings file comes in once, with the plug-in, and with it the driver
    // profiles; a later load must not put the file's values over what the user chose since.
    if (!mPluginContext || mPluginContext->isLoadQualitySet != 1)
        return false;
    // Asking uses up the one load: the first call returns true, the next false. The flag is in the
    // context block rather than the pane, so panes given the same block share it.
    mPluginContext->isLoadQualitySet = 0;
    return true;
}

// Nothing is written here, and 0 reports success.
OSStatus ImageMain3M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    (void)container, (void)ContainerType;
    return 0;
}

OSStatus ImageMain3M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                   bool couldBePreset)
{
    (void)container, (void)couldBePreset;
    // Any other container leaves the profile context untouched and still returns 0.
    if (ContainerType == kQVContainerUserFile)
        ImagePluginLoadProfileContext(mPluginContext);
    return 0;
}

// Answers for one control per call: 1006 gives false, 1001 gives true.
void ImageMain3M::CMLoadValueIfPresetFromID(int controlID, bool* ifLoad)
{
    // The CUPS colour model follows the printing system, not a preset.
    if (ifLoad)
        *ifLoad = controlID != kColorModeCUPSID;
}
