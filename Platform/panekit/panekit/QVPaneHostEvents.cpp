// The pane host's events: showing the main pane, the update cycle, user actions and typing.

#include "panekit/QVPaneHost.h"

#include "panekit/CorePDE_private.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVConstraints.h"

// Turns control actions, text events and the print dialog's requests into calls on the plug-in's
// objects. A control's action finds its host through the owner's plug-in data and goes to
// userAction, which runs the object's hook, writes the value through and then asks for the update
// cycle. updateCycle applies the constraints between the object's own hooks. userAction, actEvet
// and updateCycle skip an object without collected tables, so they have no effect before setup has
// gathered these or after terminate has cleared them.
void vQVDispatchControlAction(QVPaneObject* owner, PDEControlDataRef control, NSControl* sender)
{
    if (!owner || !owner->mmPluginData || !owner->mmPluginData->host)
        return;
    owner->mmPluginData->host->userAction(owner, control, sender);
}

// A shorter way than userAction: the sender's tag serves as the control ID (0 without a sender),
// no value is written to the print settings and no window is closed. The cycle runs unless the
// hook turns doUpdate off.
void QVPaneObject::actEvet(NSControl* sender)
{
    QV_REQUIRE_MAIN_THREAD();
    QVPaneHost* host = mmPluginData ? mmPluginData->host : nullptr;
    if (!host || !host->tablesOf(this))
        return;
    NSAutoreleaseScope pool;
    bool doUpdate = true;
    CMActEvent(sender, sender ? sender->tag() : 0, &doUpdate);
    if (doUpdate)
        host->updateCycle(this, false);
}

void QVPaneObject::controlTextDidChange(NSTextField* field)
{
    QV_REQUIRE_MAIN_THREAD();
    NSAutoreleaseScope pool;
    callTextDidChange(field);
}

void QVPaneObject::controlTextDidBecomeFirstResponder(NSTextField* field)
{
    QV_REQUIRE_MAIN_THREAD();
    NSAutoreleaseScope pool;
    callBecomeFirstResponder(field);
}

void QVPaneHost::show()
{
    QV_REQUIRE_MAIN_THREAD();
    if (!mActive || !mMainPane)
        return;
    NSAutoreleaseScope pool;
    // Set before the two hooks, so that they can already reach the view through it.
    mMainPane->mmPaneCustomView = mMainPane;
    mMainPane->CMPreWillShow();
    mMainPane->CMWillShow();
    updateCycle(mMainPane, true);
}

void QVPaneHost::displayDetailView()
{
    QV_REQUIRE_MAIN_THREAD();
    if (!mActive || !mDetailView)
        return;
    NSAutoreleaseScope pool;
    NSRect frame = mDetailView->frame();
    // The rectangle is in the view's own coordinates: a frame at 20, 40 of 300 by 200 is drawn as
    // 0, 0, 300, 200.
    mDetailView->CMDrawRect(NSMakeRect(0, 0, frame.size.width, frame.size.height));
}

// True lets the dialog leave, so it is also the answer when there is no pane to ask.
bool QVPaneHost::bHide()
{
    QV_REQUIRE_MAIN_THREAD(true);
    if (!mActive || !mMainPane)
        return true;
    NSAutoreleaseScope pool;
    return mMainPane->CMShouldHide();
}

void QVPaneHost::resetPane()
{
    QV_REQUIRE_MAIN_THREAD();
    if (!mActive || !mMainPane)
        return;
    NSAutoreleaseScope pool;
    mMainPane->CMResetPane();
    updateCycle(mMainPane, false);
}

void QVPaneHost::updateCycle(QVPaneObject* object, bool flag)
{
    QV_REQUIRE_MAIN_THREAD();
    const Tables* tables = tablesOf(object);
    if (!tables)
        return;
    // A dialog whose controls the main pane's key table names (the tray list) has none of its
    // own; its hook evaluates with the main pane's rows, as its related IDs do.
    const Tables* keys = tables;
    // Only the key rows are borrowed from the main pane; if it has none either, the hook gets null
    // and 0.
    if (!tables->keyTable && mMainPane)
        if (const Tables* main = tablesOf(mMainPane))
            keys = main;
    NSAutoreleaseScope pool;
    object->CMPreUIUpdate();
    // The constraints come before CMUIUpdate, so the object's hook has the last word on the state
    // they leave.
    vQVApplyConstraints(*this, object, object->CMIsPPDConstraint(), object->CMIsPlistConstraint());
    object->CMUIUpdate(flag);
    int hintID = 0;
    int iconID = 0;
    object->CMSetHintInfo(&hintID, &iconID);
    _HelpControlInfo help{};
    help.hintControl = PDEControlDataControl(PDEControlDataGetByID(object->mmCTLtableRef, hintID));
    help.iconControl = PDEControlDataControl(PDEControlDataGetByID(object->mmCTLtableRef, iconID));
    help.text = object->mmRole;
    object->CMPostUpdateUIConstraintsPLISTArgument(object->mmCTLtableRef, keys->keyTable,
                                                   keys->keyCount, mData.session, &help, true);
    object->CMPostUIUpdate();
    if (object == mMainPane)
        vReloadDetailView();
}

void QVPaneHost::vReloadDetailView()
{
    if (mDetailView)
        mDetailView->CMReloadView();
}

void QVPaneHost::userAction(QVPaneObject* object, PDEControlDataRef control, NSView* sender)
{
    QV_REQUIRE_MAIN_THREAD();
    const Tables* tables = tablesOf(object);
    if (!tables || !control)
        return;
    NSAutoreleaseScope pool;
    // Linked controls are brought into line before the hook, which then sees their new state.
    vQVFollowLinkedControl(control);
    bool doUpdate = true;
    object->CMActEvent(sender, PDEControlDataID(control), &doUpdate);
    int id = PDEControlDataID(control);
    // 0 stands for "no such button" in the tables, so without the first test a control with ID 0
    // would close a window that has no OK or Cancel.
    if (id != 0 && (id == tables->closeOKID || id == tables->closeCancelID)) {
        if (QVSubWindow* window = dynamic_cast<QVSubWindow*>(object))
            window->SpCloseWindow(id == tables->closeOKID);
    }
    // A dialog's values wait for its OK; a pane's go into the print settings at once.
    bool flagBox = id != 0 && (id == tables->saveID || id == tables->dontShowID);
    // Writing after CMActEvent lets a value the hook corrected reach the print settings, and doing
    // it before the cycle lets the cycle's hooks find it there.
    if (bQVControlWritesThrough(control) && !flagBox)
        bQVWriteControlValue(control, PDECoreGetPrintSettingQVDictionary(mData.session),
                             kQVContainerPrintSettings);
    if (doUpdate)
        updateCycle(object, false);
    else if (object == mMainPane)
        vReloadDetailView();
}
