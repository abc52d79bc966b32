// Control values: reading and setting them by kind, defaults, and writing them into the
// print settings and the user settings file.

#include "AppKit/NSButton.h"
#include "AppKit/NSObject.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSStepper.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTableView.h"
#include "AppKit/NSTextField.h"
#include "common/CFUtility.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVValueEncoder.h"

namespace {

// Moves values between a pane's controls and the settings containers, choosing the conversion by
// the control's kind. PDEControlDataGetPPDValueString turns a control's state into a string and
// PDEControlDataSetPPDValueString does the reverse. bQVWriteControlValue and bQVReadControlValue
// build on that pair to store and load the value under the control's key. Integer access counts
// pop-up items from 1, while positions inside these helpers and in defaultInt count from 0.
// Defaults go into the control first and reach the print settings through
// PDEControlDataUpdateSetting, which reads the control back.
NSPopUpButton* asPopup(PDEControlDataRef c)
{
    return c ? dynamic_cast<NSPopUpButton*>(c->control) : nullptr;
}
NSMatrix* asMatrix(PDEControlDataRef c)
{
    return c ? dynamic_cast<NSMatrix*>(c->control) : nullptr;
}
NSButton* asButton(PDEControlDataRef c)
{
    return c ? dynamic_cast<NSButton*>(c->control) : nullptr;
}
NSControl* asControl(PDEControlDataRef c)
{
    return c ? dynamic_cast<NSControl*>(c->control) : nullptr;
}

// The chosen position of a pop-up or radio group from 0, -1 none.
int iChosenIndex(PDEControlDataRef c)
{
    if (NSPopUpButton* popup = asPopup(c))
        return popup->indexOfSelectedItem();
    if (NSMatrix* matrix = asMatrix(c))
        return matrix->selectedRow();
    return -1;
}

// Titles stand in for choice keys when a control has no PPD option record. The result is nullptr
// for a radio row without a cell and for a view of another class.
CFStringRef cfChosenTitle(PDEControlDataRef c, int index)
{
    if (NSPopUpButton* popup = asPopup(c))
        return popup->itemTitleAtIndex(index);
    if (NSMatrix* matrix = asMatrix(c)) {
        NSButton* cell = matrix->cellAtRow(index);
        return cell ? cell->title() : nullptr;
    }
    return nullptr;
}

// The index goes to the view unchecked, so a caller can pass -1: PDEControlDataSetIntValue does so
// for pop-up value 0.
void vChoose(PDEControlDataRef c, int index)
{
    if (NSPopUpButton* popup = asPopup(c))
        popup->selectItemAtIndex(index);
    else if (NSMatrix* matrix = asMatrix(c))
        matrix->selectCellAtRow(index);
}

int iChoiceCount(PDEControlDataRef c)
{
    if (NSPopUpButton* popup = asPopup(c))
        return popup->numberOfItems();
    if (NSMatrix* matrix = asMatrix(c))
        return matrix->numberOfRows();
    return 0;
}

// Tests the declared kind, not the view's class. A choice control whose view is missing or of
// another class passes here and then gets -1 from iChosenIndex.
bool bIsChoiceKind(PDEControlDataRef c)
{
    return c && (c->kind == kQVControlPopup || c->kind == kQVControlRadioGroup);
}

} // namespace

