// The name-server screen record written into its cache dictionary.

#include "OutputScreenDictionary.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns a fixed-width settings record into nested Core Foundation dictionaries.
// MyDAPIConvertDataToDict makes the root and passes it down two branches: the control list, and
// the screen with its link buttons and authentication. Apart from the common control fields, which
// go straight into the control's dictionary, a writer fills a dictionary of its own and hangs it
// under its parent's key as the last step, so an early return leaves the parent without that key.
// Texts and numbers pass through stMySetDictionary, which drops a value it cannot create.
CFMutableDictionaryRef cfNewDictionary()
{
    return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                     &kCFTypeDictionaryValueCallBacks);
}

// A text field up to its NUL, never past its width (a full field may lack the NUL).
template <size_t N>
void vSetText(CFMutableDictionaryRef dictionary, CFStringRef key, const char (&field)[N])
{
    // The copy supplies the NUL that CFStringCreateWithCString needs and that a full field has no
    // room for. Bytes that are not valid UTF-8 make that call return NULL, and the key is then not
    // written.
    std::string text(field, strnlen(field, N));
    stMySetDictionary(dictionary, key, text.c_str(), kDAPIDictText, kCFStringEncodingUTF8);
}

void vSetNumber(CFMutableDictionaryRef dictionary, CFStringRef key, int32_t value)
{
    // CFNumberCreate copies the number, so the address of the parameter only has to hold for the
    // call.
    stMySetDictionary(dictionary, key, &value, kDAPIDictNumber, kCFNumberSInt32Type);
}

// The 64-bit numbers of the numeric control are cached as their low 32 bits.
int32_t iLow32(int64_t value)
{
    // Going through the unsigned types keeps the low bits and drops the rest: 4294967301 (2^32 +
    // 5) becomes 5, and -1 stays -1. 2147483648 comes out as -2147483648, so only numbers within
    // the int32 range survive unchanged.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// A date or time part ("05", "-5") as the number it reads as; 0 when it is none.
template <size_t N>
void vSetPart(CFMutableDictionaryRef dictionary, CFStringRef key, const char (&field)[N])
{
    std::string text(field, strnlen(field, N));
    // Base 10 is given explicitly, so a leading zero does not make the part octal: "08" gives 8.
    // Reading stops at the first character that is no digit, so "5x" gives 5.
    vSetNumber(dictionary, key, static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)));
}

void vSetChild(CFMutableDictionaryRef parent, CFStringRef key, CFTypeRef child)
{
    // A NULL child must not reach CFDictionarySetValue, because the dictionary's value callbacks
    // would try to retain it. The key is left out instead.
    if (child)
        CFDictionarySetValue(parent, key, child);
}

// The id and name of a selection list's entry or a list button.
template <typename Entry>
CFMutableDictionaryRef cfNewIdName(const Entry& entry)
{
    // The caller owns the returned dictionary and has to cope with NULL. Entry needs only two char
    // arrays called id and name, which is why selection entries, list buttons and link buttons can
    // share this.
    CFMutableDictionaryRef dictionary = cfNewDictionary();
    if (dictionary) {
        vSetText(dictionary, CFSTR("id"), entry.id);
        vSetText(dictionary, CFSTR("name"), entry.name);
    }
    return dictionary;
}

// What the string-selection and search-string controls share.
template <typename Control>
void vSetListControl(CFMutableDictionaryRef control, CFStringRef key, const Control* record)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    if (!part || !record)
        return;
    vSetText(part.get(), CFSTR("value"), record->value);
    vSetNumber(part.get(), CFSTR("listType"), record->listType);
    // A button dictionary that could not be made costs only the "listButton" key; the rest of the
    // control is still written.
    CFOwned<CFMutableDictionaryRef> button(cfNewIdName(record->listButton));
    vSetChild(part.get(), CFSTR("listButton"), button.get());
    vSetNumber(part.get(), CFSTR("keyBoardType"), record->keyBoardType);
    vSetNumber(part.get(), CFSTR("min"), record->min);
    vSetNumber(part.get(), CFSTR("max"), record->max);
    vSetChild(control, key, part.get());
}

