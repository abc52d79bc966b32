// CFStringCreateWithFormat: printf conversions plus %@ for CF objects. Numbers are written in
// the C locale, so a job's text never depends on the user's locale.
#include "CoreFoundation/CFString.h"

#include <cstdio>
#include <string>

#include "CFObject_private.h"
#include "CoreFoundation/QVCNumericLocale.h"

namespace {

// Formats one conversion spec with the C library, in the C locale.
template <typename T>
void appendPrintf(const std::string& spec, T value, std::string* out)
{
    // Most results fit here; a longer one is formatted a second time into a buffer of the exact
    // size.
    char small[128];
    int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0)
        return;
    // snprintf returns the full length without the terminator, even when it had to cut the text.
    // "%200d" returns 200, fails this test and gets a buffer of 201 bytes.
    if (static_cast<size_t>(n) < sizeof small) {
        out->append(small, static_cast<size_t>(n));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    out->append(big.data(), static_cast<size_t>(n));
}

// Applies the width and "-" flag of a spec to text that was made without printf (%@, %S).
void appendPadded(const std::string& flags, int width, const std::string& text, std::string* out)
{
    // A zero or negative width adds no padding. The width is compared with the number of UTF-8
    // bytes, so a two-byte character counts as two.
    size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    if (text.size() >= w) {
        out->append(text);
    } else if (flags.find('-') != std::string::npos) {
        out->append(text).append(w - text.size(), ' ');
    } else {
        out->append(w - text.size(), ' ').append(text);
    }
}

// Parses each spec from left to right as flags, width, precision, length and conversion letter.
// Arguments must be taken in that same order, with a "*" width or precision before the value, and
// with the exact type the caller passed, or the ones after it are misread.
std::string formatText(const std::string& format, va_list args)
{
    std::string out;
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        char c = format[i];
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t start = i++;
        std::string flags;
        // A leading zero is taken as a flag, so "%05d" gives the flag 0 and the width 5.
        while (i < n && std::string("-+ #0'").find(format[i]) != std::string::npos)
            flags.push_back(format[i++]);
        int width = -1;
        std::string widthText;
        if (i < n && format[i] == '*') {
            width = va_arg(args, int);
            // The number replaces the star in the rebuilt spec, so printf takes no argument for
            // it. A width of -8 yields "%-8d", which printf reads as left-justified.
            widthText = std::to_string(width);
            ++i;
        } else {
            while (i < n && format[i] >= '0' && format[i] <= '9')
                widthText.push_back(format[i++]);
            if (!widthText.empty())
                width = std::stoi(widthText);
        }
        std::string precisionText;
        if (i < n && format[i] == '.') {
            ++i;
            // The dot is kept even without digits, because printf reads a bare dot as precision
            // zero.
            precisionText = ".";
            if (i < n && format[i] == '*') {
                precisionText += std::to_string(va_arg(args, int));
                ++i;
            } else {
                while (i < n && format[i] >= '0' && format[i] <= '9')
                    precisionText.push_back(format[i++]);
            }
        }
        std::string length;
        while (i < n && std::string("hlqLzjt").find(format[i]) != std::string::npos)
            length.push_back(format[i++]);
        // The format ended inside a spec, so its text is kept as written: "50%" stays "50%".
        if (i >= n) {
            out.append(format, start, std::string::npos);
            break;
        }
        char conv = format[i++];
        // The length letters are left out here. Each case adds the modifier that matches the type
        // it reads from args.
        std::string spec = "%" + flags + widthText + precisionText;
        if (length == "q")
            length = "ll";
        switch (conv) {
        case '%':
            out.push_back('%');
            break;
        // The description goes straight to the output and is never parsed as a format, so a
        // percent sign inside it is harmless.
        case '@': {
            CFTypeRef object = va_arg(args, CFTypeRef);
            std::string text = "(null)";
            if (object)
                text = cfObject(object)->describe();
            appendPadded(flags, width, text, &out);
            break;
        }
        case 'd':
        case 'i':
            // Each branch pairs a modifier with the type it reads. z and t are read as long, which
            // relies on long being as wide as size_t and ptrdiff_t.
            if (length == "ll" || length == "j")
                appendPrintf(spec + "lld", va_arg(args, long long), &out);
            else if (length == "l" || length == "z" || length == "t")
                appendPrintf(spec + "ld", va_arg(args, long), &out);
            else if (length == "hh")
                appendPrintf(spec + "d", static_cast<signed char>(va_arg(args, int)), &out);
            else if (length == "h")
                appendPrintf(spec + "d", static_cast<short>(va_arg(args, int)), &out);
            else
                appendPrintf(spec + "d", va_arg(args, int), &out);
            break;
        case 'u':
        case 'o':
        case 'x':
        case 'X': {
            // The unsigned conversions differ just in their final letter, so they share the
            // branches. char and short arrive promoted to int and are narrowed again: "%hhx" with
            // -1 prints ff.
            std::string tail(1, conv);
            if (length == "ll" || length == "j")
                appendPrintf(spec + "ll" + tail, va_arg(args, unsigned long long), &out);
            else if (length == "l" || length == "z" || length == "t")
                appendPrintf(spec + "l" + tail, va_arg(args, unsigned long), &out);
            else if (length == "hh")
                appendPrintf(spec + tail, static_cast<unsigned char>(va_arg(args, unsigned)), &out);
            else if (length == "h")
                appendPrintf(spec + tail, static_cast<unsigned short>(va_arg(args, unsigned)),
                             &out);
            else
                appendPrintf(spec + tail, va_arg(args, unsigned), &out);
            break;
        }
        case 'c':
            // A zero character is kept, because appendPrintf appends by count and not up to a
            // terminator.
            appendPrintf(spec + "c", va_arg(args, int), &out);
            break;
        case 'C': {
            UniChar u = static_cast<UniChar>(va_arg(args, int));
            // One UTF-16 unit cannot hold a pair, so a surrogate passed here comes out as U+FFFD.
            appendPadded(flags, width, cfUTF16ToUTF8(std::u16string(1, u)), &out);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            appendPrintf(spec + "s", s ? s : "(null)", &out);
            break;
        }
        case 'S': {
            const UniChar* s = va_arg(args, const UniChar*);
            std::u16string text;
            for (; s && *s; ++s)
                text.push_back(*s);
            // The loop moves s, but a non-null s stops on its terminator and stays non-null, so
            // this still tells null from an empty string.
            appendPadded(flags, width, s ? cfUTF16ToUTF8(text) : "(null)", &out);
            break;
        }
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
        case 'a':
        case 'A':
            // float arguments are promoted to double by the variadic call, so L is the one
            // modifier that changes the type read.
            if (length == "L")
                appendPrintf(spec + "L" + conv, va_arg(args, long double), &out);
            else
                appendPrintf(spec + conv, va_arg(args, double), &out);
            break;
        case 'p':
            appendPrintf(spec + "p", va_arg(args, void*), &out);
            break;
        default:
            // Not a conversion we know: keep the text as written.
            out.append(format, start, i - start);
            break;
        }
    }
    return out;
}

}  // namespace

