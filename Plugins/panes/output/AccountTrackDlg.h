#pragma once
// The base of the account-track dialogs: the account name and its password with which the
// printer counts a job ("SectionName", "SectionKey", both encoded). Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class AccountTrackDlg : public QVSubWindow
{
public:
    ~AccountTrackDlg() override { vForgetSectionKey(); }

    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
    _SubWindowData mSubWindowData{};
    // Owned: the password while the account-track pop-up keeps the field empty, else NULL.
    CFStringRef mSectionKeyEditText = nullptr;

protected:
    void vForgetSectionKey()
    {
        if (mSectionKeyEditText)
            CFRelease(mSectionKeyEditText);
        mSectionKeyEditText = nullptr;
    }
};
