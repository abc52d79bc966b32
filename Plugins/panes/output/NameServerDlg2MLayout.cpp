// The name-server login dialog 2M: measuring its templates, laying out the printer's screen
// after them, and removing what was laid out.

#include "NameServerDlg2M.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVRunTimeControls.h"

namespace {

// The window the templates are laid out for, and the room kept below the last control for
// the buttons.
constexpr CGFloat kWindowWidth = 450;
constexpr CGFloat kWindowHeight = 400;
constexpr CGFloat kButtonRoom = 100;

// Both caps are applied to a record's own counts before its arrays are indexed, so a larger count
// in the record cannot run the loops further.
constexpr int kMaxControls = 100;
constexpr int kMaxSelections = 20;
constexpr int kZoneItems = 50; // 49 offsets from +12:00 to -12:00, then "  --"

// The text of a fixed field: its bytes up to the NUL or the field's end, UTF-8 (+1); an empty
// text when they are no UTF-8.
CFStringRef cfFieldText(const char* field, size_t width)
{
    // A text that fills its whole field has no NUL, so the length is bounded by the width.
    size_t length = strnlen(field, width);
    CFStringRef text = CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(field),
                                               static_cast<CFIndex>(length),
                                               kCFStringEncodingUTF8, false);
    // The fallback is a created string too, so the caller releases the result in the same way in
    // both cases.
    return text ? text : CFStringCreateCopy(nullptr, CFSTR(""));
}

// The width comes from the array's type, so the call must name the field itself; a pointer to it
// would not match.
template <size_t N>
CFStringRef cfFieldText(const char (&field)[N])
{
    return cfFieldText(field, N);
}

// A text field's first max bytes, ending at a whole UTF-8 character (+1).
template <size_t N>
CFStringRef cfCutText(const char (&field)[N], size_t max)
{
    // With the bytes 61 C3 A9 ("aé") and a max of 2, the byte after the cut is A9, a continuation
    // byte, so the length drops to 1. The next byte is then C3, which starts a character, and the
    // text is "a". A text shorter than max is never stepped back, and the test against its length
    // comes before the read of field[length].
    size_t length = std::min(strnlen(field, N), max);
    // A cut inside a character leaves that character out.
    while (length > 0 && length < strnlen(field, N) &&
           (static_cast<unsigned char>(field[length]) & 0xC0) == 0x80)
        --length;
    return cfFieldText(field, length);
}

// A date or time part of the screen record read as a decimal number (surrounding blanks
// allowed); false for an empty text or one that is no number.
template <size_t N>
bool bFieldNumber(const char (&field)[N], long* out)
{
    // The zeroed extra byte ends the text for strtol even when the field is full and has no NUL.
    char text[N + 1] = {};
    std::memcpy(text, field, strnlen(field, N));
    char* end = nullptr;
    errno = 0;
    // Base 10 is given outright so that a leading zero is harmless: "08" reads as 8 and is not
    // taken as octal.
    long value = std::strtol(text, &end, 10);
    if (end == text || errno != 0)
        return false;
    // strtol skips blanks in front by itself, but those behind the number are skipped here. "5 "
    // is 5, while "5x" is refused and leaves the caller's variable as it was.
    while (*end == ' ')
        ++end;
    if (*end != '\0')
        return false;
    *out = value;
    return true;
}

