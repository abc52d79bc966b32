// AppKit objects of nib descriptions.

#include "panekit/QVNibViews_private.h"

#include "AppKit/AppKit.h"
#include "common/CFUtility.h"

namespace {

// A value under the key: absent is fine (false, nothing set); present with the wrong type is
// an error.
template <typename T>
bool bGet(CFDictionaryRef d, const char* key, int type, T* out, std::string* error)
{
    // False has two meanings here, an absent key or a wrong type, and only error tells them apart.
    // Callers therefore test error->empty() rather than treat false as failure.
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFTypeRef value = CFDictionaryGetValue(d, cfKey.get());
    if (!value)
        return false;
    // The typed lookup cannot tell a missing key from a wrong type, so the untyped one above has
    // already settled that the key is present.
    if (!CFDictionaryGetValueWithType(d, cfKey.get(), type)) {
        *error = std::string("attribute ") + key + " has the wrong type";
        return false;
    }
    *out = static_cast<T>(value);
    return true;
}

// When the key is absent, out keeps what the caller put in it, so callers load their default first
// and may ignore the result.
bool bNumber(CFDictionaryRef d, const char* key, double* out, std::string* error)
{
    CFNumberRef number = nullptr;
    if (!bGet(d, key, kQVTypeNumber, &number, error))
        return false;
    CFNumberGetValue(number, kCFNumberDoubleType, out);
    return true;
}

bool bInteger(CFDictionaryRef d, const char* key, int* out, std::string* error)
{
    double value = 0;
    if (!bNumber(d, key, &value, error))
        return false;
    // The range is tested while the value is still a double, because casting a double beyond int's
    // range is undefined. 3000000000 is refused here; 2.9 passes and the cast cuts it to 2.
    if (value < -2147483648.0 || value > 2147483647.0) {
        *error = std::string("attribute ") + key + " is out of range";
        return false;
    }
    *out = static_cast<int>(value);
    return true;
}

bool bBoolean(CFDictionaryRef d, const char* key, bool* out, std::string* error)
{
    CFBooleanRef value = nullptr;
    if (!bGet(d, key, kQVTypeBoolean, &value, error))
        return false;
    *out = CFBooleanGetValue(value);
    return true;
}

// out is written only once all four numbers have been read, so a malformed frame leaves the
// caller's rectangle alone.
bool bFrame(CFDictionaryRef d, NSRect* out, std::string* error)
{
    CFArrayRef frame = nullptr;
    if (!bGet(d, "Frame", kQVTypeArray, &frame, error))
        return false;
    double v[4] = {};
    if (CFArrayGetCount(frame) != 4) {
        *error = "attribute Frame needs four numbers";
        return false;
    }
    for (CFIndex i = 0; i < 4; ++i) {
        CFTypeRef n = CFArrayGetValueAtIndexWithType(frame, i, kQVTypeNumber);
        if (!n) {
            *error = "attribute Frame needs four numbers";
            return false;
        }
        CFNumberGetValue(static_cast<CFNumberRef>(n), kCFNumberDoubleType, &v[i]);
    }
    *out = NSMakeRect(v[0], v[1], v[2], v[3]);
    return true;
}

// On success every element is known to be a string, which lets callers cast elements without
// checking again. The array still belongs to the dictionary. After a false result, out may already
// point to an array holding other types, so it must not be used.
bool bStrings(CFDictionaryRef d, const char* key, CFArrayRef* out, std::string* error)
{
    if (!bGet(d, key, kQVTypeArray, out, error))
        return false;
    for (CFIndex i = 0; i < CFArrayGetCount(*out); ++i) {
        if (!CFArrayGetValueAtIndexWithType(*out, i, kQVTypeString)) {
            *error = std::string("attribute ") + key + " must hold strings";
            return false;
        }
    }
    return true;
}

// A name that matches none of these gives a push button and no error, unlike KeyEquivalent, which
// refuses unknown names.
NSButtonType buttonType(CFStringRef name)
{
    if (CFStringEqualTo(name, CFSTR("check"), 1))
        return NSButtonType::Switch;
    if (CFStringEqualTo(name, CFSTR("radio"), 1))
        return NSButtonType::Radio;
    if (CFStringEqualTo(name, CFSTR("help"), 1))
        return NSButtonType::HelpRound;
    return NSButtonType::MomentaryPushIn;
}

// "ColumnWidths": one number per column, in the order of "Columns".
bool bApplyColumnWidths(NSTableView* table, CFDictionaryRef d, std::string* error)
{
    CFArrayRef widths = nullptr;
    // No widths at all counts as success; a value that is not an array has set error and so gives
    // false.
    if (!bGet(d, "ColumnWidths", kQVTypeArray, &widths, error))
        return error->empty();
    const std::vector<NSTableColumn*>& columns = table->tableColumns();
    // The count is compared with the columns already in the table, so "Columns" must be applied
    // first. Three widths for two columns are refused.
    if (CFArrayGetCount(widths) != static_cast<CFIndex>(columns.size())) {
        *error = "attribute ColumnWidths needs one number per column";
        return false;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        CFTypeRef n = CFArrayGetValueAtIndexWithType(widths, static_cast<CFIndex>(i), kQVTypeNumber);
        // Starting from -1 sends an element that is not a number into the same range error below
        // as a negative width.
        double width = -1;
        if (n)
            CFNumberGetValue(static_cast<CFNumberRef>(n), kCFNumberDoubleType, &width);
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // as well.
        if (!(width >= 0 && width <= 100000)) {
            *error = "attribute ColumnWidths needs numbers from 0 to 100000";
            return false;
        }
        columns[i]->setWidth(width);
    }
    return true;
}

// A control's font: the system font of 13 points unless the nib names or sizes it.
void vApplyFont(NSControl* control, CFDictionaryRef d, std::string* error)
{
    CFStringRef name = nullptr;
    double size = 13;
    bool named = bGet(d, "FontName", kQVTypeString, &name, error);
    bool sized = bNumber(d, "FontSize", &size, error);
    // With neither key present the control keeps the font it was created with. With only one, the
    // other takes its default: FontSize 11 alone gives "System" at 11 points.
    if (!named && !sized)
        return;
    if (!(size > 0 && size <= 1000)) {
        *error = "attribute FontSize is out of range";
        return;
    }
    NSFont* font = new NSFont(named ? NSStringToUTF8(name) : "System", size);
    control->setFont(font);
    font->release();
}

// Failures are gathered in error, and the caller judges by that, not by the result: most branches
// return true even after a bad attribute.
bool bApplyControl(NSControl* control, CFDictionaryRef d, std::string* error)
{
    CFStringRef title = nullptr;
    CFArrayRef items = nullptr;
    int number = 0;
    bool flag = false;
    if (bBoolean(d, "Enabled", &flag, error))
        control->setEnabled(flag);
    vApplyFont(control, d, error);
    // The first matching cast wins and the rest are skipped. A class derived from one tested
    // earlier would never reach a branch of its own further down, so the order matters when adding
    // one.
    if (NSButton* button = dynamic_cast<NSButton*>(control)) {
        CFStringRef type = nullptr;
        if (bGet(d, "ButtonType", kQVTypeString, &type, error))
            button->setButtonType(buttonType(type));
        if (bGet(d, "Title", kQVTypeString, &title, error))
            button->setTitle(title);
        if (bInteger(d, "State", &number, error))
            button->setState(number);
        CFStringRef key = nullptr;
        if (bGet(d, "KeyEquivalent", kQVTypeString, &key, error)) {
            if (CFStringEqualTo(key, CFSTR("Return"), 0))
                button->setKeyEquivalent("\r");
            else if (CFStringEqualTo(key, CFSTR("Escape"), 0))
                button->setKeyEquivalent("\x1b");
            else
                *error = "attribute KeyEquivalent must be Return or Escape";
        }
    } else if (NSPopUpButton* popup = dynamic_cast<NSPopUpButton*>(control)) {
        // Items go in before Selected is applied, since the index refers to the items just added.
        if (bStrings(d, "Items", &items, error)) {
            for (CFIndex i = 0; i < CFArrayGetCount(items); ++i)
                popup->addItemWithTitle(static_cast<CFStringRef>(CFArrayGetValueAtIndex(items, i)));
        }
        if (bInteger(d, "Selected", &number, error))
            popup->selectItemAtIndex(number);
    } else if (NSMatrix* matrix = dynamic_cast<NSMatrix*>(control)) {
        // Each cell is added with its index as the second argument, so the third string gets 2. As
        // with the pop-up, selection has to follow.
        if (bStrings(d, "Items", &items, error)) {
            for (CFIndex i = 0; i < CFArrayGetCount(items); ++i)
                matrix->addCell(static_cast<CFStringRef>(CFArrayGetValueAtIndex(items, i)),
                                static_cast<int>(i));
        }
        if (bInteger(d, "Selected", &number, error))
            matrix->selectCellAtRow(number);
    } else if (NSTextField* field = dynamic_cast<NSTextField*>(control)) {
        if (bGet(d, "Title", kQVTypeString, &title, error))
            field->setStringValue(title);
        if (bBoolean(d, "Editable", &flag, error))
            field->setEditable(flag);
        // The setter takes both limits at once, so the field's current ones are read first. A nib
        // that gives only MaxLength then leaves the minimum as it was.
        int minLength = field->minLength();
        int maxLength = field->maxLength();
        bInteger(d, "MinLength", &minLength, error);
        bInteger(d, "MaxLength", &maxLength, error);
        field->setTextLimits(minLength, maxLength);
        int kind = field->textKind();
        // 0 to 65535 is accepted; 65536 sets error, which makes bQVApplyNibAttributes return
        // false.
        if (bInteger(d, "TextKind", &kind, error) && (kind < 0 || kind > 0xFFFF))
            *error = "attribute TextKind is out of range";
        field->setTextKind(kind);
        double low = field->minValue(), high = field->maxValue();
        bNumber(d, "MinValue", &low, error);
        bNumber(d, "MaxValue", &high, error);
        field->setValueLimits(low, high);
        if (bGet(d, "Placeholder", kQVTypeString, &title, error))
            field->setPlaceholderString(title);
    } else if (NSStepper* stepper = dynamic_cast<NSStepper*>(control)) {
        double low = stepper->minValue(), high = stepper->maxValue(), step = stepper->increment();
        double value = stepper->doubleValue();
        bNumber(d, "Min", &low, error);
        bNumber(d, "Max", &high, error);
        bNumber(d, "Increment", &step, error);
        bNumber(d, "Value", &value, error);
        // Limits go in before the value, so that setDoubleValue runs against the nib's range and
        // not the stepper's earlier one.
        stepper->setLimits(low, high, step);
        stepper->setDoubleValue(value);
    } else if (NSTableView* table = dynamic_cast<NSTableView*>(control)) {
        if (bStrings(d, "Columns", &items, error)) {
            for (CFIndex i = 0; i < CFArrayGetCount(items); ++i) {
                NSTableColumn* column = new NSTableColumn(
                    NSStringToUTF8(static_cast<CFStringRef>(CFArrayGetValueAtIndex(items, i))));
                table->addTableColumn(column);
                // Drops the reference from new; the table keeps the column, which
                // bApplyColumnWidths then finds through tableColumns.
                column->release();
            }
        }
        // Stops on any earlier error. Had "Columns" been refused, the table would lack those
        // columns, and the width count check could replace the real reason with a misleading one.
        if (!error->empty() || !bApplyColumnWidths(table, d, error))
            return false;
    }
    return true;
}

} // namespace

