#pragma once
// While the administrator keeps the authentication credentials in the user settings file
// ("CertSimpleAuthReq"), a save into that file writes the file's own user name and password
// back, so the file keeps them. Made around such a save: it loads the file's credentials
// (under the dialog's two keys: "UserName" and "UserKey", or the name server's) into the two
// fields (decoded) and gives the fields their texts back when it goes. For any other save it
// does nothing. Main thread.

#include "AppKit/NSView.h"
#include "PrintCore/PrintCore.h"
#include "panekit/QVSubWindow.h"

class OutputUserFileCredentials
{
public:
    // The keys are borrowed constant strings.
    OutputUserFileCredentials(QVSubWindow* dialog, QVSession session, int containerType,
                              NSControl* userName, NSControl* userKey, CFStringRef userNameKey,
                              CFStringRef userKeyKey);
    ~OutputUserFileCredentials();
    OutputUserFileCredentials(const OutputUserFileCredentials&) = delete;
    OutputUserFileCredentials& operator=(const OutputUserFileCredentials&) = delete;

    // The file keeps no user name: the save writes nothing.
    bool bWritesNothing() const { return mWritesNothing; }
    // Puts the file's own user name and password (or their absence) back into a container
    // that a save has already changed.
    void vKeepFileCredentials(PMPrintSettings container) const;

private:
    PMOwned mFile;
    CFStringRef mKeys[2];
    NSControl* mFields[2] = {};
    CFOwned<CFStringRef> mKept[2];
    bool mWritesNothing = false;
};