CFStringRef cfNumberText(long long value)
{
    // The longest 64-bit value takes 19 digits, a sign and the NUL, so 32 bytes are enough.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

// The zone pop-up's item for an offset in hundredths of an hour (50: half an hour).
std::string sZoneTitle(int offset)
{
    // Zero is written without a sign, and -50 needs its own text because -50 / 100 is 0 in integer
    // division, which would lose the minus. The general format handles the rest: 950 gives "
    // +9:30" and -350 gives " -3:30". The width of 3 pads one-digit hours so that the titles line
    // up.
    if (offset == 0)
        return "  0:00";
    if (offset == 50)
        return " +0:30";
    if (offset == -50)
        return " -0:30";
    char text[16];
    std::snprintf(text, sizeof text, "%+3d:%02d", offset / 100, offset % 100 != 0 ? 30 : 0);
    return text;
}

// A template's column and size with its gap to the template measured before it.
NSRect stMeasure(NSView* view, const NSRect& previous, NSSize size)
{
    // Coordinates grow upwards, so a view lower in the nib has the smaller y. The gap turns
    // negative for views on one row: a label at y 100 followed by a field at y 98 with height 22
    // gives 100 - 98 - 22 = -20. stPlace then moves down by -20 + 22 = 2, and the field again
    // stands 2 points below the label's bottom edge.
    NSRect frame = view->frame();
    CGFloat gap = previous.origin.y - frame.origin.y - size.height;
    return NSMakeRect(frame.origin.x, gap, size.width, size.height);
}

// The font is not retained, so it is good only as long as the template keeps it. A view that is no
// control has none.
NSFont* pFontOf(NSView* view)
{
    NSControl* control = dynamic_cast<NSControl*>(view);
    return control ? control->font() : nullptr;
}

// Where a view of that template goes below posY, which moves to its bottom edge.
NSRect stPlace(const NSRect& templ, CGFloat* posY, CGFloat height)
{
    *posY -= templ.origin.y + height;
    // posY has become the new view's bottom edge, which is both its origin and the starting point
    // for the next view. From 300, a gap of 8 and a height of 22 give y 270.
    return NSMakeRect(templ.origin.x, *posY, templ.size.width, height);
}

} // namespace

// Only the node's own references are dropped here; taking the views out of the window is
// mRemoveControl's work. The next node is destroyed after this body, so releasing the first node
// frees the whole chain.
_UIControlINFO::~_UIControlINFO()
{
    NSReleaseAndClear(title);
    for (NSView*& view : values)
        NSReleaseAndClear(view);
}

// The templates are only ever hidden, not removed, because their frames and fonts serve as the
// pattern for the generated controls. An outlet the nib does not connect is skipped.
int NameServerDlg2M::mHideMaskControls(bool hide)
{
    NSView* const masks[] = {
        oMask00_HintIcon,
        oMask01_HintText,
        oMask10_EditTitle,
        oMask11_EditText,
        oMask20_RadioTitle,
        oMask21_Radio,
        oMask30_PopUpTitle,
        oMask31_PopUp,
        oMask40_StaticTitle,
        oMask50_DateTimeTitle,
        oMask51_DateTime_0_YearTitle,
        oMask51_DateTime_1_YearEdit,
        oMask51_DateTime_2_YearSlash,
        oMask52_DateTime_0_MonthTitle,
        oMask52_DateTime_1_MonthEdit,
        oMask52_DateTime_2_MonthSlash,
        oMask53_DateTime_0_DayTitle,
        oMask53_DateTime_1_DayEdit,
        oMask54_DateTime_0_HourTitle,
        oMask54_DateTime_1_HourEdit,
        oMask54_DateTime_2_HourSlash,
        oMask55_DateTime_0_MiniuteTitle,
        oMask55_DateTime_1_MiniuteEdit,
        oMask56_DateTime_0_TimezoneTitle,
        oMask56_DateTime_1_TimezonePopUp,
    };
    for (NSView* view : masks) {
        if (view)
            view->setHidden(hide);
    }
    // The two hint views head the list and are no templates, so they are taken off the count.
    // Unconnected outlets are still counted.
    return static_cast<int>(sizeof masks / sizeof masks[0]) - 2;
}

