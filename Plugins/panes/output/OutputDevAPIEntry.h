#pragma once
// The Output pane's one entry to the printer's DevAPI web service, and the configuration it
// reads: the "DevAPI" dictionary of the product's PDE property list ("EntryType" "Disable",
// "Enable" or "Simulate"; in Simulate mode "SimIPAddress" and "SimPortNo" name the printer)
// and the queue's printer address. Every call reads the file afresh. Main thread: the calls
// are synchronous and block for the client's time limits (the callers show panekit's waiting
// message meanwhile).

#include <cstddef>
#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "DAPIRecords.h"
#include "panekit/PanekitDefines.h"

// Entry types.
enum : int {
    kDevAPIEntryDisable = 0,
    kDevAPIEntryEnable = 1,
    kDevAPIEntrySimulate = 2,
};

// Questions of MyDAPIGetInformartion and what each writes through its result pointer.
enum : int {
    kDevAPIModeReachable = 0,     // uint8_t: 1 when the discovery succeeded, else 0
    kDevAPIModeServerType = 1,    // uint16_t: MyDAPIConvertIntServerType of AuthType
    kDevAPIModeRenewal = 2,       // uint32_t: the low 32 bits of MiddleServerRenewalFlag
    kDevAPIModeEncryption = 3,    // _PrinterEncryptionSetting
    kDevAPIModeScreen = 4,        // _MiddleServerSetting*: a new record (free()), see below
};

// Asks the printer one question: discovery, then (modes 1 to 4) one client context with the
// printer's authentication capability and what the mode needs. -1 when the entry type is
// Disable or no printer address is known (nothing written), 1 for a NULL result pointer or
// a context that cannot be opened, else a DevAPI result code (0 success). Mode 0 always
// writes its byte once the discovery ran. Mode 4 writes a new record (calloc'd; the caller
// frees it, also after a failure, when its content is not to be used) only when AuthType is
// exactly "MiddleServer", and answers 0 without writing for any other type. Other modes
// answer 0 and write nothing. The results of modes 1 to 4 are not to be used after a failure.
int32_t MyDAPIGetInformartion(QVSession session, int mode, void* result);

// The entry type: "EntryType" compared exactly; anything else, or nothing, is Disable.
int CustomDevAPIEntryCheck(QVSession session);

// The printer's address for the entry type as new ASCII text (free()), NULL for none: Enable
// takes the queue's printer (its device URI's host), Simulate "SimIPAddress"; Disable, an
// empty text and a text that is not ASCII give NULL.
char* GetCutomDevAPIIPAddress(QVSession session, int entryType);
// "SimIPAddress" (+1), NULL when missing, empty or not a string.
CFStringRef MyCopySimuratorIPAddress(QVSession session);
// "SimPortNo" read as a decimal integer, its low 16 bits; 0 when missing, empty or no number.
uint16_t MyGetSimuratorPortNo(QVSession session);

// The language code of the current locale (LC_ALL, LC_MESSAGES, then LANG): the letters
// before "_", "." or "@"; "en" for "C", "POSIX", no setting, or a code that does not fit the
// buffer or is not made of ASCII letters. Writes nothing when size is below 5.
void CustomDevAPIGetLanguage(char* buffer, size_t size);

// "None" 0, "Server" 1, "Device" 2, "MiddleServer" 3, "Unidentified" 4, anything else 0.
uint16_t MyDAPIConvertIntServerType(const char* authType);
