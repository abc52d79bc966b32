// Texts filled from typed arguments.

#include "panekit/QVFormattedText.h"

#include <string>

#include "AppKit/NSString.h"
#include "panekit/QVLocalization.h"

namespace {

// One conversion as written, from its "%" up to its type.
struct Conversion
{
    size_t end = 0;    // the index after the conversion
    int position = 0;  // argument number from 1, 0 for the next one
    std::string spec;  // flags, width and precision, for the C locale's printf
    bool plain = true; // no flags, width or precision
    std::string length;
    char type = 0;
};

bool bDigit(char c)
{
    return c >= '0' && c <= '9';
}

// At most `most` digits from text[*i]; false when more follow.
bool bTakeDigits(const std::string& text, size_t* i, size_t most, std::string* out)
{
    while (*i < text.size() && bDigit(text[*i])) {
        if (out->size() == most)
            return false;
        out->push_back(text[(*i)++]);
    }
    return true;
}

// Parses the conversion whose "%" is at start; false when it is none of ours.
bool bParse(const std::string& text, size_t start, Conversion* out)
{
    size_t i = start + 1;
    // "n$" in front: a position. Otherwise the digits are a width and are read again below.
    size_t digitsEnd = i;
    while (digitsEnd < text.size() && bDigit(text[digitsEnd]) && digitsEnd - i < 3)
        ++digitsEnd;
    if (digitsEnd > i && digitsEnd < text.size() && text[digitsEnd] == '$') {
        out->position = std::stoi(text.substr(i, digitsEnd - i));
        if (out->position < 1)
            return false;
        i = digitsEnd + 1;
    }
    while (i < text.size() && std::string("-+ 0").find(text[i]) != std::string::npos &&
           out->spec.size() < 4)
        out->spec.push_back(text[i++]);
    std::string width;
    if (!bTakeDigits(text, &i, 2, &width))
        return false;
    out->spec += width;
    if (i < text.size() && text[i] == '.') {
        std::string precision;
        ++i;
        if (!bTakeDigits(text, &i, 2, &precision))
            return false;
        out->spec += "." + (precision.empty() ? std::string("0") : precision);
    }
    out->plain = out->spec.empty();
    if (text.compare(i, 2, "ll") == 0)
        out->length = "ll";
    else if (i < text.size() && text[i] == 'l')
        out->length = "l";
    i += out->length.size();
    if (i >= text.size())
        return false;
    out->type = text[i];
    out->end = i + 1;
    switch (out->type) {
    case 'd':
    case 'i':
    case 'u':
        return true;
    case 'f':
        return out->length != "ll";
    case '@':
        return out->plain && out->length.empty();
    default:
        return false;
    }
}

// Numbers through the platform's formatter, which writes them in the C locale.
template <typename T>
std::string sPrintf(const std::string& spec, T value)
{
    CFOwned<CFStringRef> format(NSStringCreateWithUTF8(spec));
    CFOwned<CFStringRef> text(CFStringCreateWithFormat(nullptr, nullptr, format.get(), value));
    return NSStringToUTF8(text.get());
}

// The conversion's text, false when its argument is missing or of another kind.
bool bFill(const Conversion& c, const QVFormatArgument& argument, std::string* out)
{
    using Kind = QVFormatArgument::Kind;
    switch (c.type) {
    case 'd':
    case 'i':
        if (argument.kind != Kind::Integer)
            return false;
        *out += sPrintf("%" + c.spec + "lld", argument.integer);
        return true;
    case 'u':
        if (argument.kind != Kind::Integer || argument.integer < 0)
            return false;
        *out += sPrintf("%" + c.spec + "llu", static_cast<unsigned long long>(argument.integer));
        return true;
    case 'f':
        if (argument.kind != Kind::Number)
            return false;
        *out += sPrintf("%" + c.spec + "f", argument.number);
        return true;
    default:
        if (argument.kind != Kind::Text)
            return false;
        if (argument.text)
            *out += NSStringToUTF8(argument.text);
        return true;
    }
}

} // namespace

CFStringRef cfQVCreateFormattedText(CFStringRef format, const QVFormatArgument* arguments,
                                    int count)
{
    if (!format)
        return nullptr;
    if (!arguments)
        count = 0;
    const std::string text = NSStringToUTF8(format);
    std::string out;
    int next = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t percent = text.find('%', i);
        out.append(text, i, percent == std::string::npos ? std::string::npos : percent - i);
        if (percent == std::string::npos)
            break;
        if (text.compare(percent, 2, "%%") == 0) {
            out += '%';
            i = percent + 2;
            continue;
        }
        Conversion c;
        if (!bParse(text, percent, &c)) {
            out += '%';
            i = percent + 1;
            continue;
        }
        int index = c.position > 0 ? c.position - 1 : next++;
        if (index >= count || !bFill(c, arguments[index], &out))
            out.append(text, percent, c.end - percent);
        i = c.end;
    }
    return NSStringCreateWithUTF8(out);
}

CFStringRef cfQVCopyLocalizedFormattedText(QVSession session, CFStringRef key, CFStringRef table,
                                           const QVFormatArgument* arguments, int count)
{
    CFOwned<CFStringRef> format(QVCopyLocalizedStringFromTableInBundle(session, key, table, 0));
    return format ? cfQVCreateFormattedText(format.get(), arguments, count) : nullptr;
}
