// The Tray main pane 1M: tray, paper type, output, carbon copy and their updates.

#include "TrayMain1M.h"

#include "CarbonCopyPjl.h"
#include "TrUtil.h"
#include "TrayCstTables.h"
#include "TrayTables.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// Runs the 1M Tray main pane and keeps its paper type pop-up (1004), the job ticket and the tray
// context in step. The direction depends on the tray: for the automatic tray the pop-up's choice
// goes into the context, for another tray the context's paper type goes into the pop-up and the
// ticket. CMPreUIUpdate does this before the constraints are applied, and CMPostUIUpdate does it
// again afterwards and saves the context into the print settings. Buttons open the tray list and
// carbon copy dialogs, and printing first checks the paper type, then renews the carbon copy
// argument.
bool bIsAutomaticTray(CFStringRef key)
{
    return key && CFStringCompare(key, CFSTR("Auto"), kCFCompareCaseInsensitive) == kCFCompareEqualTo;
}

} // namespace

void TrayMain1M::CMMakeCTLtable()
{
    // The closing zero row marks the end, since SpInitControls gets no count. The other methods
    // find their controls by these IDs, so a changed ID must be changed there too.
    const _CTLTableEntry table[] = {
        {1001, oInputSlotTitle, kQVControlStaticText, nullptr},
        {1002, oInputSlotMenu, kQVControlPopup, "QVInputSlot"},
        {1003, oMediaTypeTitle, kQVControlStaticText, nullptr},
        {1004, oMediaTypeMenu, kQVControlPopup, "MediaType"},
        {1005, oEachTraySetButton, kQVControlPushButton, nullptr},
        {1010, oAreaSeparator, kQVControlSeparator, "AreaSeparator"},
        {1011, oOutputBinTitle, kQVControlStaticText, nullptr},
        {1012, oOutputBinMenu, kQVControlPopup, "OutputBin"},
        {1013, oOutFaceupTitle, kQVControlStaticText, nullptr},
        {1014, oOutFaceupMenu, kQVControlPopup, "OutputFaceup"},
        {1015, oCarbonCopyCheckBox, kQVControlCheckBox, "CarbonCopySet"},
        {1016, oCarbonCopySetButton, kQVControlPushButton, nullptr},
        {1501, oInputSlotTitleIcon, kQVControlIcon, nullptr},
        {1502, oInputSlotMenuIcon, kQVControlIcon, nullptr},
        {1503, oMediaTypeTitleIcon, kQVControlIcon, nullptr},
        {1504, oMediaTypeMenuIcon, kQVControlIcon, nullptr},
        {1511, oOutputBinTitleIcon, kQVControlIcon, nullptr},
        {1512, oOutputBinMenuIcon, kQVControlIcon, nullptr},
        {1513, oOutFaceupTitleIcon, kQVControlIcon, nullptr},
        {1514, oOutFaceupMenuIcon, kQVControlIcon, nullptr},
        {1100, oSupportPSizePopupList, kQVControlPopup, "SupportPageSize"},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table);
}

const _KEYTABLE_UICST_PPD* TrayMain1M::CMPPDKeyTable(int* outCount)
{
    return SetupPPDKeyTableTrayMain1M(outCount);
}

const CstDefinition* TrayMain1M::CMCstTableSOLID()
{
    return cstDefinitionTrayMain1M;
}

const _SummaryKeyTable* TrayMain1M::CMSummaryTable()
{
    return kSummaryKeyTableTrayMain1M;
}

void TrayMain1M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (!role)
        return;
    // The first window given for a role is kept and a later one is ignored. Unknown roles are
    // ignored as well.
    if (!oPaperSetWindow && CFEqual(role, CFSTR("TrayList")))
        oPaperSetWindow = window;
    else if (!oCarbonCopyWindow && CFEqual(role, CFSTR("CarbonCopy")))
        oCarbonCopyWindow = window;
}

OSStatus TrayMain1M::CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset)
{
    if (!mTrayContext)
        return 0;
    vLoadTrays(container, ContainerType, couldBePreset);
    int64_t tray = TrUtilGetCurrentIndex(mTrayContext);
    // Index 0 is the automatic tray, the same slot that CMPostUIUpdate writes to. Its paper type
    // comes from the pop-up, which has just been loaded; another tray imposes the type kept in the
    // context.
    if (tray != 0)
        SpCTLSetKeyValue(1004, TrUtilGetTrayKey(mTrayContext, tray, kTrPropertyMediaType));
    else
        TrUtilSetTrayKey(mTrayContext, 0, kTrPropertyMediaType, SpCTLKeyValue(1004, false));
    return 0;
}

