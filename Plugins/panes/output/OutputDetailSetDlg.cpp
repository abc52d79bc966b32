// The detail-settings dialog.

#include "OutputDetailSetDlg.h"

#include "OutputDetailView.h"
#include "OutputPolicy.h"
#include "common/CFUtility.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVPPD.h"

namespace {

// Shows an outline of the Output dialogs' settings and opens the dialog the user picks there.
// CMInitialize and CMSetSubWindow store the context and the dialog pointers that the first
// CMWillShow hands to the outline, so they have to run before it. From then on the Change, Open
// All and Close All buttons and a double click are passed on to the outline, and
// CMPerformDoubleAction decides whether a given dialog may be opened. CMTerminate takes the
// outline down, either when called directly or through the destructor.
enum : int {
    kStatusLabelID = 3001,
    kStatusListID = 3002,
    kChangeID = 3003,
    kHelpID = 3101,
    kOKID = 3201,
    kOpenAllID = 3205,
    kCloseAllID = 3206,
};

// The PPD offers a box output method ("Store" or "StorePrint", exactly).
bool bPPDHasBoxChoice(QVSession session)
{
    PPDReference ppd = nullptr;
    if (GetPPDReference(session, &ppd) != 0 || !ppd)
        return false;
    // The result is kept in a flag instead of being returned from the loop, so that the option and
    // then the PPD reference are released on every path from here.
    bool found = false;
    if (_PPDUIOption* option = CreatePPDUIOptionWithCFKey(ppd, CFSTR("OutputMethod"), session)) {
        CFIndex count = option->keys ? CFArrayGetCount(option->keys) : 0;
        for (CFIndex i = 0; i < count && !found; ++i) {
            CFTypeRef key = CFArrayGetValueAtIndex(option->keys, i);
            found = key && CFGetTypeID(key) == CFStringGetTypeID() &&
                    (CFStringEqualTo(static_cast<CFStringRef>(key), CFSTR("Store"), 1) ||
                     CFStringEqualTo(static_cast<CFStringRef>(key), CFSTR("StorePrint"), 1));
        }
        DeletePPDUIOption(option);
    }
    FreePPDReference(ppd);
    return found;
}

} // namespace

OutputDetailSetDlg::OutputDetailSetDlg() = default;

OutputDetailSetDlg::~OutputDetailSetDlg()
{
    // Harmless after an earlier CMTerminate, which returns at once when there is no outline left.
    CMTerminate();
}

void OutputDetailSetDlg::CMMakeCTLtable()
{
    // The zero row ends the table; no count is passed along with it.
    const _CTLTableEntry table[] = {
        {kStatusLabelID, oStatusLabelText, kQVControlStaticText, nullptr},
        {kStatusListID, oStatusListView, kQVControlList, nullptr},
        {kChangeID, oChangeButton, kQVControlPushButton, nullptr},
        {kOpenAllID, oOpenAllButton, kQVControlPushButton, nullptr},
        {kCloseAllID, oCloseAllButton, kQVControlPushButton, nullptr},
        {kHelpID, oHelpButton, kQVControlHelpButton, nullptr},
        {kOKID, oOKButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, kOKID, 0);
}

void OutputDetailSetDlg::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
}

void OutputDetailSetDlg::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    // The addresses are matched to the fields of OutputDialogRefs by position alone. All have the
    // same type, so the compiler would not notice two of them swapped.
    vOutputKeepDialogOfRole({&oSecurePrintDlg, &oStoreInBoxDlg, &oSendEmailDlg,
                             &oAuthenticationDlg, &oServerSetDlg, &oNameServerDlg,
                             &oAccountTrackDlg, &oAdminDlg, &oJobNameDlg},
                            role, window);
}

void OutputDetailSetDlg::CMWillShow()
{
    if (!mWillShowFlag) {
        mWillShowFlag = 1;
        QVSession session = mOutputInfo ? mOutputInfo->QVSession : SpQVSession();
        QVSubWindow* withBox[] = {oSecurePrintDlg,    oStoreInBoxDlg, oJobNameDlg,
                                  oSendEmailDlg,      oAuthenticationDlg, oNameServerDlg,
                                  oAccountTrackDlg,   oAdminDlg};
        QVSubWindow* withoutBox[] = {oSecurePrintDlg,    oJobNameDlg,    oSendEmailDlg,
                                     oAuthenticationDlg, oNameServerDlg, oAccountTrackDlg,
                                     oAdminDlg};
        // The arrays take the dialog pointers as they stand at the first show; a window set later
        // changes the member but not the outline's list. The counts 8 and 7 are the array lengths
        // and must change with them. oServerSetDlg is in neither array.
        bool box = bPPDHasBoxChoice(session);
        mQVOutlineView = new QVOutlineView();
        mQVOutlineView->initialize(oStatusListView, this, box ? withBox : withoutBox, box ? 8 : 7);
        if (oStatusListView)
            oStatusListView->doubleAction = [this](NSControl*) { mDoubleAction(); };
    }
    // Runs on every show, not just the first, so that settings changed since the last one are read
    // again.
    if (oStatusListView)
        oStatusListView->reloadData();
    if (mmWindow)
        mmWindow->center();
}

void OutputDetailSetDlg::CMPostUIUpdate()
{
    // selectedRow is -1 when nothing is selected, so Change is enabled only with a row to act on.
    bool selected = oStatusListView && oStatusListView->selectedRow() >= 0;
    PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, kChangeID), selected);
}

void OutputDetailSetDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    switch (ControlID) {
    case kChangeID:
        if (mQVOutlineView)
            mQVOutlineView->DoubleAction(false);
        break;
    case kOKID:
        if (mQVOutlineView)
            mQVOutlineView->Reset();
        SpCloseWindow(true);
        break;
    case kOpenAllID:
        if (mQVOutlineView)
            mQVOutlineView->allExpandItem();
        break;
    case kCloseAllID:
        if (mQVOutlineView)
            mQVOutlineView->allCollapseItem();
        break;
    default:
        break;
    }
}

void OutputDetailSetDlg::mDoubleAction()
{
    if (mQVOutlineView)
        mQVOutlineView->DoubleAction(true);
}

bool OutputDetailSetDlg::CMPerformDoubleAction(QVSubWindow* subWindow)
{
    // The test is by kind, so classes derived from AccountTrackDlg are refused as well. A null
    // window is let through.
    QVSession session = mOutputInfo ? mOutputInfo->QVSession : SpQVSession();
    if (subWindow && IsNameServerEnableArgument(session) &&
        bQVClassIsKindOf(subWindow->className().c_str(), "AccountTrackDlg"))
        return false;
    return true;
}

void OutputDetailSetDlg::CMTerminate()
{
    if (!mQVOutlineView)
        return;
    if (mWillShowFlag)
        mQVOutlineView->terminate();
    // The handler captured this, so it must not stay on the list view once the dialog is gone.
    if (oStatusListView)
        oStatusListView->doubleAction = nullptr;
    NSReleaseAndClear(mQVOutlineView);
}
