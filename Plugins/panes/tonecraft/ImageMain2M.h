#pragma once
// The Tonecraft main pane 2M, of the monochrome models: smoothing, density, toner save and
// draft print, without icons, advanced settings or quality adjustment. Main thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "ImageMain.h"

class ImageMain2M : public ImageMain
{
public:
    NSPopUpButton* oSmoothingPopupList = nullptr;
    NSPopUpButton* oDensityPopupList = nullptr;
    NSButton* oTonerSaveCheckBox = nullptr;
    NSButton* oDraftPrintCheckBox = nullptr;
    NSButton* oAdvancedSettingButton = nullptr;
    NSTextField* oSmoothingLabelText = nullptr;
    NSTextField* oDensityLabelText = nullptr;
    NSImageView* oSmoothingLabelIcon = nullptr;
    NSImageView* oSmoothingPopupIcon = nullptr;
    NSImageView* oDensityLabelIcon = nullptr;
    NSImageView* oDensityPopupIcon = nullptr;
    NSImageView* oTonerSaveIcon = nullptr;
    NSImageView* oDraftPrintIcon = nullptr;

    // The control table, then the six icons and the advanced button are hidden.
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
};
