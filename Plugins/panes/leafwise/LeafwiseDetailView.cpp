// The Leafwise detail view and its rows.

#include "LeafwiseDetailView.h"

#include <cstring>

#include "panekit/QVLocalization.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSummaryText.h"

namespace {

const CFStringRef kSeparator = CFSTR("----------------");

} // namespace

LeafwiseDetailView::LeafwiseDetailView()
{
    // The destructor hands this struct to DetailViewTrayTerminate even if CMInitialize never ran,
    // and the row count reads it, so it starts out defined: no tray list and no current slot.
    std::memset(&mTrayViewInfo, 0, sizeof mTrayViewInfo);
}

LeafwiseDetailView::~LeafwiseDetailView()
{
    // The list may live longer than this object, so it must stop calling back here.
    if (oInfoDetailInfoListView) {
        oInfoDetailInfoListView->setDataSource(nullptr);
        oInfoDetailInfoListView->setDelegate(nullptr);
    }
    DetailViewTrayTerminate(&mTrayViewInfo);
}

void LeafwiseDetailView::CMInitialize(void* context)
{
    mDialogData = static_cast<_LeafWisePluginContextBlock*>(context);
    if (!mDialogData)
        return;
    // The context points into this object from here on, until CMTerminate takes the pointer back.
    mDialogData->detailView = &mTrayViewInfo;
    DetailViewTrayInit(&mTrayViewInfo, oInfoInputSlotPopupList, mDialogData->QVSession);
    if (!oInfoDetailInfoListView)
        return;
    // tableView fills just the column with this identifier; others show a dash.
    if (!oInfoDetailInfoListView->tableColumns().empty())
        oInfoDetailInfoListView->tableColumns().front()->setIdentifier("data");
    // Set before reloadData, as the reload asks the data source for its rows.
    oInfoDetailInfoListView->setDataSource(this);
    oInfoDetailInfoListView->setDelegate(this);
    oInfoDetailInfoListView->rowHeight = 14;
    oInfoDetailInfoListView->reloadData();
}

void LeafwiseDetailView::CMReloadView()
{
    if (!mDialogData)
        return;
    DetailViewTrayRemake(&mTrayViewInfo, oInfoInputSlotPopupList, mDialogData->QVSession);
    DetailViewTrayUIUpdate(&mTrayViewInfo, mDialogData->QVSession);
    // Comes last because the rows are read from mTrayViewInfo, which the two calls above are given
    // first.
    if (oInfoDetailInfoListView)
        oInfoDetailInfoListView->reloadData();
}

void LeafwiseDetailView::CMTerminate()
{
    DetailViewTrayTerminate(&mTrayViewInfo);
    // Cleared only while it still points here, so a view registered later keeps its entry.
    if (mDialogData && mDialogData->detailView == &mTrayViewInfo)
        mDialogData->detailView = nullptr;
}

// Also sets the layout by which tableView finds a row's block: the current tray has four lines, or
// six with Auto, where the media type is added, and an enabled tray has four. Two enabled trays
// and a current slot other than Auto give 4 * 2 + 4 = 12 rows.
int LeafwiseDetailView::numberOfRowsInTableView(NSTableView* tableView)
{
    (void)tableView;
    mTrayCnt = 0;
    for (SInt64 i = 0; mTrayViewInfo.trayList && i < mTrayViewInfo.trayCount; ++i) {
        if (mTrayViewInfo.trayList[i].enable)
            ++mTrayCnt;
    }
    CFStringRef current = mTrayViewInfo.currentTray.inputSlotKey;
    mCurTrayAuto = current && CFStringCompare(current, CFSTR("Auto"), 0) == kCFCompareEqualTo;
    mInfoCnt = 4;
    mCurTrayCnt = mCurTrayAuto ? 6 : 4;
    return mInfoCnt * mTrayCnt + mCurTrayCnt;
}

