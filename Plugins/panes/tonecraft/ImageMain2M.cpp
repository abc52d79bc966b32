// The Tonecraft main pane 2M.

#include "ImageMain2M.h"

#include "ImageTables.h"

// Supplies the pane's control table, PPD key table, summary table and title key. The control table
// copies the outlet pointers when CMMakeCTLtable runs, so a control connected later would not be
// in it. Rows with an option name tie a control to that PPD option; labels and the push button
// have none.
void ImageMain2M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {1001, oSmoothingPopupList, kQVControlPopup, "Smoothing"},
        {1003, oDensityPopupList, kQVControlPopup, "PrintDensity"},
        {1004, oTonerSaveCheckBox, kQVControlCheckBox, "TonerSave"},
        {1005, oDraftPrintCheckBox, kQVControlCheckBox, "DraftPrint"},
        {1201, oAdvancedSettingButton, kQVControlPushButton, nullptr},
        {1000, oSmoothingLabelText, kQVControlStaticText, nullptr},
        {1002, oDensityLabelText, kQVControlStaticText, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // Every row must stand before the row of zeros that ends the table.
    SpInitControls(table);
    // The loop runs after the controls are set up and skips outlets that are not connected, so a
    // pane layout may leave out some of these views.
    for (NSView* view : {static_cast<NSView*>(oSmoothingLabelIcon),
                         static_cast<NSView*>(oSmoothingPopupIcon),
                         static_cast<NSView*>(oDensityLabelIcon),
                         static_cast<NSView*>(oDensityPopupIcon),
                         static_cast<NSView*>(oTonerSaveIcon),
                         static_cast<NSView*>(oDraftPrintIcon),
                         static_cast<NSView*>(oAdvancedSettingButton)}) {
        if (view)
            view->setHidden(true);
    }
}

const _KEYTABLE_UICST_PPD* ImageMain2M::CMPPDKeyTable(int* outCount)
{
    return SetupPPDKeyTableImageMain2M(outCount);
}

const _SummaryKeyTable* ImageMain2M::CMSummaryTable()
{
    return kImageMain2MSummaryTable;
}

CFStringRef ImageMain2M::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Image2M_Title");
}
