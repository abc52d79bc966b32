// The profile manager dialog's read of the printer's profile table: the waiting window as a
// sheet on the dialog while a worker thread wakes the printer and reads, and its Cancel.
//
// The flag mCancelFlag goes 0 -> (1, Cancel) -> 2 (the worker has ended; panekit's waiting
// window sets it after mThread returns). The main thread touches nothing the worker writes
// until it has seen the 2.

#include "ImageProfile1M.h"

#include "panekit/QVDeviceFunctions.h"
#include "panekit/QVWaitingWindow.h"

void ImageProfile1M::mProfileInfoFromMIB()
{
    QVWaitingWindow* wait =
        mProfile1MDlgData.PluginContext ? mProfile1MDlgData.PluginContext->waitWindow : nullptr;
    // A headless window knows no main window: the dialog's window is in front while no sheet
    // covers it.
    NSWindow* dialog = window();
    if (!wait || !dialog || dialog->attachedSheet())
        return;
    PDEControlDataSetEnabled(control(kProfile1MOKButton), false);
    mCancelFlag.store(kQVCancelFlagRunning);
    isMIB = 1;
    wait->setCancelSelector(&ImageProfile1M::cancelAction, this);
    wait->runModalWithWorker(dialog, &mCancelFlag, [this] { mThread(); });
    // The worker may have dropped the status arrays the lists showed.
    vPointUsableFields();
    if (oProfileUsableListView)
        oProfileUsableListView->reloadData();
    if (oProfileDriverListView)
        oProfileDriverListView->reloadData();
    if (oProfileOKButton)
        oProfileOKButton->setKeyEquivalent("\r");
    if (oProfileCancelButton)
        oProfileCancelButton->setKeyEquivalent("\x1b");
    PDEControlDataSetEnabled(control(kProfile1MOKButton), true);
}

// Worker thread. A printer that Wake-on-LAN does not wake is not read at all (the previous
// lists stay); otherwise one MIB read first wakes it from sleep.
void ImageProfile1M::mThread()
{
    QVSession session = mProfile1MDlgData.session;
    QVWaitingWindow* wait = mProfile1MDlgData.PluginContext->waitWindow;
    if (IstWakeOnLanEnable(session)) {
        if (PDECoreSendMPAndPing(session, wait, &mCancelFlag) != 1)
            return;
    } else {
        PDECoreSleepReleaseByMIB(session, wait, &mCancelFlag);
    }
    mPrinterProfListGetMIB();
    if (mCancelFlag.load() == kQVCancelFlagRequested)
        vDropRead();
}

// Worker thread. A printer that does not answer as a supported model is not read, and the
// previous read's outcome stands.
void ImageProfile1M::mPrinterProfListGetMIB()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    if (PDECoreCheckMibPrinterModel(data.session, &mCancelFlag)) {
        // Only a read that was cancelled leaves the printer to be asked again.
        bool cancelled = isMIB != 0;
        data.mibConnected = ProfileContextGetMibProfilesArgument(
                                data.profileContext, data.session, 1, &mCancelFlag, &cancelled)
                                ? 1
                                : 0;
        isMIB = cancelled ? 1 : 0;
    }
    if (!data.mibConnected) {
        vDropRead();
        return;
    }
    vFreeUsableStatus();
    for (int type = 0; type < kProfileTypeCount; ++type) {
        _UserProfileTable* usable =
            ProfileContextGetUsableProfileTable(data.profileContext, type + 1);
        int count = UserProfileTableGetCount(usable);
        data.usableProfileTable[type] = usable;
        data.usableProfileCount[type] = count;
        data.usableProfileStatus[type] = count > 0 ? new int[count] : nullptr;
        for (int entry = 0; entry < count; ++entry)
            data.usableProfileStatus[type][entry] = 1;
    }
}

void ImageProfile1M::vDropRead()
{
    vFreeUsableStatus();
    ImagePluginSetKindUserProfileAllContext(mProfile1MDlgData.profileContext);
}

void ImageProfile1M::cancelAction(NSObject* sender)
{
    (void)sender;
    bQVCancelWorker(&mCancelFlag);
}
