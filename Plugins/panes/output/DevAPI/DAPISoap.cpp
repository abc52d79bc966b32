// The soap_ layer of the DevAPI client: requests, send and receive, debug copies.
#include "DAPISoap_private.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "CoreFoundation/QVAtomicFile.h"
#include "DAPILog.h"
#include "MyXMLObject.h"
#include "Network/SecureZero.h"
#include "Network/XMLTree.h"
#include "SOAPClient023.h"
#include "XMLReply.h"

namespace {

std::string sCStringOf(CFStringRef text)
{
    if (!text)
        return std::string();
    // Worst-case UTF-8 size for this many UTF-16 units, plus one byte for the NUL that
    // CFStringGetCString writes.
    CFIndex size = CFStringGetMaximumSizeForEncoding(CFStringGetLength(text),
                                                     kCFStringEncodingUTF8) + 1;
    std::string buffer(static_cast<size_t>(size), '\0');
    if (!CFStringGetCString(text, &buffer[0], size, kCFStringEncodingUTF8))
        return std::string();
    // Drops the unused worst-case bytes; text with an embedded NUL ends there.
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

// Cut at most limit bytes without splitting a UTF-8 sequence.
size_t iUTF8Prefix(const char* text, size_t length, size_t limit)
{
    // With the bytes 61 C3 A9 and limit 2, take starts at 2; byte 2 (A9) is a continuation byte,
    // so take drops to 1, where C3 starts a character, and only "a" is kept. The take < length
    // test avoids reading past the end when the whole text fits.
    size_t take = std::min(length, limit);
    while (take > 0 && take < length && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80)
        --take;
    return take;
}

// The text of the first element of that name in the reply, parsed; false when not XML.
bool bReplyText(CFDataRef reply, const char* name, bool* found, std::string* text)
{
    XMLTree doc;
    *found = false;
    if (!XMLTree::bCreateFromData(CFDataGetBytePtr(reply), static_cast<size_t>(CFDataGetLength(reply)),
                                  &doc))
        return false;
    CFOwned<CFStringRef> value(getXmlValueFromTree(doc, name, 0));
    if (value) {
        *found = true;
        *text = sCStringOf(value.get());
    }
    // True with *found false means well-formed XML without that element; mSendAndGetRes relies on
    // this difference from a reply that is no XML.
    return true;
}

// The elements whose content never goes into a debug copy.
const char* const kSecretElements[] = {"Password", "TrackPassword", "AuthKey", "EncryptionWord"};

// The folder of the debug copies, created 0700 when missing; used only when it is a real
// folder of this user that nobody else can enter, so no one else reads the copies or plants
// names in it.
bool bPrivateDebugFolder(std::string folder)
{
    // Without its trailing "/", so that a link in the folder's place is seen as a link.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // The result is not needed: an existing folder makes mkdir fail, and the lstat test below
    // decides in either case.
    mkdir(folder.c_str(), 0700);
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
        (st.st_mode & 077) != 0) {
        vDAPILog("DAPI: debug folder %s is not private; no copies", sDAPILogText(folder).c_str());
        return false;
    }
    return true;
}

} // namespace

void vDAPIReleaseWiped(CFMutableDataRef data)
{
    if (!data)
        return;
    // Wipes only the current length, so data holding a secret must not be shortened before it
    // comes here.
    vSecureZero(CFDataGetMutableBytePtr(data), static_cast<size_t>(CFDataGetLength(data)));
    CFRelease(data);
}

void vDAPISetErrorDetail(_DAPIContext* context, const char* text, size_t length)
{
    // The limit leaves room for the NUL. text itself needs none, as length bounds it;
    // mSendAndGetRes passes a slice from the middle of a reply.
    size_t take = iUTF8Prefix(text, length, sizeof context->errorDetail - 1);
    std::memcpy(context->errorDetail, text, take);
    context->errorDetail[take] = '\0';
}

