// The print settings as the CUPS option string the filter receives.

#include "AppKit/NSString.h"
#include "harness/QVHarness.h"

#include <algorithm>
#include <vector>

namespace {

// Only bytes up to the space, the equals sign, both quotes and the backslash rule a name out, so a
// name holding UTF-8 letters passes.
bool bOptionName(const std::string& name)
{
    if (name.empty())
        return false;
    for (char c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, compare
        // below the space and get the name dropped.
        if (static_cast<unsigned char>(c) <= ' ' || c == '=' || c == '\'' || c == '"' || c == '\\')
            return false;
    }
    return true;
}

// Quoted when it is empty or holds what cupsParseOptions would split or unescape.
std::string sQuoted(const std::string& value)
{
    bool plain = !value.empty() &&
                 value.find_first_of(" \t\n\r\v\f'\"\\{}") == std::string::npos;
    if (plain)
        return value;
    std::string out = "'";
    for (char c : value) {
        // Inside single quotes just these two need a backslash: it's becomes 'it\'s', while
        // spaces, double quotes and braces stand as they are.
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "'";
}

} // namespace

std::string QVHarness::exportOptions() const
{
    CFDictionaryRef copy = nullptr;
    if (PMPrintSettingsCreateDictionaryCopy(printSettings(), &copy) != kPMNoError || !copy)
        return "";
    // Owns the copy until the return; the keys and values fetched below are borrowed from it.
    CFOwned<CFDictionaryRef> all(copy);
    CFIndex count = CFDictionaryGetCount(all.get());
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(all.get(), keys.data(), values.data());
    std::vector<std::pair<std::string, std::string>> options;
    for (CFIndex i = 0; i < count; ++i) {
        CFTypeRef key = keys[static_cast<size_t>(i)];
        CFTypeRef value = values[static_cast<size_t>(i)];
        // The cast to CFStringRef further down relies on this test.
        if (CFGetTypeID(key) != CFStringGetTypeID())
            continue;
        std::string text;
        if (CFGetTypeID(value) == CFStringGetTypeID() || CFGetTypeID(value) == CFNumberGetTypeID())
            text = NSDescriptionToUTF8(value);
        else if (CFGetTypeID(value) == CFBooleanGetTypeID())
            text = CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "True" : "False";
        else
            continue;
        std::string name = NSStringToUTF8(static_cast<CFStringRef>(key));
        if (bOptionName(name))
            options.emplace_back(name, text);
    }
    // A dictionary has no order of its own; sorting makes equal settings give equal lines. The
    // order is by byte, so "Z" comes before "a".
    std::sort(options.begin(), options.end());
    std::string line;
    for (const auto& option : options) {
        if (!line.empty())
            line += ' ';
        // Copies 2 and Title "a b" give: Copies=2 Title='a b'.
        line += option.first + "=" + sQuoted(option.second);
    }
    return line;
}
