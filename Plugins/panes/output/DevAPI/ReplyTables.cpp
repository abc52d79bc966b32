// The static tag tables of the DevAPI replies. Element names are the printer's spellings, its
// misspellings included ("KeyBoarType", "Autheintication").
#include "ReplyTables_private.h"

#include "DAPIRecords.h"

namespace {

// Maps the elements of the DevAPI's XML replies onto C structs, so one generic reader can fill
// records without parsing code per reply. A row pairs an element name with the member's offset,
// its size as stride, a maximum count and a value type; a record row also points at the sub-table
// for the nested struct. Tables are written innermost first, because the macros take the size of a
// sub-table that must already be complete. Reading starts at resTable, where GetStructFromRes
// finds the reply root, and then descends from table to sub-table. The data is constant and
// shared, and the reader writes only to the caller's record.
template <size_t N>
constexpr int32_t count(const XMLToStructTable (&)[N])
{
    // N is deduced from the array's type, so handing over a pointer fails to compile instead of
    // giving a wrong row count.
    return static_cast<int32_t>(N);
}

} // namespace

// A single value, a repeated value (at most max), and a nested record (single or repeated).
#define QV_ONE(Rec, member, tag, type) \
    {tag, offsetof(Rec, member), sizeof(Rec::member), -1, type, nullptr, 0}
// The stride is the size of one element, so occurrence i lands at offset + i * stride. The reader
// checks that position against the enclosing record, not against the member, so max must not
// exceed the array's length or later elements would overwrite the members behind it.
#define QV_MANY(Rec, member, tag, type, max) \
    {tag, offsetof(Rec, member), sizeof(Rec::member[0]), max, type, nullptr, 0}
// The nested struct lies inline in its parent. Its size becomes the record size for the nested
// read, so rows of sub must use offsets into exactly that struct type.
#define QV_SUB(Rec, member, tag, sub) \
    {tag, offsetof(Rec, member), sizeof(Rec::member), -1, kXMLValueRecord, sub, count(sub)}
// Combines the two forms above: one struct per occurrence, each filled through sub within its own
// stride. The same limit on max applies.
#define QV_SUBS(Rec, member, tag, sub, max) \
    {tag, offsetof(Rec, member), sizeof(Rec::member[0]), max, kXMLValueRecord, sub, count(sub)}

