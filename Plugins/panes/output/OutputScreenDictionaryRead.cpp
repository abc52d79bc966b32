// The name-server screen record read back from its cache dictionary.

#include "OutputScreenDictionary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"

namespace {

CFDictionaryRef cfChild(CFDictionaryRef dictionary, CFStringRef key)
{
    return dictionary ? static_cast<CFDictionaryRef>(
                            CFDictionaryGetValueWithType(dictionary, key, kQVTypeDictionary))
                      : nullptr;
}

CFArrayRef cfArray(CFDictionaryRef dictionary, CFStringRef key)
{
    return dictionary ? static_cast<CFArrayRef>(
                            CFDictionaryGetValueWithType(dictionary, key, kQVTypeArray))
                      : nullptr;
}

// A text cut to the field's width without splitting a UTF-8 character; an ASCII field takes
// only ASCII text. A missing key, another type or refused text leave the field as it is.
template <size_t N>
void vGetText(CFDictionaryRef dictionary, CFStringRef key, char (&field)[N], bool ascii = false)
{
    CFTypeRef value = dictionary ? CFDictionaryGetValueWithType(dictionary, key, kQVTypeString)
                                 : nullptr;
    if (!value)
        return;
    std::string text = NSStringToUTF8(static_cast<CFStringRef>(value));
    if (ascii && std::any_of(text.begin(), text.end(),
                             [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return;
    size_t length = std::min(text.size(), N - 1);
    while (length > 0 && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// A number read as the signed type S and stored into the field's type (its bits kept).
template <typename S, typename Field>
void vGetNumber(CFDictionaryRef dictionary, CFStringRef key, Field* field)
{
    CFTypeRef value = dictionary ? CFDictionaryGetValueWithType(dictionary, key, kQVTypeNumber)
                                 : nullptr;
    if (!value)
        return;
    constexpr CFNumberType type = sizeof(S) == 1   ? kCFNumberSInt8Type
                                  : sizeof(S) == 2 ? kCFNumberSInt16Type
                                                   : kCFNumberSInt32Type;
    S number = 0;
    CFNumberGetValue(static_cast<CFNumberRef>(value), type, &number);
    *field = static_cast<Field>(number);
}

void vGetByte(CFDictionaryRef dictionary, CFStringRef key, uint8_t* field)
{
    vGetNumber<int8_t>(dictionary, key, field);
}

// A date or time part: its number, written back as decimal text without leading zeros.
template <size_t N>
void vGetPart(CFDictionaryRef dictionary, CFStringRef key, char (&field)[N])
{
    if (!dictionary || !CFDictionaryGetValueWithType(dictionary, key, kQVTypeNumber))
        return;
    int16_t number = 0;
    vGetNumber<int16_t>(dictionary, key, &number);
    std::snprintf(field, N, "%d", number);
}

// How many entries of the array to read: the count, at most the record's room and the
// array's length.
int iEntries(int count, int room, CFArrayRef array)
{
    if (!array)
        return 0;
    return std::clamp(std::min<int>(count, static_cast<int>(CFArrayGetCount(array))), 0, room);
}

CFDictionaryRef cfEntry(CFArrayRef array, int index)
{
    return static_cast<CFDictionaryRef>(
        CFArrayGetValueAtIndexWithType(array, index, kQVTypeDictionary));
}

template <typename Entry>
void vGetIdName(CFDictionaryRef dictionary, Entry* entry)
{
    vGetText(dictionary, CFSTR("id"), entry->id, true);
    vGetText(dictionary, CFSTR("name"), entry->name);
}

// What the string-selection and search-string controls share.
template <typename Control>
void vGetListControl(CFDictionaryRef control, CFStringRef key, Control* record)
{
    CFDictionaryRef part = cfChild(control, key);
    if (!part || !record)
        return;
    vGetText(part, CFSTR("value"), record->value);
    vGetByte(part, CFSTR("listType"), &record->listType);
    if (CFDictionaryRef button = cfChild(part, CFSTR("listButton")))
        vGetIdName(button, &record->listButton);
    vGetByte(part, CFSTR("keyBoardType"), &record->keyBoardType);
    vGetByte(part, CFSTR("min"), &record->min);
    vGetByte(part, CFSTR("max"), &record->max);
}

void vGetKind(CFDictionaryRef dictionary, _Control* control)
{
    switch (control->type) {
    case kDAPIControlString:
        MyGetDAPIControlStringToDict(dictionary, &control->stringControl);
        break;
    case kDAPIControlNumeric:
        MyGetDAPIControlNumericToDict(dictionary, &control->numericControl);
        break;
    case kDAPIControlToggle:
        MyGetDAPIControlToggleToDict(dictionary, &control->toggleControl);
        break;
    case kDAPIControlDateAndTime:
        MyGetDAPIControlDateAndTimeToDict(dictionary, &control->dateAndTimeControl);
        break;
    case kDAPIControlText:
        MyGetDAPIControlTextToDict(dictionary, &control->textControl);
        break;
    case kDAPIControlStaticSelection:
        MyGetDAPIControlStaticSelectionToDict(dictionary, &control->staticSelectionControl);
        break;
    case kDAPIControlStringSelection:
        MyGetDAPIControlStringSelectionToDict(dictionary, &control->stringSelectionControl);
        break;
    case kDAPIControlSearchString:
        MyGetDAPIControlSearchStringToDict(dictionary, &control->searchStringControl);
        break;
    default:
        break;
    }
}

} // namespace

bool MyDAPIConvertDictToData(CFDictionaryRef dictionary, _MiddleServerSetting* record)
{
    if (!dictionary || !record)
        return false;
    vGetText(dictionary, CFSTR("language"), record->language, true);
    MyGetDAPIControlListToDict(dictionary, &record->controlList);
    MyGetDAPIScreenToDict(dictionary, &record->screen);
    return true;
}

void MyGetDAPIControlListToDict(CFDictionaryRef dictionary, _ControlList* list)
{
    CFDictionaryRef part = cfChild(dictionary, CFSTR("controlList"));
    if (!part || !list)
        return;
    vGetNumber<int16_t>(part, CFSTR("arraySize"), &list->arraySize);
    CFArrayRef controls = cfArray(part, CFSTR("control"));
    int count = iEntries(list->arraySize, 100, controls);
    for (int i = 0; i < count; ++i) {
        CFDictionaryRef control = cfEntry(controls, i);
        MyGetDAPIControlCommonToDict(control, &list->control[i]);
        vGetKind(control, &list->control[i]);
    }
}

void MyGetDAPIControlCommonToDict(CFDictionaryRef control, _Control* record)
{
    if (!control || !record)
        return;
    vGetByte(control, CFSTR("name"), &record->name);
    vGetText(control, CFSTR("customName"), record->customName);
    vGetText(control, CFSTR("message"), record->message);
    vGetText(control, CFSTR("id"), record->id, true);
    vGetByte(control, CFSTR("usageType"), &record->usageType);
    vGetByte(control, CFSTR("editType"), &record->editType);
    vGetByte(control, CFSTR("type"), &record->type);
}

void MyGetDAPIControlStringToDict(CFDictionaryRef control, _StringControl* record)
{
    CFDictionaryRef part = cfChild(control, CFSTR("stringControl"));
    if (!part || !record)
        return;
    vGetText(part, CFSTR("value"), record->value);
    vGetByte(part, CFSTR("displayType"), &record->displayType);
    vGetByte(part, CFSTR("keyBoardType"), &record->keyBoardType);
    vGetByte(part, CFSTR("min"), &record->min);
    vGetByte(part, CFSTR("max"), &record->max);
}

void MyGetDAPIControlNumericToDict(CFDictionaryRef control, _NumericControl* record)
{
    CFDictionaryRef part = cfChild(control, CFSTR("numericControl"));
    if (!part || !record)
        return;
    vGetNumber<int32_t>(part, CFSTR("value"), &record->value);
    vGetByte(part, CFSTR("displayType"), &record->displayType);
    vGetByte(part, CFSTR("inputType"), &record->inputType);
    vGetNumber<int32_t>(part, CFSTR("min"), &record->min);
    vGetNumber<int32_t>(part, CFSTR("max"), &record->max);
}

void MyGetDAPIControlToggleToDict(CFDictionaryRef control, _ToggleControl* record)
{
    CFDictionaryRef part = cfChild(control, CFSTR("toggleControl"));
    if (!part || !record)
        return;
    record->value = CFDictionaryGetValueWithType(part, CFSTR("value"), kQVTypeBoolean) ==
                            kCFBooleanTrue
                        ? 1
                        : 0;
    vGetText(part, CFSTR("trueButtonName"), record->trueButtonName);
    vGetText(part, CFSTR("falseButtonName"), record->falseButtonName);
}

void MyGetDAPIControlDateAndTimeToDict(CFDictionaryRef control, _DateAndTimeControl* record)
{
    CFDictionaryRef part = cfChild(control, CFSTR("dateAndTimeControl"));
    if (!part || !record)
        return;
    if (CFDictionaryRef value = cfChild(part, CFSTR("value"))) {
        vGetNumber<int16_t>(value, CFSTR("year"), &record->value.year);
        vGetPart(value, CFSTR("month"), record->value.month);
        vGetPart(value, CFSTR("day"), record->value.day);
        vGetPart(value, CFSTR("hour"), record->value.hour);
        vGetPart(value, CFSTR("minute"), record->value.minute);
        if (CFDictionaryRef zone = cfChild(value, CFSTR("timeZone"))) {
            vGetPart(zone, CFSTR("hour"), record->value.timeZone.hour);
            vGetPart(zone, CFSTR("minute"), record->value.timeZone.minute);
        }
    }
    vGetByte(part, CFSTR("displayType"), &record->displayType);
    vGetByte(part, CFSTR("defaultType"), &record->defaultType);
}

void MyGetDAPIControlTextToDict(CFDictionaryRef control, _TextControl* record)
{
    CFDictionaryRef part = cfChild(control, CFSTR("textControl"));
    if (part && record)
        vGetText(part, CFSTR("value"), record->value);
}

void MyGetDAPIControlStaticSelectionToDict(CFDictionaryRef control,
                                           _StaticSelectionControl* record)
{
    CFDictionaryRef part = cfChild(control, CFSTR("staticSelectionControl"));
    if (!part || !record)
        return;
    vGetText(part, CFSTR("value"), record->value);
    vGetByte(part, CFSTR("listType"), &record->listType);
    CFDictionaryRef list = cfChild(part, CFSTR("selectionList"));
    if (!list)
        return;
    _SelectionList& selections = record->selectionList;
    vGetByte(list, CFSTR("arraySize"), &selections.arraySize);
    CFArrayRef entries = cfArray(list, CFSTR("selection"));
    int count = iEntries(selections.arraySize, 20, entries);
    for (int i = 0; i < count; ++i) {
        if (CFDictionaryRef entry = cfEntry(entries, i))
            vGetIdName(entry, &selections.selection[i]);
    }
}

void MyGetDAPIControlStringSelectionToDict(CFDictionaryRef control,
                                           _StringSelectionControl* record)
{
    vGetListControl(control, CFSTR("stringSelectionControl"), record);
}

void MyGetDAPIControlSearchStringToDict(CFDictionaryRef control, _SearchStringControl* record)
{
    vGetListControl(control, CFSTR("searchStringControl"), record);
}

void MyGetDAPIScreenToDict(CFDictionaryRef dictionary, _Screen* screen)
{
    CFDictionaryRef part = cfChild(dictionary, CFSTR("screen"));
    if (!part || !screen)
        return;
    vGetText(part, CFSTR("id"), screen->id, true);
    vGetText(part, CFSTR("message"), screen->message);
    vGetByte(part, CFSTR("type"), &screen->type);
    MyGetDAPIScreenlinkButtonToDict(part, &screen->linkButtonList);
    MyGetDAPIScreenAuthenticationToDict(part, &screen->authentication);
}

void MyGetDAPIScreenlinkButtonToDict(CFDictionaryRef screen, _LinkButtonList* list)
{
    CFDictionaryRef part = cfChild(screen, CFSTR("linkButtonList"));
    if (!part || !list)
        return;
    vGetByte(part, CFSTR("arraySize"), &list->arraySize);
    CFArrayRef buttons = cfArray(part, CFSTR("linkButton"));
    int count = iEntries(list->arraySize, 3, buttons);
    for (int i = 0; i < count; ++i) {
        CFDictionaryRef button = cfEntry(buttons, i);
        if (!button)
            continue;
        vGetIdName(button, &list->linkButton[i]);
        vGetByte(button, CFSTR("entry"), &list->linkButton[i].entry);
    }
}

void MyGetDAPIScreenAuthenticationToDict(CFDictionaryRef screen, _Authentication* authentication)
{
    CFDictionaryRef part = cfChild(screen, CFSTR("authentication"));
    if (!part || !authentication)
        return;
    vGetText(part, CFSTR("title"), authentication->title);
    if (CFDictionaryRef extension = cfChild(part, CFSTR("extensionSetting"))) {
        vGetText(extension, CFSTR("id"), authentication->extensionSetting.id, true);
        vGetByte(extension, CFSTR("type"), &authentication->extensionSetting.type);
        vGetText(extension, CFSTR("name"), authentication->extensionSetting.name);
    }
}
