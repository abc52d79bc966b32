#pragma once
// The Tonecraft main pane 1MP: colour mode and original type only, without icons, advanced
// settings or quality adjustment. Main thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "ImageMain.h"

class ImageMain1MP : public ImageMain
{
public:
    NSPopUpButton* oColorModeCUPSPopupList = nullptr;
    NSPopUpButton* oColorModePopupList = nullptr;
    NSPopUpButton* oOrgImagePopupList = nullptr;
    NSButton* oAdvancedSettingButton = nullptr;
    NSTextField* oColorModeLabelText = nullptr;
    NSTextField* oOrgImageLabelText = nullptr;
    NSImageView* oColorModeLabelIcon = nullptr;
    NSImageView* oColorModePopupIcon = nullptr;
    NSImageView* oOrgImageLabelIcon = nullptr;
    NSImageView* oOrgImagePopupIcon = nullptr;

    // The control table, then the icons and the advanced button are hidden.
    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
};