namespace {

// GetAuthCapability.
const XMLToStructTable kServerInfo[] = {
    QV_ONE(_AuthenticationServerInfo, Index, "Index", kXMLValueUInt16),
    QV_ONE(_AuthenticationServerInfo, ServerName, "ServerName", kXMLValueText),
};
// ArraySize is stored as the printer states it and does not steer the reading. With 25 adjacent
// servers it may say 25 while only 20 records are filled, so code that walks the list has to bound
// itself by the array as well.
const XMLToStructTable kServerInfoList[] = {
    QV_ONE(_AuthenticationServerInfoList, ArraySize, "ArraySize", kXMLValueUInt16),
    QV_SUBS(_AuthenticationServerInfoList, AuthenticationServerInfo, "AuthenticationServerInfo",
            kServerInfo, 20),
};

// GetPrinterEncryptionSetting.
const XMLToStructTable kEncryption[] = {
    QV_ONE(_PrinterEncryptionSetting, Type, "Type", kXMLValueText),
    QV_ONE(_PrinterEncryptionSetting, EncryptionWord, "EncryptionWord", kXMLValueText),
};

// GetMiddleServerSetting: the kinds of control.
const XMLToStructTable kStringControl[] = {
    QV_ONE(_StringControl, value, "Value", kXMLValueText),
    QV_ONE(_StringControl, displayType, "DisplayType", kXMLValueUInt8),
    QV_ONE(_StringControl, keyBoardType, "KeyBoardType", kXMLValueUInt8),
    QV_ONE(_StringControl, min, "Min", kXMLValueUInt8),
    QV_ONE(_StringControl, max, "Max", kXMLValueUInt8),
};
// Value, Min and Max are signed decimal numbers, so "-5" is kept as -5; the two type members are
// single bytes.
const XMLToStructTable kNumericControl[] = {
    QV_ONE(_NumericControl, value, "Value", kXMLValueSInt64),
    QV_ONE(_NumericControl, displayType, "DisplayType", kXMLValueUInt8),
    QV_ONE(_NumericControl, inputType, "InputType", kXMLValueUInt8),
    QV_ONE(_NumericControl, min, "Min", kXMLValueSInt64),
    QV_ONE(_NumericControl, max, "Max", kXMLValueSInt64),
};
// Only the exact text "true" stores 1. "TRUE", "1" or an empty element all store 0.
const XMLToStructTable kToggleControl[] = {
    QV_ONE(_ToggleControl, value, "Value", kXMLValueBool),
    QV_ONE(_ToggleControl, trueButtonName, "TrueButtonName", kXMLValueText),
    QV_ONE(_ToggleControl, falseButtonName, "FalseButtonName", kXMLValueText),
};
const XMLToStructTable kTimeZone[] = {
    QV_ONE(_TimeZone, hour, "Hour", kXMLValueText),
    QV_ONE(_TimeZone, minute, "Minute", kXMLValueText),
};
// Only the year becomes a number. The other parts stay text, so a leading zero as in "05"
// survives.
const XMLToStructTable kDateValue[] = {
    QV_ONE(_Value, year, "Year", kXMLValueUInt16),
    QV_ONE(_Value, month, "Month", kXMLValueText),
    QV_ONE(_Value, day, "Day", kXMLValueText),
    QV_ONE(_Value, hour, "Hour", kXMLValueText),
    QV_ONE(_Value, minute, "Minute", kXMLValueText),
    QV_SUB(_Value, timeZone, "TimeZone", kTimeZone),
};
const XMLToStructTable kDateAndTimeControl[] = {
    QV_SUB(_DateAndTimeControl, value, "Value", kDateValue),
    QV_ONE(_DateAndTimeControl, displayType, "DisplayType", kXMLValueUInt8),
    QV_ONE(_DateAndTimeControl, defaultType, "DefaultType", kXMLValueUInt8),
};
const XMLToStructTable kTextControl[] = {
    QV_ONE(_TextControl, value, "Value", kXMLValueText),
};
// kXMLValueNone accepts the element without storing anything, so the member keeps the zero that
// GetStructFromRes put there.
const XMLToStructTable kSelectionIcon[] = {
    QV_ONE(_SelectionIcon, no, "No", kXMLValueNone),
};
const XMLToStructTable kSelection[] = {
    QV_ONE(_Selection, id, "Id", kXMLValueText),
    QV_ONE(_Selection, name, "Name", kXMLValueText),
    QV_SUB(_Selection, icon, "Icon", kSelectionIcon),
};
// Shared by the single and the multiple selection controls, so a change to its limit or rows
// affects both.
const XMLToStructTable kSelectionList[] = {
    QV_ONE(_SelectionList, arraySize, "ArraySize", kXMLValueUInt8),
    QV_SUBS(_SelectionList, selection, "Selection", kSelection, 20),
};
const XMLToStructTable kStaticSelectionControl[] = {
    QV_ONE(_StaticSelectionControl, value, "Value", kXMLValueText),
    QV_ONE(_StaticSelectionControl, listType, "ListType", kXMLValueUInt8),
    QV_SUB(_StaticSelectionControl, selectionList, "SelectionList", kSelectionList),
};
// Repeated plain texts rather than records: the third adjacent Value goes to value[2], cut to the
// size of one element if it is too long.
const XMLToStructTable kValueList[] = {
    QV_ONE(_ValueList, arraySize, "ArraySize", kXMLValueUInt8),
    QV_MANY(_ValueList, value, "Value", kXMLValueText, 20),
};
const XMLToStructTable kStaticMultipleSelectionControl[] = {
    QV_SUB(_StaticMultipleSelectionControl, valueList, "ValueList", kValueList),
    QV_ONE(_StaticMultipleSelectionControl, listType, "ListType", kXMLValueUInt8),
    QV_SUB(_StaticMultipleSelectionControl, selectionList, "SelectionList", kSelectionList),
};
// Describes one id and name pair in spite of its name. Both users embed it as a single record, so
// of several adjacent ListButton elements the first is kept.
const XMLToStructTable kStringSelectionList[] = {
    QV_ONE(_StringSelectionList, id, "Id", kXMLValueText),
    QV_ONE(_StringSelectionList, name, "Name", kXMLValueText),
};
// The tag is "KeyBoarType" here and in the search control, but "KeyBoardType" in kStringControl.
// Names are compared exactly, so making them uniform would leave the member at zero.
const XMLToStructTable kStringSelectionControl[] = {
    QV_ONE(_StringSelectionControl, value, "Value", kXMLValueText),
    QV_ONE(_StringSelectionControl, listType, "ListType", kXMLValueUInt8),
    QV_SUB(_StringSelectionControl, listButton, "ListButton", kStringSelectionList),
    QV_ONE(_StringSelectionControl, keyBoardType, "KeyBoarType", kXMLValueUInt8),
    QV_ONE(_StringSelectionControl, min, "Min", kXMLValueUInt8),
    QV_ONE(_StringSelectionControl, max, "Max", kXMLValueUInt8),
};
const XMLToStructTable kSearchStringControl[] = {
    QV_ONE(_SearchStringControl, value, "Value", kXMLValueText),
    QV_ONE(_SearchStringControl, listType, "ListType", kXMLValueUInt8),
    QV_SUB(_SearchStringControl, listButton, "ListButton", kStringSelectionList),
    QV_ONE(_SearchStringControl, keyBoardType, "KeyBoarType", kXMLValueUInt8),
    QV_ONE(_SearchStringControl, min, "Min", kXMLValueUInt8),
    QV_ONE(_SearchStringControl, max, "Max", kXMLValueUInt8),
};
// Rows are matched by element name alone. Nothing checks that Type agrees with the control element
// that is present, and a control element that is absent causes no error.
const XMLToStructTable kControl[] = {
    QV_ONE(_Control, name, "Name", kXMLValueUInt8),
    QV_ONE(_Control, customName, "CustomName", kXMLValueText),
    QV_ONE(_Control, message, "Message", kXMLValueText),
    QV_ONE(_Control, id, "Id", kXMLValueText),
    QV_ONE(_Control, usageType, "UsageType", kXMLValueUInt8),
    QV_ONE(_Control, editType, "EditType", kXMLValueUInt8),
    QV_ONE(_Control, type, "Type", kXMLValueUInt8),
    QV_SUB(_Control, stringControl, "StringControl", kStringControl),
    QV_SUB(_Control, numericControl, "NumericControl", kNumericControl),
    QV_SUB(_Control, toggleControl, "ToggleControl", kToggleControl),
    QV_SUB(_Control, dateAndTimeControl, "DateAndTimeControl", kDateAndTimeControl),
    QV_SUB(_Control, textControl, "TextControl", kTextControl),
    QV_SUB(_Control, staticSelectionControl, "StaticSelectionControl", kStaticSelectionControl),
    QV_SUB(_Control, staticMultipleSelectionControl, "StaticMultipleSelectionControl",
           kStaticMultipleSelectionControl),
    QV_SUB(_Control, stringSelectionControl, "StringSelectionControl", kStringSelectionControl),
    QV_SUB(_Control, searchStringControl, "SearchStringControl", kSearchStringControl),
};
// Up to 100 controls are held inline, each with room for its nested control records, so this limit
// largely determines the size of _MiddleServerSetting.
const XMLToStructTable kControlList[] = {
    QV_ONE(_ControlList, arraySize, "ArraySize", kXMLValueUInt16),
    QV_SUBS(_ControlList, control, "Control", kControl, 100),
};
const XMLToStructTable kLinkButton[] = {
    QV_ONE(_LinkButton, id, "Id", kXMLValueText),
    QV_ONE(_LinkButton, name, "Name", kXMLValueText),
    QV_ONE(_LinkButton, entry, "Entry", kXMLValueUInt8),
};
// A fourth adjacent LinkButton is skipped without an error, though ArraySize may still count it.
const XMLToStructTable kLinkButtonList[] = {
    QV_ONE(_LinkButtonList, arraySize, "ArraySize", kXMLValueUInt8),
    QV_SUBS(_LinkButtonList, linkButton, "LinkButton", kLinkButton, 3),
};
const XMLToStructTable kExtensionSetting[] = {
    QV_ONE(_ExtensionSetting, id, "Id", kXMLValueText),
    QV_ONE(_ExtensionSetting, type, "Type", kXMLValueUInt8),
    QV_ONE(_ExtensionSetting, name, "Name", kXMLValueText),
};
const XMLToStructTable kAuthentication[] = {
    QV_ONE(_Authentication, title, "Title", kXMLValueText),
    QV_SUB(_Authentication, extensionSetting, "ExtensionSetting", kExtensionSetting),
};
// Id, Message and Type describe the screen itself; the two nested records are filled only when
// their elements occur.
const XMLToStructTable kScreen[] = {
    QV_ONE(_Screen, id, "Id", kXMLValueText),
    QV_ONE(_Screen, message, "Message", kXMLValueText),
    QV_ONE(_Screen, type, "Type", kXMLValueUInt8),
    QV_SUB(_Screen, linkButtonList, "LinkButtonList", kLinkButtonList),
    QV_SUB(_Screen, authentication, "Autheintication", kAuthentication),
};

} // namespace