OSStatus TrayMain1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // Without a tray context nothing is written, and the result is still 0.
    if (mTrayContext)
        TrUtilSaveContext(mTrayContext, container, ContainerType, SpQVSession());
    return 0;
}

void TrayMain1M::CMLoadValueIfPresetFromID(int controlID, bool* ifLoad)
{
    if (!ifLoad)
        return;
    // For controls other than 1015 and 1004 the caller's value in ifLoad stands.
    if (controlID == 1015) {
        // Carbon copy comes with a preset only for a user who keeps its settings.
        CFOwned<CFDictionaryRef> user(CreateUserPListDictionaryArgument(SpQVSession()));
        // A missing settings file or a missing entry counts as no. Comparing pointers is enough
        // because Core Foundation has a single true object; a number 1 would not match.
        CFTypeRef kept = user ? CFDictionaryGetValue(user.get(), CFSTR("CarbonCopySaveSettings"))
                              : nullptr;
        *ifLoad = kept == kCFBooleanTrue;
    } else if (controlID == 1004) {
        // A tray of its own keeps its paper type; only the automatic tray takes the preset's.
        CFStringRef tray = nullptr;
        *ifLoad = PDECustomGetJobTicketPPDDict(SpQVSession(), CFSTR("QVInputSlot"), &tray) == 0 &&
                  tray && CFEqual(tray, CFSTR("Auto"));
    }
}

void TrayMain1M::CMPreUIUpdate()
{
    QVSession session = SpQVSession();
    CFStringRef support = nullptr;
    // The pop-up follows the ticket, and only where the control exists and the ticket can be read;
    // otherwise it keeps its choice.
    if (PDEControlDataGetByID(mCTLtableRef, 1100) &&
        PDECustomGetJobTicketPPDDict(session, CFSTR("SupportPageSize"), &support) == 0)
        SpCTLSetKeyValue(1100, support);
    int64_t tray = iSelectedTray();
    // Without a key for the chosen tray there is no paper type to bring in line, so the paper type
    // controls stay as they are.
    CFStringRef key = TrUtilGetTrayKey(mTrayContext, tray, kTrPropertyInputSlot);
    if (!key)
        return;
    PDEControlDataRef media = PDEControlDataGetByID(mCTLtableRef, 1004);
    if (bIsAutomaticTray(key)) {
        // The automatic tray's paper type is the user's to choose: the pop-up is given back
        // before the constraints look at it (what the PPD disabled at set-up stays so).
        PDEControlDataSetEnabled(media, PDEControlDataInitEnable(media));
        QVStaticTextSetEnable(PDEControlDataControl(PDEControlDataGetByID(mCTLtableRef, 1003)),
                              PDEControlDataInitEnable(media));
        TrUtilSetTrayKey(mTrayContext, tray, kTrPropertyMediaType, SpCTLKeyValue(1004, false));
    } else {
        // The tray's own type goes into the pop-up first and from there into the ticket. Otherwise
        // the constraints would judge the new tray by the paper type chosen for the previous one.
        SpCTLSetKeyValue(1004, TrUtilGetTrayKey(mTrayContext, tray, kTrPropertyMediaType));
        SpCTLUpdateTicket(1004);
    }
}

