/*
 * Strings are held as UTF-16 units in a std::u16string, and every length, index and range counts
 * those units, so a character outside the basic plane takes two. Creation from bytes decodes into
 * such units first and gives NULL when that fails. Searches for a prefix, a suffix or a substring
 * all end in CFStringFindWithOptions, and comparisons in compareUnits. Functions that edit change
 * the text in place and must then call changed(), because utf8() keeps a converted copy that would
 * otherwise go stale.
 */
#include "CoreFoundation/CFString.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "CFObject_private.h"
#include "CFStringEncoding_private.h"
#include "CoreFoundation/QVCNumericLocale.h"

// The last argument goes straight to the base object; in this code only CFStringMakeConstant sets
// it.
CFStringObject::CFStringObject(std::u16string t, bool m, bool i)
    : CFObject(kCFTypeIDString, i), text(std::move(t)), isMutable(m)
{
}

// The cast is unchecked, so the caller must already know that the other object is a string. Units
// are compared literally: a precomposed é and an e with a combining accent are different strings.
bool CFStringObject::equals(const CFObject& other) const
{
    return text == static_cast<const CFStringObject&>(other).text;
}

// Built from the same units that equals compares, so equal strings hash alike whether mutable or
// not. Editing a string changes its hash, so one used as a key in a hashed container must not be
// edited there.
CFHashCode CFStringObject::hash() const
{
    return std::hash<std::u16string>()(text);
}

std::string CFStringObject::describe() const
{
    return cfUTF16ToUTF8(text);
}

// Converts on first use and again on the first call after an edit. The reference points into this
// object: it dies with the object, and that later call rewrites what it refers to.
const std::string& CFStringObject::utf8() const
{
    if (!utf8Valid) {
        utf8Cache = cfUTF16ToUTF8(text);
        utf8Valid = true;
    }
    return utf8Cache;
}

CFStringRef cfStringCreateUTF16(std::u16string text)
{
    return new CFStringObject(std::move(text));
}

// Text that the decoder refuses gives NULL, not a partly decoded string.
CFStringRef cfStringCreateUTF8(const std::string& text)
{
    std::u16string units;
    if (!cfUTF8ToUTF16(text.data(), text.size(), &units))
        return nullptr;
    return cfStringCreateUTF16(std::move(units));
}

