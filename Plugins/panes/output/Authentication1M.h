#pragma once
// The user authentication dialog 1M: public or private user, user name (the login name by
// default) and password, save and do-not-show boxes, and a button for the authentication
// server dialog. While the administrator's authentication pop-up is on, the password is typed
// at print time; while the administrator keeps the credentials ("CertSimpleAuthReq"), the
// fields show their defaults and a save into the user settings file keeps the file's own.
// Main thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "Authentication.h"

class Authentication1M : public Authentication
{
public:
    NSMatrix* oUserTypeList = nullptr;
    NSTextField* oUserNameLabelText = nullptr;
    NSTextField* oUserNameEditText = nullptr;
    NSTextField* oUserKeyLabelText = nullptr;
    NSTextField* oUserKeyEditText = nullptr;
    NSButton* oSaveConfigCheckBox = nullptr;
    NSButton* oDoNotShowDialogCheckBox = nullptr;
    NSButton* oServerButton = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSImageView* oDialogIcon = nullptr;
    NSImageView* oUserNameLabelIcon = nullptr;
    NSImageView* oUserNameEditIcon = nullptr;
    NSImageView* oUserKeyLabelIcon = nullptr;
    NSImageView* oUserKeyEditIcon = nullptr;
    NSImageView* oSetDefaultIcon = nullptr;

    // Authentication pops up at print time or is on in the main pane: after Print the dialog
    // saves nothing.
    bool mIsPopup();
    // OK checks a private user's name, and the password while the pop-up is on (a failure
    // focuses the field and keeps the dialog open); Cancel puts a kept password back. Both
    // store the OK flag in the block and close.
    void mEventOK_Cancel(bool ok);

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    // The login name becomes the user name's default and its text.
    void CMInitialize(void* context) override;
    void CMTerminate() override {}
    // With the pop-up on, keeps the password and empties its field.
    void CMWillShow() override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    // With the pop-up on, greys the password label and disables its field.
    void CMUIUpdate(bool flag) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // All rows at the table's one row: user type, a private user's name and password (masked,
    // or "No Setting" while it waits for print time), then the server dialog's rows; none
    // while the name server is on.
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMPreSaveValues(int ContainerType) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // With "CertSimpleAuthReq", user name and password go back to their defaults.
    void CMPostUIUpdate() override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
};
