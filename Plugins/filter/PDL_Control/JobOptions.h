#pragma once
// Access to the job's CUPS options: one typed getter per setting the filter interprets
// itself, and bWrappedCupsGetOption for the values that fill the customisation templates.
// Every getter looks its key up anew (exact key, case as given), treats a missing option as
// its default and never reports an error.

#include <cstdint>

#include <cups/cups.h>

#include "PDL_Control/PsPjlTables.h"
#include "common/OptionValue.h"

// Data room of one value: a joined value (4095 bytes) with its NUL, and the hexadecimal
// form of a decoded one. A value that does not fit is refused rather than cut.
enum : int { kJobOptionDataSize = 4100 };

enum : int32_t {
    kJobOptionAsArrived = 0,   // the value as it arrived
    kJobOptionDecodedText = 1, // hexadecimal decoded, used as text
    kJobOptionRawBytes = 2,    // hexadecimal decoded, used as raw bytes (may hold NULs)
    kJobOptionHexText = 3,     // hexadecimal decoded and written again as upper-case hex
};

// One value filled by bWrappedCupsGetOption. The caller zeroes it before the call; data is
// NUL-terminated after its length meaningful bytes.
struct JobOptionValue
{
    int32_t kind;
    int32_t length;
    char data[kJobOptionDataSize];
};

// The printing system's keys for the job's name and owner.
inline constexpr char kJobNameKey[] = "com.apple.print.JobInfo.PMJobName";
inline constexpr char kJobOwnerKey[] = "com.apple.print.JobInfo.PMJobOwner";
// The printing system's key for the job's page count.
inline constexpr char kTotalBeginPages[] = "com.apple.print.PrintSettings.PMTotalBeginPages..n.";

// CUPS passes the job's title and user on the command line, not among the options: copies
// them into the options under the printing system's keys when those are missing.
int iAddJobNameAndOwner(const char* title, const char* user, int num_options,
                        cups_option_t** options);

bool bGetRotate180(int num_options, cups_option_t* options);
int iGetNupFaces(int num_options, cups_option_t* options);       // at least 1
int iGetNupOrder(int num_options, cups_option_t* options);       // 1, 3, 5 or 6
int iGetOrient(int num_options, cups_option_t* options);         // 1 to 4
int iGetBooklet(int num_options, cups_option_t* options);        // 0 to 4
int iGetDuplex(int num_options, cups_option_t* options);         // 1 simplex, 2 long, 3 short
int iGetPoster(int num_options, cups_option_t* options);         // 0 to 4
int iGetFrontCoverPage(int num_options, cups_option_t* options); // 0 to 3
int iGetBackCoverPage(int num_options, cups_option_t* options);  // 0 to 3
int iGetTransparencyInterleave(int num_options, cups_option_t* options); // 0 to 2
int iGetBeginPages(int num_options, cups_option_t* options);
int iGetPMBorderLine(int num_options, cups_option_t* options);
bool bGetBorderLine(int num_options, cups_option_t* options);
bool bGetWakeOnLan(int num_options, cups_option_t* options);
bool bGetCustomPaperSize(int num_options, cups_option_t* options);
// Width in the low 32 bits, height in the high 32 bits; 0 when "media" is missing.
int64_t sGetCustomPaperSize(int num_options, cups_option_t* options);
// Booklet, poster, front or back cover, or transparency interleave asked for.
bool bSpoolSetting(int num_options, cups_option_t* options);
bool bNeedToAddEmptyPageWithBackCoverPage(int num_options, cups_option_t* options);

// Membership of the tables' encode, DES and AES name lists (NULL tables: never).
bool bEncodeType(const PsPjlTables* tables, const char* name);
bool bEncodeDesType(const PsPjlTables* tables, const char* name);
bool bEncodeAesType(const PsPjlTables* tables, const char* name);

// The value of a template argument: joins "Key#01".. pieces and "PageNumber_1".. pieces,
// normalises the job name to NFC and undoes the hexadecimal form of encoded keys. False
// when the value is missing (or too long for the record); the record is then left zeroed.
bool bWrappedCupsGetOption(const PsPjlTables* tables, const char* key, int num_options,
                           cups_option_t* options, JobOptionValue* record);