// nullptr means the control has no value to give, and bQVWriteControlValue then stores nothing.
// isAlias matters only for a choice control with a PPD record, where it selects the translation
// instead of the key.
CFStringRef PDEControlDataGetPPDValueString(PDEControlDataRef c, int isAlias)
{
    if (!c)
        return nullptr;
    if (bIsChoiceKind(c)) {
        int index = iChosenIndex(c);
        if (index < 0)
            return nullptr;
        if (c->ppd) {
            // The position in the control doubles as the index into the PPD record, so items must
            // be in PPD order: position 2 yields keys[2]. A control can have more items than the
            // PPD has choices, and CFArrayGetValueAtIndex must not be called past the end. Aliases
            // run parallel to keys, so one bound serves both.
            if (index >= CFArrayGetCount(c->ppd->keys))
                return nullptr;
            CFArrayRef list = isAlias ? c->ppd->aliases : c->ppd->keys;
            return static_cast<CFStringRef>(CFArrayGetValueAtIndex(list, index));
        }
        return cfChosenTitle(c, index);
    }
    if (c->kind == kQVControlCheckBox) {
        NSControl* box = asControl(c);
        return box && box->intValue() ? CFSTR("True") : CFSTR("False");
    }
    if (c->kind == kQVControlEditText || c->kind == kQVControlStaticText) {
        NSControl* field = asControl(c);
        return field ? field->stringValue() : nullptr;
    }
    if (c->kind == kQVControlStepper) {
        NSControl* stepper = asControl(c);
        if (!stepper)
            return nullptr;
        // Autoreleased so that the caller does not release it, as with the borrowed array entries
        // returned above.
        return static_cast<CFStringRef>(CFAutorelease(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%d"), stepper->intValue())));
    }
    return nullptr;
}

// Returns false, leaving the control as it was, for null arguments, a choice the control does not
// offer or a missing view. PDEControlDataSetDefault relies on that result to try its next source.
bool PDEControlDataSetPPDValueString(PDEControlDataRef c, CFStringRef value)
{
    QV_REQUIRE_MAIN_THREAD(false);
    if (!c || !value)
        return false;
    if (bIsChoiceKind(c)) {
        int index = -1;
        if (c->ppd) {
            index = PPDUIOptionKeyToIndex(c->ppd, value);
        } else {
            // The search ends at the first match because index is part of the loop condition, so
            // of two equal titles the earlier one is chosen.
            for (int i = 0; i < iChoiceCount(c) && index < 0; ++i) {
                CFStringRef title = cfChosenTitle(c, i);
                if (title && CFEqual(title, value))
                    index = i;
            }
        }
        if (index < 0)
            return false;
        vChoose(c, index);
        return true;
    }
    NSControl* view = asControl(c);
    if (!view)
        return false;
    // A check box is ticked for "True" and cleared for other text. A stepper takes the leading
    // integer: "12" gives 12, and text without a number gives 0.
    if (c->kind == kQVControlCheckBox)
        view->setIntValue(CFStringEqualTo(value, CFSTR("True"), 0) ? 1 : 0);
    else if (c->kind == kQVControlStepper)
        view->setIntValue(static_cast<int>(CFStringGetIntValue(value)));
    else
        view->setStringValue(value);
    return true;
}

// Pop-ups count from 1 and radio groups from 0: with the third choice selected, a pop-up returns 3
// and a radio group 2. No selection is -1 for both, so a pop-up does not return 0.
int PDEControlDataGetIntValue(PDEControlDataRef c, int flag)
{
    (void)flag;
    if (!c)
        return -1;
    if (c->kind == kQVControlPopup) {
        int index = iChosenIndex(c);
        return index < 0 ? -1 : index + 1;
    }
    if (c->kind == kQVControlRadioGroup)
        return iChosenIndex(c);
    if (c->kind == kQVControlList) {
        NSTableView* table = dynamic_cast<NSTableView*>(c->control);
        return table ? table->selectedRow() : -1;
    }
    if (c->kind == kQVControlCheckBox || c->kind == kQVControlStepper || c->kind == kQVControlPushButton) {
        NSControl* view = asControl(c);
        return view ? view->intValue() : -1;
    }
    return -1;
}

// Takes the same numbering that PDEControlDataGetIntValue returns: 3 selects position 2 of a
// pop-up but position 3 of a radio group.
void PDEControlDataSetIntValue(PDEControlDataRef c, int value, int updateSetting)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!c)
        return;
    if (c->kind == kQVControlPopup) {
        vChoose(c, value - 1);
    } else if (c->kind == kQVControlRadioGroup) {
        vChoose(c, value);
    } else if (c->kind == kQVControlList) {
        if (NSTableView* table = dynamic_cast<NSTableView*>(c->control))
            table->selectRowIndexes(value, false);
    } else if (NSControl* view = asControl(c)) {
        view->setIntValue(value);
    }
    // Runs after the control has changed, because the update reads the new value from the control.
    // bQVReadControlValue passes 0 here, so loading a value does not write it back.
    if (updateSetting)
        PDEControlDataUpdateSetting(c);
}

// A null value is replaced before it reaches the view. PDEControlDataSetDefault depends on this
// when defaultString holds nothing.
void PDEControlDataSetStringValue(PDEControlDataRef c, CFStringRef value)
{
    QV_REQUIRE_MAIN_THREAD();
    if (NSControl* view = asControl(c))
        view->setStringValue(value ? value : CFSTR(""));
}

CFStringRef PDEControlDataGetEditTextString(PDEControlDataRef c)
{
    NSControl* view = asControl(c);
    return view ? view->stringValue() : nullptr;
}

// Changes the control alone; PDEControlDataSetDefaultSetting also stores the result.
void PDEControlDataSetDefault(PDEControlDataRef c)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!c)
        return;
    // The PPD's default applies unless the pane has set its own through PDEControlDataSetDefValue.
    // If the control does not offer that choice, the setter returns false and the code goes on to
    // the stored defaults below.
    if (!c->defaultByCode && c->ppd && c->ppd->defaultChoice &&
        PDEControlDataSetPPDValueString(c, c->ppd->defaultChoice))
        return;
    if (c->kind == kQVControlEditText || c->kind == kQVControlStaticText) {
        PDEControlDataSetStringValue(c, c->defaultString.get());
        return;
    }
    if (NSButton* button = asButton(c)) {
        button->setState(c->defaultInt > 0);
        return;
    }
    if (bIsChoiceKind(c)) {
        // No subtraction here: PDEControlDataSetDefValue has already turned a pop-up's value into
        // a position from 0.
        vChoose(c, c->defaultInt);
        return;
    }
    if (NSControl* view = asControl(c))
        view->setIntValue(c->defaultInt);
}

