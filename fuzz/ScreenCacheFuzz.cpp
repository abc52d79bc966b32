// Any bytes as the name-server screen cached in the administrator settings file: a property
// list read into a record and the record written back read nothing outside the record and the
// dictionary, stop at the record's lists whatever counts the file gives, and release all
// they made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "CoreFoundation/CoreFoundation.h"
#include "OutputScreenDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFOwned<CFDataRef> bytes(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
    CFOwned<CFTypeRef> plist(CFPropertyListCreateWithData(nullptr, bytes.get(), 0, nullptr, nullptr));
    if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
        return 0;
    auto* record = static_cast<_MiddleServerSetting*>(std::calloc(1, sizeof(_MiddleServerSetting)));
    if (!record)
        return 0;
    MyDAPIConvertDictToData(static_cast<CFDictionaryRef>(plist.get()), record);
    CFOwned<CFDictionaryRef> again(MyDAPIConvertDataToDict(record));
    std::free(record);
    return 0;
}
