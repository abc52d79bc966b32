#pragma once
// The administrator dialog 2M: 1M with the name server, the encryption password and the
// printer's web service. On show it asks whether the service answers; Acquire Info takes the
// printer's authentication type and encryption word; OK refreshes the name-server login screen
// cached in the administrator file when the printer's renewal number changed. Main thread.

#include <cstdint>

#include "AdminDlg1M.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"

class AdminDlg2M : public AdminDlg1M
{
public:
    // The printer's web service answered when the dialog was shown.
    bool bDevAPIConnect = false;

    NSBox* oNameServerGroup = nullptr;
    NSPopUpButton* oNameServerChoiceList = nullptr;
    NSImageView* oNameServerHintIcon = nullptr;
    NSTextField* oNameServerHintText = nullptr;
    NSTextField* oNameServerLabelText = nullptr;
    NSBox* oEncPasswordGroup = nullptr;
    NSButton* oEncPasswordCheckBox = nullptr;
    NSTextField* oEncPasswordEditText = nullptr;
    NSImageView* oEncPasswordHintIcon = nullptr;
    NSTextField* oEncPasswordHintText = nullptr;
    NSButton* oAcquireInfoButton = nullptr;

    // Refreshes the cached name-server screen (when the printer can be asked, the file
    // written, the 2M name-server dialog is the active one and the name server is chosen).
    // NO, after a cleared cache and an alert, when the printer could not give it.
    bool mMiddleServierInformation();
    // Failures of the printer queries are not reported.
    void mDAPIErrorProc(int32_t result);
    // The printer's authentication type chooses the name server; its user-defined encryption
    // word becomes the password.
    void mEventAcquireInfoButton();

    const CstDefinition* CMCstTableSOLID() override;
    void CMMakeCTLtable() override;
    void CMWillShow() override;
    void CMPostUIUpdate() override;
    // The variant's events and, for 12030, Acquire Info.
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;

protected:
    void vSettableControls(std::vector<int>* controls, std::vector<NSView*>* labels) override;
    // OK waits for the name-server screen's refresh.
    bool bMayConfirm() override { return mMiddleServierInformation(); }
    int iEncryptionBoxID() const override;
    int iPasswordID() const override;
    CFStringRef cfPasswordLabelKey() const override;
    int iNameServerID() const override;
    const AdminSummaryRow* pSummaryRows(int* count) const override;

private:
    // The name-server popup's chosen item from 0, -1 none.
    int iNameServerIndex();
};
