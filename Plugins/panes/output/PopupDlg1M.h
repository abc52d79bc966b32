#pragma once
// The print-time authentication and account-track pop-up 1M. It shows the half of each
// feature the administrator asks for at print time, checked as the main pane and the
// administrator decided (the user cannot switch them here), and hides a half whose main-pane
// box the printer's constraints disabled, the window losing that room. OK checks what the job
// needs; the first save after OK writes the typed texts into the job's print settings. Main
// thread.

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "PopupDlg.h"

class PopupDlg1M : public PopupDlg
{
public:
    NSButton* oAuthenticationCheck = nullptr;
    NSBox* oAuthenticationGroup = nullptr;
    NSMatrix* oUserTypeList = nullptr;
    NSTextField* oUserNameLabelText = nullptr;
    NSTextField* oUserNameEditText = nullptr;
    NSTextField* oUserKeyLabelText = nullptr;
    NSTextField* oUserKeyEditText = nullptr;
    NSButton* oServerButton = nullptr;
    NSButton* oAccountTrackCheck = nullptr;
    NSBox* oAccountTrackGroup = nullptr;
    NSTextField* oSectionNameLabelText = nullptr;
    NSTextField* oSectionNameEditText = nullptr;
    NSTextField* oSectionKeyLabelText = nullptr;
    NSTextField* oSectionKeyEditText = nullptr;
    NSImageView* oHintIcon = nullptr;
    NSTextField* oHintText = nullptr;
    NSImageView* oAuthenticationIcon = nullptr;
    NSImageView* oAccountTrackIcon = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oOKButton = nullptr;

    // OK checks the private user's name and password while the job asks for authentication,
    // and the account name and password while it asks for account track (a failure focuses
    // the field and keeps the pop-up open); Cancel puts the texts back it was shown with.
    // Both leave their answer in the block's popResult and close.
    void mEventOK_Cancel(bool ok);

    const CstDefinition* CMCstTableSOLID() override;
    void CMMakeCTLtable() override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    // Title, layout and the user name's default.
    void CMInitialize(void* context) override;
    // Checks the halves, empties the passwords typed at print time, focuses the first one.
    void CMWillShow() override;
    // Locks the check boxes and the fields of a half that is off.
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // Never into the user settings file.
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadJobTicket(PMPrintSettings settings, bool preset) override;
    bool CMIsCommomSaveJobTicket() override;
    // Writes into the job's print settings, whatever the container, and only once.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;

private:
    QVSession session() const { return mOutputInfo ? mOutputInfo->QVSession : nullptr; }
    // Hides a half whose main-pane box was disabled at set-up; the window loses its room.
    void vLayOutHalves();
    bool bChecked(int controlID);
    // The controls of a half (0 authentication, 1 account track) enabled or disabled.
    void vEnableHalf(int half, bool enabled);
};