namespace {

CFStringObject* mut(CFMutableStringRef str)
{
    return str;
}

// Lets readers treat NULL as an empty string. The empty text is static, so the returned reference
// stays valid in that case too.
const std::u16string& textOf(CFStringRef str)
{
    static const std::u16string empty;
    return str ? str->text : empty;
}

// NULL fails, and an empty range at the very end passes: for a string of 5 units, {5, 0} is valid
// and {3, 3} is not.
bool validRange(CFStringRef str, CFRange range)
{
    return str && range.location >= 0 && range.length >= 0 &&
           static_cast<size_t>(range.location + range.length) <= str->text.size();
}

// Must follow every change to the text; without it utf8() keeps returning the bytes from before
// the edit.
void changed(CFMutableStringRef str)
{
    mut(str)->utf8Valid = false;
}

char16_t fold(char16_t c, bool caseless)
{
    // Half of a surrogate pair has no case of its own, so letters outside the basic plane are
    // matched exactly even in a caseless search. The folding is one unit to one unit, which means
    // ß does not match ss.
    if (!caseless || (c >= 0xD800 && c <= 0xDFFF))
        return c;
    return static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
}

// ASCII digits only; digits of other scripts are compared as ordinary characters.
bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Compares two ranges of UTF-16 text literally or ignoring case, optionally with runs of
// decimal digits compared by value.
CFComparisonResult compareUnits(const char16_t* a, size_t na, const char16_t* b, size_t nb,
                                CFStringCompareFlags options)
{
    const bool caseless = options & kCFCompareCaseInsensitive;
    const bool numeric = options & kCFCompareNumerically;
    size_t i = 0;
    size_t j = 0;
    while (i < na && j < nb) {
        if (numeric && isDigit(a[i]) && isDigit(b[j])) {
            size_t si = i;
            size_t sj = j;
            // Leading zeros don't count towards the value, so 007 equals 7, and 0 equals 00
            // because both runs end up empty.
            while (si < na && a[si] == u'0')
                ++si;
            while (sj < nb && b[sj] == u'0')
                ++sj;
            size_t ei = si;
            size_t ej = sj;
            while (ei < na && isDigit(a[ei]))
                ++ei;
            while (ej < nb && isDigit(b[ej]))
                ++ej;
            // With the zeros gone, the longer run is the larger number: 10 has two digits and
            // beats 9. Equal lengths are decided by the first differing digit. No integer is ever
            // formed, so runs of any length compare without overflow.
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? kCFCompareLessThan : kCFCompareGreaterThan;
            for (size_t k = 0; k < ei - si; ++k) {
                if (a[si + k] != b[sj + k])
                    return a[si + k] < b[sj + k] ? kCFCompareLessThan : kCFCompareGreaterThan;
            }
            // Equal numbers are passed over as a whole, even when their lengths differ, and the
            // text after them decides: a01b comes before a1c.
            i = ei;
            j = ej;
            continue;
        }
        char16_t x = fold(a[i], caseless);
        char16_t y = fold(b[j], caseless);
        // The order is that of the unit values, not that of any language, so Z sorts before a
        // unless case is ignored.
        if (x != y)
            return x < y ? kCFCompareLessThan : kCFCompareGreaterThan;
        ++i;
        ++j;
    }
    // One side has run out with everything equal so far, so the side with text left is the
    // greater: abc comes after ab.
    if (i < na)
        return kCFCompareGreaterThan;
    if (j < nb)
        return kCFCompareLessThan;
    return kCFCompareEqualTo;
}

// The caller must make sure that f fits into s from this position on; nothing is checked here.
bool unitsMatchAt(const std::u16string& s, size_t at, const std::u16string& f, bool caseless)
{
    for (size_t k = 0; k < f.size(); ++k) {
        if (fold(s[at + k], caseless) != fold(f[k], caseless))
            return false;
    }
    return true;
}

}  // namespace

CFTypeID CFStringGetTypeID()
{
    return kCFTypeIDString;
}

// Returns one shared object per distinct C string, so repeated calls give the same pointer. The
// result is not retained for the caller; the table keeps it for the life of the process.
CFStringRef CFStringMakeConstant(const char* cStr)
{
    static std::mutex lock;
    // Allocated and never deleted, so constants can still be used while static objects are being
    // destroyed at exit.
    static std::unordered_map<std::string, CFStringObject*>* table =
        new std::unordered_map<std::string, CFStringObject*>();
    std::lock_guard<std::mutex> hold(lock);
    auto found = table->find(cStr);
    if (found != table->end())
        return found->second;
    std::u16string units;
    // Undecodable text becomes an empty constant, so callers get an object in that case as well.
    if (!cfUTF8ToUTF16(cStr, std::strlen(cStr), &units))
        units.clear();
    CFStringObject* constant = new CFStringObject(std::move(units), false, true);
    table->emplace(cStr, constant);
    return constant;
}

CFStringRef CFStringCreateWithCString(CFAllocatorRef, const char* cStr, CFStringEncoding encoding)
{
    if (!cStr)
        return nullptr;
    // strlen stops at the first zero byte, so text in an encoding whose units contain zero bytes,
    // such as UTF-16, has to go through CFStringCreateWithBytes with its length.
    return CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(cStr),
                                   static_cast<CFIndex>(std::strlen(cStr)), encoding, false);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const UInt8* bytes, CFIndex numBytes,
                                    CFStringEncoding encoding, Boolean isExternalRepresentation)
{
    // A NULL pointer is accepted as long as the count is zero.
    if (numBytes < 0 || (!bytes && numBytes > 0))
        return nullptr;
    size_t length = static_cast<size_t>(numBytes);
    // The UTF-8 byte order mark is dropped only from external data: EF BB BF 41 then gives just A.
    // Without the flag the three bytes go to the decoder like any others.
    if (isExternalRepresentation && encoding == kCFStringEncodingUTF8 && length >= 3 &&
        bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes += 3;
        length -= 3;
    }
    std::u16string units;
    if (!cfDecodeBytes(bytes, length, encoding, &units))
        return nullptr;
    return cfStringCreateUTF16(std::move(units));
}

