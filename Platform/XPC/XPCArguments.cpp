// The marker format of XPC_Protocol's argument strings.
#include "XPC/XPCArguments.h"

#include <cctype>
#include <climits>
#include <initializer_list>

// Builds and takes apart the argument strings that carry several values in one text, each value
// closed by a fixed marker. The XPCMake... functions join values and markers in a set order, and
// bXPCSplitMarkedArgument undoes this when given the same markers in that order. Values are not
// escaped, so one that contains a marker text would be cut there; bXPCHoldsMarker tests for that.
// Numbers travel as decimal text, which the decimal readers turn back with clamping.
const char* const kXPCMarkerAddURL = ":AddURL:END";
const char* const kXPCMarkerIpAddress = ":ARGipAddressStr:";
const char* const kXPCMarkerMacAddress = ":ARGmacAddressStr:";
const char* const kXPCMarkerPassword = ":ARGpasswordStr:";
const char* const kXPCMarkerEchoAddress = ":sIpAddr:END";
const char* const kXPCMarkerArgCount = ":argCount:";
const char* const kXPCMarkerType = ":iType:";
const char* const kXPCMarkerCancelFlag = ":cancelFlag:";
const char* const kXPCMarkerCancelFileName = ":CancelFileName:";
const char* const kXPCMarkerSnmpTimeout = ":gSnmpTimeout:";
const char* const kXPCMarkerSnmpRetries = ":gSnmpRetries:";
const char* const kXPCMarkerRtnCharFlag = ":rtnCharFlag:";
const char* const kXPCMarkerArg = ":arg:";
const char* const kXPCAbsentValue = "NULL";
const char* const kXPCReplyInteger = "TRUE:uResult.integer=";
const char* const kXPCReplyString = "TRUE:uResult.string=";
const char* const kXPCReplyStatus = "FALSE:rtn_ExitValue=";

bool bXPCHoldsMarker(std::string_view text)
{
    // A marker added above must be added to this list too, or values holding it pass the test.
    for (const char* marker :
         {kXPCMarkerAddURL, kXPCMarkerIpAddress, kXPCMarkerMacAddress, kXPCMarkerPassword,
          kXPCMarkerEchoAddress, kXPCMarkerArgCount, kXPCMarkerType, kXPCMarkerCancelFlag,
          kXPCMarkerCancelFileName, kXPCMarkerSnmpTimeout, kXPCMarkerSnmpRetries,
          kXPCMarkerRtnCharFlag, kXPCMarkerArg}) {
        if (text.find(marker) != std::string_view::npos)
            return true;
    }
    return false;
}

bool bXPCSplitMarkedArgument(std::string_view argument, const char* const* markers,
                             size_t markerCount, std::vector<std::optional<std::string>>* values,
                             std::string* rest)
{
    values->assign(markerCount, std::nullopt);
    size_t start = 0;
    // markerCount itself means that none is missing so far.
    size_t missing = markerCount;  // index of the first missing marker
    for (size_t i = 0; i < markerCount; ++i) {
        std::string_view marker(markers[i]);
        size_t at = argument.find(marker, start);
        if (at == std::string_view::npos) {
            if (missing == markerCount)
                missing = i;
            // The scan goes on from the same start, since only a later marker that is present
            // makes the argument malformed; missing ones at the end are accepted.
            continue;
        }
        if (missing != markerCount)
            return false;  // a later marker without an earlier one
        (*values)[i] = std::string(argument.substr(start, at - start));
        start = at + marker.size();
    }
    rest->assign(argument.substr(start));
    return true;
}

namespace {

template <typename T>
T decimalValue(std::string_view text, T low, T high)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                               text[i] == '\r' || text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Accumulate as a negative number so the lowest value fits.
    T value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        T digit = static_cast<T>(text[i] - '0');
        // Tests before multiplying, because signed overflow is undefined. For int and digit 8 the
        // bound is -214748364, so -2147483648 is still reached; for digit 9 it is -214748363, so
        // the same prefix clamps.
        if (value < (low + digit) / 10)
            return negative ? low : high;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // The lowest value has no positive counterpart: "2147483648" read as int arrives here as
    // INT_MIN and gives INT_MAX instead of an overflowing negation.
    return value < -high ? high : -value;
}

std::string valueOrAbsent(const std::optional<std::string>& value)
{
    return value ? *value : std::string(kXPCAbsentValue);
}

}  // namespace

int iXPCDecimalValue(std::string_view text)
{
    return decimalValue<int>(text, INT_MIN, INT_MAX);
}

long long llXPCDecimalValue(std::string_view text)
{
    return decimalValue<long long>(text, LLONG_MIN, LLONG_MAX);
}

// The content comes last without a closing marker, so the splitter returns it as the rest, and
// marker text inside it does no harm; the url must hold none.
std::string XPCMakePlistArgument(const std::string& url, const std::string& content)
{
    return url + kXPCMarkerAddURL + content;
}

std::string XPCMakeMagicPacketArgument(const std::optional<std::string>& address,
                                       const std::optional<std::string>& macAddress,
                                       const std::optional<std::string>& password)
{
    return valueOrAbsent(address) + kXPCMarkerIpAddress + valueOrAbsent(macAddress) +
           kXPCMarkerMacAddress + valueOrAbsent(password) + kXPCMarkerPassword;
}

std::string XPCMakeEchoArgument(const std::string& address, long long timeoutMs)
{
    return address + kXPCMarkerEchoAddress + std::to_string(timeoutMs);
}

std::string XPCMakeCancelFileArgument(const std::string& cancelFilePath)
{
    return cancelFilePath + kXPCMarkerCancelFileName;
}

// The seven fixed fields come first, then each command-line word closed by ":arg:". The leading
// count is the number of words, so {"snmpget", "host"} starts with "2:argCount:" and ends with
// "snmpget:arg:host:arg:".
std::string XPCMakeSnmpGetArgument(const XPCSnmpGetRequest& request)
{
    std::string text = std::to_string(request.commandLine.size()) + kXPCMarkerArgCount;
    text += std::to_string(request.valueType) + kXPCMarkerType;
    text += (request.cancelFlag ? std::to_string(*request.cancelFlag)
                                : std::string(kXPCAbsentValue)) +
            kXPCMarkerCancelFlag;
    text += request.cancelFilePath + kXPCMarkerCancelFileName;
    text += std::to_string(request.timeoutMicroseconds) + kXPCMarkerSnmpTimeout;
    text += std::to_string(request.retries) + kXPCMarkerSnmpRetries;
    text += std::to_string(request.textFlag) + kXPCMarkerRtnCharFlag;
    for (const std::string& argument : request.commandLine)
        text += argument + kXPCMarkerArg;
    return text;
}