void mDebugFile(CFDataRef data, const char* copyName)
{
    // Read afresh on each call, so switching debugCopies also takes effect for a context that is
    // already open.
    DAPISettings settings = DAPIGetSettings();
    if (!settings.debugCopies || !data || !copyName)
        return;
    std::string folder = settings.debugDirectory;
    if (folder.empty())
        return;
    if (folder.back() != '/')
        folder += '/';
    if (!bPrivateDebugFolder(folder))
        return;
    // Masked on the parsed document, so no wrapping (CDATA, comments) hides a secret from it.
    std::string masked;
    if (!bXMLCopyWithMaskedElements(CFDataGetBytePtr(data),
                                    static_cast<size_t>(CFDataGetLength(data)), kSecretElements,
                                    sizeof kSecretElements / sizeof kSecretElements[0],
                                    "********", &masked)) {
        // Bytes that do not parse cannot be masked, so only their count is logged and nothing of
        // the content is written.
        vDAPILog("DAPI: %s: %ld bytes that are no plain XML; no copy", copyName,
                 static_cast<long>(CFDataGetLength(data)));
        return;
    }
    bQVWriteFileAtomically(folder + copyName, masked.data(), masked.size(), 0600);
}

// context->version must be set before this call, because the builder takes it in its constructor.
// context->session is assigned only once the builder exists, so a failure leaves it as it was.
bool soap_AccessInit(_DAPIContext* context, const char* address, uint16_t port, uint8_t ssl)
{
    _DAPISession* session = new (std::nothrow) _DAPISession();
    if (!session)
        return false;
    session->transport = SOAPClient023::initWithServerName(address, port, ssl != 0, DAPIGetSettings());
    session->builder = new (std::nothrow) MyXMLObject(context->version);
    if (!session->builder) {
        delete session->transport;
        delete session;
        return false;
    }
    context->session = session;
    return true;
}

// kDAPINoErr does not promise a reply: *reply is NULL when there was no transport, no request or
// no data. In turn, kDAPIDevAPIErr may come with a reply that the caller must still release.
// Callers therefore look at *reply as well as the result.
int32_t mSendAndGetRes(_DAPIContext* context, const char* requestName,
                       CFMutableDataRef requestData, const char* replyCopyName,
                       CFMutableDataRef* reply)
{
    *reply = nullptr;
    SOAPClient023* transport = context->session ? context->session->transport : nullptr;
    if (!transport || !requestData) {
        vDAPIReleaseWiped(requestData);
        return kDAPINoErr;
    }
    CFMutableDataRef received = transport->sendMessage(requestData, requestName, true);
    vDAPIReleaseWiped(requestData);

    // An empty data object, unlike NULL, stands for a failed connection. When the transport has a
    // certificate path, it becomes the error detail.
    if (received && CFDataGetLength(received) == 0) {
        CFRelease(received);
        if (CFStringRef path = transport->certPath()) {
            std::string text = sCStringOf(path);
            vDAPISetErrorDetail(context, text.c_str(), text.size());
        }
        return kDAPIInternetCannotConnect;
    }
    mDebugFile(received, replyCopyName);
    if (!received)
        return kDAPINoErr;

    bool found = false;
    std::string detail;
    // For a reply that parses, *reply is handed over before found is tested, so the caller
    // receives the document even when it reports an error.
    if (bReplyText(received, "ErrorDetails", &found, &detail)) {
        *reply = received;
        if (!found)
            return kDAPINoErr;
        vDAPISetErrorDetail(context, detail.c_str(), detail.size());
        vDAPILog("DAPI: %s answered ErrorDetails", requestName);
        return kDAPIDevAPIErr;
    }
    // Not XML: the printer may still have said why between the markers.
    std::string text(reinterpret_cast<const char*>(CFDataGetBytePtr(received)),
                     static_cast<size_t>(CFDataGetLength(received)));
    // 14 is the length of "<ErrorDetails>". With begin at 100 and end at 120 the detail is the 6
    // bytes from 114. A missing start marker makes end npos too, so one test covers both, and an
    // empty detail counts as none.
    size_t begin = text.find("<ErrorDetails>");
    size_t end = begin == std::string::npos ? begin : text.find("</ErrorDetails>", begin);
    if (end != std::string::npos && end > begin + 14) {
        vDAPISetErrorDetail(context, text.data() + begin + 14, end - begin - 14);
        // text is a second copy of the whole reply, which may hold a key, so it is wiped on both
        // ways out. On this one the reply is wiped too and *reply stays NULL.
        vSecureClear(&text);
        vDAPIReleaseWiped(received);
        return kDAPIDevAPIErr;
    }
    vSecureClear(&text);
    *reply = received;
    return kDAPINoErr;
}