// The units are copied as they are, without checking that surrogates are paired, so other
// functions here may meet a lone one.
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars)
{
    if (numChars < 0 || (!chars && numChars > 0))
        return nullptr;
    return cfStringCreateUTF16(
        std::u16string(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(numChars)));
}

CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef str)
{
    if (!str)
        return nullptr;
    // Immutable text cannot change, so another reference to the same object serves as the copy. A
    // mutable string needs a real one, or later edits would show through.
    if (!str->isMutable)
        return static_cast<CFStringRef>(CFRetain(str));
    return cfStringCreateUTF16(str->text);
}

// The cut is made by units, so a range that starts or ends inside a surrogate pair leaves half of
// it in the result.
CFStringRef CFStringCreateWithSubstring(CFAllocatorRef, CFStringRef str, CFRange range)
{
    if (!validRange(str, range))
        return nullptr;
    return cfStringCreateUTF16(str->text.substr(static_cast<size_t>(range.location),
                                                static_cast<size_t>(range.length)));
}

// Pieces between neighbouring separators are kept even when empty: a,,b split at a comma gives a,
// an empty string and b. The result has at least one element, and an empty separator gives the
// whole string as that element.
CFArrayRef CFStringCreateArrayBySeparatingStrings(CFAllocatorRef, CFStringRef str,
                                                  CFStringRef separator)
{
    if (!str || !separator)
        return nullptr;
    CFMutableArrayRef parts = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    const std::u16string& s = str->text;
    const std::u16string& sep = separator->text;
    size_t start = 0;
    while (!sep.empty()) {
        size_t at = s.find(sep, start);
        if (at == std::u16string::npos)
            break;
        CFOwned<CFStringRef> piece(cfStringCreateUTF16(s.substr(start, at - start)));
        // The array retains what it is given, so the piece can drop its own reference at the end
        // of the loop body.
        CFArrayAppendValue(parts, piece.get());
        start = at + sep.size();
    }
    // The start may equal the length when the string ends with a separator; substr allows that and
    // gives the empty last piece.
    CFOwned<CFStringRef> last(cfStringCreateUTF16(s.substr(start)));
    CFArrayAppendValue(parts, last.get());
    return parts;
}

CFStringRef CFStringCreateByCombiningStrings(CFAllocatorRef, CFArrayRef array,
                                             CFStringRef separator)
{
    if (!array)
        return nullptr;
    std::u16string joined;
    CFIndex count = CFArrayGetCount(array);
    for (CFIndex i = 0; i < count; ++i) {
        CFTypeRef item = CFArrayGetValueAtIndex(array, i);
        if (i > 0)
            joined += textOf(separator);
        // An item that is not a string adds no text but still gets its separator: a, a number and
        // b joined with a dash give a--b. A NULL separator joins the items directly.
        if (CFGetTypeID(item) == kCFTypeIDString)
            joined += static_cast<CFStringRef>(item)->text;
    }
    return cfStringCreateUTF16(std::move(joined));
}

// The length argument is not used, so the string can grow without a set limit.
CFMutableStringRef CFStringCreateMutable(CFAllocatorRef, CFIndex)
{
    return new CFStringObject(std::u16string(), true);
}

CFMutableStringRef CFStringCreateMutableCopy(CFAllocatorRef, CFIndex, CFStringRef str)
{
    return new CFStringObject(textOf(str), true);
}

CFIndex CFStringGetLength(CFStringRef str)
{
    return static_cast<CFIndex>(textOf(str).size());
}