void NameServerDlg2M::mUIResourceInfo()
{
    mHideMaskControls(true);
    NSWindow* dialog = window();
    if (!dialog)
        return;
    _UIResInfo& info = mUIResInfo;
    info.windowSz = NSMakeRect(0, 0, kWindowWidth, kWindowHeight);
    NSRect frame = dialog->frame();
    CGFloat oldHeight = frame.size.height;
    // The start is taken from the hint's top edge and must be read against the old height, before
    // the resize. In a window 360 high, a hint at y 300 with height 20 gives 360 - 320 = 40 points
    // from the top. Without a hint it stays 0.
    if (oMask01_HintText) {
        NSRect hint = oMask01_HintText->frame();
        info.startPosY = oldHeight - (hint.origin.y + hint.size.height);
    }
    frame.size = NSSize{kWindowWidth, kWindowHeight};
    dialog->setFrame(frame, true, false);
    // Positions count from the bottom, so views that belong to the top must move by the change in
    // height. From 360 to 400 they go up by 40.
    QVMoveControl(oPublicUserCheckBox, 0, 0, kWindowHeight - oldHeight);
    QVMoveControl(oSeparatorTop, 0, 0, kWindowHeight - oldHeight);

    // Each template's gap is measured from the one before it, the first from the hint.
    NSRect previous = oMask01_HintText ? oMask01_HintText->frame() : NSRect{};
    // The calls below must follow the templates' order from top to bottom, since each one leaves
    // its frame as the reference for the next. A missing template keeps its zeroed rectangle and
    // leaves the reference alone, so the next gap is measured from the last template that exists.
    auto measure = [&](NSView* view, NSRect* rect, NSFont** font, bool keepFont) {
        if (!view)
            return;
        NSSize size = view->frame().size;
        // The toggle's groups are laid out a cell at a time.
        if (NSMatrix* radio = dynamic_cast<NSMatrix*>(view))
            size = radio->cellSize();
        *rect = stMeasure(view, previous, size);
        // The radio group and the pop-ups pass false because their creation functions take no
        // font.
        if (font)
            *font = keepFont ? pFontOf(view) : nullptr;
        // The view's real frame is kept here, not the cell size used above. The next gap needs
        // only its bottom edge.
        previous = view->frame();
    };
    _UIResDateTime& date = info.dateTime;
    measure(oMask10_EditTitle, &info.edit.title, &info.edit.titleFont, true);
    measure(oMask11_EditText, &info.edit.value, &info.edit.valueFont, true);
    measure(oMask20_RadioTitle, &info.radio.title, &info.radio.titleFont, true);
    measure(oMask21_Radio, &info.radio.value, &info.radio.valueFont, false);
    measure(oMask30_PopUpTitle, &info.popUp.title, &info.popUp.titleFont, true);
    measure(oMask31_PopUp, &info.popUp.value, &info.popUp.valueFont, false);
    measure(oMask40_StaticTitle, &info.staticText.title, &info.staticText.titleFont, true);
    measure(oMask50_DateTimeTitle, &date.title, &date.titleFont, true);
    measure(oMask51_DateTime_0_YearTitle, &date.year.title, &date.year.titleFont, true);
    measure(oMask51_DateTime_1_YearEdit, &date.year.value, &date.year.valueFont, true);
    measure(oMask51_DateTime_2_YearSlash, &date.yearSlash, &date.yearSlashFont, true);
    measure(oMask52_DateTime_0_MonthTitle, &date.month.title, &date.month.titleFont, true);
    measure(oMask52_DateTime_1_MonthEdit, &date.month.value, &date.month.valueFont, true);
    measure(oMask52_DateTime_2_MonthSlash, &date.monthSlash, &date.monthSlashFont, true);
    measure(oMask53_DateTime_0_DayTitle, &date.day.title, &date.day.titleFont, true);
    measure(oMask53_DateTime_1_DayEdit, &date.day.value, &date.day.valueFont, true);
    measure(oMask54_DateTime_0_HourTitle, &date.hour.title, &date.hour.titleFont, true);
    measure(oMask54_DateTime_1_HourEdit, &date.hour.value, &date.hour.valueFont, true);
    measure(oMask54_DateTime_2_HourSlash, &date.hourSlash, &date.hourSlashFont, true);
    measure(oMask55_DateTime_0_MiniuteTitle, &date.minute.title, &date.minute.titleFont, true);
    measure(oMask55_DateTime_1_MiniuteEdit, &date.minute.value, &date.minute.valueFont, true);
    measure(oMask56_DateTime_0_TimezoneTitle, &date.timezone.title, &date.timezone.titleFont,
            true);
    measure(oMask56_DateTime_1_TimezonePopUp, &date.timezone.value, &date.timezone.valueFont,
            false);
}

