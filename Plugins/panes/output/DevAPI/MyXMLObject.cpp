// The DevAPI request builder.
#include "MyXMLObject.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "DAPIConstants.h"
#include "Network/SecureZero.h"

namespace {

// Requests are small; reserving this much up front keeps the buffer from moving, which
// would leave copies of a password in freed memory.
const CFIndex kRequestReserve = 16 * 1024;

// The copy is the builder's own and must go back through vFreeString, which matches new[] with
// delete[]. NULL stays NULL.
char* pCopyString(const char* text)
{
    if (!text)
        return nullptr;
    size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}

void vFreeString(char** text)
{
    if (!*text)
        return;
    // The wipe needs the NUL still in place to find the length. Setting the pointer to NULL
    // afterwards makes a second call harmless, as happens when the destructor follows a logout.
    vSecureZero(*text, std::strlen(*text));
    delete[] *text;
    *text = nullptr;
}

void vAppend(CFMutableDataRef data, const std::string& text)
{
    CFDataAppendBytes(data, reinterpret_cast<const UInt8*>(text.data()),
                      static_cast<CFIndex>(text.size()));
}

// An unknown type gives NULL, and Common_OperatorInfo then leaves out the "UserType" element.
const char* pUserTypeWord(int32_t userType)
{
    switch (userType) {
    case 0:
        return "User";
    case 1:
        return "Admin";
    case 2:
        return "Public";
    case 3:
        return "BoxAdmin";
    default:
        return nullptr;
    }
}

} // namespace

MyXMLObject::MyXMLObject(double version) : DAPIVersion(version)
{
    // 2 is Public; the strings, server index and key are already zero from their member
    // initialisers.
    mOperatorInfo.userType = 2;
}

MyXMLObject::~MyXMLObject()
{
    vFreeOperatorStrings();
    vSecureZero(mAuthKey, sizeof mAuthKey);
}

void MyXMLObject::vFreeOperatorStrings()
{
    vFreeString(&mOperatorInfo.userName);
    vFreeString(&mOperatorInfo.password);
    vFreeString(&mOperatorInfo.trackName);
    vFreeString(&mOperatorInfo.trackPassword);
}

void MyXMLObject::SetAuthKey(const char* key)
{
    // The whole array is cleared first, so a shorter key leaves no tail of the previous one
    // behind.
    vSecureZero(mAuthKey, sizeof mAuthKey);
    if (!key)
        return;
    // strnlen reads no further than 63 bytes: a 70-byte key is cut to 63, with the NUL at index
    // 63.
    size_t length = strnlen(key, sizeof mAuthKey - 1);
    std::memcpy(mAuthKey, key, length);
    mAuthKey[length] = '\0';
}

CFMutableDataRef MyXMLObject::cfCreateRequestData()
{
    CFMutableDataRef data = CFDataCreateMutable(nullptr, 0);
    if (!data)
        return nullptr;
    // Setting the length to 16384 makes the buffer grow at once; setting it back to 0 lets the
    // first append start at byte 0. The capacity of 0 above means no limit, so a longer request
    // still fits.
    CFDataSetLength(data, kRequestReserve);
    CFDataSetLength(data, 0);
    return data;
}

// Which of the three strings are NULL selects the form. Tag names are written unescaped, so an
// opening Key may carry attributes, but its closing KeyEnd must be the bare name. intent counts
// the open elements; a whole element leaves it unchanged.
void MyXMLObject::appendXMLData(CFMutableDataRef data, const char* Key, const char* Value,
                                const char* KeyEnd)
{
    if (!data)
        return;
    if (Key && !Value && !KeyEnd) {
        vAppend(data, std::string("<") + Key + ">");
        ++intent;
        return;
    }
    if (!Key && !Value && KeyEnd) {
        vAppend(data, std::string("</") + KeyEnd + ">");
        --intent;
        return;
    }
    if (!Key || !Value)
        return;
    std::string element;
    // Sized for the worst case, so the string does not move while a password is copied in: "&"
    // grows to 5 bytes, and the brackets and slash take 5 of the 8 spare. "Password" with "a&b"
    // reserves 16 + 15 + 8 = 39 bytes and uses 28. This holds while KeyEnd is no longer than Key.
    element.reserve(std::strlen(Key) * 2 + std::strlen(Value) * 5 + 8);
    element.append("<").append(Key).append(">");
    for (const char* c = Value; *c; ++c) {
        // Quotes need no escape, because Value is only written as element content and not inside
        // an attribute.
        switch (*c) {
        case '&':
            element.append("&amp;");
            break;
        case '<':
            element.append("&lt;");
            break;
        case '>':
            element.append("&gt;");
            break;
        default:
            element.push_back(*c);
        }
    }
    element.append("</").append(KeyEnd ? KeyEnd : Key).append(">");
    vAppend(data, element);
    // The escaped element may hold a password or key; the only copy meant to remain is the one in
    // data, which the caller wipes.
    vSecureClear(&element);
}

