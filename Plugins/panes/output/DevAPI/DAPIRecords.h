#pragma once
// The fixed-size records of the DevAPI client: the operator of a request and the three reply
// records filled by GetStructFromRes. Text fields hold NUL-terminated UTF-8 of at most their
// width minus one byte; numbers are native-endian; boolean bytes hold 1 or 0. A count field
// ("arraySize") holds what the printer sent, which may exceed the entries held: walk at most
// the array's own length.

#include <cstdint>

// The operator of the following requests. userType: 0 User, 1 Admin, 2 Public, 3 BoxAdmin.
// The strings are the caller's; MyXMLObject keeps copies of its own.
struct _OperatorInfo
{
    int32_t userType;
    char* userName;
    char* password;
    char* trackName;
    char* trackPassword;
    int16_t serverIndex;
};

// GetAuthCapability.
struct _AuthenticationServerInfo
{
    uint16_t Index;
    char ServerName[32];
};
struct _AuthenticationServerInfoList
{
    uint16_t ArraySize;
    _AuthenticationServerInfo AuthenticationServerInfo[20];
};
struct _AuthCapability
{
    uint8_t EntryEnable;
    int64_t MaxEntry;
    int64_t MaxAuth;
    int64_t MaxTrack;
    char AuthType[32]; // "None", "Server", "Device", "MiddleServer", "Unidentified"
    _AuthenticationServerInfoList AuthenticationServerInfoList;
    char TrackType[32];
    uint8_t Public;
    uint8_t BoxAdmin;
    int64_t MiddleServerRenewalFlag; // changes whenever the name-server screen changes
};

// GetPrinterEncryptionSetting.
struct _PrinterEncryptionSetting
{
    char Type[32];
    char EncryptionWord[32];
};

// GetMiddleServerSetting: the name server's login screen.
struct _StringControl
{
    char value[128];
    uint8_t displayType;
    uint8_t keyBoardType;
    uint8_t min;
    uint8_t max;
};
struct _NumericControl
{
    int64_t value;
    uint8_t displayType;
    uint8_t inputType;
    int64_t min;
    int64_t max;
};
struct _ToggleControl
{
    uint8_t value;
    char trueButtonName[32];
    char falseButtonName[32];
};
struct _TimeZone
{
    char hour[8];
    char minute[8];
};
struct _Value
{
    uint16_t year;
    char month[8];
    char day[8];
    char hour[8];
    char minute[8];
    _TimeZone timeZone;
};
struct _DateAndTimeControl
{
    _Value value;
    uint8_t displayType; // 1 date and time, 2 date, 3 time, 4 date, time and time zone
    uint8_t defaultType; // 2: value is the initial entry
};
struct _TextControl
{
    char value[256];
};
struct _SelectionIcon
{
    uint8_t no;
};
struct _Selection
{
    char id[16];
    char name[256];
    _SelectionIcon icon;
};
struct _SelectionList
{
    uint8_t arraySize;
    _Selection selection[20];
};
struct _StaticSelectionControl
{
    char value[16];
    uint8_t listType;
    _SelectionList selectionList;
};
struct _ValueList
{
    uint8_t arraySize;
    char value[20][16];
};
struct _StaticMultipleSelectionControl
{
    _ValueList valueList;
    uint8_t listType;
    _SelectionList selectionList;
};
struct _StringSelectionList
{
    char id[16];
    char name[32];
};
typedef _StringSelectionList _SearchStringList;
struct _StringSelectionControl
{
    char value[128];
    uint8_t listType;
    _StringSelectionList listButton;
    uint8_t keyBoardType;
    uint8_t min;
    uint8_t max;
};
struct _SearchStringControl
{
    char value[128];
    uint8_t listType;
    _SearchStringList listButton;
    uint8_t keyBoardType;
    uint8_t min;
    uint8_t max;
};

// Control kinds (_Control::type); 8 is not defined.
enum : uint8_t {
    kDAPIControlString = 1,
    kDAPIControlNumeric = 2,
    kDAPIControlToggle = 3,
    kDAPIControlDateAndTime = 4,
    kDAPIControlText = 5,
    kDAPIControlStaticSelection = 6,
    kDAPIControlStaticMultipleSelection = 7,
    kDAPIControlStringSelection = 9,
    kDAPIControlSearchString = 10,
};

// One control; only the sub-record named by type carries data.
struct _Control
{
    uint8_t name;
    char customName[32];
    char message[256];
    char id[16];
    uint8_t usageType;
    uint8_t editType;
    uint8_t type;
    _StringControl stringControl;
    _NumericControl numericControl;
    _ToggleControl toggleControl;
    _DateAndTimeControl dateAndTimeControl;
    _TextControl textControl;
    _StaticSelectionControl staticSelectionControl;
    _StaticMultipleSelectionControl staticMultipleSelectionControl;
    _StringSelectionControl stringSelectionControl;
    _SearchStringControl searchStringControl;
};
struct _ControlList
{
    int16_t arraySize;
    _Control control[100];
};
struct _LinkButton
{
    char id[16];
    char name[32];
    uint8_t entry;
};
struct _LinkButtonList
{
    uint8_t arraySize;
    _LinkButton linkButton[3];
};
struct _ExtensionSetting
{
    char id[16];
    uint8_t type;
    char name[32];
};
struct _Authentication
{
    char title[128];
    _ExtensionSetting extensionSetting;
};
struct _Screen
{
    char id[16];
    char message[512];
    uint8_t type;
    _LinkButtonList linkButtonList;
    _Authentication authentication;
};
struct _MiddleServerSetting
{
    char language[32];
    _ControlList controlList;
    _Screen screen;
};