// The node goes to the end of the chain, so that the list follows the screen from the top down.
// The count rises with it, and mRemoveControl resets both together. The pointer returned is
// borrowed from the chain.
_UIControlINFO* NameServerDlg2M::pAppendNode(int32_t kind)
{
    std::unique_ptr<_UIControlINFO>* slot = &mControls;
    while (*slot)
        slot = &(*slot)->next;
    slot->reset(new _UIControlINFO());
    (*slot)->kind = kind;
    ++mNumOfControls;
    return slot->get();
}

// The node takes over the caller's reference without retaining again, and its destructor gives it
// back. Without a window the view is still kept by the node, so it is not leaked.
void NameServerDlg2M::vAdd(_UIControlINFO* node, NSView* view, bool isTitle)
{
    if (!view)
        return;
    if (NSWindow* dialog = window())
        dialog->contentView()->addSubview(view);
    if (isTitle) {
        // A node has room for one title, so a second one replaces and releases the first. Controls
        // with several labels therefore pass the extra ones as values.
        NSReleaseAndClear(node->title);
        node->title = view;
    } else {
        node->values.push_back(view);
    }
}

// New nodes are appended to whatever the list holds, so an earlier screen must have been taken
// away with mRemoveControl first.
void NameServerDlg2M::mMakeNewControls(const _MiddleServerSetting* record)
{
    NSWindow* dialog = window();
    if (!record || !dialog)
        return;
    // The height is read afresh and not taken as 400, because the window may still be taller from
    // an earlier screen. The start stays at the same distance from the top: 400 - 40 = 360.
    CGFloat posY = dialog->frame().size.height - mUIResInfo.startPosY;
    // A count below 0 (from a damaged cache) is no control.
    int count = std::clamp<int>(record->controlList.arraySize, 0, kMaxControls);
    for (int i = 0; i < count; ++i) {
        const _Control& control = record->controlList.control[i];
        mMakeControlType(control.type, &posY, &control);
    }
    // From here on posY is the space left above the button room. If the last control ends at 40,
    // the result is -60 and the window must grow by 60; if it ends at 100 or higher, the window
    // stays as it is.
    posY -= kButtonRoom;
    if (posY >= 0)
        return;
    // The window grows at its top; what stands there moves up with it.
    CGFloat growth = -posY;
    NSRect frame = dialog->frame();
    frame.size.height += growth;
    dialog->setFrame(frame, true, false);
    // The controls were placed for the old height, so each title and value moves by the same
    // growth. In the example above the last control goes from 40 to 100, clear of the buttons,
    // which are not moved.
    for (_UIControlINFO* node = mControls.get(); node; node = node->next.get()) {
        QVMoveControl(node->title, 0, 0, growth);
        for (NSView* view : node->values)
            QVMoveControl(view, 0, 0, growth);
    }
    QVMoveControl(oPublicUserCheckBox, 0, 0, growth);
    QVMoveControl(oSeparatorTop, 0, 0, growth);
}