// The caller owns the returned copy; tableView passes it to CFAutorelease.
CFStringRef LeafwiseDetailView::cfCopyLabel(CFStringRef key)
{
    CFOwned<CFStringRef> text(QVCopyLocalizedStringFromTableInBundle(
        mDialogData ? mDialogData->QVSession : nullptr, key, CFSTR("Core"), 0));
    return MyCopyCFStringWithIndent(text.get(), 4, 1);
}

CFStringRef LeafwiseDetailView::cfCopyChoice(_PPDUIOption* option, CFStringRef key)
{
    CFStringRef alias = option && key ? PPDUIOptionKeyToAlias(option, key) : nullptr;
    return MyCopyCFStringWithIndent(alias, 8, 0);
}

CFTypeRef LeafwiseDetailView::tableView(NSTableView* tableView,
                                        NSTableColumn* objectValueForTableColumn, int row)
{
    (void)tableView;
    if (!objectValueForTableColumn || objectValueForTableColumn->identifier() != "data" ||
        row < 0)
        return CFSTR("-");
    CFStringRef text = nullptr;
    if (row < mCurTrayCnt) {
        const TrayTicketInfo& current = mTrayViewInfo.currentTray;
        int line = row;
        // Tested before the other lines because its place varies: row 3 normally, row 5 with Auto,
        // where rows 3 and 4 carry the media type.
        if (line == mCurTrayCnt - 1)
            return kSeparator;
        if (line == 0)
            text = mDialogData ? QVCopyLocalizedStringFromTableInBundle(
                                     mDialogData->QVSession, CFSTR("ListEdit1M_BodyText"),
                                     CFSTR("Localizable"), 0)
                               : nullptr;
        else if (line == 1)
            text = cfCopyLabel(CFSTR("InputSlot"));
        else if (line == 2)
            text = cfCopyChoice(mTrayViewInfo.ppdInputSlot, current.inputSlotKey);
        else if (line == 3)
            text = cfCopyLabel(CFSTR("MediaType"));
        else
            text = cfCopyChoice(mTrayViewInfo.ppdMediaType, current.mediaTypeKey);
    } else {
        int block = (row - mCurTrayCnt) / mInfoCnt;
        int line = (row - mCurTrayCnt) % mInfoCnt;
        const TrayTicketInfo* tray = nullptr;
        for (SInt64 i = 0, shown = 0; mTrayViewInfo.trayList && i < mTrayViewInfo.trayCount; ++i) {
            // shown goes up at enabled trays only, as the second test is skipped for the others.
            // With trays on, off, on, block 1 is the third tray.
            if (mTrayViewInfo.trayList[i].enable && shown++ == block) {
                tray = &mTrayViewInfo.trayList[i];
                break;
            }
        }
        // Reached when fewer trays are enabled than the last count found.
        if (!tray)
            return CFSTR("-");
        if (line == 3)
            return kSeparator;
        if (line == 0)
            text = MyCopyCFStringWithIndent(
                mTrayViewInfo.ppdInputSlot && tray->inputSlotKey
                    ? PPDUIOptionKeyToAlias(mTrayViewInfo.ppdInputSlot, tray->inputSlotKey)
                    : nullptr,
                0, 0);
        else if (line == 1)
            text = cfCopyLabel(CFSTR("MediaType"));
        else
            text = cfCopyChoice(mTrayViewInfo.ppdMediaType, tray->mediaTypeKey);
    }
    // The text is an owned copy and is released through CFAutorelease; the constants returned
    // earlier do not need it.
    return text ? CFAutorelease(text) : CFSTR("");
}

void LeafwiseDetailView::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                                   NSTableColumn* forTableColumn, int row)
{
    (void)tableView, (void)forTableColumn, (void)row;
    if (!willDisplayCell)
        return;
    willDisplayCell->fontSize = 11.0;
    willDisplayCell->lineBreakMode = 5;
}

bool LeafwiseDetailView::selectionShouldChangeInTableView(NSTableView* tableView)
{
    (void)tableView;
    // Refuses any change of selection, so the rows are for display only.
    return false;
}
