// The Cover detail view and its rows.

#include "CoverDetailView.h"

#include <cstring>

#include "common/CFUtility.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVSummaryText.h"

namespace {

// The five options in the order they are listed, with the "Core" key of their label.
struct ShownOption
{
    // This one keyword finds the option in the PPD and its value in the print settings, so it must
    // be spelled as both of them spell it.
    const char* keyword;
    CFStringRef labelKey;
    // Pointers to members tie each option to its record and its shown string, so the same loop can
    // create, delete, fill or list all five without naming them.
    _PPDUIOption* CoverDetailViewCtx::*record;
    CFStringRef CoverDetailView::*shown;
};

const ShownOption kShownOptions[] = {
    {"QVInputSlot", CFSTR("InputSlot"), &CoverDetailViewCtx::ppdInputSlot,
     &CoverDetailView::mStrInputSlot},
    {"MediaType", CFSTR("MediaType"), &CoverDetailViewCtx::ppdMediaType,
     &CoverDetailView::mStrMediaType},
    {"QVMediaColor", CFSTR("MediaColor"), &CoverDetailViewCtx::ppdMediaColor,
     &CoverDetailView::mStrMediaColor},
    {"Prepunched", CFSTR("Prepunched"), &CoverDetailViewCtx::ppdPrepunched,
     &CoverDetailView::mStrPrepunched},
    {"QVMediaWeight", CFSTR("MediaWeight"), &CoverDetailViewCtx::ppdMediaWeight,
     &CoverDetailView::mStrMediaWeight},
};

const CFStringRef kClosingRow = CFSTR("----------------");
const CFStringRef kNoText = CFSTR("-");

} // namespace

CoverDetailView::CoverDetailView()
{
    // The records must start as null, because vDeleteOptions deletes whatever is not null, even
    // when the view is destroyed without ever being initialised.
    std::memset(&mMyContext, 0, sizeof mMyContext);
}

CoverDetailView::~CoverDetailView()
{
    // The list holds plain pointers to this object, so they are taken back before it goes away.
    if (oInfoMainListView) {
        oInfoMainListView->setDataSource(nullptr);
        oInfoMainListView->setDelegate(nullptr);
    }
    vDeleteOptions();
}

void CoverDetailView::vCreateOptions()
{
    QVSession session = mPluginContext ? mPluginContext->QVSession : nullptr;
    PPDReference reference = nullptr;
    // On failure the records keep the null they had. Callers must have emptied them beforehand,
    // since the loop below overwrites each one without deleting it.
    if (GetPPDReference(session, &reference) != 0 || !reference)
        return;
    for (const ShownOption& option : kShownOptions)
        mMyContext.*option.record = CreatePPDUIOption(reference, option.keyword, session);
    // The reference is needed only while the records are created; they stay in use after it is
    // freed.
    FreePPDReference(reference);
}

void CoverDetailView::vDeleteOptions()
{
    for (const ShownOption& option : kShownOptions) {
        if (mMyContext.*option.record)
            DeletePPDUIOption(mMyContext.*option.record);
        // Clearing the pointer makes a second call harmless: CMTerminate deletes the records and
        // the destructor comes here again.
        mMyContext.*option.record = nullptr;
    }
}

void CoverDetailView::CMInitialize(void* context)
{
    // The context is stored first because vCreateOptions takes the session from it.
    mPluginContext = static_cast<_CoverPluginContextBlock*>(context);
    if (oInfoMainListView) {
        oInfoMainListView->setDataSource(this);
        oInfoMainListView->setDelegate(this);
    }
    vCreateOptions();
}

void CoverDetailView::CMTerminate()
{
    // The strings are borrowed from the records, so they are dropped before the records are
    // deleted.
    for (const ShownOption& option : kShownOptions)
        this->*option.shown = nullptr;
    vDeleteOptions();
}

void CoverDetailView::mRemakePPDUIOption()
{
    vDeleteOptions();
    vCreateOptions();
}

