#pragma once
// MyXMLObject: the DevAPI request builder of one client context. It writes each request as one
// compact UTF-8 SOAP 1.1 envelope (no declaration, no white space), numbers the requests of
// its context and keeps the operator and authentication key between them. The copies of the
// password, track password and key are wiped when freed. Not thread-safe: one context, one
// thread.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "DAPIRecords.h"

// Bits of Common_OperatorInfo's mask, in the order the elements are written.
enum : uint32_t {
    kOperatorUserType = 1,
    kOperatorUserName = 2,
    kOperatorPassword = 4,
    kOperatorTrackName = 8,
    kOperatorTrackPassword = 16,
    kOperatorServerIndex = 32,
    kOperatorAuthKey = 128,
};

class MyXMLObject
{
public:
    // initWithAPIVersion: request number 1, operator Public with no strings, key empty.
    explicit MyXMLObject(double version);
    ~MyXMLObject();
    MyXMLObject(const MyXMLObject&) = delete;
    MyXMLObject& operator=(const MyXMLObject&) = delete;

    // Each returns a new data object (+1) holding one complete request, or NULL. The caller
    // wipes it before release (it may hold a password).
    CFMutableDataRef CreateXML_GetAuthCapability(const char* requestName);
    CFMutableDataRef CreateXML_GetMiddleServerSetting(const char* requestName,
                                                      const char* language);
    // operatorInfo NULL: Public with empty strings. CustomSetting is not written. language
    // NULL: no "Language" element.
    CFMutableDataRef CreateXML_Login(const char* requestName, const _OperatorInfo* operatorInfo,
                                     const void* CustomSetting, const char* language);
    // Frees the operator's strings once written; userType and the key stay.
    CFMutableDataRef CreateXML_Logout(const char* requestName);
    CFMutableDataRef CreateXML_GetPrinterEncryptionSetting(const char* requestName);

    // Copies at most 63 bytes of the key; NULL clears it.
    void SetAuthKey(const char* key);

    // Building blocks. part 0 writes the envelope start (with the header), 1 its end.
    void CreateXMLReq(CFMutableDataRef data, const char* message, int part);
    void Common_Header(CFMutableDataRef data);
    void Common_OperatorInfo(CFMutableDataRef data, uint32_t setting);
    // Key alone: opening tag. Key and Value: a whole element (Value escaped). KeyEnd alone:
    // closing tag.
    void appendXMLData(CFMutableDataRef data, const char* Key, const char* Value,
                       const char* KeyEnd);

    int32_t openElementCount() const { return intent; }

private:
    CFMutableDataRef cfCreateRequestData();
    void vTakeOperator(const _OperatorInfo* info);
    void vFreeOperatorStrings();

    int32_t intent = 0;
    int32_t AppManagementID = 1;
    double DAPIVersion = 0;
    _OperatorInfo mOperatorInfo = {};
    char mAuthKey[64] = {};
};
