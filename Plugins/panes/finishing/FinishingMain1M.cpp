// The Finishing main pane 1M: its tables, and the behaviour every main pane shares.

#include "FinishingMain1M.h"

#include "FinishingTables.h"
#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// Builds the pane's control table, opens a dialog when a box or detail button is used, and gathers
// the dialogs' summary lines. The handlers take their control IDs from the virtual mControlIDs, so
// a derived pane changes the IDs without overriding them. CMSetSubWindow fills the window pointers
// and CMInitialize the context pointer, and the handlers test these for null, so a dialog that was
// never handed over is simply left out. An ID of 0 in a set stands for a control that the variant
// lacks.
const FinishingMainControlIDs kControlIDs1M = {1011, 1012, 1211, 1101, 1301};

bool bRoleIs(CFStringRef role, CFStringRef name)
{
    return CFStringEqualTo(role, name, 1);
}

// Keeps the first window of a role: panekit hands every active one over.
void vKeepFirst(QVSubWindow*& outlet, QVSubWindow* window)
{
    // The outlet is a reference to the pane's own member. A null window leaves it empty, so a
    // later window can still take the role.
    if (!outlet)
        outlet = window;
}

} // namespace

void FinishingMain1M::vInitMainControls(std::initializer_list<_CTLTableEntry> finishingRows,
                                        std::initializer_list<_CTLTableEntry> finishingIcons)
{
    // The rows take the outlet pointers as they stand now, so the outlets have to be set before
    // this runs.
    std::vector<_CTLTableEntry> table = {
        {1005, oPrintTypeStaticText, kQVControlStaticText, nullptr},
        {1006, oPrintTypeChoiceList, kQVControlPopup, "QVDuplex"},
        {1007, oBindPosStaticText, kQVControlStaticText, nullptr},
        {1008, oBindPosChoiceList, kQVControlPopup, "Binding"},
        {1002, oCombinationStaticText, kQVControlStaticText, nullptr},
        {1003, oCombinationChoiceList, kQVControlPopup, "Combination"},
        {1004, oBorderCheckBox, kQVControlCheckBox, "QVBorderLine"},
        {1010, oRotate180CheckBox, kQVControlCheckBox, "Rotate180"},
        {1011, oImageShiftCheckBox, kQVControlCheckBox, "ImageShift"},
        {1012, oChapterCheckBox, kQVControlCheckBox, "Chapter"},
    };
    // In this table a layout icon has its control's ID plus 400, as 1005 and 1405, and a finishing
    // icon its control's ID plus 300, as 1202 and 1502. Keep to this when adding a pair.
    vAppendLayoutIcons(table);
    table.insert(table.end(), {
        {1101, oLayoutDetailSetButton, kQVControlPushButton, nullptr},
        {1202, oStapleCheckBox, kQVControlCheckBox, "StapleSet"},
        {1203, oStapleChoiceList, kQVControlPopup, "StapleOption"},
        {1204, oHolePunchCheckBox, kQVControlCheckBox, "PunchSet"},
        {1205, oHolePunchChoiceList, kQVControlPopup, "PunchOption"},
        {1206, oCenterSFStaticText, kQVControlStaticText, nullptr},
        {1207, oCenterSFChoiceList, kQVControlPopup, "Fold"},
        {1210, oCenterEraceCheckBox, kQVControlCheckBox, "CenterErase"},
    });
    table.insert(table.end(), finishingRows);
    table.insert(table.end(), {
        {1502, oStapleBoxIcon, kQVControlIcon, nullptr},
        {1503, oStapleListIcon, kQVControlIcon, nullptr},
        {1504, oHolePunchBoxIcon, kQVControlIcon, nullptr},
        {1505, oHolePunchListIcon, kQVControlIcon, nullptr},
        {1506, oCenterSFBoxIcon, kQVControlIcon, nullptr},
        {1507, oCenterSFListIcon, kQVControlIcon, nullptr},
        {1510, oCenterEraceIcon, kQVControlIcon, nullptr},
    });
    table.insert(table.end(), finishingIcons);
    // SpInitControls gets a bare pointer and no length, so the row of zeros must stay last, after
    // the variant's rows.
    table.insert(table.end(), {
        {1301, oFinishingDetailSetButton, kQVControlPushButton, "DetailSettings"},
        {0, nullptr, 0, nullptr},
    });
    SpInitControls(table.data());
}