// An index outside the string gives 0, which can't be told apart from a real U+0000 in the text.
UniChar CFStringGetCharacterAtIndex(CFStringRef str, CFIndex index)
{
    if (!str || index < 0 || static_cast<size_t>(index) >= str->text.size())
        return 0;
    return str->text[static_cast<size_t>(index)];
}

// The buffer must have room for range.length units, and no terminator is added. An invalid range
// leaves it untouched.
void CFStringGetCharacters(CFStringRef str, CFRange range, UniChar* buffer)
{
    if (!validRange(str, range) || !buffer)
        return;
    std::memcpy(buffer, str->text.data() + range.location,
                static_cast<size_t>(range.length) * sizeof(UniChar));
}

// Succeeds only if the whole text converts and fits; it never truncates, and the buffer is not
// touched on failure.
Boolean CFStringGetCString(CFStringRef str, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding)
{
    if (!str || !buffer || bufferSize < 1)
        return false;
    std::string bytes;
    if (!cfEncodeText(str->text, encoding, &bytes))
        return false;
    // One byte more than the text is needed for the terminator: héllo takes 6 bytes in UTF-8, so
    // the buffer must hold at least 7.
    if (bytes.size() + 1 > static_cast<size_t>(bufferSize))
        return false;
    std::memcpy(buffer, bytes.data(), bytes.size());
    buffer[bytes.size()] = '\0';
    return true;
}

// The pointer leads into the string's own UTF-8 copy, so it is valid only while the string lives.
// Mutable strings are refused because an edit would make that copy go stale. Callers need
// CFStringGetCString as a fallback, since NULL is an ordinary answer.
const char* CFStringGetCStringPtr(CFStringRef str, CFStringEncoding encoding)
{
    if (!str || str->isMutable)
        return nullptr;
    if (encoding != kCFStringEncodingUTF8 && encoding != kCFStringEncodingASCII)
        return nullptr;
    for (char16_t c : str->text) {
        // A zero would end the C string early. Surrogates are refused even in valid pairs, so a
        // string with an emoji gives NULL here.
        if (c == 0 || (encoding == kCFStringEncodingASCII && c >= 0x80) ||
            (c >= 0xD800 && c <= 0xDFFF))
            return nullptr;
    }
    // Text that passed the ASCII test has the same bytes in UTF-8, so one buffer serves both
    // encodings.
    return str->utf8().c_str();
}

// Converts character by character and returns how many UTF-16 units were consumed, so a caller can
// go on from there with the next buffer. With a NULL buffer nothing is written and maxBufLen is
// ignored, which makes the used length a measurement of the space needed.
CFIndex CFStringGetBytes(CFStringRef str, CFRange range, CFStringEncoding encoding,
                         UInt8 lossByte, Boolean, UInt8* buffer, CFIndex maxBufLen,
                         CFIndex* usedBufLen)
{
    CFIndex used = 0;
    CFIndex converted = 0;
    if (validRange(str, range) && cfEncodingIsSupported(encoding)) {
        const char16_t* text = str->text.data();
        size_t end = static_cast<size_t>(range.location + range.length);
        std::string piece;
        for (size_t i = static_cast<size_t>(range.location); i < end;) {
            size_t units = 1;
            if (!cfEncodeCharacter(text, end, i, encoding, &piece, &units)) {
                // With no loss byte the conversion stops at the first character the encoding
                // lacks, and the count returned tells where.
                if (!lossByte)
                    break;
                piece.assign(1, static_cast<char>(lossByte));
            }
            // A character is written whole or not at all: aé€ in UTF-8 with room for 4 bytes stops
            // after 3, since € needs 3 more, and 2 units are reported.
            if (buffer && used + static_cast<CFIndex>(piece.size()) > maxBufLen)
                break;
            if (buffer)
                std::memcpy(buffer + used, piece.data(), piece.size());
            used += static_cast<CFIndex>(piece.size());
            converted += static_cast<CFIndex>(units);
            i += units;
        }
    }
    if (usedBufLen)
        *usedBufLen = used;
    return converted;
}