// Names are matched exactly, including case. A class added here that has attributes of its own
// also needs a branch in bApplyControl or bQVApplyNibAttributes, or those keys are silently
// ignored.
NSObject* pQVCreateAppKitObject(const std::string& name)
{
    if (name == "NSView")
        return new NSView();
    if (name == "NSButton")
        return new NSButton();
    if (name == "NSPopUpButton")
        return new NSPopUpButton();
    if (name == "NSTextField")
        return new NSTextField();
    if (name == "NSSecureTextField")
        return new NSSecureTextField();
    if (name == "NSMatrix")
        return new NSMatrix();
    if (name == "NSStepper")
        return new NSStepper();
    if (name == "NSImageView")
        return new NSImageView();
    if (name == "NSBox")
        return new NSBox();
    if (name == "NSTabView")
        return new NSTabView();
    if (name == "NSTableView")
        return new NSTableView();
    if (name == "NSOutlineView")
        return new NSOutlineView();
    if (name == "NSWindow")
        return new NSWindow();
    return nullptr;
}

// Clears error once, then lets the helpers write to it. Work goes on after a bad attribute, so a
// later failure can replace an earlier reason, and an object may be partly configured when this
// returns false.
bool bQVApplyNibAttributes(NSObject* object, CFDictionaryRef d, std::string* error)
{
    error->clear();
    NSRect frame;
    int tag = 0;
    bool hidden = false;
    CFStringRef title = nullptr;
    // Windows take only Frame and Title; the return keeps them out of the view attributes below,
    // so a Tag or Hidden on a window has no effect.
    if (NSWindow* window = dynamic_cast<NSWindow*>(object)) {
        if (bFrame(d, &frame, error))
            window->setFrame(frame);
        if (bGet(d, "Title", kQVTypeString, &title, error))
            window->setTitle(title);
        return error->empty();
    }
    // An object that is neither a window nor a view passes through untouched and counts as
    // success.
    if (NSView* view = dynamic_cast<NSView*>(object)) {
        if (bFrame(d, &frame, error))
            view->setFrame(frame);
        if (bInteger(d, "Tag", &tag, error))
            view->setTag(tag);
        if (bBoolean(d, "Hidden", &hidden, error))
            view->setHidden(hidden);
        if (NSBox* box = dynamic_cast<NSBox*>(view)) {
            if (bGet(d, "Title", kQVTypeString, &title, error))
                box->setTitle(title);
        }
        if (NSControl* control = dynamic_cast<NSControl*>(view))
            bApplyControl(control, d, error);
    }
    return error->empty();
}

bool bQVApplyNibAttributesAfterSubviews(NSObject* object, CFDictionaryRef d, std::string* error)
{
    error->clear();
    NSTabView* tabs = dynamic_cast<NSTabView*>(object);
    int selected = 0;
    // Objects other than tab views, and tab views without Selected, succeed with nothing done; a
    // Selected of the wrong type has set error and fails.
    if (!tabs || !bInteger(d, "Selected", &selected, error))
        return error->empty();
    // Indexes start at 0: with three tabs, 2 is the last accepted and 3 is refused. A tab view
    // without tabs refuses any Selected.
    if (selected < 0 || selected >= tabs->numberOfTabViewItems()) {
        *error = "attribute Selected names no tab";
        return false;
    }
    tabs->selectTabViewItemAtIndex(selected);
    return true;
}
