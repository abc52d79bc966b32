// Binary property lists ("bplist00"), read with bounds checks on every offset and count, and
// with cycles and deep nesting refused.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "CFObject_private.h"
#include "CFPropertyListRead_private.h"
#include "CoreFoundation/CoreFoundation.h"

namespace {

// Turns the bytes into CF objects, starting from the top object named in the trailer. Objects
// refer to each other by index, which offsetOf looks up in a table of byte offsets. The object
// method decodes one entry and recurses through container, array and dict; null from any level
// refuses the whole file. read is the entry point, because it checks the sizes that the other
// methods rely on.
class BinaryReader
{
public:
    BinaryReader(const unsigned char* bytes, size_t length) : bytes_(bytes), length_(length) {}

    CFTypeRef read()
    {
        // Eight bytes of header and 32 of trailer are the least accepted; this also keeps length_
        // - 32 from wrapping.
        if (length_ < 8 + 32 || std::memcmp(bytes_, "bplist00", 8) != 0)
            return nullptr;
        const unsigned char* trailer = bytes_ + length_ - 32;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        uint64_t count = be(trailer + 8, 8);
        uint64_t top = be(trailer + 16, 8);
        uint64_t table = be(trailer + 24, 8);
        // Dividing the room for the table by the entry size avoids an overflowing count *
        // offsetSize_. With length_ 100, table 50 and 2-byte offsets there are 18 bytes, so count
        // may be at most 9. Once this holds, each ref below count_ has its offset inside the file.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || count == 0 ||
            top >= count || table < 8 || table >= length_ - 32 ||
            count > (length_ - 32 - table) / offsetSize_)
            return nullptr;
        count_ = count;
        table_ = table;
        onPath_.assign(count, false);
        return object(top, 0);
    }

private:
    // Big-endian read: the bytes 01 02 give 258. Beyond 8 bytes only the last 8 count, as earlier
    // ones are shifted out.
    static uint64_t be(const unsigned char* p, size_t n)
    {
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i)
            v = (v << 8) | p[i];
        return v;
    }

    bool offsetOf(uint64_t ref, size_t* out) const
    {
        if (ref >= count_)
            return false;
        uint64_t at = be(bytes_ + table_ + ref * offsetSize_, offsetSize_);
        if (at < 8 || at >= table_)
            return false;
        *out = static_cast<size_t>(at);
        return true;
    }

    // True if n bytes starting at at end no later than the offset table begins. Written as a
    // subtraction because at + n could wrap for a huge n.
    bool have(size_t at, uint64_t n) const { return at <= table_ && n <= table_ - at; }

    // The count in a marker's low nibble, or in the integer object that follows it.
    bool lengthAt(size_t* at, unsigned nibble, uint64_t* out) const
    {
        if (nibble != 0x0F) {
            *out = nibble;
            return true;
        }
        if (!have(*at, 1) || (bytes_[*at] & 0xF0) != 0x10)
            return false;
        // The low nibble of the integer's marker is the power of two of its width. For the bytes
        // 5F 10 14 the nibble is F, 10 means one byte, 14 gives a length of 20, and at moves on by
        // 2.
        size_t width = size_t(1) << (bytes_[*at] & 0x0F);
        if (width > 8 || !have(*at + 1, width))
            return false;
        *out = be(bytes_ + *at + 1, width);
        *at += 1 + width;
        return true;
    }

    CFTypeRef object(uint64_t ref, int depth)
    {
        size_t at;
        // offsetOf must come before onPath_[ref], since it rejects a ref past the end of that
        // vector.
        if (depth > kCFPropertyListMaxDepth || !offsetOf(ref, &at) || onPath_[ref] ||
            ++made_ > kMaxObjects)
            return nullptr;
        unsigned marker = bytes_[at++];
        unsigned high = marker >> 4;
        unsigned low = marker & 0x0F;
        switch (high) {
        case 0x0:
            // The boolean objects are immortal, so they can be returned as owned without a retain.
            if (marker == 0x08 || marker == 0x09)
                return marker == 0x09 ? kCFBooleanTrue : kCFBooleanFalse;
            return nullptr;
        case 0x1: {
            size_t width = size_t(1) << low;
            if (width > 16 || !have(at, width))
                return nullptr;
            // 16-byte integers keep their low 64 bits; 1, 2 and 4 bytes are unsigned.
            int64_t v = static_cast<int64_t>(be(bytes_ + at + (width == 16 ? 8 : 0),
                                                width == 16 ? 8 : width));
            return CFNumberCreate(nullptr, kCFNumberSInt64Type, &v);
        }
        case 0x2: {
            if ((low != 2 && low != 3) || !have(at, size_t(1) << low))
                return nullptr;
            double v;
            if (low == 2) {
                uint32_t raw = static_cast<uint32_t>(be(bytes_ + at, 4));
                float f;
                std::memcpy(&f, &raw, 4);
                v = f;
            } else {
                uint64_t raw = be(bytes_ + at, 8);
                std::memcpy(&v, &raw, 8);
            }
            return CFNumberCreate(nullptr, kCFNumberFloat64Type, &v);
        }
        case 0x3: {
            if (marker != 0x33 || !have(at, 8))
                return nullptr;
            uint64_t raw = be(bytes_ + at, 8);
            double v;
            std::memcpy(&v, &raw, 8);
            return std::isfinite(v) ? CFDateCreate(nullptr, v) : nullptr;
        }
        case 0x4: {
            uint64_t n;
            if (!lengthAt(&at, low, &n) || !have(at, n))
                return nullptr;
            return CFDataCreate(nullptr, bytes_ + at, static_cast<CFIndex>(n));
        }
        case 0x5: {
            uint64_t n;
            if (!lengthAt(&at, low, &n) || !have(at, n))
                return nullptr;
            std::u16string text;
            for (uint64_t i = 0; i < n; ++i) {
                if (bytes_[at + i] >= 0x80)
                    return nullptr;
                text.push_back(bytes_[at + i]);
            }
            return cfStringCreateUTF16(std::move(text));
        }
        case 0x6: {
            uint64_t n;
            // The first test keeps n * 2 from overflowing. n counts UTF-16 units, so a surrogate
            // pair takes two.
            if (!lengthAt(&at, low, &n) || n > table_ / 2 || !have(at, n * 2))
                return nullptr;
            std::u16string text;
            for (uint64_t i = 0; i < n; ++i)
                text.push_back(static_cast<char16_t>(be(bytes_ + at + 2 * i, 2)));
            return cfStringCreateUTF16(std::move(text));
        }
        case 0x8: {
            if (!have(at, low + 1))
                return nullptr;
            // The nibble holds the byte count minus one: a low of 1 means two bytes. The result is
            // an ordinary number, with nothing left to show which marker it came from.
            int64_t v = static_cast<int64_t>(be(bytes_ + at, low + 1));
            return CFNumberCreate(nullptr, kCFNumberSInt64Type, &v);
        }
        case 0xA:
            return container(ref, at, low, depth, false);
        case 0xD:
            return container(ref, at, low, depth, true);
        default:
            return nullptr;
        }
    }

    CFTypeRef container(uint64_t ref, size_t at, unsigned low, int depth, bool isDict)
    {
        uint64_t n;
        // n is bounded by a division first, so the product below cannot overflow. A dictionary
        // needs two references per pair, an array one per item.
        if (!lengthAt(&at, low, &n) || n > table_ / refSize_ ||
            !have(at, n * refSize_ * (isDict ? 2 : 1)))
            return nullptr;
        // Marked only while the children are read: an array that reaches itself is refused, yet
        // two siblings may refer to the same container, as the mark is cleared between them.
        onPath_[ref] = true;
        CFTypeRef result = isDict ? dict(at, n, depth) : array(at, n, depth);
        onPath_[ref] = false;
        return result;
    }

    CFTypeRef array(size_t at, uint64_t n, int depth)
    {
        CFOwned<CFMutableArrayRef> out(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
        for (uint64_t i = 0; i < n; ++i) {
            CFOwned<CFTypeRef> item(object(be(bytes_ + at + i * refSize_, refSize_), depth + 1));
            if (!item)
                return nullptr;
            CFArrayAppendValue(out.get(), item.get());
        }
        return out.release();
    }

    CFTypeRef dict(size_t at, uint64_t n, int depth)
    {
        CFOwned<CFMutableDictionaryRef> out(CFDictionaryCreateMutable(
            nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
        for (uint64_t i = 0; i < n; ++i) {
            CFOwned<CFTypeRef> key(object(be(bytes_ + at + i * refSize_, refSize_), depth + 1));
            // All n key references come first, then the n values. With n = 3 and 1-byte
            // references, pair 1 has its key at offset 1 and its value at offset 4 from at.
            CFOwned<CFTypeRef> value(
                object(be(bytes_ + at + (n + i) * refSize_, refSize_), depth + 1));
            if (!key || !value || CFGetTypeID(key.get()) != kCFTypeIDString)
                return nullptr;
            CFDictionarySetValue(out.get(), key.get(), value.get());
        }
        return out.release();
    }

    const unsigned char* bytes_;
    size_t length_;
    size_t offsetSize_ = 0;
    size_t refSize_ = 0;
    uint64_t count_ = 0;
    size_t table_ = 0;
    std::vector<bool> onPath_;  // containers being read, to refuse cycles
    // Shared references are read once per use; this bounds a small file that refers to one
    // container over and over.
    static const size_t kMaxObjects = size_t(1) << 20;
    // Counts objects decoded, not distinct ones; going past 1048576 makes object return null,
    // which fails the read.
    size_t made_ = 0;
};

}  // namespace

CFTypeRef cfPropertyListReadBinary(const unsigned char* bytes, size_t length)
{
    return BinaryReader(bytes, length).read();
}