namespace {

int32_t iSend(_DAPIContext* context, const char* requestName, CFMutableDataRef request,
              const char* sendCopy, const char* replyCopy, CFMutableDataRef* reply)
{
    // The copy must come first, since mSendAndGetRes wipes and releases the request. A NULL
    // request passes through both calls, which is why the callers need not test theirs.
    mDebugFile(request, sendCopy);
    return mSendAndGetRes(context, requestName, request, replyCopy, reply);
}

MyXMLObject* pBuilder(_DAPIContext* context)
{
    return context->session ? context->session->builder : nullptr;
}

} // namespace

int32_t soap_GetAuthCapability(_DAPIContext* context, CFMutableDataRef* reply)
{
    const char* kName = "AppReqGetAuthCapability";
    MyXMLObject* builder = pBuilder(context);
    // Without a session or when building fails, the request is NULL; iSend then sends nothing and
    // sets *reply to NULL.
    CFMutableDataRef request = builder ? builder->CreateXML_GetAuthCapability(kName) : nullptr;
    return iSend(context, kName, request, "send_GetAuthCapability.xml",
                 "reply_GetAuthCapability.xml", reply);
}

int32_t soap_Login(_DAPIContext* context, const _OperatorInfo* operatorInfo, const char* language,
                   CFMutableDataRef* reply)
{
    const char* kName = "AppReqLogin";
    *reply = nullptr;
    // Version 3.0 and below get no "Language" element, as the builder leaves it out for NULL;
    // version 3.1 keeps the caller's language.
    if (context->version <= 3.0)
        language = nullptr;
    // Only a context whose serverType is "MiddleServer" may log in without an operator. *reply was
    // cleared above, so this return leaves it NULL.
    if (!operatorInfo && std::strcmp(context->serverType, "MiddleServer") != 0)
        return kDAPIUnknownErr;
    MyXMLObject* builder = pBuilder(context);
    CFMutableDataRef request =
        builder ? builder->CreateXML_Login(kName, operatorInfo, nullptr, language) : nullptr;
    int32_t result = iSend(context, kName, request, "send_Login.xml", "reply_Login.xml", reply);
    // Tests the reply and not the result, so a key is also taken from a reply that carries
    // ErrorDetails. The builder needs it for the later logout and encryption requests.
    if (*reply && builder) {
        bool found = false;
        std::string key;
        if (bReplyText(*reply, "AuthKey", &found, &key) && found) {
            // Keeps at most 31 bytes, a tighter limit than the 63 of SetAuthKey: a 40-byte ASCII
            // key is stored as its first 31 bytes.
            key.resize(iUTF8Prefix(key.c_str(), key.size(), 31));
            builder->SetAuthKey(key.c_str());
        }
        vSecureClear(&key);
    }
    return result;
}

// Nothing is reported to the caller: the result is dropped and any reply wiped. Building the
// request also frees the builder's operator strings, whether or not the sending succeeds.
void soap_Logout(_DAPIContext* context)
{
    const char* kName = "AppReqLogout";
    MyXMLObject* builder = pBuilder(context);
    CFMutableDataRef request = builder ? builder->CreateXML_Logout(kName) : nullptr;
    CFMutableDataRef reply = nullptr;
    iSend(context, kName, request, "send_Logout.xml", "reply_Logout.xml", &reply);
    vDAPIReleaseWiped(reply);
}

// Call after soap_Login, because the request identifies the operator by the stored key alone. The
// reply may hold the encryption word, so the caller should release it with vDAPIReleaseWiped.
int32_t soap_GetPrinterEncryptionSetting(_DAPIContext* context, CFMutableDataRef* reply)
{
    const char* kName = "AppReqGetPrinterEncryptionSetting";
    MyXMLObject* builder = pBuilder(context);
    CFMutableDataRef request =
        builder ? builder->CreateXML_GetPrinterEncryptionSetting(kName) : nullptr;
    return iSend(context, kName, request, "send_GetPrinterEncryptionSetting.xml",
                 "reply_GetPrinterEncryptionSetting.xml", reply);
}

// The request carries the language but no operator or key, so it does not depend on an earlier
// soap_Login.
int32_t soap_GetMiddleServerSetting(_DAPIContext* context, const char* language,
                                    CFMutableDataRef* reply)
{
    const char* kName = "AppReqGetMiddleServerSetting";
    MyXMLObject* builder = pBuilder(context);
    CFMutableDataRef request =
        builder ? builder->CreateXML_GetMiddleServerSetting(kName, language) : nullptr;
    return iSend(context, kName, request, "send_GetMiddleServerSetting.xml",
                 "reply_GetMiddleServerSetting.xml", reply);
}
