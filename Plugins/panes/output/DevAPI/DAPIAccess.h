#pragma once
// The DevAPI client interface: discovery of the printer's web service, a client context and
// the operations the Output pane uses. Every operation answers one of the result codes below.
// Calls are synchronous and block for at most the request deadline of DAPISettings; all
// requests of one context together end by its context deadline, and a discovery by the
// discovery deadline. One context is used by one thread at a time.

#include <cstdint>

#include "DAPIRecords.h"

class SOAPClient023;
class MyXMLObject;

// Result codes.
enum : int32_t {
    kDAPINoErr = 0,
    kDAPIUnknownErr = 1,
    kDAPIDevAPIOff = 2,
    kDAPIInvalidVersion = 3,
    kDAPIDevAPIErr = 4,
    kDAPIIllegalRequest = 5,
    kDAPITimeout = 6,
    kDAPIInternetNameNotResolved = 7,
    kDAPIInternetCannotConnect = 8,
    kDAPIHTTPInvalidServerResponse = 9,
    kDAPIVersionNotSupported = 10,
};

// Operation identifiers of the version gate.
enum : uint32_t {
    kDAPIOpConfigurationCheck = 1000,
    kDAPIOpAccessInit = 1001,
    kDAPIOpAccessEnd = 1002,
    kDAPIOpGetAuthCapability = 1004,
    kDAPIOpLogin = 1005,
    kDAPIOpLogout = 1006,
    kDAPIOpGetPrinterEncryptionSetting = 1009,
    kDAPIOpGetMiddleServerSetting = 1012,
};

// The library version DAPIConfigurationCheck requires.
constexpr double kDAPILibraryVersion = 0.23;

struct _DAPIConfiguration
{
    uint16_t port; // preset 80
    uint8_t ssl;   // preset 0
};

struct _DAPISession
{
    SOAPClient023* transport; // NULL when it could not be made: every operation answers 4
    MyXMLObject* builder;
};

struct _DAPIContext
{
    _DAPISession* session;
    // The last failure's text: the printer's "ErrorDetails", the saved certificate's path or
    // a certificate time word; at most 255 bytes of UTF-8.
    char errorDetail[256];
    uint8_t publicFlag;  // Public of the last GetAuthCapability
    char serverType[32]; // AuthType of the last GetAuthCapability
    double version;
};

// Discovery: library version must be 0.23 (else 10), the requested version must pass the gate
// (10), configuration must be given (1). Preset to port 80 without TLS, then the reachability
// test (8), the device description (8 empty, 9 not XML), the version list (3) and the
// connection settings. Returns a result code.
int32_t DAPIConfigurationCheck(const char* address, _DAPIConfiguration* configuration,
                               double version, double libraryVersion);

// A new context (release with DAPIAccessEnd), or NULL when the gate refuses the version.
_DAPIContext* DAPIAccessInit(const char* address, uint16_t port, uint8_t ssl, double version);
// Closes the context; NULL is ignored.
void DAPIAccessEnd(_DAPIContext* context);

int32_t DAPIGetAuthCapability(_DAPIContext* context, _AuthCapability* record);
// operatorInfo NULL is allowed only when the server type is "MiddleServer"; language NULL or
// a 3.0 context sends no language.
int32_t DAPILogin(_DAPIContext* context, const _OperatorInfo* operatorInfo, const char* language);
void DAPILogout(_DAPIContext* context);
int32_t DAPIGetPrinterEncryptionSetting(_DAPIContext* context, _PrinterEncryptionSetting* record);
int32_t DAPIGetMiddleServerSetting(_DAPIContext* context, const char* language,
                                   _MiddleServerSetting* record);

// The version gate: true when the operation allows exactly this version.
bool bDAPIVersionAllowed(uint32_t operation, double version);
