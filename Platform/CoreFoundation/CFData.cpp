/*
 * Stores byte buffers in a vector, with one object type serving both the immutable and the mutable
 * references. Creation and copying duplicate the bytes, so the caller's buffer is not kept. The
 * pointer getters lend a view into the vector, which a later append or resize can invalidate.
 */
#include "CoreFoundation/CFData.h"

#include <cstring>

#include "CFObject_private.h"

bool CFDataObject::equals(const CFObject& other) const
{
    return bytes == static_cast<const CFDataObject&>(other).bytes;
}

std::string CFDataObject::describe() const
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text = "<";
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A space goes before bytes 4, 8 and so on, but not before byte 0: the bytes 01 02 03 04
        // 05 give "<01020304 05>".
        if (i && i % 4 == 0)
            text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text + ">";
}

CFTypeID CFDataGetTypeID()
{
    return kCFTypeIDData;
}

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length)
{
    // A null pointer is accepted only with length 0, which gives an empty object.
    if (length < 0 || (!bytes && length > 0))
        return nullptr;
    CFDataObject* data = new CFDataObject();
    data->bytes.assign(bytes, bytes + length);
    return data;
}

CFDataRef CFDataCreateCopy(CFAllocatorRef, CFDataRef data)
{
    return CFDataCreateMutableCopy(nullptr, 0, data);
}

CFMutableDataRef CFDataCreateMutable(CFAllocatorRef, CFIndex)
{
    return new CFDataObject();
}

CFMutableDataRef CFDataCreateMutableCopy(CFAllocatorRef, CFIndex, CFDataRef data)
{
    CFDataObject* copy = new CFDataObject();
    // Null input gives an empty object, not null.
    if (data)
        copy->bytes = data->bytes;
    return copy;
}

CFIndex CFDataGetLength(CFDataRef data)
{
    return data ? static_cast<CFIndex>(data->bytes.size()) : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef data)
{
    return data ? data->bytes.data() : nullptr;
}

UInt8* CFDataGetMutableBytePtr(CFMutableDataRef data)
{
    return data ? data->bytes.data() : nullptr;
}

void CFDataGetBytes(CFDataRef data, CFRange range, UInt8* buffer)
{
    if (!data || !buffer || range.location < 0 || range.length < 0 ||
        static_cast<size_t>(range.location + range.length) > data->bytes.size())
        return;
    std::memcpy(buffer, data->bytes.data() + range.location, static_cast<size_t>(range.length));
}

void CFDataSetLength(CFMutableDataRef data, CFIndex length)
{
    // Growing fills the new tail with zeros and shrinking drops bytes from the end; a negative
    // length is ignored.
    if (data && length >= 0)
        data->bytes.resize(static_cast<size_t>(length), 0);
}

void CFDataAppendBytes(CFMutableDataRef data, const UInt8* bytes, CFIndex length)
{
    if (data && bytes && length > 0)
        data->bytes.insert(data->bytes.end(), bytes, bytes + length);
}
