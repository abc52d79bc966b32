// The harness's scripted user: clicks, typing, choices and table clicks on controls, in panes
// and dialogs.

#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSStepper.h"
#include "AppKit/NSTableView.h"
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
    // The key is tried first and a miss falls through to the titles, so a PPD-bound control takes
    // either. Where one choice's key equals another's title, the key wins.
    if (control->ppd) {
        // bAct uses this index as the item or row number, so the control's items have to stand in
        // the order of the PPD option's choices.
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

// The gate for both bAct and bActOnTable: each refusal adds one line to failures() and answers
// null, so callers just return false. The record is written on success only.
NSControl* QVHarness::pUsableControl(QVPaneObject* object, int controlID, const std::string& what,
                                     PDEControlDataRef* record)
{
    if (!object) {
        fail(what + ": no such window");
        return nullptr;
    }
    // The first control with the ID that acts (a check box before its icon).
    PDEControlDataRef control = nullptr;
    for (int i = 0; i < PDEControlDataTblGetCount(object->mmCTLtableRef); ++i) {
        PDEControlDataRef candidate = PDEControlDataGetByIndex(object->mmCTLtableRef, i);
        NSControl* view = dynamic_cast<NSControl*>(candidate->control);
        // A null control gives a null view from the cast, which is tested before hasAction is
        // called on it.
        if (candidate->controlID == controlID && view && view->hasAction()) {
            control = candidate;
            break;
        }
    }
    NSControl* view = control ? dynamic_cast<NSControl*>(control->control) : nullptr;
    if (!view) {
        fail(what + ": no such control");
        return nullptr;
    }
    // Judged on the one control found above: if it is hidden or disabled, a later control with the
    // same ID is not tried.
    if (view->isHiddenOrHasHiddenAncestor() || !view->isEnabled()) {
        fail(what + ": the control is hidden or disabled");
        return nullptr;
    }
    if (record)
        *record = control;
    return view;
}

bool QVHarness::bType(NSTextField* field, const std::string& text)
{
    // Converts the whole text once before the focus or the field is touched, so a refused text
    // leaves both as they were.
    if (!CFOwned<CFStringRef>(NSStringCreateWithUTF8(text)))
        return false;
    // In a dialog the window handles the focus. A pane's field has no window here, so mPaneFocus
    // remembers it, and typing twice into the same field calls becomeFirstResponder once.
    if (NSWindow* window = field->window()) {
        window->makeFirstResponder(field);
    } else if (mPaneFocus != field) {
        mPaneFocus = field;
        field->becomeFirstResponder();
    }
    if (text.empty()) {
        // Clearing a field that is already empty changes nothing, so no notification is sent.
        if (CFStringGetLength(field->stringValue()) != 0) {
            field->setStringValue(CFSTR(""));
            field->textDidChange();
        }
        return true;
    }
    // One character (code point) per edit; the first replaces the selected text.
    for (size_t start = 0; start < text.size();) {
        size_t end = start + 1;
        // Bytes of the form 10xxxxxx continue a character. For "é" (C3 A9) end moves from 1 to 2,
        // and both bytes go in as one edit.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        // Read back from the field on each round because textDidChange may have altered it. Typing
        // "12" sets "1"; if a handler turns that into "01", the next edit sets "012". Keeping a
        // local string instead would hide such corrections.
        std::string typed = start == 0 ? "" : NSStringToUTF8(field->stringValue());
        CFOwned<CFStringRef> value(NSStringCreateWithUTF8(typed + text.substr(start, end - start)));
        field->setStringValue(value.get());
        field->textDidChange();
        start = end;
    }
    return true;
}

// Works in three steps: find a usable control, change its state as the verb asks, then send its
// action. The state comes first because the action's handler may read it. A failed step returns
// before the action is sent.
bool QVHarness::bAct(QVPaneObject* object, int controlID, const char* action, const std::string& text)
{
    std::string what = std::string(action) + " " + std::to_string(controlID);
    PDEControlDataRef control = nullptr;
    NSControl* view = pUsableControl(object, controlID, what, &control);
    if (!view)
        return false;
    std::string verb = action;
    if (verb == "click") {
        // A plain push button matches no branch and keeps its state; its click is just the action
        // sent at the end.
        NSButton* button = dynamic_cast<NSButton*>(view);
        if (button && button->buttonType() == NSButtonType::Switch)
            button->setState(button->state() ? 0 : 1);
        else if (button && button->buttonType() == NSButtonType::Radio)
            button->setState(1);
        else if (NSStepper* stepper = dynamic_cast<NSStepper*>(view))
            stepper->stepUp();
    } else if (verb == "type") {
        NSTextField* field = dynamic_cast<NSTextField*>(view);
        if (!field) {
            fail(what + ": not a text field");
            return false;
        }
        if (!bType(field, text)) {
            fail(what + ": the text is not UTF-8");
            return false;
        }
    } else if (verb == "choose") {
        int index = iChoiceIndex(control, text);
        NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(view);
        NSMatrix* matrix = dynamic_cast<NSMatrix*>(view);
        bool enabled = popup ? popup->isItemEnabled(index)
                             : (matrix && matrix->cellAtRow(index) && matrix->cellAtRow(index)->isEnabled());
        // A disabled choice is refused like a missing one, since a user could not pick it, and the
        // selection stays as it was. A view that is neither pop-up nor matrix also ends here, so
        // matrix is not null in the else branch below.
        if (index < 0 || !enabled) {
            fail(what + ": no enabled choice \"" + text + "\"");
            return false;
        }
        if (popup)
            popup->selectItemAtIndex(index);
        else
            matrix->selectCellAtRow(index);
    }
    // For typing, this is the action that ends the editing. A false answer from it is passed on
    // without a line in failures().
    return view->sendAction();
}

// Unlike bAct, this sends no action itself: the table's own click methods do the work and their
// answer is returned unchanged.
bool QVHarness::bActOnTable(QVPaneObject* object, int controlID, const char* action, int row,
                            const std::string& identifier)
{
    std::string what = std::string(action) + " " + std::to_string(controlID);
    NSControl* view = pUsableControl(object, controlID, what, nullptr);
    if (!view)
        return false;
    NSTableView* table = dynamic_cast<NSTableView*>(view);
    if (!table) {
        fail(what + ": not a table view");
        return false;
    }
    // selectRow passes an empty identifier, which skips this check; a named column has to exist
    // before the table is asked.
    if (!identifier.empty() && !table->tableColumnWithIdentifier(identifier)) {
        fail(what + ": no column \"" + identifier + "\"");
        return false;
    }
    std::string verb = action;
    if (verb == "select")
        return table->clickRow(row);
    if (verb == "column")
        return table->clickTableColumn(identifier);
    // Any verb other than "select" and "column" lands here; doubleClick passes "edit".
    return table->doubleClickRow(row, identifier);
}

// Goes through the same checks as a click on a pane, with the dialog as the object, so a refusal
// lands in the harness's failures(). A null window is reported there as "no such window".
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

// Bypasses bAct, so a missing window or an unhandled key gives false without a failure line; a
// script that depends on the key has to test the answer.
bool QVHarnessModal::pressReturn()
{
    return mWindow->window() && mWindow->window()->performKeyEquivalent("\r");
}

bool QVHarnessModal::pressEscape()
{
    return mWindow->window() && mWindow->window()->performKeyEquivalent("\x1b");
}

bool QVHarnessModal::selectRow(int controlID, int row)
{
    return mHarness.bActOnTable(mWindow, controlID, "select", row, "");
}

// The row is a filler: the "column" branch does not read it.
bool QVHarnessModal::clickColumn(int controlID, const std::string& identifier)
{
    return mHarness.bActOnTable(mWindow, controlID, "column", -1, identifier);
}

bool QVHarnessModal::doubleClick(int controlID, int row, const std::string& identifier)
{
    return mHarness.bActOnTable(mWindow, controlID, "edit", row, identifier);
}

// Reads through the control table without pUsableControl, so a hidden or disabled control can be
// read too and no failure is recorded.
std::string QVHarnessModal::value(int controlID)
{
    return NSStringToUTF8(
        PDEControlDataGetPPDValueString(PDEControlDataGetByID(mWindow->mmCTLtableRef, controlID), 0));
}
