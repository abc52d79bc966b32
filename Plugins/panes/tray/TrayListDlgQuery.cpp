// The tray list dialog's query: reading every tray's paper and the custom paper names from
// the printer on a worker, while the main thread runs panekit's waiting window.

#include "TrayListDlg1M.h"

#include "TrUtil.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVDeviceFunctions.h"
#include "panekit/QVWaitingWindow.h"

namespace {

constexpr int kPaperType = 3012;

bool bNotConnected(OSStatus status)
{
    return status == kSnmpStatusNoAnswer || status == kSnmpStatusSendReceive;
}

} // namespace

void TrayListDlg1M::mEventGatherInfoButton()
{
    mIsValidTray = 1;
    mIsCenceled = 0;
    QVWaitingWindow* wait = mPluginContext ? mPluginContext->waitWindow : nullptr;
    if (!wait)
        return;
    mCancelFlag.store(kQVCancelFlagRunning);
    wait->setCancelSelector(&TrayListDlg1M::cancelAction, this);
    copyTrContext(&mTrayContextMibBK, mTrayContext);
    mNamesRead = false;
    // The worker's results (the tray context, mibConnected, mIsValidTray) are read only after
    // the run, which returns once the worker has set the flag to 2.
    if (!wait->runModalWithWorker(window(), &mCancelFlag, [this] { mThread(nullptr); }))
        return;
    // The user settings file and the dialog's conversion belong to the main thread: the
    // names the worker read are stored here, also after a cancel or a lost printer.
    if (mNamesRead)
        TrUtilSavePrtCustom(mTrayContext, mPluginContext->QVSession);
    vQueryOutcome();
    vRefreshAfterQuery();
}

void TrayListDlg1M::mThread(NSObject* argument)
{
    (void)argument;
    QVSession session = mPluginContext->QVSession;
    NSWindow* wait = mPluginContext->waitWindow;
    if (IstWakeOnLanEnable(session)) {
        // A printer that never answered its wake-up packet is not read: no alert follows.
        if (PDECoreSendMPAndPing(session, wait, &mCancelFlag) != 1)
            return;
    } else {
        PDECoreSleepReleaseByMIB(session, wait, &mCancelFlag);
    }
    mGetTrayMIBAndPaperInfo();
}

void TrayListDlg1M::mGetTrayMIBAndPaperInfo()
{
    QVSession session = mPluginContext->QVSession;
    bool stopped = false;
    for (int64_t tray = 1; tray < mTrayContext->trayCount && mCancelFlag.load() == 0; ++tray) {
        if (!TrUtilGetTrayIsEnabled(mTrayContext, tray))
            continue;
        OSStatus status = TrUtilGetTrayMIBOptionArgument(mTrayContext, tray, session, &mCancelFlag);
        if (bNotConnected(status)) {
            mibConnected = 0;
            stopped = true;
            break;
        }
        if (status != 0)
            mIsValidTray = 0;
    }
    for (int64_t i = 0; !stopped && i < mTrayContext->customMediaCount && mCancelFlag.load() == 0;
         ++i) {
        if (!mTrayContext->customMediaList[i].enable)
            continue;
        OSStatus status =
            TrUtilGetCustomPaperMIBOptionArgument(mTrayContext, i, session, &mCancelFlag);
        if (bNotConnected(status)) {
            mibConnected = 0;
            break;
        }
    }
    mNamesRead = true;
    // A cancelled query shows no alert.
    if (mCancelFlag.load() == kQVCancelFlagRequested) {
        mibConnected = 1;
        mIsValidTray = 1;
    }
}

void TrayListDlg1M::cancelAction(NSObject* sender)
{
    (void)sender;
    mIsCenceled = 1;
    // Compare-and-swap from 0: a worker's 2 is never overwritten, so the wait below ends.
    bQVCancelWorker(&mCancelFlag);
}

void TrayListDlg1M::vQueryOutcome()
{
    QVSession session = mPluginContext->QVSession;
    CFStringRef alert = nullptr;
    if (mIsCenceled == 1) {
        copyTrContext(mTrayContext, &mTrayContextMibBK);
        DeleteJobTicketConvertDictionary(session);
    } else if (mibConnected && !mIsValidTray) {
        alert = CFSTR("MIB_SettingAlert");
    } else if (!mibConnected) {
        DeleteJobTicketConvertDictionary(session);
        alert = CFSTR("MIB_ConnectionAlert");
    }
    if (alert)
        SpShowAlertAndSetAppDelegate(nullptr, SpLocalizedString(alert), nullptr);
}

void TrayListDlg1M::vRefreshAfterQuery()
{
    QVSession session = mPluginContext->QVSession;
    // The paper types' translations now carry the printer's names for its custom papers.
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(session));
    TrUtilRefreshSpecs(mTrayContext, session, section.get());
    SpCTLRefreshPPDAndPopup(kPaperType);
    if (oMainList)
        oMainList->reloadData();
    SelectTrayCurrent();
    if (window())
        window()->orderFront();
}
