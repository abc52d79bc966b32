#pragma once
// The soap_ layer of the DevAPI client: builds each request, sends it through the context's
// transport and hands back the reply data (+1) for the DAPI layer to read.

#include "CoreFoundation/CoreFoundation.h"
#include "DAPIAccess.h"

int32_t soap_ConfigurationCheck(const char* address, _DAPIConfiguration* configuration,
                                double version);
bool soap_AccessInit(_DAPIContext* context, const char* address, uint16_t port, uint8_t ssl);

int32_t soap_GetAuthCapability(_DAPIContext* context, CFMutableDataRef* reply);
int32_t soap_Login(_DAPIContext* context, const _OperatorInfo* operatorInfo, const char* language,
                   CFMutableDataRef* reply);
void soap_Logout(_DAPIContext* context);
int32_t soap_GetPrinterEncryptionSetting(_DAPIContext* context, CFMutableDataRef* reply);
int32_t soap_GetMiddleServerSetting(_DAPIContext* context, const char* language,
                                    CFMutableDataRef* reply);

// Sends requestData (consumed and wiped) and stores the reply (+1) or NULL in *reply.
int32_t mSendAndGetRes(_DAPIContext* context, const char* requestName,
                       CFMutableDataRef requestData, const char* replyCopyName,
                       CFMutableDataRef* reply);

// Wipes a data object's bytes and releases it; NULL is ignored.
void vDAPIReleaseWiped(CFMutableDataRef data);

// Writes the masked debug copy when the debug copies are on.
void mDebugFile(CFDataRef data, const char* copyName);

// Copies text into the context's error detail, cut to 255 bytes at a character boundary.
void vDAPISetErrorDetail(_DAPIContext* context, const char* text, size_t length);
