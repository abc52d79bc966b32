// The argument parsers of the service's methods.
#include "ServiceArguments.h"

#include "XPC/XPCArguments.h"

namespace {

std::optional<std::string> presentValue(const std::optional<std::string>& value)
{
    // Only the exact text counts: "null" in lower case stays a value.
    if (value && *value == kXPCAbsentValue)
        return std::nullopt;
    return value;
}

}  // namespace

bool bParseMagicPacketArgument(const std::string& argument, MagicPacketArguments* out)
{
    const char* const markers[] = {kXPCMarkerIpAddress, kXPCMarkerMacAddress, kXPCMarkerPassword};
    std::vector<std::optional<std::string>> values;
    std::string rest;
    if (!bXPCSplitMarkedArgument(argument, markers, 3, &values, &rest))
        return false;
    // The values come in the order of markers: index 0 is the address, 1 the MAC address, 2 the
    // password. Change both lists together.
    out->address = presentValue(values[0]);
    out->macAddress = presentValue(values[1]);
    out->password = presentValue(values[2]);
    return true;
}

bool bParseEchoArgument(const std::string& argument, std::string* address, long long* timeoutMs)
{
    const char* const markers[] = {kXPCMarkerEchoAddress};
    std::vector<std::optional<std::string>> values;
    std::string rest;
    // The result is ignored because a missing marker is a valid outcome here: values[0] is then
    // empty, and the outputs become an empty address and 0.
    bXPCSplitMarkedArgument(argument, markers, 1, &values, &rest);
    *address = values[0].value_or(std::string());
    *timeoutMs = values[0] ? llXPCDecimalValue(rest) : 0;
    return true;
}

bool bParsePlistArgument(const std::string& argument, std::string* url, std::string* content)
{
    // The first marker splits, so the content may hold the marker text again but the URL cannot.
    size_t at = argument.find(kXPCMarkerAddURL);
    if (at == std::string::npos)
        return false;
    *url = argument.substr(0, at);
    *content = argument.substr(at + std::string(kXPCMarkerAddURL).size());
    return true;
}

bool bParseCancelFileArgument(const std::string& argument, std::string* path)
{
    size_t at = argument.find(kXPCMarkerCancelFileName);
    if (at == std::string::npos)
        return false;
    *path = argument.substr(0, at);
    return true;
}

bool bParseSnmpGetArgument(const std::string& argument, SnmpGetArguments* out)
{
    const char* const markers[] = {kXPCMarkerArgCount,      kXPCMarkerType,
                                   kXPCMarkerCancelFlag,    kXPCMarkerCancelFileName,
                                   kXPCMarkerSnmpTimeout,   kXPCMarkerSnmpRetries,
                                   kXPCMarkerRtnCharFlag};
    std::vector<std::optional<std::string>> values;
    std::string rest;
    if (!bXPCSplitMarkedArgument(argument, markers, 7, &values, &rest))
        return false;
    // The dereferences below rely on this check. values[0], the argument count, must be present
    // but its number is not used; the pieces themselves are counted.
    for (const auto& value : values) {
        if (!value)
            return false;
    }
    out->valueType = iXPCDecimalValue(*values[1]);
    // Cleared first, so a reused out does not keep the flag of an earlier parse.
    out->cancelFlag.reset();
    if (*values[2] != kXPCAbsentValue)
        out->cancelFlag = iXPCDecimalValue(*values[2]);
    out->cancelFilePath = *values[3];
    out->timeout = llXPCDecimalValue(*values[4]);
    out->retries = iXPCDecimalValue(*values[5]);
    out->textFlag = iXPCDecimalValue(*values[6]);

    // Every piece before an ":arg:" is one argument; what follows the last one is dropped.
    out->commandLine.clear();
    const std::string marker(kXPCMarkerArg);
    size_t start = 0;
    // A rest of "a:arg:b:arg:c" gives "a" and "b". Two markers in a row give an empty argument,
    // which is kept.
    for (size_t at = rest.find(marker); at != std::string::npos; at = rest.find(marker, start)) {
        // Tested before adding, so 512 arguments pass and a 513th fails. out is partly filled by
        // then, so callers must not use it after false.
        if (out->commandLine.size() == kSnmpMaxArguments)
            return false;
        out->commandLine.push_back(rest.substr(start, at - start));
        start = at + marker.size();
    }
    return true;
}