void MyXMLObject::Common_Header(CFMutableDataRef data)
{
    // Major and minor number of the version: 3.1 gives 3 and 1. The minor is taken from the
    // rounded tenths, so 2.9 cannot come out as 2.8 through binary fractions.
    long tenths = std::lround(DAPIVersion * 10.0);
    // Each part comes from whole tenths, so the minor number is a single digit: 3.0 gives 30, then
    // 3 and 0.
    std::string major = std::to_string(tenths / 10);
    std::string minor = std::to_string(tenths % 10);
    std::string id = std::to_string(AppManagementID);

    appendXMLData(data, "e:Header", nullptr, nullptr);
    appendXMLData(data, (std::string("mh31:AppReqHeader xmlns:mh31=\"") + kDAPIHeaderNamespace +
                         "\"").c_str(),
                  nullptr, nullptr);
    appendXMLData(data, "ApplicationID", "0", "ApplicationID");
    appendXMLData(data, "Version", nullptr, nullptr);
    appendXMLData(data, "Major", major.c_str(), "Major");
    appendXMLData(data, "Minor", minor.c_str(), "Minor");
    appendXMLData(data, nullptr, nullptr, "Version");
    appendXMLData(data, "AppManagementID", id.c_str(), "AppManagementID");
    appendXMLData(data, nullptr, nullptr, "mh31:AppReqHeader");
    appendXMLData(data, nullptr, nullptr, "e:Header");
    // Counts requests built, not sent: the first carries 1 and the next 2, even if the first never
    // reaches the printer.
    ++AppManagementID;
}

// Part 0 leaves three elements open (envelope, body and the request itself), and part 1 closes
// them from the inside out. Each call with 0 therefore needs one with 1 and the same message, with
// the request's own elements written in between.
void MyXMLObject::CreateXMLReq(CFMutableDataRef data, const char* message, int part)
{
    if (!data || !message)
        return;
    if (part == 0) {
        appendXMLData(data,
                      "e:Envelope xmlns:e=\"" QV_DAPI_SOAP_ENVELOPE_NS
                      "\" e:encodingStyle=\"" QV_DAPI_SOAP_ENCODING_NS "\"",
                      nullptr, nullptr);
        Common_Header(data);
        appendXMLData(data, "e:Body", nullptr, nullptr);
        appendXMLData(data, (std::string("ms31:") + message + " xmlns:ms31=\"" +
                             kDAPIServiceNamespace + "\"").c_str(),
                      nullptr, nullptr);
    } else if (part == 1) {
        appendXMLData(data, nullptr, nullptr, (std::string("ms31:") + message).c_str());
        appendXMLData(data, nullptr, nullptr, "e:Body");
        appendXMLData(data, nullptr, nullptr, "e:Envelope");
    }
}

void MyXMLObject::Common_OperatorInfo(CFMutableDataRef data, uint32_t setting)
{
    const _OperatorInfo& info = mOperatorInfo;
    // A NULL string is written as an empty element, so each name, password or track field asked
    // for in the mask is present.
    auto text = [](const char* value) { return value ? value : ""; };
    appendXMLData(data, "OperatorInfo", nullptr, nullptr);
    if (setting & kOperatorUserType) {
        if (const char* word = pUserTypeWord(info.userType))
            appendXMLData(data, "UserType", word, "UserType");
    }
    if (setting & kOperatorUserName)
        appendXMLData(data, "UserName", text(info.userName), "UserName");
    if (setting & kOperatorPassword)
        appendXMLData(data, "Password", text(info.password), "Password");
    if (setting & kOperatorTrackName)
        appendXMLData(data, "TrackName", text(info.trackName), "TrackName");
    if (setting & kOperatorTrackPassword)
        appendXMLData(data, "TrackPassword", text(info.trackPassword), "TrackPassword");
    if (setting & kOperatorServerIndex)
        appendXMLData(data, "ServerIndex", std::to_string(info.serverIndex).c_str(), "ServerIndex");
    if (setting & kOperatorAuthKey)
        appendXMLData(data, "AuthKey", mAuthKey, "AuthKey");
    appendXMLData(data, nullptr, nullptr, "OperatorInfo");
}