// A worst case, without room for a terminator. In UTF-8 one unit takes at most 3 bytes; a
// surrogate pair takes 4, which is less than the 6 allowed for its two units.
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    if (encoding == kCFStringEncodingUTF8)
        return length * 3;
    if (encoding == kCFStringEncodingUTF16 || encoding == kCFStringEncodingUTF16BE ||
        encoding == kCFStringEncodingUTF16LE)
        return length * 2;
    if (encoding == kCFStringEncodingShiftJIS || encoding == kCFStringEncodingDOSJapanese ||
        encoding == kCFStringEncodingEUC_JP)
        return length * 3;
    return length;
}

CFStringEncoding CFStringGetSystemEncoding()
{
    return kCFStringEncodingUTF8;
}

// Reads blanks, one optional sign and then digits up to the first other character: 12abc gives 12,
// and text without leading digits gives 0.
SInt32 CFStringGetIntValue(CFStringRef str)
{
    std::string text = cfUTF16ToUTF8(textOf(str));
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Tested after each digit, so the 64-bit value stays far from overflowing however long the
        // number is. The text -2147483648 also exceeds the limit here and gets INT32_MIN, which is
        // its exact value.
        if (value > INT32_MAX)
            return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<SInt32>(negative ? -value : value);
}

double CFStringGetDoubleValue(CFStringRef str)
{
    std::string text = cfUTF16ToUTF8(textOf(str));
    // The C locale's decimal point, whatever the process's locale is.
    QVCNumericLocale numbers;
    // Text after the number is ignored, so 3.5kg gives 3.5, and text that doesn't start with a
    // number gives 0.
    return std::strtod(text.c_str(), nullptr);
}

// NULL compares as an empty string: equal to another NULL and less than any text.
CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFStringCompareFlags options)
{
    const std::u16string& x = textOf(a);
    return CFStringCompareWithOptions(a, b, CFRangeMake(0, static_cast<CFIndex>(x.size())),
                                      options);
}

// The range selects part of the first string only; the second is always compared whole.
CFComparisonResult CFStringCompareWithOptions(CFStringRef a, CFStringRef b, CFRange range,
                                              CFStringCompareFlags options)
{
    // A range that doesn't fit is replaced by the whole string, because a comparison has no result
    // that could mean failure.
    if (!validRange(a, range) && a)
        range = CFRangeMake(0, static_cast<CFIndex>(a->text.size()));
    const std::u16string& x = textOf(a);
    const std::u16string& y = textOf(b);
    size_t from = a ? static_cast<size_t>(range.location) : 0;
    size_t count = a ? static_cast<size_t>(range.length) : 0;
    return compareUnits(x.data() + from, count, y.data(), y.size(), options);
}

Boolean CFStringFindWithOptions(CFStringRef str, CFStringRef find, CFRange range,
                                CFStringCompareFlags options, CFRange* result)
{
    // An empty search string matches nowhere, so CFStringHasPrefix and CFStringHasSuffix are false
    // for it.
    if (!validRange(str, range) || !find || find->text.empty())
        return false;
    const std::u16string& s = str->text;
    const std::u16string& f = find->text;
    if (f.size() > static_cast<size_t>(range.length))
        return false;
    const bool caseless = options & kCFCompareCaseInsensitive;
    const size_t first = static_cast<size_t>(range.location);
    // The last position where the text still fits. The size test above keeps this from wrapping
    // below first: range {2, 5} and 3 units to find give 2 + 5 - 3 = 4.
    const size_t last = first + static_cast<size_t>(range.length) - f.size();
    auto found = [&](size_t at) {
        if (result)
            *result = CFRangeMake(static_cast<CFIndex>(at), static_cast<CFIndex>(f.size()));
        return true;
    };
    if (options & kCFCompareBackwards) {
        if (options & kCFCompareAnchored)
            return unitsMatchAt(s, last, f, caseless) ? found(last) : false;
        // The test comes before the decrement, so the body sees last down to first, and the
        // unsigned counter stops correctly even when first is 0.
        for (size_t at = last + 1; at-- > first;) {
            if (unitsMatchAt(s, at, f, caseless))
                return found(at);
        }
        return false;
    }
    if (options & kCFCompareAnchored)
        return unitsMatchAt(s, first, f, caseless) ? found(first) : false;
    for (size_t at = first; at <= last; ++at) {
        if (unitsMatchAt(s, at, f, caseless))
            return found(at);
    }
    return false;
}

