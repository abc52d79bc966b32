#pragma once
// Conversions between CF strings and UTF-8 text, the way Foundation's NSString UTF8String
// and stringWithUTF8String: serve the panes.

#include <string>

#include "AppKit/AppKitDefines.h"
#include "CoreFoundation/CoreFoundation.h"

// The text of a string ("" for NULL).
APPKIT_API std::string NSStringToUTF8(CFStringRef text);
// The description of any CF object as text: a string itself, a number's value, "true" or
// "false" for booleans, "" for NULL.
APPKIT_API std::string NSDescriptionToUTF8(CFTypeRef object);
// A new string (+1) from UTF-8 text; invalid UTF-8 gives NULL.
APPKIT_API CFStringRef NSStringCreateWithUTF8(const std::string& text);
