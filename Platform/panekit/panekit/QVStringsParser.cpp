// Reading strings tables: the classic text form and property lists.

#include "panekit/QVLocalization.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "AppKit/NSString.h"

namespace {

// Turns the bytes of a strings table into a new dictionary of text keys and text values, or NULL
// when anything in it is malformed; a partial table is not returned. The file reader gathers the
// bytes and passes them on; the leading bytes then choose between the property list reader and the
// classic text reader. Classic text is first brought to UTF-8 and then walked by a scanner whose
// single position moves forward, so the parser has to ask for blanks, tokens and signs in the
// order of the grammar. The limit, 16 << 20 = 16777216 bytes, bounds both reading and parsing.
constexpr size_t kMaxStringsBytes = 16u << 20;

// Keeps a reference to the text, not a copy, so the string must outlive the scanner. A call that
// fails may leave the position in the middle of a token; the parser gives up at that point and
// does not resume.
class StringsScanner
{
public:
    explicit StringsScanner(const std::string& text) : mText(text) {}

    // Skips blanks and comments; false for a comment without its end.
    bool bSkipSpace()
    {
        for (;;) {
            while (mAt < mText.size() && isspace(static_cast<unsigned char>(mText[mAt])))
                ++mAt;
            // At the end of the text compare sees an empty piece and matches neither opening. It
            // would throw for a position beyond the end, so every step has to keep mAt at or below
            // the size.
            if (mText.compare(mAt, 2, "//") == 0) {
                size_t end = mText.find('\n', mAt);
                mAt = end == std::string::npos ? mText.size() : end + 1;
            } else if (mText.compare(mAt, 2, "/*") == 0) {
                size_t end = mText.find("*/", mAt + 2);
                if (end == std::string::npos)
                    return false;
                mAt = end + 2;
            } else {
                return true;
            }
        }
    }
    bool bAtEnd() const { return mAt >= mText.size(); }
    // Moves on only when the character matches, which lets the parser probe for an optional '='.
    bool bTake(char c)
    {
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return false;
    }
    // A quoted string with its escapes, or a bare word.
    bool bToken(std::string* out)
    {
        out->clear();
        if (bTake('"'))
            return bQuoted(out);
        // A slash is part of a bare word, so "a//b" is one word; a comment is recognised only
        // where blanks are skipped, before or after a token.
        while (mAt < mText.size()) {
            char c = mText[mAt];
            if (!(isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' ||
                  c == ':' || c == '/' || c == '-'))
                break;
            *out += c;
            ++mAt;
        }
        // A bare word must have at least one character, while a quoted "" succeeds with an empty
        // text.
        return !out->empty();
    }

private:
    // Expects the opening quote to be taken already. Line breaks inside the quotes are kept as
    // they are; a text that ends before the closing quote fails.
    bool bQuoted(std::string* out)
    {
        while (mAt < mText.size()) {
            char c = mText[mAt++];
            if (c == '"')
                return true;
            if (c != '\\') {
                *out += c;
                continue;
            }
            if (mAt >= mText.size())
                return false;
            char e = mText[mAt++];
            switch (e) {
            case 'n': *out += '\n'; break;
            case 't': *out += '\t'; break;
            case 'r': *out += '\r'; break;
            case 'U':
            case 'u':
                if (!bUnicodeEscape(out))
                    return false;
                break;
            default: *out += e; break;
            }
        }
        return false;
    }
    bool bUnicodeEscape(std::string* out)
    {
        // Exactly four hexadecimal digits must follow; checking the room once here lets the loop
        // read without further bounds checks.
        if (mAt + 4 > mText.size())
            return false;
        unsigned value = 0;
        for (int i = 0; i < 4; ++i) {
            char h = mText[mAt++];
            int digit = isdigit(static_cast<unsigned char>(h)) ? h - '0'
                        : (h >= 'a' && h <= 'f')              ? h - 'a' + 10
                        : (h >= 'A' && h <= 'F')              ? h - 'A' + 10
                                                              : -1;
            if (digit < 0)
                return false;
            // Each digit shifts the value by four bits: 00E9 runs through 0, 0, 14 and 233, which
            // is 0xE9.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        // A lone surrogate is no character; take the replacement character.
        if (value >= 0xD800 && value <= 0xDFFF)
            value = 0xFFFD;
        // Writes the value as one, two or three UTF-8 bytes. 0xE9 takes the middle branch: 0xC0 |
        // 3 gives C3 and 0x80 | 0x29 gives A9.
        if (value < 0x80) {
            *out += static_cast<char>(value);
        } else if (value < 0x800) {
            *out += static_cast<char>(0xC0 | (value >> 6));
            *out += static_cast<char>(0x80 | (value & 0x3F));
        } else {
            *out += static_cast<char>(0xE0 | (value >> 12));
            *out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
            *out += static_cast<char>(0x80 | (value & 0x3F));
        }
        return true;
    }
    const std::string& mText;
    size_t mAt = 0;
};

// Reads entries until the text ends. An empty text, or one of comments alone, gives an empty table
// rather than NULL, and a repeated key keeps its last value.
CFDictionaryRef cfParseClassic(const std::string& text)
{
    CFOwned<CFMutableDictionaryRef> table(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    StringsScanner scanner(text);
    std::string key;
    std::string value;
    for (;;) {
        if (!scanner.bSkipSpace())
            return nullptr;
        if (scanner.bAtEnd())
            break;
        if (!scanner.bToken(&key) || !scanner.bSkipSpace())
            return nullptr;
        if (scanner.bTake('=')) {
            if (!scanner.bSkipSpace() || !scanner.bToken(&value) || !scanner.bSkipSpace())
                return nullptr;
        } else {
            // An entry without '=', such as "Cancel";, has its key as its value.
            value = key;
        }
        if (!scanner.bTake(';'))
            return nullptr;
        CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
        CFOwned<CFStringRef> cfValue(NSStringCreateWithUTF8(value));
        if (!cfKey || !cfValue)
            return nullptr;
        CFDictionarySetValue(table.get(), cfKey.get(), cfValue.get());
    }
    return table.release();
}

CFDictionaryRef cfParsePropertyList(const UInt8* bytes, size_t length)
{
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, bytes, static_cast<CFIndex>(length)));
    CFOwned<CFPropertyListRef> plist(
        CFPropertyListCreateWithData(nullptr, data.get(), 0, nullptr, nullptr));
    if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
        return nullptr;
    CFDictionaryRef table = static_cast<CFDictionaryRef>(plist.get());
    CFIndex count = CFDictionaryGetCount(table);
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(table, keys.data(), values.data());
    // A single key or value that is no string rejects the whole list, so both formats yield tables
    // of the same shape.
    for (CFIndex i = 0; i < count; ++i) {
        if (CFGetTypeID(keys[static_cast<size_t>(i)]) != CFStringGetTypeID() ||
            CFGetTypeID(values[static_cast<size_t>(i)]) != CFStringGetTypeID())
            return nullptr;
    }
    return static_cast<CFDictionaryRef>(plist.release());
}

} // namespace

