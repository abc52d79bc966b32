// Strings lookups.

#include "panekit/QVLocalization.h"

#include <algorithm>

#include "AppKit/NSObject.h"
#include "AppKit/NSString.h"
#include "panekit/QVBundle.h"
#include "panekit/QVSession_private.h"

namespace {

// panekit's own texts, in English: its alerts and messages, the texts every pane shares
// (check box values, the paper labels of the detail lists) and the validation alerts of the
// image-shift fields, so that no plug-in carries English texts of its own.
const char* const kCoreStrings[][2] = {
    {"OK", "OK"},
    {"Cancel", "Cancel"},
    {"On", "On"},
    {"Off", "Off"},
    {"Yes", "Yes"},
    {"No", "No"},
    {"NoSetting", "No Setting"},
    {"Core_EditTooShort", "Enter at least %d characters."},
    {"Core_EditTooLong", "Enter at most %d characters."},
    {"Core_EditIllegal", "The text contains characters that cannot be used."},
    {"Core_Waiting", "Communicating with the printer..."},
    {"Core_SaveFailed", "The settings could not be saved."},
    {"Core_PageListInvalid", "Enter pages from 1 to 99999 and ranges, separated by commas (for example 1-3,5)."},
    {"Core_PageListRepeated", "Page %d is listed more than once. Enter each page only once."},
    {"TextLengthAlert", "The value entered for \"%@\" is too short."},
    {"IllegalTextAlert", "\"%@\" contains characters that cannot be used: %@"},
    {"InputRangeAlertMilli", "Enter a value for \"%@\" from %.1f to %.1f mm, with at most one decimal."},
    {"InputRangeAlertInch", "Enter a value for \"%@\" from %.2f to %.2f inches, with at most two decimals."},
    // The per-page lists' alerts.
    {"Leafwise_DeleteAlert", "Delete the list \"%@\"?"},
    {"ListEdit1M_DuplicatedAlert", "A list named \"%@\" exists already. Enter another name."},
    {"BodyText", "Body Paper"},
    {"InputSlot", "Paper Tray"},
    {"MediaType", "Paper Type"},
    {"MediaColor", "Paper Colour"},
    {"Prepunched", "Pre-punched Paper"},
    {"MediaWeight", "Paper Weight"},
    // The Tray pane's print-time paper check: what follows a custom paper's name on its
    // second side.
    {"2ndValueName", " (Side 2)"},
};

// The result is borrowed from the table. A missing table, a missing key and a value that is not a
// string all give NULL, so callers need a single test.
CFStringRef cfLookup(CFDictionaryRef table, CFStringRef key)
{
    if (!table || !key)
        return nullptr;
    CFTypeRef value = CFDictionaryGetValue(table, key);
    return value && CFGetTypeID(value) == CFStringGetTypeID() ? static_cast<CFStringRef>(value)
                                                              : nullptr;
}

} // namespace

std::vector<std::string> vQVPreferredLocalizations()
{
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        // A name already in the list keeps its earlier, better place.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    CFOwned<CFArrayRef> languages(CFLocaleCopyPreferredLanguages());
    CFIndex count = languages ? CFArrayGetCount(languages.get()) : 0;
    for (CFIndex i = 0; i < count; ++i) {
        std::string language = NSDescriptionToUTF8(CFArrayGetValueAtIndex(languages.get(), i));
        // Cut at the first "_" or "-": "ja_JP" gives "ja", and "pt-BR" with "pt-PT" gives one
        // "pt". A name with neither character stays whole.
        add(language.substr(0, language.find_first_of("_-")));
    }
    // Added last, so they serve as fallbacks. For a user with "en_GB" before "fr_FR" the list is
    // "en", "fr", "Base".
    add("en");
    add("Base");
    return names;
}

CFDictionaryRef QVCoreStringsTable()
{
    // Built once, on the first call, and never released, so the borrowed pointers handed out stay
    // valid while the program runs.
    static CFDictionaryRef table = [] {
        CFMutableDictionaryRef core = CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        for (const auto& entry : kCoreStrings) {
            CFOwned<CFStringRef> key(NSStringCreateWithUTF8(entry[0]));
            CFOwned<CFStringRef> value(NSStringCreateWithUTF8(entry[1]));
            // The dictionary's callbacks retain key and value, so the local references can go at
            // the end of each round.
            CFDictionarySetValue(core, key.get(), value.get());
        }
        return static_cast<CFDictionaryRef>(core);
    }();
    return table;
}

// Only the named table is searched: a key missing from the bundle's table is not looked up in
// "Core". The fallback from one to the other is in cfQVCopyLocalizedString.
CFStringRef QVCopyLocalizedStringFromTableInBundle(QVSession session, CFStringRef key,
                                                   CFStringRef table, int flag)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    (void)flag;
    if (!key)
        return nullptr;
    // A NULL table name stands for "Localizable".
    std::string name = table ? NSStringToUTF8(table) : "Localizable";
    CFStringRef text = nullptr;
    if (name == "Core")
        text = cfLookup(QVCoreStringsTable(), key);
    else if (session && session->bundle)
        text = cfLookup(session->bundle->stringsTable(name), key);
    // The lookup only borrows the text, so it is retained here to give the caller a reference of
    // its own.
    return text ? static_cast<CFStringRef>(CFRetain(text)) : nullptr;
}

CFStringRef cfQVCopyLocalizedString(QVBundle* bundle, CFStringRef key)
{
    if (!key)
        return nullptr;
    // The bundle comes first, so a plug-in can replace one of panekit's texts by using the same
    // key. Without a bundle the "Core" table alone answers.
    CFStringRef text = bundle ? cfLookup(bundle->stringsTable("Localizable"), key) : nullptr;
    if (!text)
        text = cfLookup(QVCoreStringsTable(), key);
    return text ? static_cast<CFStringRef>(CFRetain(text)) : nullptr;
}
