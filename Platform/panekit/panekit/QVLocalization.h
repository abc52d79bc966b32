#pragma once
// Localisation: strings tables of the plug-in bundle ("Localizable" and others) and panekit's
// own "Core" table, looked up for the user's languages. A key found nowhere answers NULL: the
// caller then shows nothing, rather than a key the user cannot read.
// Strings files are either the classic text form ("key" = "value"; with /* */ and // comments,
// in UTF-8 or in UTF-16 with a byte-order mark) or an XML property list of strings.

#include <string>
#include <vector>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

class QVBundle;

// The folders searched, best first: the user's languages ("ja", from "ja_JP"), then "en" and
// "Base".
PANEKIT_API std::vector<std::string> vQVPreferredLocalizations();

// A strings table (+1) from a file or from its bytes; NULL for malformed text (an
// unterminated string or comment, a missing "=" or ";"), a non-string value or more than
// 16 MiB.
PANEKIT_API CFDictionaryRef cfQVCreateStringsTableFromFile(const std::string& path);
PANEKIT_API CFDictionaryRef cfQVCreateStringsTableFromBytes(const UInt8* bytes, size_t length);

// panekit's "Core" table (borrowed, never NULL): "OK", "Cancel", "On", "Off", "NoSetting", the
// texts of panekit's own alerts, the paper labels of the detail lists ("BodyText", "InputSlot",
// "MediaType", "MediaColor", "Prepunched", "MediaWeight"), the per-page lists' alerts
// ("Leafwise_DeleteAlert", "ListEdit1M_DuplicatedAlert") and the field alerts
// ("TextLengthAlert", "IllegalTextAlert", "InputRangeAlertMilli", "InputRangeAlertInch").
PANEKIT_API CFDictionaryRef QVCoreStringsTable();

// The key's text in the table of the session's plug-in bundle, "Core" meaning panekit's table
// (+1); NULL when the table or the key is missing, and for a NULL key. flag is accepted for
// the platform's signature.
PANEKIT_API CFStringRef QVCopyLocalizedStringFromTableInBundle(QVSession session, CFStringRef key,
                                                               CFStringRef table, int flag);
// "Localizable" of the bundle, then "Core" (+1); NULL when neither has the key.
PANEKIT_API CFStringRef cfQVCopyLocalizedString(QVBundle* bundle, CFStringRef key);
