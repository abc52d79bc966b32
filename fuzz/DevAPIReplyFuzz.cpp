// Any bytes as a DevAPI reply, read for each of the three reply records: GetStructFromRes
// returns, writes only inside the record it was given, and reads nothing outside its buffers.
// Its masked debug copy, when one is made, parses again and every secret element in it holds
// the mask or nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <string>
#include <vector>

#include "DAPIRecords.h"
#include "Network/XMLTree.h"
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

const char* const kSecrets[] = {"Password", "TrackPassword", "AuthKey", "EncryptionWord"};
const char kMask[] = "********";

bool bSecret(const std::string& qualifiedName)
{
    const size_t colon = qualifiedName.find(':');
    const std::string local =
        colon == std::string::npos ? qualifiedName : qualifiedName.substr(colon + 1);
    for (const char* secret : kSecrets) {
        if (local == secret)
            return true;
    }
    return false;
}

void vCheckMaskedCopy(const uint8_t* data, size_t size)
{
    std::string copy;
    if (!bXMLCopyWithMaskedElements(data, size, kSecrets, 4, kMask, &copy))
        return;
    XMLTree doc;
    if (!XMLTree::bCreateFromData(copy.data(), copy.size(), &doc))
        __builtin_trap();
    std::vector<XMLTree> pending{doc.firstChild()};
    while (!pending.empty()) {
        XMLTree node = pending.back();
        pending.pop_back();
        for (; node; node = node.nextSibling()) {
            if (!node.isElement())
                continue;
            XMLTree child = node.firstChild();
            if (bSecret(node.name())) {
                if (child && (!child.isText() || child.content() != kMask || child.nextSibling()))
                    __builtin_trap();
                continue;
            }
            if (child)
                pending.push_back(child);
        }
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
    vCheckMaskedCopy(data, size);
    return 0;
}