void TrayMain1M::CMPostUIUpdate()
{
    int64_t tray = iSelectedTray();
    CFStringRef key = TrUtilGetTrayKey(mTrayContext, tray, kTrPropertyInputSlot);
    PDEControlDataRef media = PDEControlDataGetByID(mCTLtableRef, 1004);
    if (!key || !media)
        return;
    QVSession session = SpQVSession();
    if (bIsAutomaticTray(key)) {
        // Stored a second time, because the constraints may have changed the pop-up's choice since
        // CMPreUIUpdate.
        TrUtilSetTrayKey(mTrayContext, 0, kTrPropertyMediaType, SpCTLKeyValue(1004, false));
    } else {
        // The type of such a tray is changed in the tray list dialog, so here the title and pop-up
        // are disabled. This comes after the constraints, so that their result cannot leave the
        // pop-up enabled.
        QVStaticTextSetEnable(PDEControlDataControl(PDEControlDataGetByID(mCTLtableRef, 1003)),
                              false);
        PDEControlDataSetEnabled(media, false);
        // The tray's kept type is put back over whatever the constraints chose, and then copied to
        // the ticket, so the pop-up, ticket and context end up equal.
        SpCTLSetKeyValue(1004, TrUtilGetTrayKey(mTrayContext, tray, kTrPropertyMediaType));
        UpdateTicketWithPDEControl(media, session);
    }
    // The index is set before the save, so that the context is saved with the new tray as its
    // current one. The early return above skips both steps.
    TrUtilSetCurrentIndex(mTrayContext, tray);
    TrUtilSaveContext(mTrayContext, PDECoreGetPrintSettingQVDictionary(session),
                      kQVContainerPrintSettings, session);
}

void TrayMain1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    switch (ControlID) {
    case 1005:
        vEventEachTraySet();
        break;
    case 1015:
        // The dialog opens only when the box is switched on. Passing true lets the user's wish not
        // to see it count, while the button (1016) passes false and opens it regardless.
        if (PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, 1015), 1) > 0)
            vEventCarbonCopy(true);
        break;
    case 1016:
        vEventCarbonCopy(false);
        break;
    default:
        break;
    }
}

void TrayMain1M::vEventEachTraySet()
{
    if (!mTrayContext)
        return;
    // The dialog works on the context's current tray, so the pane's choice must be there before it
    // opens.
    TrUtilSetCurrentIndex(mTrayContext, iSelectedTray());
    if (oPaperSetWindow)
        oPaperSetWindow->willShow(nullptr, false);
    // The dialog may have read the printer's paper names: the pop-up takes the current
    // translations and keeps its choice, or falls back to the PPD's default.
    SpCTLRefreshPPDAndPopup(1004);
}

void TrayMain1M::vEventCarbonCopy(bool honourDontShow)
{
    if (!oCarbonCopyWindow)
        return;
    int answer = oCarbonCopyWindow->willShow(nullptr, honourDontShow);
    // Cancelled while switching carbon copy on: it stays off.
    if (honourDontShow && answer == kQVWillShowCancel)
        PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, 1015), 0, 0);
}

void TrayMain1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                           CFMutableArrayRef Value, bool IndentOn)
{
    if (!row)
        return;
    // The paper lines belong right after the tray's row, and the carbon copy lines after the box's
    // row, the latter only while the box is on.
    if (row->controlID == 1002) {
        vAddTrayPaperSummary(Label, Value, IndentOn);
    } else if (row->controlID == 1015 && oCarbonCopyWindow &&
               PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, 1015), 1) > 0) {
        oCarbonCopyWindow->summary(Label, Value, true);
    }
}

bool TrayMain1M::CMShouldHide()
{
    return bHideKeepingInterleaveAllowed();
}

bool TrayMain1M::CMShouldPrint()
{
    // The answer is only kept here and returned at the end, so the carbon copy argument is renewed
    // even when the user stops the job.
    OSStatus status = mTrayMainCheckAlertMediaType();
    QVSession session = SpQVSession();
    // The trays' PJL argument is this job's alone: one that an earlier job or a preset left in
    // the print settings must not print carbon copies the box no longer asks for.
    PDECustomSetJobTicketPPDDict(session, CFSTR("CarbonCopyTrayPJL"), nullptr);
    PDEControlDataRef box = PDEControlDataGetByID(mCTLtableRef, 1015);
    // The argument is built again only if the box exists, was enabled at set-up and carbon copy is
    // set in the ticket. In any other case it stays cleared.
    if (box && PDEControlDataInitEnable(box) && IsCarbonCopySetArgument(session))
        SetCarbonCopyPpdToPjlArgument(session);
    // The check's -50 becomes false and stops the job; 0 lets it go on.
    return status == 0;
}

void TrayMain1M::CMUpdateDestinationSheet()
{
    UIUpdate(true);
}

void TrayMain1M::CMResetPane()
{
    // The defaults come first, so that they cannot overwrite the "SupportPageSize" value worked
    // out next.
    SpSetDefault();
    UpdateSupportPageSize(SpQVSession());
}