// A control's kind sub-dictionary; kinds without one (7 and undefined ones) write none.
void vSetKind(CFMutableDictionaryRef dictionary, const _Control& control)
{
    // Only the member that matches the type is read. Its writer gets the control's own dictionary
    // and adds one key, such as "stringControl", beside the common fields. A new kind needs both a
    // case here and a writer.
    switch (control.type) {
    case kDAPIControlString:
        MySetDAPIControlStringToDict(dictionary, &control.stringControl);
        break;
    case kDAPIControlNumeric:
        MySetDAPIControlNumericToDict(dictionary, &control.numericControl);
        break;
    case kDAPIControlToggle:
        MySetDAPIControlToggleToDict(dictionary, &control.toggleControl);
        break;
    case kDAPIControlDateAndTime:
        MySetDAPIControlDateAndTimeToDict(dictionary, &control.dateAndTimeControl);
        break;
    case kDAPIControlText:
        MySetDAPIControlTextToDict(dictionary, &control.textControl);
        break;
    case kDAPIControlStaticSelection:
        MySetDAPIControlStaticSelectionToDict(dictionary, &control.staticSelectionControl);
        break;
    case kDAPIControlStringSelection:
        MySetDAPIControlStringSelectionToDict(dictionary, &control.stringSelectionControl);
        break;
    case kDAPIControlSearchString:
        MySetDAPIControlSearchStringToDict(dictionary, &control.searchStringControl);
        break;
    default:
        break;
    }
}

} // namespace

// For kDAPIDictText the field points at a NUL-terminated string and argument is its encoding. For
// kDAPIDictNumber it points at a number and argument is the CFNumberType, which must match the
// width of that number. Any other kind writes nothing.
void stMySetDictionary(CFMutableDictionaryRef dictionary, CFStringRef key, const void* field,
                       int kind, int argument)
{
    if (!dictionary || !key || !field)
        return;
    CFTypeRef value = nullptr;
    if (kind == kDAPIDictText)
        value = CFStringCreateWithCString(nullptr, static_cast<const char*>(field),
                                          static_cast<CFStringEncoding>(argument));
    else if (kind == kDAPIDictNumber)
        value = CFNumberCreate(nullptr, static_cast<CFNumberType>(argument), field);
    if (!value)
        return;
    CFDictionarySetValue(dictionary, key, value);
    // The dictionary has retained the value by now, so the reference from the Create call has to
    // go, or each write would leak one object.
    CFRelease(value);
}

// The caller owns the result and must release it. NULL comes back for a NULL record or when the
// root cannot be made; a part that fails further down is merely missing from the dictionary
// returned.
CFDictionaryRef MyDAPIConvertDataToDict(const _MiddleServerSetting* record)
{
    if (!record)
        return nullptr;
    CFMutableDictionaryRef dictionary = cfNewDictionary();
    if (!dictionary)
        return nullptr;
    vSetText(dictionary, CFSTR("language"), record->language);
    MySetDAPIControlListToDict(dictionary, &record->controlList);
    MySetDAPIScreenToDict(dictionary, &record->screen);
    return dictionary;
}

void MySetDAPIControlListToDict(CFMutableDictionaryRef dictionary, const _ControlList* list)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    CFOwned<CFMutableArrayRef> controls(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    if (!dictionary || !list || !part || !controls)
        return;
    // The size is cached as the record gives it, while the loop is held to 0 to 100 entries, so
    // the two can differ. With arraySize 150 the cache says 150 and "control" holds 100 entries;
    // with -2 it says -2 and the array is empty.
    vSetNumber(part.get(), CFSTR("arraySize"), list->arraySize);
    int count = std::clamp<int>(list->arraySize, 0, 100);
    for (int i = 0; i < count; ++i) {
        CFOwned<CFMutableDictionaryRef> control(cfNewDictionary());
        // Giving up here leaves "controlList" out altogether, so a stored array always lines up
        // with the record's controls by position.
        if (!control)
            return;
        MySetDAPIControlCommonToDict(control.get(), &list->control[i]);
        // The kind goes into the same dictionary as the common fields, so one array element
        // describes the whole control.
        vSetKind(control.get(), list->control[i]);
        CFArrayAppendValue(controls.get(), control.get());
    }
    CFDictionarySetValue(part.get(), CFSTR("control"), controls.get());
    CFDictionarySetValue(dictionary, CFSTR("controlList"), part.get());
}

void MySetDAPIControlCommonToDict(CFMutableDictionaryRef control, const _Control* record)
{
    if (!control || !record)
        return;
    // Here "name" is a number; the text a control may carry is in "customName".
    vSetNumber(control, CFSTR("name"), record->name);
    vSetText(control, CFSTR("customName"), record->customName);
    vSetText(control, CFSTR("message"), record->message);
    vSetText(control, CFSTR("id"), record->id);
    vSetNumber(control, CFSTR("usageType"), record->usageType);
    vSetNumber(control, CFSTR("editType"), record->editType);
    // The type is written even when vSetKind adds no sub-dictionary for it, so the number itself
    // is kept for such controls.
    vSetNumber(control, CFSTR("type"), record->type);
}