// A NULL string has length 0 and fails the range test, so it is reported as not found like any
// missing text.
CFRange CFStringFind(CFStringRef str, CFStringRef find, CFStringCompareFlags options)
{
    CFRange result = CFRangeMake(kCFNotFound, 0);
    if (!CFStringFindWithOptions(str, find, CFRangeMake(0, CFStringGetLength(str)), options,
                                 &result))
        result = CFRangeMake(kCFNotFound, 0);
    return result;
}

Boolean CFStringHasPrefix(CFStringRef str, CFStringRef prefix)
{
    // Anchoring tests the first position alone, so the rest of a long string is not searched.
    return CFStringFind(str, prefix, kCFCompareAnchored).location != kCFNotFound;
}

Boolean CFStringHasSuffix(CFStringRef str, CFStringRef suffix)
{
    return CFStringFind(str, suffix, kCFCompareAnchored | kCFCompareBackwards).location !=
           kCFNotFound;
}

void CFStringAppend(CFMutableStringRef str, CFStringRef appended)
{
    if (!str || !appended)
        return;
    std::u16string copy = appended->text;  // appended may be str itself
    mut(str)->text += copy;
    changed(str);
}

void CFStringAppendCString(CFMutableStringRef str, const char* cStr, CFStringEncoding encoding)
{
    CFOwned<CFStringRef> piece(CFStringCreateWithCString(nullptr, cStr, encoding));
    // A NULL or undecodable C string gives no piece, and the append then leaves the string
    // unchanged.
    CFStringAppend(str, piece.get());
}

void CFStringAppendCharacters(CFMutableStringRef str, const UniChar* chars, CFIndex numChars)
{
    if (!str || !chars || numChars <= 0)
        return;
    mut(str)->text.append(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(numChars));
    changed(str);
}

void CFStringInsert(CFMutableStringRef str, CFIndex index, CFStringRef inserted)
{
    // An index equal to the length is allowed and appends.
    if (!str || !inserted || index < 0 || static_cast<size_t>(index) > str->text.size())
        return;
    std::u16string copy = inserted->text;
    mut(str)->text.insert(static_cast<size_t>(index), copy);
    changed(str);
}

void CFStringDelete(CFMutableStringRef str, CFRange range)
{
    if (!validRange(str, range))
        return;
    mut(str)->text.erase(static_cast<size_t>(range.location), static_cast<size_t>(range.length));
    changed(str);
}

void CFStringReplace(CFMutableStringRef str, CFRange range, CFStringRef replacement)
{
    if (!validRange(str, range))
        return;
    // Copied first because the replacement may be the string being edited. A NULL replacement is
    // empty, so the range is simply deleted.
    std::u16string copy = textOf(replacement);
    mut(str)->text.replace(static_cast<size_t>(range.location), static_cast<size_t>(range.length),
                           copy);
    changed(str);
}

void CFStringReplaceAll(CFMutableStringRef str, CFStringRef replacement)
{
    if (!str)
        return;
    std::u16string copy = textOf(replacement);
    mut(str)->text = copy;
    changed(str);
}

