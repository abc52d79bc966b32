// The detail-settings outline.

#include "panekit/QVOutlineView.h"

#include "AppKit/NSString.h"

QVOutlineView::QVOutlineView()
{
    setClassName(std::string("QVOutlineView") + kQVClassNameSuffix);
}

QVOutlineView::~QVOutlineView()
{
    terminate();
}

// Can be called again: terminate first drops the earlier outline and windows, so none are listed
// twice. The outline is retained, but Window and the summary windows are plain pointers and must
// outlive their use here.
void QVOutlineView::initialize(NSOutlineView* outlineView, QVSubWindow* Window,
                               QVSubWindow* const* SummaryWindows, int SummaryWindowsCount)
{
    QV_REQUIRE_MAIN_THREAD();
    terminate();
    if (outlineView)
        outlineView->retain();
    mOutline = outlineView;
    mOwner = Window;
    for (int i = 0; SummaryWindows && i < SummaryWindowsCount; ++i) {
        if (SummaryWindows[i])
            mWindows.push_back(SummaryWindows[i]);
    }
    Reset();
}

// Builds one item per window with its summary lines beneath. The old items are released and
// replaced, so pointers to them, and expanded flags set on them, do not survive.
void QVOutlineView::Reset()
{
    if (!mOutline)
        return;
    NSOutlineItem* root = mOutline->rootItem();
    for (NSOutlineItem* child : root->children)
        child->release();
    root->children.clear();
    for (QVSubWindow* window : mWindows) {
        NSOutlineItem* item = root->addChild(window->title(), window);
        CFOwned<CFMutableArrayRef> labels(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        CFOwned<CFMutableArrayRef> values(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        window->summary(labels.get(), values.get(), false);
        for (CFIndex i = 0; i < CFArrayGetCount(labels.get()); ++i) {
            std::string line = NSDescriptionToUTF8(CFArrayGetValueAtIndex(labels.get(), i));
            // Labels and values pair up by index. A label without a value stands alone, with no
            // colon; surplus values are dropped.
            if (i < CFArrayGetCount(values.get()))
                line += ": " + NSDescriptionToUTF8(CFArrayGetValueAtIndex(values.get(), i));
            CFOwned<CFStringRef> text(NSStringCreateWithUTF8(line));
            // Detail lines carry the same window as their heading, so a double-click on either
            // opens it.
            item->addChild(text.get(), window);
        }
    }
    mOutline->reloadData();
}

void QVOutlineView::DoubleAction(bool fromDoubleClick)
{
    (void)fromDoubleClick;
    QV_REQUIRE_MAIN_THREAD();
    if (!mOutline)
        return;
    NSOutlineItem* item = mOutline->itemAtRow(mOutline->selectedRow());
    QVSubWindow* window = item ? dynamic_cast<QVSubWindow*>(item->representedObject) : nullptr;
    // The owner can veto by returning false; without an owner the window is shown directly.
    if (!window || (mOwner && !mOwner->CMPerformDoubleAction(window)))
        return;
    window->willShow(nullptr, false);
    // Shows the current summaries. It also releases item, which must not be used afterwards.
    Reset();
}

void QVOutlineView::allExpandItem()
{
    if (!mOutline)
        return;
    // Only the top-level window items are changed, as the detail lines have no children.
    for (NSOutlineItem* item : mOutline->rootItem()->children)
        item->expanded = true;
    mOutline->reloadData();
}

void QVOutlineView::allCollapseItem()
{
    if (!mOutline)
        return;
    for (NSOutlineItem* item : mOutline->rootItem()->children)
        item->expanded = false;
    mOutline->reloadData();
}

void QVOutlineView::terminate()
{
    NSReleaseAndClear(mOutline);
    mOwner = nullptr;
    mWindows.clear();
}