void MySetDAPIControlStringToDict(CFMutableDictionaryRef control, const _StringControl* record)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    if (!control || !record || !part)
        return;
    vSetText(part.get(), CFSTR("value"), record->value);
    vSetNumber(part.get(), CFSTR("displayType"), record->displayType);
    vSetNumber(part.get(), CFSTR("keyBoardType"), record->keyBoardType);
    vSetNumber(part.get(), CFSTR("min"), record->min);
    vSetNumber(part.get(), CFSTR("max"), record->max);
    CFDictionarySetValue(control, CFSTR("stringControl"), part.get());
}

void MySetDAPIControlNumericToDict(CFMutableDictionaryRef control, const _NumericControl* record)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    if (!control || !record || !part)
        return;
    // The value and both bounds go through the same narrowing, so a bound outside the int32 range
    // changes as well: a max of 4294967295 is cached as -1.
    vSetNumber(part.get(), CFSTR("value"), iLow32(record->value));
    vSetNumber(part.get(), CFSTR("displayType"), record->displayType);
    vSetNumber(part.get(), CFSTR("min"), iLow32(record->min));
    vSetNumber(part.get(), CFSTR("max"), iLow32(record->max));
    CFDictionarySetValue(control, CFSTR("numericControl"), part.get());
}

void MySetDAPIControlToggleToDict(CFMutableDictionaryRef control, const _ToggleControl* record)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    if (!control || !record || !part)
        return;
    // Exactly 1 counts as on; 0, 2 or -1 are cached as false. The CFBoolean constants are shared
    // objects, so there is nothing to release.
    CFDictionarySetValue(part.get(), CFSTR("value"),
                         record->value == 1 ? kCFBooleanTrue : kCFBooleanFalse);
    vSetText(part.get(), CFSTR("trueButtonName"), record->trueButtonName);
    vSetText(part.get(), CFSTR("falseButtonName"), record->falseButtonName);
    CFDictionarySetValue(control, CFSTR("toggleControl"), part.get());
}

void MySetDAPIControlDateAndTimeToDict(CFMutableDictionaryRef control,
                                       const _DateAndTimeControl* record)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    CFOwned<CFMutableDictionaryRef> value(cfNewDictionary());
    CFOwned<CFMutableDictionaryRef> zone(cfNewDictionary());
    // All three dictionaries must exist before anything is written, so a stored date always has
    // its "timeZone".
    if (!control || !record || !part || !value || !zone)
        return;
    // The year is passed on as a number, while the other parts are text and have to be parsed.
    // Time zone parts "-5" and "30" give hour -5 and minute 30.
    vSetNumber(value.get(), CFSTR("year"), record->value.year);
    vSetPart(value.get(), CFSTR("month"), record->value.month);
    vSetPart(value.get(), CFSTR("day"), record->value.day);
    vSetPart(value.get(), CFSTR("hour"), record->value.hour);
    vSetPart(value.get(), CFSTR("minute"), record->value.minute);
    vSetPart(zone.get(), CFSTR("hour"), record->value.timeZone.hour);
    vSetPart(zone.get(), CFSTR("minute"), record->value.timeZone.minute);
    CFDictionarySetValue(value.get(), CFSTR("timeZone"), zone.get());
    CFDictionarySetValue(part.get(), CFSTR("value"), value.get());
    vSetNumber(part.get(), CFSTR("displayType"), record->displayType);
    vSetNumber(part.get(), CFSTR("defaultType"), record->defaultType);
    CFDictionarySetValue(control, CFSTR("dateAndTimeControl"), part.get());
}

void MySetDAPIControlTextToDict(CFMutableDictionaryRef control, const _TextControl* record)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    if (!control || !record || !part)
        return;
    vSetText(part.get(), CFSTR("value"), record->value);
    CFDictionarySetValue(control, CFSTR("textControl"), part.get());
}

