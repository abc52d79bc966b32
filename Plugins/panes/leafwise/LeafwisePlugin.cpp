// The Leafwise plug-in object: pane table, supported keys, context block and the print hook.

#include "LeafwisePlugin.h"

#include <new>
#include <string>

#include "AppKit/NSString.h"
#include "LeafwiseMain1M.h"
#include "LeafwiseTables.h"
#include "ListEditDlg.h"
#include "ListEditPreview.h"
#include "common/QVConstants.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPaneHost.h"
#include "panekit/QVTrayViewInfo.h"

// Owns the context block that holds the lists and takes it through the plug-in's life.
// CMInitialize frees earlier tables, allocates new ones and hands out the block's address;
// CMTerminate and the destructor free them again. The block starts zeroed because that first free
// already reads its pointers. At print time CMShouldPrint settles the box and list, asks the main
// pane and then has the list-edit dialog save to the print settings.
LeafwisePlugin::LeafwisePlugin()
    : myContext{}, mPanelKind(NSStringCreateWithUTF8(std::string(kQVPanelKindPrefix) + "Leafwise"))
{
}

LeafwisePlugin::~LeafwisePlugin()
{
    vFreeContext();
    CMReleasePluginOutlet();
}

CFStringRef LeafwisePlugin::CMNibName()
{
    return CFSTR("Leafwise");
}

CFStringRef LeafwisePlugin::CMPluginName()
{
    return CFSTR("Leafwise");
}

CFStringRef LeafwisePlugin::CMPanelKind()
{
    return mPanelKind.get();
}

void LeafwisePlugin::CMDefinePaneKind()
{
    // The last row has no names but still carries an outlet, so it is an entry and not an end
    // mark. The table's length is passed in bytes.
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("1M"), oLeafwise1M, kQVPaneKindMain},
        {CFSTR("ListEdit"), CFSTR("1M"), oListEdit, kQVPaneKindSubWindow},
        {CFSTR("Punch"), CFSTR("1M"), oPunch, kQVPaneKindSubWindow},
        {CFSTR("Staple"), CFSTR("1M"), oStaple, kQVPaneKindSubWindow},
        {nullptr, nullptr, oDetailInfo, kQVPaneKindDetailView},
    };
    SpSetPaneTable(rows, sizeof rows);
}

CFMutableArrayRef LeafwisePlugin::CMSupportedPPDOptionKeys()
{
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    if (!keys)
        return nullptr;
    for (int i = 0; i < kLeafwiseSupportedKeyCount; ++i) {
        // The array retains what it holds, so this reference can go at the end of each round.
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(kLeafwiseSupportedKeys[i]));
        CoArrayAddObject(keys, name.get());
    }
    // The caller gets a borrowed array and must retain it to keep it beyond the autorelease.
    CFAutorelease(keys);
    return keys;
}

void* LeafwisePlugin::CMInitialize()
{
    vFreeContext();
    myContext.QVSession = SpQVSession();
    if (!bLeafwiseContextAllocateTables(&myContext,
                                        iLeafwiseReadMaxDetailCount(myContext.QVSession)))
        return nullptr;
    myContext.listEditDialogPaperViewTable = new (std::nothrow) _ListEditPaperViewTable();
    if (!myContext.listEditDialogPaperViewTable) {
        // A failed table allocation cleans up after itself; only this later failure has to free
        // the tables here.
        vLeafwiseContextFreeTables(&myContext);
        return nullptr;
    }
    return &myContext;
}

bool LeafwisePlugin::CMShouldPrint()
{
    QVSession session = myContext.QVSession;
    QVPaneHost* host = mmPluginData ? mmPluginData->host : nullptr;
    auto* main = host ? dynamic_cast<LeafwiseMain1M*>(host->mainPane()) : nullptr;

    // A pane never shown takes its box and list from the print settings, so that the
    // question below is about the list that prints.
    bool neverShown = !main || !main->mmPaneCustomView;
    CFStringRef setting = nullptr;
    bool hasSetting =
        PDECustomGetJobTicketPPDDict(session, CFSTR("LeafwiseSetting"), &setting) == 0 && setting;
    if (neverShown && hasSetting) {
        if (main)
            main->postRestoreValues();
        // Set after the restore so that the job's setting has the last word. "TRUE" and "true"
        // switch the box on, any other text switches it off.
        myContext.listEditEnableOverall =
            CFStringCompare(setting, CFSTR("True"), kCFCompareCaseInsensitive) == kCFCompareEqualTo;
    }

    bool answer = true;
    if (main) {
        main->mForgetPrintAnswer();
        answer = main->CMShouldPrint();
    }
    if (myContext.detailView)
        DetailViewTrayUIUpdate(myContext.detailView, session);
    // The question has been asked by now, so its answer is returned even though there is nothing
    // to write.
    if (neverShown && !hasSetting)
        return answer;
    auto* listEdit = dynamic_cast<ListEditDlg*>(oListEdit);
    // Saving does not depend on the answer; the return value alone tells the caller whether to
    // print.
    if (PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(session))
        if (listEdit)
            listEdit->mSaveJobTicket(settings);
    return answer;
}

void LeafwisePlugin::vFreeContext()
{
    // May run several times, as initialising, terminating and destruction all come here. Freed
    // pointers are set to null, so a repeat finds nothing to free. The detail view is only
    // forgotten, not released.
    vLeafwiseContextFreeTables(&myContext);
    delete myContext.listEditDialogPaperViewTable;
    myContext.listEditDialogPaperViewTable = nullptr;
    myContext.detailView = nullptr;
}

void LeafwisePlugin::CMTerminate()
{
    vFreeContext();
}

void LeafwisePlugin::CMReleasePluginOutlet()
{
    NSReleaseAndClear(oDetailInfo);
    NSReleaseAndClear(oListEdit);
    NSReleaseAndClear(oLeafwise1M);
    NSReleaseAndClear(oPunch);
    NSReleaseAndClear(oStaple);
}
