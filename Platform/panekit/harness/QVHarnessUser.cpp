// The harness's scripted user: clicks, typing and choices on controls, in panes and dialogs.

#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSStepper.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "panekit/PDEControlData_private.h"
#include "harness/QVHarness.h"
#include "panekit/QVPPD.h"

namespace {

// The index of a choice by key (PPD-bound) or by title, -1 when there is none.
int iChoiceIndex(PDEControlDataRef control, const std::string& choice)
{
    CFOwned<CFStringRef> cfChoice(NSStringCreateWithUTF8(choice));
    if (control->ppd) {
        int index = PPDUIOptionKeyToIndex(control->ppd, cfChoice.get());
        if (index >= 0)
            return index;
    }
    if (NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(control->control))
        return popup->indexOfItemWithTitle(cfChoice.get());
    if (NSMatrix* matrix = dynamic_cast<NSMatrix*>(control->control)) {
        for (int i = 0; i < matrix->numberOfRows(); ++i) {
            if (CFEqual(matrix->cellAtRow(i)->title(), cfChoice.get()))
                return i;
        }
    }
    return -1;
}

} // namespace

bool QVHarness::bAct(QVPaneObject* object, int controlID, const char* action, const std::string& text)
{
    std::string what = std::string(action) + " " + std::to_string(controlID);
    if (!object) {
        fail(what + ": no such window");
        return false;
    }
    // The first control with the ID that acts (a check box before its icon).
    PDEControlDataRef control = nullptr;
    for (int i = 0; i < PDEControlDataTblGetCount(object->mmCTLtableRef); ++i) {
        PDEControlDataRef candidate = PDEControlDataGetByIndex(object->mmCTLtableRef, i);
        NSControl* view = dynamic_cast<NSControl*>(candidate->control);
        if (candidate->controlID == controlID && view && view->hasAction()) {
            control = candidate;
            break;
        }
    }
    NSControl* view = control ? dynamic_cast<NSControl*>(control->control) : nullptr;
    if (!view) {
        fail(what + ": no such control");
        return false;
    }
    if (view->isHiddenOrHasHiddenAncestor() || !view->isEnabled()) {
        fail(what + ": the control is hidden or disabled");
        return false;
    }
    std::string verb = action;
    if (verb == "click") {
        NSButton* button = dynamic_cast<NSButton*>(view);
        if (button && button->buttonType() == NSButtonType::Switch)
            button->setState(button->state() ? 0 : 1);
        else if (button && button->buttonType() == NSButtonType::Radio)
            button->setState(1);
        else if (NSStepper* stepper = dynamic_cast<NSStepper*>(view))
            stepper->stepUp();
    } else if (verb == "type") {
        if (!dynamic_cast<NSTextField*>(view)) {
            fail(what + ": not a text field");
            return false;
        }
        CFOwned<CFStringRef> value(NSStringCreateWithUTF8(text));
        view->setStringValue(value.get());
    } else if (verb == "choose") {
        int index = iChoiceIndex(control, text);
        NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(view);
        NSMatrix* matrix = dynamic_cast<NSMatrix*>(view);
        bool enabled = popup ? popup->isItemEnabled(index)
                             : (matrix && matrix->cellAtRow(index) && matrix->cellAtRow(index)->isEnabled());
        if (index < 0 || !enabled) {
            fail(what + ": no enabled choice \"" + text + "\"");
            return false;
        }
        if (popup)
            popup->selectItemAtIndex(index);
        else
            matrix->selectCellAtRow(index);
    }
    return view->sendAction();
}

bool QVHarnessModal::click(int controlID)
{
    return mHarness.bAct(mWindow, controlID, "click", "");
}

bool QVHarnessModal::type(int controlID, const std::string& text)
{
    return mHarness.bAct(mWindow, controlID, "type", text);
}

bool QVHarnessModal::choose(int controlID, const std::string& choice)
{
    return mHarness.bAct(mWindow, controlID, "choose", choice);
}

bool QVHarnessModal::pressReturn()
{
    return mWindow->window() && mWindow->window()->performKeyEquivalent("\r");
}

bool QVHarnessModal::pressEscape()
{
    return mWindow->window() && mWindow->window()->performKeyEquivalent("\x1b");
}

std::string QVHarnessModal::value(int controlID)
{
    return NSStringToUTF8(
        PDEControlDataGetPPDValueString(PDEControlDataGetByID(mWindow->mmCTLtableRef, controlID), 0));
}