// The order of rows does not matter, since each child element is compared with every row. An
// element without a row is ignored, so fields the printer adds do not break the reading.
const XMLToStructTable XMLToStruct_AuthCapability[] = {
    QV_ONE(_AuthCapability, EntryEnable, "EntryEnable", kXMLValueBool),
    QV_ONE(_AuthCapability, MaxEntry, "MaxEntry", kXMLValueSInt64),
    QV_ONE(_AuthCapability, MaxAuth, "MaxAuth", kXMLValueSInt64),
    QV_ONE(_AuthCapability, MaxTrack, "MaxTrack", kXMLValueSInt64),
    QV_ONE(_AuthCapability, AuthType, "AuthType", kXMLValueText),
    QV_SUB(_AuthCapability, AuthenticationServerInfoList, "AuthenticationServerInfoList",
           kServerInfoList),
    QV_ONE(_AuthCapability, TrackType, "TrackType", kXMLValueText),
    QV_ONE(_AuthCapability, Public, "Public", kXMLValueBool),
    QV_ONE(_AuthCapability, BoxAdmin, "BoxAdmin", kXMLValueBool),
    QV_ONE(_AuthCapability, MiddleServerRenewalFlag, "MiddleServerRenewalFlag", kXMLValueSInt64),
};
// The header declares the array without a bound, so other sources cannot take its size and need
// this constant.
const int32_t XMLToStruct_AuthCapabilityCount = count(XMLToStruct_AuthCapability);

