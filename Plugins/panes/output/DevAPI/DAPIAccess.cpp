// The DevAPI client interface: version gate, context and operations.
#include "DAPIAccess.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "CoreFoundation/CoreFoundation.h"
#include "DAPISoap_private.h"
#include "MyXMLObject.h"
#include "SOAPClient023.h"
#include "XMLReply.h"

namespace {

// Puts a version gate and argument checks in front of the soap_ calls and turns their outcome into
// result codes. DAPIAccessInit makes a context that carries the version its later operations are
// gated on, and DAPIAccessEnd frees it. DAPIGetAuthCapability belongs before DAPILogin, since it
// leaves the public flag and server type in the context. The operations that fill a record hand
// their reply to iReadReply, which reads and releases it.
const double VERSION_3_0_LATER[] = {3.0, 3.1, 0.0};
const double VERSION_3_1_LATER[] = {3.1, 0.0};

struct DAPISupportRow
{
    uint32_t operation;
    // A 0.0 entry ends the list; without it the gate's loop would run past the array.
    const double* versions;
};

// Operation 0 ends the table. Only 1012 leaves out 3.0, so a 3.0 context gets 10 from
// DAPIGetMiddleServerSetting before anything is sent.
const DAPISupportRow DAPISupportTable[] = {
    {1000, VERSION_3_0_LATER}, {1001, VERSION_3_0_LATER}, {1002, VERSION_3_0_LATER},
    {1003, VERSION_3_0_LATER}, {1004, VERSION_3_0_LATER}, {1005, VERSION_3_0_LATER},
    {1006, VERSION_3_0_LATER}, {1007, VERSION_3_0_LATER}, {1008, VERSION_3_0_LATER},
    {1009, VERSION_3_0_LATER}, {1010, VERSION_3_0_LATER}, {1011, VERSION_3_0_LATER},
    {1012, VERSION_3_1_LATER}, {0, nullptr},
};

// A nonzero send result stands; no reply is 4; a reply that does not read is 5.
int32_t iReadReply(int32_t sent, CFMutableDataRef reply, const char* root, void* record)
{
    // With a send result of 6 the answer stays 6 and the record is not filled, even if a reply
    // came along.
    int32_t result = sent;
    if (result == kDAPINoErr && !reply)
        result = kDAPIDevAPIErr;
    else if (result == kDAPINoErr)
        result = GetStructFromRes(reply, root, -1, record) == 0 ? kDAPINoErr : kDAPIIllegalRequest;
    vDAPIReleaseWiped(reply);
    return result;
}

} // namespace

bool bDAPIVersionAllowed(uint32_t operation, double version)
{
    for (const DAPISupportRow* row = DAPISupportTable; row->operation != 0; ++row) {
        if (row->operation != operation)
            continue;
        for (const double* v = row->versions; v && *v != 0.0; ++v) {
            // The match is exact, not "at least": 3.2 is refused until a list names it.
            if (*v == version)
                return true;
        }
        return false;
    }
    return false;
}

int32_t DAPIConfigurationCheck(const char* address, _DAPIConfiguration* configuration,
                               double version, double libraryVersion)
{
    if (libraryVersion != kDAPILibraryVersion)
        return kDAPIVersionNotSupported;
    if (!bDAPIVersionAllowed(kDAPIOpConfigurationCheck, version))
        return kDAPIVersionNotSupported;
    if (!configuration || !address)
        return kDAPIUnknownErr;
    // Discovery overwrites these only with values the device description gives, so a description
    // without "PortNo" leaves port 80.
    configuration->port = 80;
    configuration->ssl = 0;
    return soap_ConfigurationCheck(address, configuration, version);
}

_DAPIContext* DAPIAccessInit(const char* address, uint16_t port, uint8_t ssl, double version)
{
    if (!bDAPIVersionAllowed(kDAPIOpAccessInit, version))
        return nullptr;
    // The parentheses zero the whole context: no session, an empty error text, and an empty server
    // type until DAPIGetAuthCapability fills it.
    _DAPIContext* context = new (std::nothrow) _DAPIContext();
    if (!context) {
        std::printf("memFullErr\n");
        return nullptr;
    }
    context->version = version;
    if (!soap_AccessInit(context, address, port, ssl)) {
        std::printf("memFullErr\n");
        delete context;
        return nullptr;
    }
    return context;
}

