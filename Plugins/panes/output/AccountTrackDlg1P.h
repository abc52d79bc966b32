#pragma once
// The account-track dialog 1P: a window with an account code field and nothing of its own to
// do; it fills its pane-table row for printers that name it. Main thread.

#include "AccountTrackDlg.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"

class AccountTrackDlg1P : public AccountTrackDlg
{
public:
    NSButton* oCancelButton = nullptr;
    NSImageView* oDialogIcon = nullptr;
    NSButton* oDoNotShowDialogCheckBox = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;
    NSImageView* oSaveConfigIcon = nullptr;
    NSImageView* oSectionCodeEditIcon = nullptr;
    NSTextField* oSectionCodeEditText = nullptr;
    NSImageView* oSectionCodeLabelIcon = nullptr;
    NSTextField* oSectionCodeLabelText = nullptr;
    NSTextField* oSectioncodeRangeText = nullptr;
};
