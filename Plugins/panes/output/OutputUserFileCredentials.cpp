// The user file's own credentials around a save.

#include "OutputUserFileCredentials.h"

#include "OutputPolicy.h"
#include "OutputSubWindowUtil.h"
#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"

// Lends the settings file's user name and password to two dialog fields for the length of a save.
// The constructor opens the file when the policy test allows it, keeps each field's text and loads
// the file's one; the destructor puts the kept texts back. The object must therefore live until
// the save has read the fields, and the fields must outlive the object.
OutputUserFileCredentials::OutputUserFileCredentials(QVSubWindow* dialog, QVSession session,
                                                     int containerType, NSControl* userName,
                                                     NSControl* userKey, CFStringRef userNameKey,
                                                     CFStringRef userKeyKey)
    : mKeys{userNameKey, userKeyKey}
{
    if (!IsKeepUserPassInfoFromUserPlist(session, containerType))
        return;
    mFile.reset(CreateUserPlistQVDictionaryArgument(session));
    // Without a file the dialog's own texts are written.
    if (!mFile)
        return;
    if (!QVDictionaryContainsKey(mFile.get(), mKeys[0])) {
        // The fields are not recorded yet, so the destructor leaves them alone, while mFile stays
        // available to vKeepFileCredentials.
        mWritesNothing = true;
        return;
    }
    mFields[0] = userName;
    mFields[1] = userKey;
    for (int i = 0; i < 2; ++i) {
        if (!mFields[i])
            continue;
        mKept[i] = CFOwned<CFStringRef>::retain(mFields[i]->stringValue());
        UtilOutput_loadDictEditText(dialog, mFile.get(), mFields[i], mKeys[i]);
    }
}

OutputUserFileCredentials::~OutputUserFileCredentials()
{
    for (int i = 0; i < 2; ++i) {
        if (mFields[i] && mKept[i])
            mFields[i]->setStringValue(mKept[i].get());
    }
}

void OutputUserFileCredentials::vKeepFileCredentials(PMPrintSettings container) const
{
    if (!container || !mFile)
        return;
    // Values are copied as the file stores them, without the decoding done for the fields.
    for (CFStringRef key : mKeys)
        QVDictionarySetValue(container, key, QVDictionaryGetValue(mFile.get(), key));
}
