// Control tables: lookups, kinds, enabled and hidden states, icons and pop-up items.

#include "panekit/PDEControlData.h"

#include <string>

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSStepper.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVPPD.h"
#include "panekit/QVPaneObject.h"

// The record owns its option list and frees it here. The view in control and the partner in linked
// are only borrowed, so they are left alone.
PDEControlRecord::~PDEControlRecord()
{
    DeletePPDUIOption(ppd);
}

namespace {

// A NULL control and a view that is not an NSControl both come back as NULL, so callers need a
// single test.
NSControl* asControl(PDEControlDataRef control)
{
    return control ? dynamic_cast<NSControl*>(control->control) : nullptr;
}

// Wider than asControl: a view that cannot be enabled or take a value can still be hidden.
NSView* asView(PDEControlDataRef control)
{
    return control ? dynamic_cast<NSView*>(control->control) : nullptr;
}

// A stepper's range; a number field's range and any other edit field's text lengths, as its
// nib gives them (a dialog may have changed the minimum length since).
void vControlLimits(PDEControlDataRef control, double* low, double* high)
{
    // The stepper is recognised by its class, not by its kind. For a control without limits
    // nothing is written to low and high, so the caller must set them beforehand.
    if (NSStepper* stepper = control ? dynamic_cast<NSStepper*>(control->control) : nullptr) {
        *low = stepper->minValue();
        *high = stepper->maxValue();
        return;
    }
    NSTextField* field = control ? dynamic_cast<NSTextField*>(control->control) : nullptr;
    // A text field of another kind, such as a static label, has no limits to give.
    if (!field || control->kind != kQVControlEditText)
        return;
    // A number range is asked of the view itself, while the lengths come from the record's
    // textInfo. A minLength of 4 that a dialog lowered to 0 through PDEControlDataTextInfo is
    // therefore answered as 0.
    if (control->textInfo.kind == kQVTextKindNumeric) {
        *low = field->minValue();
        *high = field->maxValue();
    } else {
        *low = control->textInfo.minLength;
        *high = control->textInfo.maxLength;
    }
}

} // namespace

// Walks from the control to its table, the owning pane object and its plug-in data; a gap at any
// step gives NULL.
QVSession QVControlSession(PDEControlDataRef control)
{
    if (!control || !control->table || !control->table->owner ||
        !control->table->owner->mmPluginData)
        return nullptr;
    return control->table->owner->mmPluginData->session;
}

// Only a sub-window holds its values back until it closes. A control without a table or owner also
// gives false, so nothing is written for it.
bool bQVControlWritesThrough(PDEControlDataRef control)
{
    return control && control->table && control->table->owner &&
           control->table->owner->mmKind != kQVPaneKindSubWindow;
}

// Searches in table order, so when an ID is used twice the later control can be reached only by
// index. The records are allocated one by one, and the answered pointer stays good when the
// table's vector grows.
PDEControlDataRef PDEControlDataGetByID(PDEControlTableRef table, int controlID)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    if (!table)
        return nullptr;
    for (auto& record : table->records) {
        if (record->controlID == controlID)
            return record.get();
    }
    return nullptr;
}

PDEControlDataRef PDEControlDataGetByIndex(PDEControlTableRef table, int index)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (!table || index < 0 || index >= static_cast<int>(table->records.size()))
        return nullptr;
    return table->records[static_cast<size_t>(index)].get();
}

PDEControlDataRef PDEControlDataGetByKey(PDEControlTableRef table, const char* key)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    if (!table || !key || !*key)
        return nullptr;
    std::string wanted = key;
    for (const auto& record : table->records) {
        CFStringRef bound = record->key.get();
        if (!bound)
            continue;
        // CFStringGetCStringPtr may answer NULL for a valid string that has no UTF-8 buffer to
        // lend; only then is a converted copy made. Either way the comparison is exact, including
        // upper and lower case.
        const char* text = CFStringGetCStringPtr(bound, kCFStringEncodingUTF8);
        if (text ? wanted == text : wanted == NSStringToUTF8(bound))
            return record.get();
    }
    return nullptr;
}