// Works from left to right in one pass and returns the number of replacements. Inserted text is
// not searched again and matches don't overlap: replacing aa by b in aaa gives ba and 1.
CFIndex CFStringFindAndReplace(CFMutableStringRef str, CFStringRef find, CFStringRef replace,
                               CFRange range, CFStringCompareFlags options)
{
    if (!validRange(str, range) || !find || find->text.empty())
        return 0;
    // Both texts are copied, since either may be the very string that is overwritten at the end.
    const std::u16string f = find->text;
    const std::u16string r = textOf(replace);
    const bool caseless = options & kCFCompareCaseInsensitive;
    std::u16string& s = mut(str)->text;
    std::u16string out = s.substr(0, static_cast<size_t>(range.location));
    size_t end = static_cast<size_t>(range.location + range.length);
    size_t i = static_cast<size_t>(range.location);
    CFIndex count = 0;
    while (i < end) {
        // The whole match must lie inside the range; one that runs past its end is left alone.
        if (i + f.size() <= end && unitsMatchAt(s, i, f, caseless)) {
            out += r;
            i += f.size();
            ++count;
        } else {
            out.push_back(s[i++]);
        }
    }
    // Text behind the range was never searched and is carried over unchanged.
    out += s.substr(end);
    s = out;
    changed(str);
    return count;
}

void CFStringTrimWhitespace(CFMutableStringRef str)
{
    if (!str)
        return;
    std::u16string& s = mut(str)->text;
    // Whitespace in the Unicode sense, which includes the no-break space and line separators as
    // well as blanks and tabs.
    auto space = [](char16_t c) { return u_isUWhiteSpace(c); };
    size_t b = 0;
    while (b < s.size() && space(s[b]))
        ++b;
    size_t e = s.size();
    // Stopping at b keeps the length from going negative when the string is all whitespace; the
    // result is then empty.
    while (e > b && space(s[e - 1]))
        --e;
    s = s.substr(b, e - b);
    changed(str);
}

namespace {

// Simple (one unit to one unit) case mapping, so lengths and ranges stay put.
void mapCase(CFMutableStringRef str, UChar32 (*map)(UChar32))
{
    if (!str)
        return;
    for (char16_t& c : mut(str)->text) {
        // Surrogates are left alone because half of a pair is not a character that could be
        // mapped.
        if (c < 0xD800 || c > 0xDFFF)
            c = static_cast<char16_t>(map(c));
    }
    changed(str);
}

}  // namespace

void CFStringUppercase(CFMutableStringRef str, CFLocaleRef)
{
    mapCase(str, u_toupper);
}

void CFStringLowercase(CFMutableStringRef str, CFLocaleRef)
{
    mapCase(str, u_tolower);
}

// An unknown form or an ICU failure leaves the string as it was, since the text is replaced only
// at the very end. The normalizers are shared ICU instances and must not be closed.
void CFStringNormalize(CFMutableStringRef str, CFStringNormalizationForm form)
{
    if (!str)
        return;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* normalizer = nullptr;
    switch (form) {
    case kCFStringNormalizationFormD:
        normalizer = unorm2_getNFDInstance(&status);
        break;
    case kCFStringNormalizationFormKD:
        normalizer = unorm2_getNFKDInstance(&status);
        break;
    case kCFStringNormalizationFormC:
        normalizer = unorm2_getNFCInstance(&status);
        break;
    case kCFStringNormalizationFormKC:
        normalizer = unorm2_getNFKCInstance(&status);
        break;
    default:
        return;
    }
    if (U_FAILURE(status))
        return;
    const std::u16string& in = str->text;
    // A separate buffer is needed because ICU doesn't allow source and destination to overlap. Its
    // size is a first guess that may prove too small, as compatibility forms can expand one
    // character into many.
    std::u16string out(in.size() * 3 + 16, u'\0');
    int32_t n = unorm2_normalize(normalizer, in.data(), static_cast<int32_t>(in.size()),
                                 out.data(), static_cast<int32_t>(out.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        // ICU has reported the needed length in n. The status must be cleared before the second
        // call, which would otherwise return at once on the old error.
        status = U_ZERO_ERROR;
        out.resize(static_cast<size_t>(n));
        n = unorm2_normalize(normalizer, in.data(), static_cast<int32_t>(in.size()), out.data(),
                             n, &status);
    }
    if (U_FAILURE(status))
        return;
    // Cuts off the unused zero units of the guess, which would otherwise become part of the text.
    out.resize(static_cast<size_t>(n));
    mut(str)->text = out;
    changed(str);
}