CFDictionaryRef cfQVCreateStringsTableFromBytes(const UInt8* bytes, size_t length)
{
    if (!bytes || length > kMaxStringsBytes)
        return nullptr;
    // The length is checked before each prefix is copied, so short input is not read past its end.
    if ((length >= 6 && std::string(reinterpret_cast<const char*>(bytes), 6) == "bplist") ||
        (length >= 5 && std::string(reinterpret_cast<const char*>(bytes), 5) == "<?xml"))
        return cfParsePropertyList(bytes, length);
    std::string text;
    if (length >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        CFStringEncoding encoding = bytes[0] == 0xFF ? kCFStringEncodingUTF16LE : kCFStringEncodingUTF16BE;
        // The byte order mark is left out and the byte order named outright; the last argument,
        // false, says that no mark is to be expected.
        CFOwned<CFStringRef> wide(CFStringCreateWithBytes(nullptr, bytes + 2,
                                                          static_cast<CFIndex>(length - 2),
                                                          encoding, false));
        if (!wide)
            return nullptr;
        text = NSStringToUTF8(wide.get());
    } else {
        // A UTF-8 mark is neither a blank nor part of a bare word, so leaving it in would make the
        // first token fail.
        size_t skip = (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) ? 3 : 0;
        text.assign(reinterpret_cast<const char*>(bytes) + skip, length - skip);
    }
    return cfParseClassic(text);
}

CFDictionaryRef cfQVCreateStringsTableFromFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened gives NULL without a message; the message below is for a file
    // that was read and refused.
    if (!file)
        return nullptr;
    std::string bytes;
    char buffer[8192];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
        // Stops with at most one buffer more than the limit. The surplus is kept on purpose of the
        // length check in the call below, which then refuses the file instead of parsing a cut
        // table.
        if (bytes.size() > kMaxStringsBytes)
            break;
    }
    std::fclose(file);
    CFDictionaryRef table = cfQVCreateStringsTableFromBytes(
        reinterpret_cast<const UInt8*>(bytes.data()), bytes.size());
    if (!table)
        std::fprintf(stderr, "panekit: strings file %s is malformed; its keys answer themselves\n",
                     path.c_str());
    return table;
}
