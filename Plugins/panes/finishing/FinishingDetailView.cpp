// The Finishing detail view.

#include "FinishingDetailView.h"

#include "FinishingDetailLines.h"
#include "PrintPositionDlg.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"

namespace {

// Rows are drawn in the system font of size 11, truncated in the middle.
constexpr double kRowHeight = 14;
constexpr double kFontSize = 11;
// The value of AppKit's NSLineBreakByTruncatingMiddle, which keeps both ends of a long line
// readable.
constexpr int kLineBreakTruncatingMiddle = 5;

// The cast goes sideways from QVSubWindow to FinishingDetailSource, so a dialog takes part by
// inheriting both, as ChapterDlg1M does. A window that does not, such as DivideOutputDlg1M, adds
// no lines, and neither does NULL.
void vAppendLines(CFMutableArrayRef lines, QVSubWindow* window)
{
    if (FinishingDetailSource* source = dynamic_cast<FinishingDetailSource*>(window))
        source->detailView(lines);
}

} // namespace

FinishingDetailView::FinishingDetailView() = default;

FinishingDetailView::~FinishingDetailView()
{
    // The list was given this object as data source and delegate; both are taken back first so
    // that it cannot call an object that is gone.
    if (oConfigListView) {
        oConfigListView->setDataSource(nullptr);
        oConfigListView->setDelegate(nullptr);
    }
    CMTerminate();
}

void FinishingDetailView::initialize(void* context)
{
    mDialogData = static_cast<_FinishingPluginContextBlock*>(context);
    if (!oConfigListView)
        return;
    // tableView answers only for this identifier, so the two strings must stay the same.
    if (!oConfigListView->tableColumns().empty())
        oConfigListView->tableColumns().front()->setIdentifier("data");
    oConfigListView->setDataSource(this);
    oConfigListView->setDelegate(this);
    oConfigListView->rowHeight = kRowHeight;
    // The first row query only creates mViewList and reports 0 rows; lines appear from the next
    // query on, for example after CMReloadView.
    oConfigListView->reloadData();
}

void FinishingDetailView::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (!role)
        return;
    if (CFStringEqualTo(role, CFSTR("Chapter"), 1))
        oChapterWindow = window;
    else if (CFStringEqualTo(role, CFSTR("DivideOutput"), 1))
        oDivideOutputWindow = window;
    else if (CFStringEqualTo(role, CFSTR("ImageShift"), 1))
        oImageShiftWindow = window;
    else if (CFStringEqualTo(role, CFSTR("PrintPosition"), 1))
        oPrintPositionWindow = window;
}

void FinishingDetailView::CMReloadView()
{
    if (oConfigListView)
        oConfigListView->reloadData();
}

void FinishingDetailView::CMTerminate()
{
    // CFRelease must not get NULL. Clearing the pointer afterwards lets the destructor call this
    // again without a second release.
    if (mViewList)
        CFRelease(mViewList);
    mViewList = nullptr;
}

int FinishingDetailView::numberOfRowsInTableView(NSTableView* tableView)
{
    (void)tableView;
    if (!mViewList) {
        mViewList = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
        return 0;
    }
    // Rebuilding inside the count query keeps the reported count and the lines served by tableView
    // in step.
    if (mDialogData)
        mMakeViewInfo();
    return static_cast<int>(CFArrayGetCount(mViewList));
}

CFTypeRef FinishingDetailView::tableView(NSTableView* tableView,
                                         NSTableColumn* objectValueForTableColumn, int row)
{
    (void)tableView;
    // CFArrayGetValueAtIndex needs an index within the array: with 3 lines, rows 0 to 2 pass and
    // row 3 gives NULL.
    if (!mViewList || !objectValueForTableColumn ||
        objectValueForTableColumn->identifier() != "data" || row < 0 ||
        row >= CFArrayGetCount(mViewList))
        return nullptr;
    // The line is not retained for the caller; the list's own reference lasts until the next
    // rebuild.
    return CFArrayGetValueAtIndex(mViewList, row);
}

void FinishingDetailView::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                                    NSTableColumn* forTableColumn, int row)
{
    (void)tableView, (void)forTableColumn, (void)row;
    if (!willDisplayCell)
        return;
    willDisplayCell->fontSize = kFontSize;
    willDisplayCell->lineBreakMode = kLineBreakTruncatingMiddle;
}

bool FinishingDetailView::selectionShouldChangeInTableView(NSTableView* tableView)
{
    (void)tableView;
    return false;
}

bool FinishingDetailView::mTicketIsTrue(CFStringRef key)
{
    CFStringRef value = nullptr;
    // The value is compared only after a lookup that returned 0, and it is not released here.
    return mDialogData && PDECustomGetJobTicketPPDDict(mDialogData->QVSession, key, &value) == 0 &&
           CFStringEqualTo(value, CFSTR("True"), 0);
}

void FinishingDetailView::mMakeViewInfo()
{
    if (!mViewList)
        return;
    // Without this, each query would append the same lines again, so 6 rows would become 12.
    CFArrayRemoveAllValues(mViewList);
    QVSession session = mDialogData ? mDialogData->QVSession : nullptr;
    // Print position counts as on unless IsPrintPositionOff says otherwise, while the other three
    // need a "True" in the print settings. The order of these tests is the order of the blocks in
    // the list.
    if (oPrintPositionWindow && !IsPrintPositionOff(session))
        vAppendLines(mViewList, oPrintPositionWindow);
    if (oImageShiftWindow && mTicketIsTrue(CFSTR("ImageShift")))
        vAppendLines(mViewList, oImageShiftWindow);
    if (oChapterWindow && mTicketIsTrue(CFSTR("Chapter")))
        vAppendLines(mViewList, oChapterWindow);
    if (oDivideOutputWindow && mTicketIsTrue(CFSTR("DivideOutput")))
        vAppendLines(mViewList, oDivideOutputWindow);
}