int PDEControlDataTblGetCount(PDEControlTableRef table)
{
    return table ? static_cast<int>(table->records.size()) : 0;
}

int PDEControlDataID(PDEControlDataRef control)
{
    return control ? control->controlID : 0;
}

CFStringRef PDEControlDataKey(PDEControlDataRef control)
{
    return control ? control->key.get() : nullptr;
}

FourCharCode PDEControlDataKind(PDEControlDataRef control)
{
    return control ? control->kind : 0;
}

NSView* PDEControlDataControl(PDEControlDataRef control)
{
    return asView(control);
}

_PPDUIOption* PDEControlDataPPDInfo(PDEControlDataRef control)
{
    // The pointer goes stale when PDEControlDataSetPPDInfo or a pop-up rebuild replaces the
    // option, so fetch it again after those calls.
    return control ? control->ppd : nullptr;
}

ControlTextInfo* PDEControlDataTextInfo(PDEControlDataRef control)
{
    // Points into the record itself, so a write takes effect at once and the pointer lives as long
    // as the record.
    return control ? &control->textInfo : nullptr;
}

void PDEControlDataSetEnabled(PDEControlDataRef control, bool enabled)
{
    QV_REQUIRE_MAIN_THREAD();
    // Changes the view alone; initEnable keeps what was found when the table was set up.
    if (NSControl* view = asControl(control))
        view->setEnabled(enabled);
}

bool PDEControlDataIsEnabled(PDEControlDataRef control)
{
    NSControl* view = asControl(control);
    return view && view->isEnabled();
}

bool PDEControlDataInitEnable(PDEControlDataRef control)
{
    // A record of the setup, not the present state: a control enabled by code later still answers
    // false here. PDEControlDataIsEnabled gives the present state.
    return control && control->initEnable;
}

bool PDEControlDataInitEnableByTblID(PDEControlTableRef table, int controlID)
{
    // An unknown ID reaches PDEControlDataInitEnable as NULL and so reads as not enabled.
    return PDEControlDataInitEnable(PDEControlDataGetByID(table, controlID));
}

void PDEControlDataSetHidden(PDEControlDataRef control, bool hidden)
{
    QV_REQUIRE_MAIN_THREAD();
    if (NSView* view = asView(control))
        view->setHidden(hidden);
}

void PDEControlDataSetHiddenByTblID(PDEControlTableRef table, int controlID, bool hidden)
{
    if (!table)
        return;
    // Every control with the ID: a check box and its icon go together.
    for (auto& record : table->records) {
        if (record->controlID == controlID)
            PDEControlDataSetHidden(record.get(), hidden);
    }
}

void PDEControlDataSetIcon(PDEControlDataRef control, NSImage* image)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!control)
        return;
    // Only image views and buttons take an icon; for another view the call does nothing.
    if (NSImageView* view = dynamic_cast<NSImageView*>(control->control))
        view->setImage(image);
    else if (NSButton* button = dynamic_cast<NSButton*>(control->control))
        button->setImage(image);
}

void PDEControlDataSetIconByIndex(PDEControlDataRef control, int index, NSImage* image)
{
    QV_REQUIRE_MAIN_THREAD();
    // The index already counts from 0 and is passed on as it is, unlike the item numbers of the
    // functions below.
    if (NSPopUpButton* popup = control ? dynamic_cast<NSPopUpButton*>(control->control) : nullptr)
        popup->setItemImage(index, image);
}

int PDEControlDataItemGetCount(PDEControlDataRef control)
{
    NSPopUpButton* popup = control ? dynamic_cast<NSPopUpButton*>(control->control) : nullptr;
    return popup ? popup->numberOfItems() : 0;
}

bool PDEControlDataItemIsEnabled(PDEControlDataRef control, int item)
{
    NSPopUpButton* popup = control ? dynamic_cast<NSPopUpButton*>(control->control) : nullptr;
    // Callers number items from 1 and the pop-up from 0, so item 1 is index 0 and item 3 is index
    // 2.
    return popup && popup->isItemEnabled(item - 1);
}