// The work has two steps, each with its own switch: the first picks the template for the label,
// the second makes the values under it. The label must be placed first, because the value
// template's gap was measured from its title.
void NameServerDlg2M::mMakeControlType(int type, CGFloat* posY, const _Control* Param1)
{
    const _UIResInfo& info = mUIResInfo;
    const NSRect* title = &info.staticText.title;
    NSFont* font = info.staticText.titleFont;
    switch (type) {
    case kDAPIControlString:
    case kDAPIControlNumeric:
    case kDAPIControlStringSelection:
    case kDAPIControlSearchString:
        title = &info.edit.title, font = info.edit.titleFont;
        break;
    case kDAPIControlToggle:
        title = &info.radio.title, font = info.radio.titleFont;
        break;
    case kDAPIControlDateAndTime:
        title = &info.dateTime.title, font = info.dateTime.titleFont;
        break;
    case kDAPIControlStaticSelection:
    case kDAPIControlStaticMultipleSelection:
    // Kind 8 borrows the pop-up's label style, but the second switch has no case for it, so its
    // node holds a label and no values.
    case 8:
        title = &info.popUp.title, font = info.popUp.titleFont;
        break;
    default:
        // Text, and kinds the dialog does not know: a label only.
        break;
    }
    _UIControlINFO* node = pAppendNode(type);
    // A text control shows its own value as the label; the other kinds show their custom name. The
    // two are read from different parts of the record, so the type must be checked first.
    CFOwned<CFStringRef> text(type == kDAPIControlText
                                  ? cfFieldText(Param1->textControl.value)
                                  : cfFieldText(Param1->customName));
    // The label's gap was measured to the template above it in the nib, and it is kept whatever
    // control now stands above. posY moves down for the values that follow.
    NSRect frame = stPlace(*title, posY, title->size.height);
    vAdd(node, QVCreateStaticText(frame, font, text.get()), true);
    switch (type) {
    case kDAPIControlString:
    case kDAPIControlNumeric:
    case kDAPIControlStringSelection:
    case kDAPIControlSearchString:
        mMakeStringControl(node, posY, Param1);
        break;
    case kDAPIControlToggle:
        mMakeToggleControl(node, posY, Param1);
        break;
    case kDAPIControlStaticSelection:
    case kDAPIControlStaticMultipleSelection:
        mMakeSelectionControl(node, posY, Param1);
        break;
    case kDAPIControlDateAndTime:
        mDateTimeCreateValue(node, posY, &Param1->dateAndTimeControl);
        break;
    default:
        break;
    }
}

void NameServerDlg2M::mMakeStringControl(_UIControlINFO* node, CGFloat* PosY, const _Control* Param)
{
    // All four text kinds share the edit template, so they differ only in where the text comes
    // from and whether it is masked.
    const _UIResGroup& edit = mUIResInfo.edit;
    CFOwned<CFStringRef> text;
    bool secure = false;
    switch (Param->type) {
    case kDAPIControlString:
        text.reset(cfCutText(Param->stringControl.value, Param->stringControl.max));
        // A display type of 2 asks for a masked field. Only the string and numeric kinds look at
        // it; the two below always show their text.
        secure = Param->stringControl.displayType == 2;
        break;
    case kDAPIControlNumeric: {
        // At most ten characters of the number.
        CFOwned<CFStringRef> number(cfNumberText(static_cast<long long>(Param->numericControl.value)));
        CFIndex length = std::min<CFIndex>(CFStringGetLength(number.get()), 10);
        text.reset(CFStringCreateWithSubstring(nullptr, number.get(), CFRangeMake(0, length)));
        secure = Param->numericControl.displayType == 2;
        break;
    }
    case kDAPIControlStringSelection:
        text.reset(cfCutText(Param->stringSelectionControl.value, Param->stringSelectionControl.max));
        break;
    // The caller sends only four kinds here, so what is left is the search string.
    default:
        text.reset(cfCutText(Param->searchStringControl.value, Param->searchStringControl.max));
        break;
    }
    NSRect frame = stPlace(edit.value, PosY, edit.value.size.height);
    vAdd(node, QVCreateEditText(secure, frame, edit.valueFont, text.get()), false);
}

void NameServerDlg2M::mMakeToggleControl(_UIControlINFO* node, CGFloat* PosY, const _Control* Param)
{
    const NSRect& cell = mUIResInfo.radio.value;
    // The template rectangle describes a single cell, so the group of two gets twice its height.
    // With cells of 18 points it is 36 high, and posY moves past both.
    NSMatrix* group = QVCreateRadioButton(2, stPlace(cell, PosY, 2 * cell.size.height));
    const _ToggleControl& toggle = Param->toggleControl;
    CFOwned<CFStringRef> on(cfFieldText(toggle.trueButtonName));
    CFOwned<CFStringRef> off(cfFieldText(toggle.falseButtonName));
    group->cellAtRow(0)->setTitle(on.get());
    group->cellAtRow(1)->setTitle(off.get());
    // Row 0 carries the true button and row 1 the false one. A value other than 1 selects the
    // false button, so one of the two is always chosen.
    group->selectCellAtRow(toggle.value == 1 ? 0 : 1);
    // The action holds a bare pointer to the dialog, so the view must be out of the window before
    // the dialog is destroyed. The destructor sees to that.
    group->setAction([this](NSControl* sender) { actEvet(sender); });
    vAdd(node, group, false);
}

