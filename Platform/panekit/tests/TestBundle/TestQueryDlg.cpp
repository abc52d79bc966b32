// The test bundle's query dialog: typing into a field, a table whose delegate refuses some
// choices, and two printer reads on a worker while the waiting window runs.

#include "TestBundle.h"

#include "panekit/QVDeviceFunctions.h"

namespace {

// Drives a dialog that traces its field and table callbacks and reads two printer values off the
// main flow. The Read button, 4003, leads to mReadPrinter, which resets the cancel flag and
// collected text, then runs mThread on a worker behind the waiting window. cancelAction may step
// in meanwhile through the shared flag. When the run ends, the outcome goes to the trace and to
// control 4004.
const char* const kRows[] = {"Tray1", "Locked", "Tray3"};
// Must equal the number of names in kRows, since the row checks below use it as their bound.
constexpr int kRowCount = 3;
const char* const kOids[] = {"1.3.6.1.2.1.43.8.2.1.10.1.1", "1.3.6.1.2.1.43.8.2.1.10.1.2"};

std::string sTag(NSView* view)
{
    return view ? std::to_string(view->tag()) : "?";
}

} // namespace

void TestQueryDlg::CMMakeCTLtable()
{
    // The last row, with ID 0 and no control, marks the end, as the table is passed without a
    // length.
    const _CTLTableEntry table[] = {
        {4001, oName, kQVControlEditText, "QueryName"},
        {4002, oList, kQVControlList, nullptr},
        {4003, oRead, kQVControlPushButton, nullptr},
        {4004, oResult, kQVControlStaticText, nullptr},
        {4201, oOK, kQVControlPushButton, nullptr},
        {4202, oCancel, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, 4201, 4202);
}

void TestQueryDlg::CMInitialize(void* context)
{
    // The cast is unchecked, so the caller must pass a TestContext or null; mReadPrinter copes
    // with null.
    mContext = static_cast<TestContext*>(context);
    if (oList) {
        // Without this a table does not let columns be selected, and
        // tableView_shouldSelectTableColumn would have nothing to refuse. The data source is set
        // before reloadData so that the reload finds the rows.
        oList->allowsColumnSelection = true;
        oList->setDataSource(this);
        oList->setDelegate(this);
        oList->reloadData();
    }
}

void TestQueryDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    vTrace("Query.CMActEvent:" + std::to_string(ControlID));
    // OK closes with true and Cancel with false. Any other ID, such as the list's 4002, is only
    // traced.
    if (ControlID == 4003)
        mReadPrinter();
    else if (ControlID == 4201 || ControlID == 4202)
        SpCloseWindow(ControlID == 4201);
}

void TestQueryDlg::callTextDidChange(NSTextField* sender)
{
    vTrace("Query.callTextDidChange:" + sTag(sender) + " " + NSStringToUTF8(sender->stringValue()));
}

void TestQueryDlg::callBecomeFirstResponder(NSTextField* sender)
{
    vTrace("Query.callBecomeFirstResponder:" + sTag(sender));
}

int TestQueryDlg::numberOfRowsInTableView(NSTableView* tableView)
{
    return tableView == oList ? kRowCount : 0;
}

CFTypeRef TestQueryDlg::tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                                  int row)
{
    (void)tableView, (void)objectValueForTableColumn;
    // Keeps kRows from being read outside its bounds, for instance with row -1, which table views
    // use for no row.
    if (row < 0 || row >= kRowCount)
        return nullptr;
    return CFAutorelease(NSStringCreateWithUTF8(kRows[row]));
}

bool TestQueryDlg::tableView_shouldSelectRow(NSTableView* tableView, int row)
{
    (void)tableView;
    // The range tests come first so that kRows is not indexed with -1 or 3; such rows are allowed.
    // Of the real rows only row 1, Locked, is refused. The std::string makes this compare text,
    // not pointers.
    return row < 0 || row >= kRowCount || std::string(kRows[row]) != "Locked";
}

bool TestQueryDlg::tableView_shouldSelectTableColumn(NSTableView* tableView, NSTableColumn* column)
{
    (void)tableView;
    return column->identifier() != "name";
}

bool TestQueryDlg::tableView_shouldEditTableColumn_row(NSTableView* tableView,
                                                       NSTableColumn* column, int row)
{
    (void)tableView, (void)row;
    return column->identifier() != "name";
}

void TestQueryDlg::tableViewSelectionIsChanging(NSTableView* tableView)
{
    vTrace("Query.tableViewSelectionIsChanging:" + std::to_string(tableView->selectedRow()));
}

void TestQueryDlg::tableViewSelectionDidChange(NSTableView* tableView)
{
    vTrace("Query.tableViewSelectionDidChange:" + std::to_string(tableView->selectedRow()));
}

// The query: the waiting window as a sheet while the worker reads; a cancelled read shows
// nothing of what it got.
void TestQueryDlg::mReadPrinter()
{
    QVWaitingWindow* wait = mContext ? mContext->waitWindow : nullptr;
    if (!wait)
        return;
    // Clears what an earlier query left; otherwise a second read would add its values behind the
    // first ones.
    mIsCanceled = false;
    mValues.clear();
    // Has to be set before the worker starts, or a cancel from the last run would still stand in
    // the flag.
    mCancelFlag = kQVCancelFlagRunning;
    wait->setCancelSelector(&TestQueryDlg::cancelAction, this);
    // mValues is read right after this without a lock, which relies on the worker having ended
    // when the call returns.
    wait->runModalWithWorker(window(), &mCancelFlag, [this] { mThread(); });
    std::string shown = mIsCanceled ? "cancelled" : mValues;
    vTrace("Query.read:" + shown + " flag " + std::to_string(mCancelFlag.load()));
    CFOwned<CFStringRef> text(NSStringCreateWithUTF8(shown));
    PDEControlDataSetStringValue(PDEControlDataGetByID(mmCTLtableRef, 4004), text.get());
}

// Worker thread: each read stops the query once cancel was asked for or the printer fails.
void TestQueryDlg::mThread()
{
    // mReadPrinter has already returned if mContext is null, so it is used here without a check.
    QVSession session = mContext->session;
    for (const char* oid : kOids) {
        int32_t value = 0;
        OSStatus status = PDECoreGetMibValue(session, kPDEMibInteger, oid, &value, sizeof value,
                                             &mCancelFlag, 0);
        if (status != 0) {
            // The failure is put behind what was read so far: a first value of 40 and then status
            // -1 give "40;error -1;".
            mValues += "error " + std::to_string(status) + ";";
            break;
        }
        mValues += std::to_string(value) + ";";
    }
}

void TestQueryDlg::cancelAction(NSObject* sender)
{
    (void)sender;
    // Set even if the request comes too late to stop the worker, so the result shows as cancelled
    // in both cases.
    mIsCanceled = true;
    bool requested = bQVCancelWorker(&mCancelFlag);
    vTrace(std::string("Query.cancelAction:") + (requested ? "requested" : "too late"));
}
