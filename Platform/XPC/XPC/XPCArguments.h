#pragma once
// The marker format of XPC_Protocol's argument strings: each value is followed by a fixed
// marker text. Clients build arguments with the XPCMake... functions; the service splits them
// with bXPCSplitMarkedArgument. Both sides use the marker texts below and no others.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern const char* const kXPCMarkerAddURL;          // ":AddURL:END"
extern const char* const kXPCMarkerIpAddress;       // ":ARGipAddressStr:"
extern const char* const kXPCMarkerMacAddress;      // ":ARGmacAddressStr:"
extern const char* const kXPCMarkerPassword;        // ":ARGpasswordStr:"
extern const char* const kXPCMarkerEchoAddress;     // ":sIpAddr:END"
extern const char* const kXPCMarkerArgCount;        // ":argCount:"
extern const char* const kXPCMarkerType;            // ":iType:"
extern const char* const kXPCMarkerCancelFlag;      // ":cancelFlag:"
extern const char* const kXPCMarkerCancelFileName;  // ":CancelFileName:"
extern const char* const kXPCMarkerSnmpTimeout;     // ":gSnmpTimeout:"
extern const char* const kXPCMarkerSnmpRetries;     // ":gSnmpRetries:"
extern const char* const kXPCMarkerRtnCharFlag;     // ":rtnCharFlag:"
extern const char* const kXPCMarkerArg;             // ":arg:"

// "NULL": the text a client writes for a value it leaves out.
extern const char* const kXPCAbsentValue;

// How pdeSnmpGet_XPC's replies begin: the value or the status follows, in decimal (a string
// as it is); a bare "FALSE" carries neither.
extern const char* const kXPCReplyInteger; // "TRUE:uResult.integer="
extern const char* const kXPCReplyString;  // "TRUE:uResult.string="
extern const char* const kXPCReplyStatus;  // "FALSE:rtn_ExitValue="

// Whether text holds one of the marker texts above: such a value cannot travel in a marked
// argument, because the service would split it there.
bool bXPCHoldsMarker(std::string_view text);

// Splits an argument at the given markers, in order. values[i] is the text between the end of
// the previous marker (the start for the first) and the first occurrence of marker i, or
// nullopt when marker i is missing; *rest gets the text after the last marker found (the whole
// argument when none is). False, with nothing reliable in the outputs, when a marker is
// missing while a later one is present: such an argument is malformed.
bool bXPCSplitMarkedArgument(std::string_view argument, const char* const* markers,
                             size_t markerCount, std::vector<std::optional<std::string>>* values,
                             std::string* rest);

// Decimal text read from its start: leading blanks and a sign allowed, reading stops at the
// first other character, text without digits is 0; out of range values are clamped.
int iXPCDecimalValue(std::string_view text);
long long llXPCDecimalValue(std::string_view text);

// Argument builders for clients. Absent values (nullopt) are written as "NULL".
std::string XPCMakePlistArgument(const std::string& url, const std::string& content);
std::string XPCMakeMagicPacketArgument(const std::optional<std::string>& address,
                                       const std::optional<std::string>& macAddress,
                                       const std::optional<std::string>& password);
std::string XPCMakeEchoArgument(const std::string& address, long long timeoutMs);
std::string XPCMakeCancelFileArgument(const std::string& cancelFilePath);

struct XPCSnmpGetRequest
{
    int valueType = 0;                     // 2 INTEGER, 4 OCTET STRING, 6 OBJECT IDENTIFIER
    std::optional<int> cancelFlag;         // nullopt: not cancellable
    std::string cancelFilePath;            // always required
    long timeoutMicroseconds = 0;          // above 0 replaces the service's default
    int retries = 0;                       // above 0 replaces the service's default
    int textFlag = 0;                      // not 0: six-byte "xx:xx:xx:xx:xx:xx" form
    std::vector<std::string> commandLine;  // "snmpget", options, agent, object identifiers
};
std::string XPCMakeSnmpGetArgument(const XPCSnmpGetRequest& request);