// Takes the numbering of PDEControlDataSetIntValue, so 3 for a pop-up is kept as position 2. The
// control itself does not move until PDEControlDataSetDefault runs.
void PDEControlDataSetDefValue(PDEControlDataRef c, int value)
{
    if (!c)
        return;
    // defaultInt holds a position from 0 for pop-ups and radio groups alike.
    c->defaultInt = c->kind == kQVControlPopup ? value - 1 : value;
    // From here on PDEControlDataSetDefault passes over the PPD's default choice for this control.
    c->defaultByCode = true;
}

void PDEControlDataSetDefaultSetting(PDEControlDataRef c)
{
    PDEControlDataSetDefault(c);
    PDEControlDataUpdateSetting(c);
}

void PDEControlDataUpdateSetting(PDEControlDataRef c)
{
    QV_REQUIRE_MAIN_THREAD();
    // Controls that do not write through, such as those of a dialog waiting for its OK, leave the
    // print settings alone here.
    if (!bQVControlWritesThrough(c))
        return;
    bQVWriteControlValue(c, PDECoreGetPrintSettingQVDictionary(QVControlSession(c)),
                         1 /* print settings */);
}

// Having nothing to store counts as success: no key, no container, a label or no value all return
// true. False is returned only when a value could not be encoded.
bool bQVWriteControlValue(PDEControlDataRef c, PMPrintSettings container, int containerType)
{
    if (!c || !c->key || !container)
        return true;
    if (c->kind == kQVControlCheckBox) {
        bool on = PDEControlDataGetIntValue(c, 1) > 0;
        // Container type 2 gets real booleans and other types get the strings "True" and "False".
        // bQVReadControlValue tests the stored type because it may meet either form.
        if (containerType == 2)
            QVDictionarySetValue(container, c->key.get(), on ? kCFBooleanTrue : kCFBooleanFalse);
        else
            QVDictionarySetValue(container, c->key.get(), on ? CFSTR("True") : CFSTR("False"));
        return true;
    }
    // Must come before the string is fetched, since a label would return its caption and that
    // would be stored as a setting.
    if (c->kind == kQVControlStaticText)
        return true;
    CFStringRef value = PDEControlDataGetPPDValueString(c, 0);
    if (!value)
        return true;
    if (c->kind == kQVControlEditText && bQVIsEncodedKey(c->key.get())) {
        CFOwned<CFStringRef> password(MyCopyCustomEncryptionKeyArgument(QVControlSession(c)));
        CFOwned<CFStringRef> encoded(cfQVCreateEncodedValue(c->key.get(), value, password.get()));
        // encoded is null when encoding failed. Storing null removes the key, so an earlier value
        // does not remain in place of the text the user typed.
        QVDictionarySetValue(container, c->key.get(), encoded.get());
        return static_cast<bool>(encoded);
    }
    QVDictionarySetValue(container, c->key.get(), value);
    return true;
}

// True means the control now shows the stored value. On false it keeps what it showed, so a caller
// can set a default beforehand.
bool bQVReadControlValue(PDEControlDataRef c, PMPrintSettings container, int containerType)
{
    (void)containerType;
    if (!c || !c->key || !container)
        return false;
    // Buttons, labels and pictures show no stored value even when a key names them.
    bool holdsValue = bIsChoiceKind(c) || c->kind == kQVControlCheckBox ||
                      c->kind == kQVControlEditText || c->kind == kQVControlStepper;
    if (!holdsValue)
        return false;
    CFTypeRef value = QVDictionaryGetValue(container, c->key.get());
    if (!value)
        return false;
    if (c->kind == kQVControlCheckBox) {
        bool on = CFGetTypeID(value) == CFBooleanGetTypeID()
                      ? CFBooleanGetValue(static_cast<CFBooleanRef>(value))
                      : (CFGetTypeID(value) == CFStringGetTypeID() &&
                         CFStringEqualTo(static_cast<CFStringRef>(value), CFSTR("True"), 0));
        PDEControlDataSetIntValue(c, on ? 1 : 0, 0);
        return true;
    }
    // Owns its string in every branch: a stored string is retained, and a decoded one replaces it
    // by move. Values of other types leave it empty and are refused.
    CFOwned<CFStringRef> text;
    if (CFGetTypeID(value) == CFStringGetTypeID())
        text = CFOwned<CFStringRef>::retain(static_cast<CFStringRef>(value));
    else if (CFGetTypeID(value) == CFNumberGetTypeID())
        text.reset(CFCopyDescription(value));
    if (!text)
        return false;
    if (c->kind == kQVControlEditText && bQVIsEncodedKey(c->key.get())) {
        CFOwned<CFStringRef> password(MyCopyCustomEncryptionKeyArgument(QVControlSession(c)));
        // A value that does not decode is no value we stored; the field keeps its text.
        CFOwned<CFStringRef> plain(cfQVCreateDecodedValue(c->key.get(), text.get(), password.get()));
        if (!plain)
            return false;
        text = std::move(plain);
    }
    // A stored choice that the control no longer offers makes this false and leaves the selection
    // alone.
    return PDEControlDataSetPPDValueString(c, text.get());
}