void PDEControlDataItemSetEnabled(PDEControlDataRef control, int item, bool enabled)
{
    QV_REQUIRE_MAIN_THREAD();
    if (NSPopUpButton* popup = control ? dynamic_cast<NSPopUpButton*>(control->control) : nullptr)
        popup->setItemEnabled(item - 1, enabled);
}

int PDEControlDataGetPPDItemCount(PDEControlDataRef control)
{
    // Counts the option's keys, not the menu's items: with 4 choices and one item added by the
    // pane this gives 4, while PDEControlDataItemGetCount gives 5.
    return control && control->ppd ? static_cast<int>(CFArrayGetCount(control->ppd->keys)) : 0;
}

CFStringRef PDEControlDataGetPPDDefaultString(PDEControlDataRef control, int isAlias)
{
    // Reads the option's own default. One set with PDEControlDataSetDefValue is kept in the record
    // and does not show here.
    if (!control || !control->ppd || !control->ppd->defaultChoice)
        return nullptr;
    return isAlias ? PPDUIOptionKeyToAlias(control->ppd, control->ppd->defaultChoice)
                   : control->ppd->defaultChoice;
}

CFStringRef PDEControlDataGetPPDAliasKey(PDEControlDataRef control, CFStringRef key)
{
    if (!control || !control->ppd || !key)
        return nullptr;
    return PPDUIOptionKeyToAlias(control->ppd, key);
}

double PDEControlDataMinValue(PDEControlDataRef control)
{
    // The zeros are the answer for a control without limits, since vControlLimits then leaves both
    // untouched.
    double low = 0;
    double high = 0;
    vControlLimits(control, &low, &high);
    return low;
}

double PDEControlDataMaxValue(PDEControlDataRef control)
{
    double low = 0;
    double high = 0;
    vControlLimits(control, &low, &high);
    return high;
}

void PDEControlDataInitLittleArrow(PDEControlDataRef stepper, PDEControlDataRef field, int flag)
{
    QV_REQUIRE_MAIN_THREAD();
    // Only the first argument is checked for its class, so the order of the two controls matters:
    // stepper first, field second.
    if (!stepper || !field || !dynamic_cast<NSStepper*>(stepper->control))
        return;
    // Linked both ways, so that vQVFollowLinkedControl can start from whichever of the two the
    // user changed.
    stepper->linked = field;
    field->linked = stepper;
    if (flag)
        vQVFollowLinkedControl(stepper);
}

void vQVFollowLinkedControl(PDEControlDataRef control)
{
    if (!control || !control->linked)
        return;
    // The control passed in is the source and its partner the target; whether the source is a
    // stepper decides the direction.
    NSStepper* stepper = dynamic_cast<NSStepper*>(control->control);
    NSControl* other = dynamic_cast<NSControl*>(control->linked->control);
    if (!other)
        return;
    // Fractions travel too (a distance of 2.5), written and read in the C locale.
    if (stepper) {
        // The format drops trailing zeros: 2.5 is written as "2.5" and 3.0 as "3". At most ten
        // significant digits are kept, which hides small rounding errors left by repeated steps.
        CFOwned<CFStringRef> text(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%.10g"), stepper->doubleValue()));
        other->setStringValue(text.get());
    } else if (NSStepper* arrows = dynamic_cast<NSStepper*>(other)) {
        // Here the source is the field. Text that does not begin with a number reads as 0, so
        // clearing the field sends 0 to the stepper.
        NSControl* field = dynamic_cast<NSControl*>(control->control);
        if (field)
            arrows->setDoubleValue(CFStringGetDoubleValue(field->stringValue()));
    }
}

void QVStaticTextSetEnable(NSView* label, bool enabled)
{
    if (NSControl* text = dynamic_cast<NSControl*>(label))
        text->setEnabled(enabled);
}
