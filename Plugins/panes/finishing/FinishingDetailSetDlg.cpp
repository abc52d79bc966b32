// The detail-settings dialog.

#include "FinishingDetailSetDlg.h"

#include <iterator>
#include <vector>

#include "common/CFUtility.h"

namespace {

// Runs the dialog that shows four finishing dialogs in an outline and opens one from there.
// CMSetSubWindow collects the four windows, and the first CMWillShow hands them to a QVOutlineView
// built on the list, so the windows have to be set before that showing. From then on the buttons
// and the list's double-click act through this one outline object, until CMTerminate releases it.
enum : int {
    kStatusLabelID = 3001,
    kStatusListID = 3002,
    kChangeID = 3003,
    kOKID = 3201,
    kHelpID = 3203,
    kOpenAllID = 3205,
    kCloseAllID = 3206,
};

// The outlet comes by reference, so the test and the store act on the dialog's own member. A NULL
// window leaves the place open for a later call.
void vKeepFirst(QVSubWindow*& outlet, QVSubWindow* window)
{
    if (!outlet)
        outlet = window;
}

} // namespace

FinishingDetailSetDlg::FinishingDetailSetDlg() = default;

FinishingDetailSetDlg::~FinishingDetailSetDlg()
{
    // Releases the outline if it is still held.
    CMTerminate();
}

void FinishingDetailSetDlg::CMMakeCTLtable()
{
    // The outlets are read while the table is built, so they must be connected by then.
    // SpInitControls gets no count, so the row with ID 0 has to stay last.
    const _CTLTableEntry table[] = {
        {kStatusLabelID, oStatusLabelText, kQVControlStaticText, nullptr},
        {kStatusListID, oStatusListView, kQVControlList, nullptr},
        {kChangeID, oChangeButton, kQVControlPushButton, nullptr},
        {kOpenAllID, oOpenAllButton, kQVControlPushButton, nullptr},
        {kCloseAllID, oCloseAllButton, kQVControlPushButton, nullptr},
        {kHelpID, oHelpButton, kQVControlPushButton, nullptr},
        {kOKID, oOkButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, kOKID, 0);
}

void FinishingDetailSetDlg::CMInitialize(void* context)
{
    mDialogData = static_cast<_FinishingPluginContextBlock*>(context);
    if (mmWindow)
        mmWindow->setCloseButtonEnabled(false);
    if (!oStatusListView)
        return;
    oStatusListView->autoresizesOutlineColumn = false;
    const struct
    {
        const char* identifier;
        double width;
    } kColumns[] = {{"Label", 350}, {"Value", 400}};
    const std::vector<NSTableColumn*>& columns = oStatusListView->tableColumns();
    // Columns pair with kColumns by position, and the shorter of the two ends the loop: a third
    // column would keep its nib settings.
    for (size_t i = 0; i < columns.size() && i < std::size(kColumns); ++i) {
        columns[i]->setIdentifier(kColumns[i].identifier);
        columns[i]->setWidth(kColumns[i].width);
        // A double-click opens a dialog; nothing in the outline is edited.
        columns[i]->setEditable(false);
    }
}

void FinishingDetailSetDlg::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (!role)
        return;
    if (CFStringEqualTo(role, CFSTR("ImageShift"), 1))
        vKeepFirst(oImageShiftWindow, window);
    else if (CFStringEqualTo(role, CFSTR("Chapter"), 1))
        vKeepFirst(oChapterWindow, window);
    else if (CFStringEqualTo(role, CFSTR("DivideOutput"), 1))
        vKeepFirst(oDivideOutputWindow, window);
    else if (CFStringEqualTo(role, CFSTR("PrintPosition"), 1))
        vKeepFirst(oPrintPositionWindow, window);
}

void FinishingDetailSetDlg::CMWillShow()
{
    if (!mWillShowFlag) {
        mWillShowFlag = 1;
        // The count 4 passed below must follow this array's length. A role that was never set goes
        // in as NULL.
        QVSubWindow* windows[] = {oPrintPositionWindow, oImageShiftWindow, oChapterWindow,
                                  oDivideOutputWindow};
        mQVOutlineView = new QVOutlineView();
        mQVOutlineView->initialize(oStatusListView, this, windows, 4);
        // The handler captures this, so CMTerminate has to take it off the list.
        if (oStatusListView)
            oStatusListView->doubleAction = [this](NSControl*) { mDoubleAction(); };
    }
    if (oStatusListView)
        oStatusListView->reloadData();
    if (mmWindow)
        mmWindow->center();
}

void FinishingDetailSetDlg::CMPostUIUpdate()
{
    // selectedRow() is -1 without a selection, so row 0 counts as selected.
    bool selected = oStatusListView && oStatusListView->selectedRow() >= 0;
    PDEControlDataSetEnabled(PDEControlDataGetByID(mmCTLtableRef, kChangeID), selected);
}

void FinishingDetailSetDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // Without an outline only OK may pass: its branch tests the pointer itself, while the others
    // use it unchecked.
    if (!mQVOutlineView && ControlID != kOKID)
        return;
    switch (ControlID) {
    case kChangeID:
        mQVOutlineView->DoubleAction(false);
        break;
    case kOpenAllID:
        mQVOutlineView->allExpandItem();
        break;
    case kCloseAllID:
        mQVOutlineView->allCollapseItem();
        break;
    case kOKID:
        SpCloseWindow(true);
        if (mQVOutlineView)
            mQVOutlineView->Reset();
        break;
    default:
        break;
    }
}

void FinishingDetailSetDlg::mDoubleAction()
{
    if (mQVOutlineView)
        mQVOutlineView->DoubleAction(true);
}

void FinishingDetailSetDlg::CMTerminate()
{
    if (!mQVOutlineView)
        return;
    // The flag is set in the block that calls initialize, so terminate answers an earlier
    // initialize.
    if (mWillShowFlag)
        mQVOutlineView->terminate();
    if (oStatusListView)
        oStatusListView->doubleAction = nullptr;
    NSReleaseAndClear(mQVOutlineView);
}
