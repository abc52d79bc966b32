#pragma once
// The argument parsers of the service's methods: each splits one client string at its
// method's markers. They touch nothing else, so they can be fed any bytes.

#include <optional>
#include <string>
#include <vector>

// Values equal to "NULL" (exact) are absent.
struct MagicPacketArguments
{
    std::optional<std::string> address;
    std::optional<std::string> macAddress;
    std::optional<std::string> password;
};
bool bParseMagicPacketArgument(const std::string& argument, MagicPacketArguments* out);

// Address (empty when absent) and time-out in milliseconds.
bool bParseEchoArgument(const std::string& argument, std::string* address, long long* timeoutMs);

// URL text and content; false without the marker.
bool bParsePlistArgument(const std::string& argument, std::string* url, std::string* content);

// The cancel-file path; false without the marker.
bool bParseCancelFileArgument(const std::string& argument, std::string* path);

constexpr size_t kSnmpMaxArguments = 512;

struct SnmpGetArguments
{
    int valueType = 0;
    std::optional<int> cancelFlag;  // absent for "NULL"
    std::string cancelFilePath;     // empty when absent
    long long timeout = 0;
    int retries = 0;
    int textFlag = 0;
    std::vector<std::string> commandLine;
};
// False when a marker is missing (every marker up to ":rtnCharFlag:" is required) or there
// are more than kSnmpMaxArguments command-line arguments.
bool bParseSnmpGetArgument(const std::string& argument, SnmpGetArguments* out);