// "PrinterEncryptionSetting" fills the whole record from its children.
const XMLToStructTable XMLToStruct_PrinterEncryptionSetting[] = {
    {"PrinterEncryptionSetting", 0, sizeof(_PrinterEncryptionSetting), -1, kXMLValueRecord,
     kEncryption, count(kEncryption)},
};
// This is 1, for the single wrapping row, not the two rows of kEncryption.
const int32_t XMLToStruct_PrinterEncryptionSettingCount =
    count(XMLToStruct_PrinterEncryptionSetting);

// The deepest of the tables: ControlList leads to Control, that to one of the control kinds, and a
// date control goes on to its value and time zone.
const XMLToStructTable XMLToStruct_MiddleServerSetting[] = {
    QV_ONE(_MiddleServerSetting, language, "Language", kXMLValueText),
    QV_SUB(_MiddleServerSetting, controlList, "ControlList", kControlList),
    QV_SUB(_MiddleServerSetting, screen, "Screen", kScreen),
};
const int32_t XMLToStruct_MiddleServerSettingCount = count(XMLToStruct_MiddleServerSetting);

// The root name and the request item must both match exactly, so callers pass the "m:" prefix and
// -1. recordSize drives both the clearing and the bounds checks, so it must be the size of the
// struct that the table's offsets refer to.
const ResTableRow resTable[] = {
    {"m:AppResGetAuthCapability", -1, sizeof(_AuthCapability), XMLToStruct_AuthCapability,
     count(XMLToStruct_AuthCapability)},
    {"m:AppResGetMiddleServerSetting", -1, sizeof(_MiddleServerSetting),
     XMLToStruct_MiddleServerSetting, count(XMLToStruct_MiddleServerSetting)},
    {"m:AppResGetPrinterEncryptionSetting", -1, sizeof(_PrinterEncryptionSetting),
     XMLToStruct_PrinterEncryptionSetting, count(XMLToStruct_PrinterEncryptionSetting)},
};
// Computed with sizeof because count() takes only arrays of XMLToStructTable.
const int32_t resTableCount = static_cast<int32_t>(sizeof resTable / sizeof resTable[0]);