void DAPIAccessEnd(_DAPIContext* context)
{
    // Operations 1001 and 1002 share one version list, so a context DAPIAccessInit made passes
    // here. If the lists differed, a refused context would never be freed.
    if (!context || !bDAPIVersionAllowed(kDAPIOpAccessEnd, context->version))
        return;
    if (context->session) {
        // Both objects are reached through the session, so they go before it. Deleting a NULL
        // transport does nothing.
        delete context->session->builder;
        delete context->session->transport;
        delete context->session;
    }
    delete context;
}

int32_t DAPIGetAuthCapability(_DAPIContext* context, _AuthCapability* record)
{
    if (!record)
        return kDAPIUnknownErr;
    // Cleared ahead of the context and version checks, so those failures also leave the caller a
    // zeroed record.
    std::memset(record, 0, sizeof *record);
    if (!context)
        return kDAPIUnknownErr;
    if (!bDAPIVersionAllowed(kDAPIOpGetAuthCapability, context->version))
        return kDAPIVersionNotSupported;
    CFMutableDataRef reply = nullptr;
    int32_t sent = soap_GetAuthCapability(context, &reply);
    int32_t result = iReadReply(sent, reply, "m:AppResGetAuthCapability", record);
    // Login consults these, whatever the read gave.
    context->publicFlag = record->Public;
    std::memcpy(context->serverType, record->AuthType, sizeof context->serverType);
    // The copy takes a fixed 32 bytes, so a longer text is cut to 31 and still ends properly.
    context->serverType[sizeof context->serverType - 1] = '\0';
    return result;
}

int32_t DAPILogin(_DAPIContext* context, const _OperatorInfo* operatorInfo, const char* language)
{
    if (!context)
        return kDAPIUnknownErr;
    if (!bDAPIVersionAllowed(kDAPIOpLogin, context->version))
        return kDAPIVersionNotSupported;
    CFMutableDataRef reply = nullptr;
    int32_t sent = soap_Login(context, operatorInfo, language, &reply);
    // Login has no record to fill, so a reply only has to be present; its content is not read
    // here.
    if (sent == kDAPINoErr && !reply)
        sent = kDAPIDevAPIErr;
    vDAPIReleaseWiped(reply);
    return sent;
}

void DAPILogout(_DAPIContext* context)
{
    if (!context || !bDAPIVersionAllowed(kDAPIOpLogout, context->version))
        return;
    // The session stays allocated after a logout; DAPIAccessEnd is still needed.
    soap_Logout(context);
}

int32_t DAPIGetPrinterEncryptionSetting(_DAPIContext* context, _PrinterEncryptionSetting* record)
{
    if (!context)
        return kDAPIUnknownErr;
    if (!bDAPIVersionAllowed(kDAPIOpGetPrinterEncryptionSetting, context->version))
        return kDAPIVersionNotSupported;
    if (!record)
        return kDAPIUnknownErr;
    // The earlier returns leave the record as the caller passed it; from here on a failed request
    // can't leave old values in it.
    std::memset(record, 0, sizeof *record);
    CFMutableDataRef reply = nullptr;
    int32_t sent = soap_GetPrinterEncryptionSetting(context, &reply);
    return iReadReply(sent, reply, "m:AppResGetPrinterEncryptionSetting", record);
}

int32_t DAPIGetMiddleServerSetting(_DAPIContext* context, const char* language,
                                   _MiddleServerSetting* record)
{
    if (!context)
        return kDAPIUnknownErr;
    if (!bDAPIVersionAllowed(kDAPIOpGetMiddleServerSetting, context->version))
        return kDAPIVersionNotSupported;
    if (!record)
        return kDAPIUnknownErr;
    std::memset(record, 0, sizeof *record);
    CFMutableDataRef reply = nullptr;
    int32_t sent = soap_GetMiddleServerSetting(context, language, &reply);
    return iReadReply(sent, reply, "m:AppResGetMiddleServerSetting", record);
}
