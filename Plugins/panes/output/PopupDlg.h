#pragma once
// The base of the print-time pop-ups: what the user types for authentication and account
// track after pressing Print, written into the job's print settings once, never into the user
// settings file. Main thread.

#include "OutputPluginContext.h"
#include "panekit/QVSubWindow.h"

class PopupDlg : public QVSubWindow
{
public:
    PDEControlTableRef mCTLtableRef = nullptr;
    _OutputPluginContextBlock* mOutputInfo = nullptr;
    QVSubWindow* oServerSetDlg = nullptr; // the "ServerSet" sub-window, borrowed
    // The fields' texts when the pop-up was shown, for Cancel.
    CFOwned<CFStringRef> mUserNameEditText_BK;
    CFOwned<CFStringRef> mSectionNameEditText_BK;
    CFOwned<CFStringRef> mUserKeyEditText_BK;
    CFOwned<CFStringRef> mSectionKeyEditText_BK;
};
