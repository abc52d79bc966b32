// Conversions between CFString's UTF-16 text and bytes in the encodings we support.
#include "CFStringEncoding_private.h"

#include <unicode/ucnv.h>

#include <memory>

#include "CFObject_private.h"

// Decodes strictly, one sequence per turn of the loop: the lead byte gives the length, the payload
// bits are gathered in c, and the value is range-checked before it is written. On false, out may
// still hold the text decoded before the bad sequence.
bool cfUTF8ToUTF16(const char* bytes, size_t length, std::u16string* out)
{
    out->clear();
    // A sequence of n bytes yields at most n units (four bytes make two), so this is an upper
    // bound.
    out->reserve(length);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    size_t i = 0;
    while (i < length) {
        uint32_t c = p[i];
        int extra;
        uint32_t min;
        if (c < 0x80) {
            out->push_back(static_cast<char16_t>(c));
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            // min is the smallest value that needs this length and serves to refuse overlong
            // forms: C1 81 would decode to 0x41, which is below 0x80.
            min = 0x80;
            c &= 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
            c &= 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
            c &= 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so this check must come before the loop
        // reads p[i + k]. Input cut off inside a character fails here.
        if (i + extra >= length)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // For E2 82 AC, c goes from 0x02 to 0x82 to 0x20AC.
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        if (c >= 0x10000) {
            // 0x1F600 becomes 0xF600 here; its high part 0x3D and low ten bits 0x200 give the pair
            // D83D DE00.
            c -= 0x10000;
            out->push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out->push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out->push_back(static_cast<char16_t>(c));
        }
        i += extra + 1;
    }
    return true;
}

namespace {

// Writes the shortest form for c without checking it. A surrogate would come out as three bytes of
// invalid UTF-8, so callers replace or refuse those first.
void appendUTF8(uint32_t c, std::string* out)
{
    if (c < 0x80) {
        out->push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out->push_back(static_cast<char>(0xC0 | (c >> 6)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out->push_back(static_cast<char>(0xE0 | (c >> 12)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out->push_back(static_cast<char>(0xF0 | (c >> 18)));
        out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The code point starting at text[i] and the number of units it takes; a lone surrogate is
// returned as itself with a count of 1.
uint32_t codePointAt(const char16_t* text, size_t length, size_t i, size_t* units)
{
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
        *units = 2;
        return 0x10000 + ((static_cast<uint32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    *units = 1;
    return c;
}

// Meant for the result of codePointAt, which has already joined proper pairs into values from
// 0x10000 up. Whatever is still in the surrogate range is therefore unpaired.
bool isLoneSurrogate(uint32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

const char* icuName(CFStringEncoding encoding)
{
    switch (encoding) {
    case kCFStringEncodingMacRoman:
        return "macintosh";
    case kCFStringEncodingWindowsLatin1:
        return "windows-1252";
    case kCFStringEncodingISOLatin1:
        return "ISO-8859-1";
    case kCFStringEncodingUTF16:
        return "UTF-16LE";  // host order, no byte-order mark
    case kCFStringEncodingUTF16BE:
        return "UTF-16BE";
    case kCFStringEncodingUTF16LE:
        return "UTF-16LE";
    case kCFStringEncodingShiftJIS:
        return "Shift_JIS";
    case kCFStringEncodingDOSJapanese:
        return "windows-31j";
    case kCFStringEncodingEUC_JP:
        return "EUC-JP";
    // UTF-8 and ASCII land here too, because the callers handle them without ICU. A null name
    // makes openStrict fail.
    default:
        return nullptr;
    }
}

struct ConverterCloser
{
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Opens an ICU converter that stops with an error on bad input. Without the two STOP callbacks ICU
// would put in substitution characters and report success. Returns null for an encoding without an
// ICU name or when ICU reports an error.
Converter openStrict(CFStringEncoding encoding)
{
    const char* name = icuName(encoding);
    if (!name)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

}  // namespace

std::string cfUTF16ToUTF8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t units;
        uint32_t c = codePointAt(text.data(), text.size(), i, &units);
        // A lone surrogate has no UTF-8 form, so it becomes U+FFFD and the conversion cannot fail.
        appendUTF8(isLoneSurrogate(c) ? 0xFFFD : c, &out);
        i += units;
    }
    return out;
}

bool cfDecodeBytes(const UInt8* bytes, size_t length, CFStringEncoding encoding,
                   std::u16string* out)
{
    const char* chars = reinterpret_cast<const char*>(bytes);
    if (encoding == kCFStringEncodingUTF8)
        return cfUTF8ToUTF16(chars, length, out);
    out->clear();
    if (encoding == kCFStringEncodingASCII) {
        for (size_t i = 0; i < length; ++i) {
            if (bytes[i] >= 0x80)
                return false;
            out->push_back(bytes[i]);
        }
        return true;
    }
    Converter converter = openStrict(encoding);
    if (!converter)
        return false;
    // Tested after the converter is opened, so that an unsupported encoding fails even for empty
    // input.
    if (length == 0)
        return true;
    UErrorCode status = U_ZERO_ERROR;
    // First pass with no buffer, just to learn the length. Overflow is the expected status here;
    // any other failure means the bytes did not convert.
    int32_t needed = ucnv_toUChars(converter.get(), nullptr, 0, chars,
                                   static_cast<int32_t>(length), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return false;
    // The extra unit is room for the terminator ICU writes; the resize at the end drops it again.
    out->resize(static_cast<size_t>(needed) + 1);
    // ICU calls return at once when handed a failing status, so the overflow from the first pass
    // has to be cleared.
    status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter.get());
    needed = ucnv_toUChars(converter.get(), out->data(), needed + 1, chars,
                           static_cast<int32_t>(length), &status);
    if (U_FAILURE(status))
        return false;
    out->resize(static_cast<size_t>(needed));
    return true;
}

bool cfEncodeCharacter(const char16_t* text, size_t length, size_t index, CFStringEncoding encoding,
                       std::string* out, size_t* units)
{
    // units is set before anything can fail, so a caller can step over a character that has no
    // form in the encoding.
    uint32_t c = codePointAt(text, length, index, units);
    out->clear();
    if (encoding == kCFStringEncodingUTF8) {
        if (isLoneSurrogate(c))
            return false;
        appendUTF8(c, out);
        return true;
    }
    if (encoding == kCFStringEncodingASCII) {
        if (c >= 0x80)
            return false;
        out->push_back(static_cast<char>(c));
        return true;
    }
    Converter converter = openStrict(encoding);
    if (!converter)
        return false;
    // Room for one character; if it were too small, ICU's overflow status would count as failure
    // below.
    char buffer[16];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = ucnv_fromUChars(converter.get(), buffer, sizeof buffer, text + index,
                                static_cast<int32_t>(*units), &status);
    if (U_FAILURE(status))
        return false;
    out->assign(buffer, static_cast<size_t>(n));
    return true;
}

bool cfEncodeText(const std::u16string& text, CFStringEncoding encoding, std::string* out)
{
    if (encoding == kCFStringEncodingUTF8) {
        // Looks for lone surrogates before converting, since cfUTF16ToUTF8 would silently replace
        // them. On failure out is left untouched.
        for (size_t i = 0; i < text.size();) {
            size_t units;
            if (isLoneSurrogate(codePointAt(text.data(), text.size(), i, &units)))
                return false;
            i += units;
        }
        *out = cfUTF16ToUTF8(text);
        return true;
    }
    out->clear();
    std::string piece;
    // Each character is encoded on its own, through a freshly opened converter when ICU is used.
    // That suits encodings without shift state or a byte-order mark; one that writes a mark would
    // repeat it for each character.
    for (size_t i = 0; i < text.size();) {
        size_t units;
        if (!cfEncodeCharacter(text.data(), text.size(), i, encoding, &piece, &units))
            return false;
        out->append(piece);
        i += units;
    }
    return true;
}

// Has to agree with the branches of cfDecodeBytes and cfEncodeCharacter: a new encoding needs an
// entry in icuName or its own case in all three.
bool cfEncodingIsSupported(CFStringEncoding encoding)
{
    return encoding == kCFStringEncodingUTF8 || encoding == kCFStringEncodingASCII ||
           icuName(encoding) != nullptr;
}