void NameServerDlg2M::mMakeSelectionControl(_UIControlINFO* node, CGFloat* PosY,
                                            const _Control* Param)
{
    const NSRect& value = mUIResInfo.popUp.value;
    NSPopUpButton* popup = QVCreatePopUpButton(stPlace(value, PosY, value.size.height));
    // The two kinds keep their lists in different members of the control, so the type decides
    // which one is read. Only the single selection has a value to preselect; for the multiple one
    // no item is chosen here.
    bool single = Param->type == kDAPIControlStaticSelection;
    const _SelectionList& list = single ? Param->staticSelectionControl.selectionList
                                        : Param->staticMultipleSelectionControl.selectionList;
    // Only the upper end needs a limit, as a count of zero or less simply leaves the loop
    // unentered.
    int count = std::min<int>(list.arraySize, kMaxSelections);
    for (int i = 0; i < count; ++i) {
        CFOwned<CFStringRef> name(cfFieldText(list.selection[i].name));
        popup->addItemWithTitle(name.get());
        // The IDs are compared as raw bytes over the whole field, not as texts, so they must match
        // beyond a NUL as well.
        if (single && std::memcmp(list.selection[i].id, Param->staticSelectionControl.value,
                                  sizeof list.selection[i].id) == 0)
            popup->selectItemAtIndex(i);
    }
    popup->setAction([this](NSControl* sender) { actEvet(sender); });
    vAdd(node, popup, false);
}

void NameServerDlg2M::mDateTimeCreateValue(_UIControlINFO* node, CGFloat* posY,
                                           const _DateAndTimeControl* Param)
{
    const _UIResDateTime& t = mUIResInfo.dateTime;
    // Type 1 shows date and time, 2 the date, 3 the time, and 4 date, time and zone. With another
    // type all three are false and the control keeps only its label.
    bool date = Param->displayType == 1 || Param->displayType == 2 || Param->displayType == 4;
    bool time = Param->displayType == 1 || Param->displayType == 3 || Param->displayType == 4;
    bool zone = Param->displayType == 4;
    _DateTimeViews views{};
    // These labels go in as values, since a second title would release the control's own label.
    // The templates are used in the order they were measured, which lets parts on one row come out
    // on one row again.
    auto label = [&](const NSRect& templ, NSFont* font, CFStringRef text) {
        vAdd(node, QVCreateStaticText(stPlace(templ, posY, templ.size.height), font, text), false);
    };
    // The field is returned so that its view can be remembered in views for the defaults; the node
    // remains its owner.
    auto edit = [&](const _UIResGroup& group) {
        NSTextField* field = QVCreateEditText(
            false, stPlace(group.value, posY, group.value.size.height), group.valueFont, nullptr);
        vAdd(node, field, false);
        return field;
    };
    if (date) {
        label(t.year.title, t.year.titleFont, CFSTR("Year"));
        views.year = edit(t.year);
        label(t.yearSlash, t.yearSlashFont, CFSTR("/"));
        label(t.month.title, t.month.titleFont, CFSTR("Month"));
        views.month = edit(t.month);
        label(t.monthSlash, t.monthSlashFont, CFSTR("/"));
        label(t.day.title, t.day.titleFont, CFSTR("Day"));
        views.day = edit(t.day);
    }
    if (time) {
        label(t.hour.title, t.hour.titleFont, CFSTR("Hour"));
        views.hour = edit(t.hour);
        label(t.hourSlash, t.hourSlashFont, CFSTR(":"));
        label(t.minute.title, t.minute.titleFont, CFSTR("Minute"));
        views.minute = edit(t.minute);
    }
    if (zone) {
        label(t.timezone.title, t.timezone.titleFont, CFSTR("Timezone"));
        const NSRect& value = t.timezone.value;
        views.timezone = QVCreatePopUpButton(stPlace(value, posY, value.size.height));
        // The step is half an hour from +12:00 down, so the item at index i stands for 1200 - 50 *
        // i. Index 6 is 900, or " +9:00". mDateTimeSetDefault computes its index from this order,
        // so the two must change together.
        for (int offset = 1200; offset >= -1200; offset -= 50) {
            CFOwned<CFStringRef> title(NSStringCreateWithUTF8(sZoneTitle(offset)));
            views.timezone->addItemWithTitle(title.get());
        }
        // This entry must stay last: the defaults select it by the index kZoneItems - 1 when no
        // offset is known.
        views.timezone->addItemWithTitle(CFSTR("  --"));
        views.timezone->setAction([this](NSControl* sender) { actEvet(sender); });
        vAdd(node, views.timezone, false);
    }
    mDateTimeSetDefault(views, Param);
}