CFMutableDataRef MyXMLObject::CreateXML_GetAuthCapability(const char* requestName)
{
    CFMutableDataRef data = cfCreateRequestData();
    if (!data)
        return nullptr;
    CreateXMLReq(data, requestName, 0);
    // Only the user type is sent, and it is that of the last login, or Public in a new builder.
    Common_OperatorInfo(data, kOperatorUserType);
    appendXMLData(data, "TimeOut", "10", "TimeOut");
    CreateXMLReq(data, requestName, 1);
    return data;
}

CFMutableDataRef MyXMLObject::CreateXML_GetMiddleServerSetting(const char* requestName,
                                                               const char* language)
{
    CFMutableDataRef data = cfCreateRequestData();
    if (!data)
        return nullptr;
    CreateXMLReq(data, requestName, 0);
    // NULL gives an empty "Language" element here, whereas CreateXML_Login leaves the element out.
    appendXMLData(data, "Language", language ? language : "", "Language");
    appendXMLData(data, "TimeOut", "10", "TimeOut");
    CreateXMLReq(data, requestName, 1);
    return data;
}

void MyXMLObject::vTakeOperator(const _OperatorInfo* info)
{
    // The old strings go first, so info must not point at the builder's own strings: they would be
    // freed before being copied.
    vFreeOperatorStrings();
    if (!info) {
        mOperatorInfo.userType = 2;
        mOperatorInfo.serverIndex = 0;
        return;
    }
    mOperatorInfo.userType = info->userType;
    mOperatorInfo.serverIndex = info->serverIndex;
    mOperatorInfo.userName = pCopyString(info->userName);
    mOperatorInfo.password = pCopyString(info->password);
    mOperatorInfo.trackName = pCopyString(info->trackName);
    mOperatorInfo.trackPassword = pCopyString(info->trackPassword);
}

CFMutableDataRef MyXMLObject::CreateXML_Login(const char* requestName,
                                              const _OperatorInfo* operatorInfo,
                                              const void* /*CustomSetting*/,
                                              const char* language)
{
    // Done before the data object is made, so the builder holds this operator even when NULL is
    // returned. The strings then stay until the next login, the logout or the destructor.
    vTakeOperator(operatorInfo);
    CFMutableDataRef data = cfCreateRequestData();
    if (!data)
        return nullptr;
    CreateXMLReq(data, requestName, 0);
    // The mask adds up to 63: every operator field but the key, which only the reply to this
    // request supplies.
    Common_OperatorInfo(data, kOperatorUserType | kOperatorUserName | kOperatorPassword |
                                  kOperatorTrackName | kOperatorTrackPassword |
                                  kOperatorServerIndex);
    appendXMLData(data, "TimeOut", "10", "TimeOut");
    if (language)
        appendXMLData(data, "Language", language, "Language");
    CreateXMLReq(data, requestName, 1);
    return data;
}

CFMutableDataRef MyXMLObject::CreateXML_Logout(const char* requestName)
{
    CFMutableDataRef data = cfCreateRequestData();
    if (data) {
        CreateXMLReq(data, requestName, 0);
        // The key alone names the session to end, so no password is sent again.
        Common_OperatorInfo(data, kOperatorAuthKey);
        CreateXMLReq(data, requestName, 1);
    }
    // Runs even when no data object could be made, so the password copy does not outlive the
    // logout.
    vFreeOperatorStrings();
    return data;
}

CFMutableDataRef MyXMLObject::CreateXML_GetPrinterEncryptionSetting(const char* requestName)
{
    CFMutableDataRef data = cfCreateRequestData();
    if (!data)
        return nullptr;
    CreateXMLReq(data, requestName, 0);
    // Uses the key stored by SetAuthKey; before that the "AuthKey" element is written empty.
    Common_OperatorInfo(data, kOperatorAuthKey);
    CreateXMLReq(data, requestName, 1);
    return data;
}