void MySetDAPIControlStaticSelectionToDict(CFMutableDictionaryRef control,
                                           const _StaticSelectionControl* record)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    CFOwned<CFMutableDictionaryRef> list(cfNewDictionary());
    CFOwned<CFMutableArrayRef> entries(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    if (!control || !record || !part || !list || !entries)
        return;
    vSetText(part.get(), CFSTR("value"), record->value);
    vSetNumber(part.get(), CFSTR("listType"), record->listType);
    const _SelectionList& selections = record->selectionList;
    vSetNumber(list.get(), CFSTR("arraySize"), selections.arraySize);
    // No lower bound is needed, as a zero or negative count never enters the loop. An arraySize of
    // 25 is cached as 25 with at most 20 entries beside it.
    int count = std::min<int>(selections.arraySize, 20);
    for (int i = 0; i < count; ++i) {
        CFOwned<CFMutableDictionaryRef> entry(cfNewIdName(selections.selection[i]));
        // An entry that cannot be made is skipped and the later ones move up a place, whereas the
        // control list gives up as a whole.
        if (entry)
            CFArrayAppendValue(entries.get(), entry.get());
    }
    CFDictionarySetValue(list.get(), CFSTR("selection"), entries.get());
    CFDictionarySetValue(part.get(), CFSTR("selectionList"), list.get());
    CFDictionarySetValue(control, CFSTR("staticSelectionControl"), part.get());
}

void MySetDAPIControlStringSelectionToDict(CFMutableDictionaryRef control,
                                           const _StringSelectionControl* record)
{
    // The template takes the record's type from the argument. This record and the search-string
    // one must therefore keep the same member names; only the key they are stored under differs.
    vSetListControl(control, CFSTR("stringSelectionControl"), record);
}

void MySetDAPIControlSearchStringToDict(CFMutableDictionaryRef control,
                                        const _SearchStringControl* record)
{
    vSetListControl(control, CFSTR("searchStringControl"), record);
}

void MySetDAPIScreenToDict(CFMutableDictionaryRef dictionary, const _Screen* screen)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    if (!dictionary || !screen || !part)
        return;
    vSetText(part.get(), CFSTR("id"), screen->id);
    vSetText(part.get(), CFSTR("message"), screen->message);
    vSetNumber(part.get(), CFSTR("type"), screen->type);
    // Both nested writers get the screen's own dictionary, not the root, so their keys land inside
    // "screen". If either writes nothing, the screen is still stored without that key.
    MySetDAPIScreenlinkButtonToDict(part.get(), &screen->linkButtonList);
    MySetDAPIScreenAuthenticationToDict(part.get(), &screen->authentication);
    CFDictionarySetValue(dictionary, CFSTR("screen"), part.get());
}

void MySetDAPIScreenlinkButtonToDict(CFMutableDictionaryRef screen, const _LinkButtonList* list)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    CFOwned<CFMutableArrayRef> buttons(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    if (!screen || !list || !part || !buttons)
        return;
    vSetNumber(part.get(), CFSTR("arraySize"), list->arraySize);
    // At most three buttons are read, while "arraySize" above keeps the record's figure: 5 is
    // cached as 5 beside three buttons.
    int count = std::min<int>(list->arraySize, 3);
    for (int i = 0; i < count; ++i) {
        CFOwned<CFMutableDictionaryRef> button(cfNewIdName(list->linkButton[i]));
        if (!button)
            continue;
        // The entry number joins the id and name that cfNewIdName wrote; the button of a list
        // control has no such key.
        vSetNumber(button.get(), CFSTR("entry"), list->linkButton[i].entry);
        CFArrayAppendValue(buttons.get(), button.get());
    }
    CFDictionarySetValue(part.get(), CFSTR("linkButton"), buttons.get());
    CFDictionarySetValue(screen, CFSTR("linkButtonList"), part.get());
}

void MySetDAPIScreenAuthenticationToDict(CFMutableDictionaryRef screen,
                                         const _Authentication* authentication)
{
    CFOwned<CFMutableDictionaryRef> part(cfNewDictionary());
    CFOwned<CFMutableDictionaryRef> extension(cfNewDictionary());
    // Without the extension dictionary nothing is written, so a stored "authentication" always has
    // its "extensionSetting".
    if (!screen || !authentication || !part || !extension)
        return;
    vSetText(part.get(), CFSTR("title"), authentication->title);
    const _ExtensionSetting& setting = authentication->extensionSetting;
    vSetText(extension.get(), CFSTR("id"), setting.id);
    vSetNumber(extension.get(), CFSTR("type"), setting.type);
    vSetText(extension.get(), CFSTR("name"), setting.name);
    CFDictionarySetValue(part.get(), CFSTR("extensionSetting"), extension.get());
    CFDictionarySetValue(screen, CFSTR("authentication"), part.get());
}
