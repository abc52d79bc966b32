// Sessions and the print dialog's shared state.

#include "panekit/QVSession.h"

#include <pwd.h>
#include <unistd.h>

#include "AppKit/NSString.h"
#include "panekit/QVConstraintHelp_private.h"
#include "panekit/QVPPD.h"
#include "panekit/QVServiceDeviceBackend.h"
#include "panekit/QVSession_private.h"
#include "panekit/QVValueEncoder.h"

namespace {

// Keeps the state that the plug-ins of one print dialog share, and a record for each plug-in's
// session. The dialog state counts references: its creator holds the first and every session adds
// one, so the print settings live until the last of them lets go. A session copies its
// configuration and names when it is made, while the PPD and product name are fetched on first
// use. The PDECore functions hand out borrowed pointers into these two records.
CFArrayRef cfCreateEncodedKeyList()
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (int i = 0; i < iQVEncodedKeyCount(); ++i) {
        CFOwned<CFStringRef> key(NSStringCreateWithUTF8(QVEncodedKeyAtIndex(i)));
        // The array's callbacks retain the key, so the local owner can drop its own reference at
        // the end of each turn.
        CFArrayAppendValue(keys, key.get());
    }
    return keys;
}

} // namespace

QVPrintDialogState* QVPrintDialogStateCreate()
{
    QVPrintDialogState* state = new QVPrintDialogState();
    // Without print settings there is no dialog state. Nothing needs a PMRelease on this path, so
    // deleting the record is enough.
    if (PMCreatePrintSettings(&state->printSettings) != kPMNoError) {
        delete state;
        return nullptr;
    }
    state->core.encodedKeyList.reset(cfCreateEncodedKeyList());
    // The panes keep what they share in the dialog's model dictionary (the trays' paper), so
    // a dialog starts with an empty one that the first pane to save fills.
    state->modelDictionary.reset(CFDictionaryCreate(nullptr, nullptr, nullptr, 0,
                                                    &kCFTypeDictionaryKeyCallBacks,
                                                    &kCFTypeDictionaryValueCallBacks));
    return state;
}

void QVPrintDialogStateRelease(QVPrintDialogState* state)
{
    // The NULL test comes first, so the count is touched only on a real state. With a creator and
    // two sessions the count is 3: the first two releases return here, the third goes on to free.
    if (!state || --state->references > 0)
        return;
    PMRelease(state->printSettings);
    delete state;
}

PMPrintSettings QVPrintDialogStateGetPrintSettings(QVPrintDialogState* state)
{
    return state ? state->printSettings : nullptr;
}

void QVPrintDialogStateSetPrintWithoutDialog(QVPrintDialogState* state, bool withoutDialog)
{
    if (state)
        state->core.printWithoutDialog = withoutDialog ? 1 : 0;
}

namespace {

std::string sProcessUserName()
{
    // getpwuid answers a pointer into storage that a later call may overwrite, so the name is
    // copied into the string at once. A user without an entry gives "".
    struct passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_name ? entry->pw_name : "";
}

} // namespace

QVSession QVSessionCreate(QVPrintDialogState* state, const QVSessionConfiguration& configuration)
{
    if (!state)
        return nullptr;
    QVSessionRecord* session = new QVSessionRecord();
    // Balanced by the release in QVSessionDispose, so the creator may release the state while
    // sessions still use it.
    ++state->references;
    session->state = state;
    session->configuration = configuration;
    session->queueName.reset(NSStringCreateWithUTF8(configuration.queueName));
    std::string login = configuration.loginName.empty() ? sProcessUserName()
                                                        : configuration.loginName;
    session->loginName.reset(NSStringCreateWithUTF8(login));
    // Made exactly when the configuration has no backend, which lets QVSessionGetDeviceBackend
    // fall back to it without a further test.
    if (!configuration.device)
        session->serviceBackend = std::make_unique<QVServiceDeviceBackend>();
    return session;
}

// Ends every pointer borrowed from the record: configuration, names, PPD and the session's own
// backend.
void QVSessionDispose(QVSession session)
{
    if (!session)
        return;
    // The record holds the PPD as a plain pointer, so it has to be closed by hand before the
    // delete.
    if (session->ppd)
        vQVClosePPD(session->ppd);
    QVPrintDialogStateRelease(session->state);
    delete session;
}

const QVSessionConfiguration* QVSessionGetConfiguration(QVSession session)
{
    return session ? &session->configuration : nullptr;
}

QVDeviceBackend* QVSessionGetDeviceBackend(QVSession session)
{
    if (!session)
        return nullptr;
    return session->configuration.device ? session->configuration.device
                                         : session->serviceBackend.get();
}

void QVSessionSetPluginName(QVSession session, CFStringRef name)
{
    if (session)
        session->pluginName = CFOwned<CFStringRef>::retain(name);
}

ppd_file_t* QVSessionGetPPD(QVSession session)
{
    if (!session)
        return nullptr;
    // The mark is set before the open, so a failed attempt counts too: an unreadable file gives
    // NULL now and on later calls without being opened again.
    if (!session->ppdTried) {
        session->ppdTried = true;
        session->ppd = pQVOpenPPD(session->configuration.ppdPath);
    }
    return session->ppd;
}

PMPrintSettings PDECoreGetPrintSettingQVDictionary(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return session ? session->state->printSettings : nullptr;
}

CFStringRef PDECoreGetPPDProductNameArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    if (!session)
        return nullptr;
    // Only a name that was found is remembered; after NULL the next call asks again, though the
    // PPD itself is not reopened.
    if (!session->productName)
        session->productName.reset(cfQVCopyPPDProductName(QVSessionGetPPD(session)));
    return session->productName.get();
}

CFStringRef PDECoreGetPrintQueueNameArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return session ? session->queueName.get() : nullptr;
}

CFStringRef PDECoreGetPluginNameArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return session ? session->pluginName.get() : nullptr;
}

CFStringRef PDECoreGetLoginNameArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return session ? session->loginName.get() : nullptr;
}

void PDECoreSetPrintedArgument(QVSession session, bool printed)
{
    QV_REQUIRE_MAIN_THREAD();
    if (session)
        session->state->printed = printed;
}

bool PDECoreIsPrintedArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(false);
    return session && session->state->printed;
}

// Not cached like the product name: each call makes a string the caller must release.
CFStringRef CreateNickNameCFStringFromPPDArgument(QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return cfQVCopyPPDNickName(QVSessionGetPPD(QVSession(session)));
}

CFDictionaryRef PDECoreGetModelDictionary(QVSession session)
{
    return session ? session->state->modelDictionary.get() : nullptr;
}

// The dictionary sits in the shared state, so the change shows in all sessions of the dialog. A
// pointer taken earlier from PDECoreGetModelDictionary is borrowed and may not outlive this call.
void PDECoreSetModelDictionary(QVSession session, CFDictionaryRef dictionary)
{
    QV_REQUIRE_MAIN_THREAD();
    if (session)
        session->state->modelDictionary = CFOwned<CFDictionaryRef>::retain(dictionary);
}