CFStringRef CFStringCreateWithFormatAndArguments(CFAllocatorRef, CFDictionaryRef, CFStringRef format,
                                                 va_list arguments)
{
    if (!format)
        return nullptr;
    std::string text;
    {
        QVCNumericLocale numbers;
        va_list copy;
        // formatText uses up the list it is given. Working on a copy leaves the caller's list
        // intact for its own va_end.
        va_copy(copy, arguments);
        text = formatText(format->utf8(), copy);
        va_end(copy);
    }
    CFStringRef result = cfStringCreateUTF8(text);
    if (!result) {
        // A %s argument that is not UTF-8: keep what can be kept rather than fail.
        std::u16string units;
        // The loop variable must be unsigned, or bytes from 0x80 up would compare as negative and
        // pass as ASCII. Each such byte becomes one U+FFFD, so a two-byte character gives two.
        for (unsigned char b : text)
            units.push_back(b < 0x80 ? b : 0xFFFD);
        result = cfStringCreateUTF16(std::move(units));
    }
    return result;
}

CFStringRef CFStringCreateWithFormat(CFAllocatorRef alloc, CFDictionaryRef formatOptions,
                                     CFStringRef format, ...)
{
    va_list args;
    va_start(args, format);
    CFStringRef result = CFStringCreateWithFormatAndArguments(alloc, formatOptions, format, args);
    va_end(args);
    return result;
}

void CFStringAppendFormat(CFMutableStringRef str, CFDictionaryRef formatOptions,
                          CFStringRef format, ...)
{
    va_list args;
    va_start(args, format);
    CFStringRef piece = CFStringCreateWithFormatAndArguments(nullptr, formatOptions, format, args);
    va_end(args);
    CFStringAppend(str, piece);
    // The piece was created for this call and is released here; it is null when format is null.
    if (piece)
        CFRelease(piece);
}
