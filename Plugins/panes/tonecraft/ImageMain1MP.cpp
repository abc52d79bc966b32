// The Tonecraft main pane 1MP.

#include "ImageMain1MP.h"

#include "ImageTables.h"

// Describes the pane to the framework through tables: one ties control numbers to controls and PPD
// options, and the others give the PPD keys and the summary rows. The control table is built from
// the outlet pointers as they are at the call, so the outlets must be connected first. The icons
// and the advanced button are then hidden.
void ImageMain1MP::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {1006, oColorModeCUPSPopupList, kQVControlPopup, "ColorModel"},
        {1001, oColorModePopupList, kQVControlPopup, "SelectColor"},
        {1003, oOrgImagePopupList, kQVControlPopup, "OriginalImageType"},
        {1201, oAdvancedSettingButton, kQVControlPushButton, nullptr},
        {1000, oColorModeLabelText, kQVControlStaticText, nullptr},
        {1002, oOrgImageLabelText, kQVControlStaticText, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // The advanced button keeps its row 1201 although it is hidden below.
    SpInitControls(table);
    // The casts give the mixed list one element type, which a braced list in a range loop needs.
    for (NSView* view : {static_cast<NSView*>(oColorModeLabelIcon),
                         static_cast<NSView*>(oColorModePopupIcon),
                         static_cast<NSView*>(oOrgImageLabelIcon),
                         static_cast<NSView*>(oOrgImagePopupIcon),
                         static_cast<NSView*>(oAdvancedSettingButton)}) {
        if (view)
            view->setHidden(true);
    }
}

const _KEYTABLE_UICST_PPD* ImageMain1MP::CMPPDKeyTable(int* outCount)
{
    return SetupPPDKeyTableImageMain1MP(outCount);
}

const _SummaryKeyTable* ImageMain1MP::CMSummaryTable()
{
    return kImageMain1MPSummaryTable;
}

CFStringRef ImageMain1MP::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Image1MP_Title");
}