// Appends to the caller's table and adds no end row, so the caller can go on adding rows and must
// close the table itself.
void FinishingMain1M::vAppendLayoutIcons(std::vector<_CTLTableEntry>& table)
{
    table.insert(table.end(), {
        {1405, oPrintTypeTextIcon, kQVControlIcon, nullptr},
        {1406, oPrintTypeListIcon, kQVControlIcon, nullptr},
        {1407, oBindPosTextIcon, kQVControlIcon, nullptr},
        {1408, oBindPosListIcon, kQVControlIcon, nullptr},
        {1402, oCombinationTextIcon, kQVControlIcon, nullptr},
        {1403, oCombinationListIcon, kQVControlIcon, nullptr},
        {1404, oBorderIcon, kQVControlIcon, nullptr},
        {1410, oRotate180Icon, kQVControlIcon, nullptr},
        {1411, oImageShiftIcon, kQVControlIcon, nullptr},
        {1412, oChapterIcon, kQVControlIcon, nullptr},
    });
}

void FinishingMain1M::CMMakeCTLtable()
{
    // The shared rows come from vInitMainControls; only the rows that 2M does not have under the
    // same IDs are given here. Both lists need their entry when a control with an icon is added.
    vInitMainControls(
        {
            {1212, oEdgeMatchingStaticText, kQVControlStaticText, nullptr},
            {1213, oEdgeMatchingChoiceList, kQVControlPopup, "EdgeMatching"},
            {1209, oAdhesiveBindingCheckBox, kQVControlCheckBox, "AdhesiveBinding"},
            {1208, oTrimCheckBox, kQVControlCheckBox, "Trim"},
            {1211, oDivideOutputCheckBox, kQVControlCheckBox, "DivideOutput"},
        },
        {
            {1512, oEdgeMatchingTextIcon, kQVControlIcon, nullptr},
            {1513, oEdgeMatchingListIcon, kQVControlIcon, nullptr},
            {1509, oAdhesiveBindingIcon, kQVControlIcon, nullptr},
            {1508, oTrimIcon, kQVControlIcon, nullptr},
            {1511, oDivideOutputIcon, kQVControlIcon, nullptr},
        });
}

const _KEYTABLE_UICST_PPD* FinishingMain1M::CMPPDKeyTable(int* outCount)
{
    // The count is optional and comes from the table itself, so a new key row needs no change
    // here.
    if (outCount)
        *outCount = static_cast<int>(SetupPPDKeyTableFinishingMain1M.size());
    return SetupPPDKeyTableFinishingMain1M.data();
}

const _SummaryKeyTable* FinishingMain1M::CMSummaryTable()
{
    return kSummaryKeyTable1M;
}

CFStringRef FinishingMain1M::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Finishing_Title");
}

// Virtual, so that the inherited event, summary and preset code sees the IDs of the pane it runs
// in.
const FinishingMainControlIDs& FinishingMain1M::mControlIDs() const
{
    return kControlIDs1M;
}

void FinishingMain1M::CMInitialize(void* context)
{
    // The cast checks nothing: the context must be the block whose address
    // FinishingPlugin::CMInitialize returns.
    mDialogData = static_cast<_FinishingPluginContextBlock*>(context);
    if (oMainMTab)
        oMainMTab->selectFirstTabViewItem();
}

// The role names must match the first column of the pane table in
// FinishingPlugin::CMDefinePaneKind. A role not listed here is ignored.
void FinishingMain1M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    if (!role)
        return;
    if (bRoleIs(role, CFSTR("Chapter")))
        vKeepFirst(oChapterWindow, window);
    else if (bRoleIs(role, CFSTR("ImageShift")))
        vKeepFirst(oImageShiftWindow, window);
    else if (bRoleIs(role, CFSTR("DetailSet")))
        vKeepFirst(oDetailViewWindow, window);
    else if (bRoleIs(role, CFSTR("DivideOutput")))
        vKeepFirst(oDivideOutputWindow, window);
    else if (bRoleIs(role, CFSTR("PrintPosition")))
        vKeepFirst(oPrintPositionWindow, window);
}

void FinishingMain1M::vReloadDetailView()
{
    // The block is null until CMInitialize has run, and its DetailView is null again once the
    // plug-in has released its outlets.
    if (mDialogData && mDialogData->DetailView)
        mDialogData->DetailView->CMReloadView();
}

void FinishingMain1M::CMWillShow()
{
    vReloadDetailView();
}

void FinishingMain1M::CMUIUpdate(bool flag)
{
    if (oImageShiftWindow)
        oImageShiftWindow->UIUpdate(flag);
}

