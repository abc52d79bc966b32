// The user file's own credentials around a save.

#include "OutputUserFileCredentials.h"

#include "OutputPolicy.h"
#include "OutputSubWindowUtil.h"
#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"

namespace {

const CFStringRef kKeys[2] = {CFSTR("UserName"), CFSTR("UserKey")};

} // namespace

OutputUserFileCredentials::OutputUserFileCredentials(QVSubWindow* dialog, QVSession session,
                                                     int containerType, NSControl* userName,
                                                     NSControl* userKey)
{
    if (!IsKeepUserPassInfoFromUserPlist(session, containerType))
        return;
    mFile.reset(CreateUserPlistQVDictionaryArgument(session));
    // Without a file the dialog's own texts are written.
    if (!mFile)
        return;
    if (!QVDictionaryContainsKey(mFile.get(), kKeys[0])) {
        mWritesNothing = true;
        return;
    }
    mFields[0] = userName;
    mFields[1] = userKey;
    for (int i = 0; i < 2; ++i) {
        if (!mFields[i])
            continue;
        mKept[i] = CFOwned<CFStringRef>::retain(mFields[i]->stringValue());
        UtilOutput_loadDictEditText(dialog, mFile.get(), mFields[i], kKeys[i]);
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
    for (CFStringRef key : kKeys)
        QVDictionarySetValue(container, key, QVDictionaryGetValue(mFile.get(), key));
}
