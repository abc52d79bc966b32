#pragma once
// The outline of sub-window summaries in a detail-settings dialog: one top-level row per
// sub-window (its title), its summary lines below; opening a row runs its sub-window.

#include <vector>

#include "AppKit/NSTableView.h"
#include "panekit/QVSubWindow.h"

class PANEKIT_API QVOutlineView : public NSObject
{
public:
    QVOutlineView();
    ~QVOutlineView() override;
    // The outline view to fill (retained), the dialog that owns it and the sub-windows to list
    // (borrowed; NULL entries are skipped).
    void initialize(NSOutlineView* outlineView, QVSubWindow* Window, QVSubWindow* const* SummaryWindows,
                    int SummaryWindowsCount);
    // Opens the sub-window of the selected row after the owner's CMPerformDoubleAction: agrees,
    // then refreshes the summaries. fromDoubleClick is accepted for the platform's signature.
    void DoubleAction(bool fromDoubleClick);
    // Rebuilds the rows from the sub-windows' current summaries.
    void Reset();
    void allExpandItem();
    void allCollapseItem();
    void terminate();

private:
    NSOutlineView* mOutline = nullptr;
    QVSubWindow* mOwner = nullptr;
    std::vector<QVSubWindow*> mWindows;
};
