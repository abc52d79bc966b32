#pragma once
// The base of the user authentication dialogs: user type, user name and password with which
// the printer authenticates the job's user ("UserType", "UserName", "UserKey", the texts
// encoded), and the server dialog they open. Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class Authentication : public QVSubWindow
{
public:
    ~Authentication() override { vForgetUserKey(); }

    QVSubWindow* oServerSetDlg = nullptr; // the "ServerSet" sub-window, borrowed
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSession mQVSession = nullptr;
    _SubWindowData mSubWindowData{};
    // Owned: the password while the authentication pop-up keeps the field empty, else NULL.
    CFStringRef mUserKeyEditText = nullptr;

protected:
    void vForgetUserKey()
    {
        if (mUserKeyEditText)
            CFRelease(mUserKeyEditText);
        mUserKeyEditText = nullptr;
    }
};