void NameServerDlg2M::mDateTimeSetDefault(const _DateTimeViews& views,
                                          const _DateAndTimeControl* Param)
{
    // The fields start empty and the zone unknown, so each part of the value that is missing or
    // refused below stays blank on its own.
    for (NSTextField* field : {views.year, views.month, views.day, views.hour, views.minute}) {
        if (field)
            field->setStringValue(CFSTR(""));
    }
    if (views.timezone)
        views.timezone->selectItemAtIndex(kZoneItems - 1);
    // The value in the record counts only with default type 2; otherwise the cleared fields are
    // what the user sees.
    if (Param->defaultType != 2)
        return;
    const _Value& value = Param->value;
    // Parts the display type leaves out have a null field and are passed over here, so the calls
    // below need not test for them.
    auto show = [](NSTextField* field, long number) {
        CFOwned<CFStringRef> text(cfNumberText(number));
        if (field)
            field->setStringValue(text.get());
    };
    long number = 0;
    if (value.year < 10000)
        show(views.year, value.year);
    // The number is tested only after a successful read, so one left over from an earlier part is
    // never used. The text is made anew from the number: "03" is shown as 3.
    if (bFieldNumber(value.month, &number) && number >= 1 && number <= 12)
        show(views.month, number);
    if (bFieldNumber(value.day, &number) && number >= 1 && number <= 31)
        show(views.day, number);
    if (bFieldNumber(value.hour, &number))
        show(views.hour, number);
    if (bFieldNumber(value.minute, &number) && number >= 0 && number <= 59)
        show(views.minute, number);
    long hour = 0;
    long minute = 0;
    if (!views.timezone || !bFieldNumber(value.timeZone.hour, &hour) ||
        !bFieldNumber(value.timeZone.minute, &minute) || hour < -12 || hour > 12 ||
        (minute != -30 && minute != 0 && minute != 30))
        return;
    // Each hour is two items away from +12:00, and the half hour moves one item up or down. 9 and
    // 30 give 6 - 1 = 5, the item +9:30; -3 and -30 give 30 + 1 = 31, the item -3:30. The minutes
    // carry their own sign.
    long index = (12 - hour) * 2 - (minute == 30 ? 1 : 0) + (minute == -30 ? 1 : 0);
    // +12:30 and -12:30 are no offsets of the list: the zone stays unknown.
    if (index >= 0 && index < kZoneItems - 1)
        views.timezone->selectItemAtIndex(static_cast<int>(index));
}

// Safe to call repeatedly: with an empty list only the count is set to 0 again. The window keeps
// the height it was given.
void NameServerDlg2M::mRemoveControl()
{
    auto remove = [](NSView* view) {
        if (!view)
            return;
        view->setHidden(true);
        view->removeFromSuperview();
    };
    // The views must leave the window while the nodes still point at them. Once the chain is reset
    // the pointers are gone, and the window would go on holding and showing the views.
    for (_UIControlINFO* node = mControls.get(); node; node = node->next.get()) {
        remove(node->title);
        for (NSView* view : node->values)
            remove(view);
    }
    mControls.reset();
    mNumOfControls = 0;
}