void CoverDetailView::CMReloadView()
{
    // The strings belong to the records about to be renewed.
    for (const ShownOption& option : kShownOptions)
        this->*option.shown = nullptr;
    mRemakePPDUIOption();
    PMPrintSettings settings =
        PDECoreGetPrintSettingQVDictionary(mPluginContext ? mPluginContext->QVSession : nullptr);
    // Without settings every string stays null, and the list then has no rows at all.
    if (settings) {
        for (const ShownOption& option : kShownOptions) {
            _PPDUIOption* record = mMyContext.*option.record;
            if (!record)
                continue;
            CFOwned<CFStringRef> keyword(
                CFStringCreateWithCString(nullptr, option.keyword, kCFStringEncodingUTF8));
            CFTypeRef value = nullptr;
            // There are three outcomes. A string value is translated by the PPD record, a value of
            // another type leaves the option out of the list, and a keyword missing from the
            // settings shows the PPD's default.
            if (QVDictionaryGetValueIfPresent(settings, keyword.get(), &value))
                this->*option.shown =
                    value && CFGetTypeID(value) == CFStringGetTypeID()
                        ? PPDUIOptionKeyToAlias(record, static_cast<CFStringRef>(value))
                        : nullptr;
            else
                this->*option.shown = PPDUIOptionGetDefaultAlias(record);
        }
    }
    // The list is reloaded last, so that it counts and draws the new strings and not the cleared
    // ones.
    if (oInfoMainListView)
        oInfoMainListView->reloadData();
}

int CoverDetailView::numberOfRowsInTableView(NSTableView* tableView)
{
    (void)tableView;
    int shown = 0;
    for (const ShownOption& option : kShownOptions) {
        if (this->*option.shown)
            ++shown;
    }
    // The two extra rows are the heading and the closing row. Three strings give 2 * 3 + 2 = 8
    // rows: heading 0, pairs 1 to 6, closing row 7.
    mItemCount = shown == 0 ? 0 : 2 * shown + 2;
    return mItemCount;
}

CFStringRef CoverDetailView::cfCopyCoreString(CFStringRef key)
{
    // The caller owns the result and must release it, which is why it is autoreleased or put into
    // a CFOwned at each use.
    QVSession session = mPluginContext ? mPluginContext->QVSession : nullptr;
    return QVCopyLocalizedStringFromTableInBundle(session, key, CFSTR("Core"), 0);
}

CFTypeRef CoverDetailView::tableView(NSTableView* tableView,
                                     NSTableColumn* objectValueForTableColumn, int row)
{
    (void)tableView;
    if (!objectValueForTableColumn || objectValueForTableColumn->identifier() != "data")
        return kNoText;
    if (row == 0 && mItemCount > 0)
        return CFAutorelease(cfCopyCoreString(CFSTR("BodyText")));
    // The count comes from the last numberOfRowsInTableView call. The test for more than 0 keeps
    // row -1 from matching an empty list.
    if (row == mItemCount - 1 && mItemCount > 0)
        return kClosingRow;
    // Rows in between: a label and a value row for each shown string, absent ones skipped.
    int next = 1;
    // With only media type and weight shown, next is 1 for media type (label in row 1, value in
    // row 2) and 3 for weight (rows 3 and 4); row 5 closes the list. A skipped option does not
    // advance next, so no gap appears.
    for (const ShownOption& option : kShownOptions) {
        CFStringRef shown = this->*option.shown;
        if (!shown)
            continue;
        if (row == next) {
            CFOwned<CFStringRef> label(cfCopyCoreString(option.labelKey));
            return CFAutorelease(MyCopyCFStringWithIndent(label.get(), 4, 1));
        }
        if (row == next + 1)
            return CFAutorelease(MyCopyCFStringWithIndent(shown, 8, 0));
        next += 2;
    }
    return kNoText;
}

void CoverDetailView::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                                NSTableColumn* forTableColumn, int row)
{
    (void)tableView, (void)forTableColumn, (void)row;
    if (!willDisplayCell)
        return;
    willDisplayCell->fontSize = 11.0;
    willDisplayCell->lineBreakMode = 5; // truncate in the middle
}

bool CoverDetailView::selectionShouldChangeInTableView(NSTableView* tableView)
{
    (void)tableView;
    return false;
}