void FinishingMain1M::CMPostUIUpdate()
{
    vReloadDetailView();
}

void FinishingMain1M::vRunBoxWindow(NSView* sender, QVSubWindow* window, bool* outDoUpdate)
{
    // The cast gives null for a null sender and for a view that is not a button; both end the
    // method below.
    NSButton* box = dynamic_cast<NSButton*>(sender);
    // Switching a box off arrives here too, with state 0, and must not open the dialog.
    if (!box || box->state() == 0 || !window)
        return;
    // Cancel takes the box back: the dialog's settings were not taken.
    if (window->willShow(nullptr, true) == kQVWillShowCancel) {
        box->setState(0);
        // The flag is written only on cancel, so the caller has to set its starting value.
        if (outDoUpdate)
            *outDoUpdate = false;
    }
}

void FinishingMain1M::vRunDetailSettings(NSView* sender)
{
    if (!oDetailViewWindow)
        return;
    // The result is not used: unlike the box dialogs, closing this one changes no setting of the
    // sender, whose state is reset either way.
    oDetailViewWindow->willShow(nullptr, false);
    if (NSButton* button = dynamic_cast<NSButton*>(sender))
        button->setState(0);
}

void FinishingMain1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    const FinishingMainControlIDs& ids = mControlIDs();
    // This test must come before the comparisons: a variant without a control has 0 in its ID set,
    // as 2M has for divide output, and a ControlID of 0 would match it.
    if (ControlID == 0)
        return;
    if (ControlID == ids.imageShiftBox)
        vRunBoxWindow(sender, oImageShiftWindow, outDoUpdate);
    else if (ControlID == ids.chapterBox)
        vRunBoxWindow(sender, oChapterWindow, outDoUpdate);
    else if (ControlID == ids.divideOutputBox)
        vRunBoxWindow(sender, oDivideOutputWindow, outDoUpdate);
    else if (ControlID == ids.layoutDetailButton || ControlID == ids.finishingDetailButton)
        vRunDetailSettings(sender);
    else
        return;
    // Reached for the pane's own boxes and detail buttons only, also after a cancel or when a box
    // was switched off, so that the detail view follows the state the box ended in.
    vReloadDetailView();
}

bool FinishingMain1M::bBoxIsOn(int controlID)
{
    // The test for 0 comes before the lookup. In 2M a summary row with ID 0 equals the absent
    // divide output box, and this makes it count as off. A value of 0 or below is off as well.
    return controlID != 0 &&
           PDEControlDataGetIntValue(PDEControlDataGetByID(mmCTLtableRef, controlID), 0) > 0;
}

void FinishingMain1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                CFMutableArrayRef Value, bool IndentOn)
{
    if (!row)
        return;
    const FinishingMainControlIDs& ids = mControlIDs();
    QVSubWindow* window = nullptr;
    bool indent = true;
    // A row without a control but with indent 1 stands for the print position dialog. It has no
    // box to ask, and it alone passes the caller's IndentOn on; the other dialogs are summarised
    // with indent true.
    if (row->controlID == 0 && row->indent == 1) {
        window = oPrintPositionWindow;
        indent = IndentOn;
    } else if (row->controlID == ids.imageShiftBox && bBoxIsOn(row->controlID)) {
        window = oImageShiftWindow;
    } else if (row->controlID == ids.chapterBox && bBoxIsOn(row->controlID)) {
        window = oChapterWindow;
    } else if (row->controlID == ids.divideOutputBox && bBoxIsOn(row->controlID)) {
        window = oDivideOutputWindow;
    }
    // The window stays null for a row of another control, for a box that is off and for a dialog
    // that was not handed over; no lines are added then. In 1M, row 1011 with its box on adds the
    // image shift dialog's lines.
    if (window)
        window->summary(Label, Value, indent);
}

void FinishingMain1M::CMLoadValueIfPresetFromID(int controlID, bool* ifLoad)
{
    if (!ifLoad)
        return;
    // Every control but the chapter box loads from the preset without a look at the user's
    // settings.
    if (controlID != mControlIDs().chapterBox) {
        *ifLoad = true;
        return;
    }
    // A preset sets chapters only for a user who keeps chapter settings.
    CFOwned<CFDictionaryRef> user(CreateUserPListDictionaryArgument(SpQVSession()));
    *ifLoad = CFDictionaryGetBoolean(user.get(), CFSTR("ChapterSaveSettings"));
}

OSStatus FinishingMain1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    (void)container, (void)ContainerType;
    return 0;
}
