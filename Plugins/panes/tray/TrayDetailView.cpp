// The Tray detail view and its rows.

#include "TrayDetailView.h"

#include <cstring>

#include "TrUtil.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSummaryText.h"

namespace {

constexpr int kRowsPerTray = 4;
const CFStringRef kSeparatorRow = CFSTR("----------------");

} // namespace

TrayDetailView::TrayDetailView()
{
    // The row loops read trayCount, and the destructor passes the record on even when CMInitialize
    // did not run, so it must start as zeroes.
    std::memset(&mTrayViewInfo, 0, sizeof mTrayViewInfo);
}

TrayDetailView::~TrayDetailView()
{
    if (outTableView) {
        outTableView->setDataSource(nullptr);
        outTableView->setDelegate(nullptr);
    }
    DetailViewTrayTerminate(&mTrayViewInfo);
}

void TrayDetailView::CMInitialize(void* context)
{
    mPluginContext = static_cast<_TrayPluginContextBlock*>(context);
    mTrayContext = mPluginContext ? &mPluginContext->trayContext : nullptr;
    if (outTableView) {
        outTableView->setDataSource(this);
        outTableView->setDelegate(this);
    }
    QVSession session = mPluginContext ? mPluginContext->QVSession : nullptr;
    CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(session));
    // A section that could not be created does not stop the set-up; one that lacks a key does, and
    // a trayCount still at 0 then gives no rows.
    if (section && (!CFDictionaryContainsKey(section.get(), CFSTR("PaperTypeSet")) ||
                    !CFDictionaryContainsKey(section.get(), CFSTR("TrayList"))))
        return;
    // Must come before the copy below, which reads the entries filled here. The copy stops at the
    // shorter list: with three entries and a tray count of 3, entries 0 and 1 reach trays 1 and 2
    // and entry 2 is dropped.
    DetailViewTrayInit(&mTrayViewInfo, outPop, session);
    // The trays the installed options leave are the trays the tray lists offer.
    for (int64_t i = 0; mTrayContext && i < mTrayViewInfo.trayCount &&
                        i + 1 < TrUtilGetTrayCount(mTrayContext);
         ++i)
        mTrayContext->trayList[i + 1].enable = mTrayViewInfo.trayList[i].enable;
    if (outTableView) {
        outTableView->rowHeight = 14;
        outTableView->reloadData();
    }
}

void TrayDetailView::CMTerminate()
{
    DetailViewTrayTerminate(&mTrayViewInfo);
}

void TrayDetailView::CMReloadView()
{
    DetailViewTrayUIUpdate(&mTrayViewInfo, mPluginContext ? mPluginContext->QVSession : nullptr);
    if (outTableView)
        outTableView->reloadData();
}

int64_t TrayDetailView::iListedTray(int k) const
{
    for (int64_t i = 0; i < mTrayViewInfo.trayCount; ++i) {
        // k counts down on enabled entries alone, as && skips the decrement for the others. With
        // flags 1, 0, 1 and k = 1, entry 0 takes k to 0, entry 1 is passed over and entry 2 gives
        // tray 3.
        if (mTrayViewInfo.trayList[i].enable && k-- == 0)
            return i + 1;
    }
    return -1;
}

int TrayDetailView::numberOfRowsInTableView(NSTableView* tableView)
{
    (void)tableView;
    if (!mTrayContext)
        return 0;
    int listed = 0;
    for (int64_t i = 0; i < mTrayViewInfo.trayCount; ++i)
        listed += mTrayViewInfo.trayList[i].enable ? 1 : 0;
    return listed * kRowsPerTray;
}

CFTypeRef TrayDetailView::tableView(NSTableView* tableView,
                                    NSTableColumn* objectValueForTableColumn, int row)
{
    (void)tableView;
    // Without the row test, row -1 would pass for the first tray, since -1 / 4 is 0.
    if (!objectValueForTableColumn || objectValueForTableColumn->identifier() != "data" ||
        !mTrayContext || row < 0)
        return nullptr;
    int64_t tray = iListedTray(row / kRowsPerTray);
    if (tray < 0)
        return nullptr;
    switch (row % kRowsPerTray) {
    case 0:
        return TrUtilGetTrayAlias(mTrayContext, tray, kTrPropertyInputSlot);
    case 1:
        return CFAutorelease(
            MyCopyCFStringWithIndent(PPDUIOptionGetSelfAlias(mTrayViewInfo.ppdMediaType), 4, 1));
    case 2:
        return CFAutorelease(MyCopyCFStringWithIndent(
            TrUtilGetTrayAlias(mTrayContext, tray, kTrPropertyMediaType), 8, 0));
    default:
        return kSeparatorRow;
    }
}

void TrayDetailView::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                               NSTableColumn* forTableColumn, int row)
{
    (void)tableView, (void)forTableColumn, (void)row;
    if (!willDisplayCell)
        return;
    willDisplayCell->fontSize = 11.0;
    willDisplayCell->lineBreakMode = 5; // truncate in the middle
}

bool TrayDetailView::selectionShouldChangeInTableView(NSTableView* tableView)
{
    (void)tableView;
    return false;
}
