#pragma once
// The Cover detail view: the paper of the job's chosen tray (input slot, media type, colour,
// pre-punched, weight) as the print settings hold it, by the PPD's translations, in the print
// dialog's detail area. Options the PPD lacks are left out. Main thread.

#include <cstdint>

#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTableView.h"
#include "CoverPluginContext.h"
#include "panekit/QVDetailView.h"

// The view's record of its option records; the Cover view uses only the five options, the
// other fields stay 0.
struct CoverDetailViewCtx
{
    char inputSlotState[256];
    char inputSlotStateTmp[256];
    unsigned int inputSlotCount;
    uint8_t enableTrayList;
    _PPDUIOption* ppdInputSlot;   // owned, NULL when the PPD lacks the option
    _PPDUIOption* ppdMediaType;   // owned
    _PPDUIOption* ppdMediaColor;  // owned
    _PPDUIOption* ppdPrepunched;  // owned
    _PPDUIOption* ppdMediaWeight; // owned
    uint8_t flagInputSlot;
    uint8_t flagMediaType;
    uint8_t flagMediaColor;
    uint8_t flagPrepunched;
    uint8_t flagMediaWeight;
    int64_t trayCount;
};

class CoverDetailView : public QVDetailView, public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    CoverDetailView();
    ~CoverDetailView() override;

    NSTableView* oInfoMainListView = nullptr;
    NSPopUpButton* oInfoInputSlotPopupList = nullptr; // not used

    _CoverPluginContextBlock* mPluginContext = nullptr;
    CoverDetailViewCtx mMyContext;
    int mItemCount = 0;
    // Shown strings, borrowed from the option records until the next reload; NULL: absent.
    CFStringRef mStrInputSlot = nullptr;
    CFStringRef mStrMediaType = nullptr;
    CFStringRef mStrMediaColor = nullptr;
    CFStringRef mStrPrepunched = nullptr;
    CFStringRef mStrMediaWeight = nullptr;

    // Keeps the context block and creates the five option records when the PPD opens.
    void CMInitialize(void* context) override;
    void CMTerminate() override;
    // Renews the option records from the PPD and takes the strings from the print settings.
    void CMReloadView() override;
    // Deletes each option record and creates it again from the PPD.
    void mRemakePPDUIOption();

    // 0 without strings; else a heading, two rows per string and the closing row.
    int numberOfRowsInTableView(NSTableView* tableView) override;
    // Row text in the "data" column (autoreleased); "-" for any other column or row.
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    void tableView(NSTableView* tableView, NSCell* willDisplayCell, NSTableColumn* forTableColumn,
                   int row) override;
    // No row can be selected.
    bool selectionShouldChangeInTableView(NSTableView* tableView) override;

private:
    void vCreateOptions();
    void vDeleteOptions();
    CFStringRef cfCopyCoreString(CFStringRef key);
};
