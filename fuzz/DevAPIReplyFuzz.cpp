// Any bytes as a DevAPI reply, read for each of the three reply records: GetStructFromRes
// returns, writes only inside the record it was given, and reads nothing outside its buffers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "DAPIRecords.h"
#include "XMLReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// The record with guard bytes either side, checked after every read.
template <typename Record>
void vReadInto(CFDataRef reply, const char* root)
{
    const size_t kGuard = 64;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[sizeof(Record) + 2 * kGuard]);
    std::memset(bytes.get(), 0xC5, sizeof(Record) + 2 * kGuard);
    GetStructFromRes(reply, root, -1, bytes.get() + kGuard);
    for (size_t i = 0; i < kGuard; ++i) {
        if (bytes[i] != 0xC5 || bytes[kGuard + sizeof(Record) + i] != 0xC5)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFDataRef reply = CFDataCreate(nullptr, data, static_cast<CFIndex>(size));
    if (!reply)
        return 0;
    vReadInto<_AuthCapability>(reply, "m:AppResGetAuthCapability");
    vReadInto<_MiddleServerSetting>(reply, "m:AppResGetMiddleServerSetting");
    vReadInto<_PrinterEncryptionSetting>(reply, "m:AppResGetPrinterEncryptionSetting");
    CFRelease(reply);
    return 0;
}
