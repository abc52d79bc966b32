/*
 * Turns the job's CUPS option list into small integer codes, flags and filled value records. The
 * getters share one pattern: look up a key, compare prefixes or read a number, and fall back to a
 * default. Some build on others, so the orientation and the blank-page decision both depend on the
 * faces per sheet. Template values take a longer path through bWrappedCupsGetOption: find or join
 * the text, normalise a job name, check the size, then decode if the tables list the key.
 * iAddJobNameAndOwner has to run before the lookups that expect the job's name or owner among the
 * options.
 */
#include "PDL_Control/JobOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include <climits>
#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "PDL_Control/DebugMessage.h"
#include "common/CFUtility.h"

namespace {

constexpr char kRotate180[] = "Rotate180";
constexpr char kLayoutRows[] = "com.apple.print.PrintSettings.PMLayoutRows..n.";
constexpr char kLayoutColumns[] = "com.apple.print.PrintSettings.PMLayoutColumns..n.";
constexpr char kLayoutDirection[] = "com.apple.print.PrintSettings.PMLayoutDirection..n.";
constexpr char kPMOrientation[] =
    "com.apple.print.subTicket.page_format_ticket..d.com.apple.print.PageFormat.PMOrientation..n.";
// This key uses the IPP numbering, which differs from the PMOrientation numbering; iGetOrient
// translates it.
constexpr char kOrientationRequested[] = "orientation-requested";
constexpr char kPMBorder[] = "com.apple.print.PrintSettings.PMBorder..b.";
constexpr char kPMBorderType[] = "com.apple.print.PrintSettings.PMBorderType..n.";
constexpr char kPageNumber[] = "PageNumber";
constexpr char kPageNumberCount[] = "PageNumberCount";

// Join buffers: their sizes decide which joined values exist, so they stay as specified.
constexpr size_t kPieceJoinSize = 4096;
constexpr size_t kPageNumberJoinSize = 2048;
constexpr size_t kJobNameNfcSize = 1025;

// Accepts a null value, so callers can pass a cupsGetOption result straight in. The match is
// case-sensitive and ignores whatever follows the prefix.
bool bHasPrefix(const char* value, const char* prefix)
{
    return value != nullptr && std::strncmp(value, prefix, std::strlen(prefix)) == 0;
}

// A number option read as the filter reads numbers (decimal prefix, "210mm" is 210).
bool bGetNumberOption(const char* key, int num_options, cups_option_t* options, int32_t* out)
{
    const char* value = cupsGetOption(key, num_options, options);
    // A missing option leaves *out untouched, so callers must test the result or preset the
    // variable.
    if (value == nullptr)
        return false;
    *out = str2num(value);
    return true;
}

// Both options must agree: the page key has to be true before the option key counts. With
// withPrintedDouble false, "PrintedDouble" falls through to 0 like an unknown value.
int iCoverCode(const char* pageKey, const char* optionKey, int num_options,
               cups_option_t* options, bool withPrintedDouble)
{
    if (!bIsTrueValue(cupsGetOption(pageKey, num_options, options)))
        return 0;
    const char* option = cupsGetOption(optionKey, num_options, options);
    if (bHasPrefix(option, "BlankPrinter"))
        return 1;
    if (bHasPrefix(option, "PrintedSingle"))
        return 2;
    if (withPrintedDouble && bHasPrefix(option, "PrintedDouble"))
        return 3;
    return 0;
}

bool bNameInList(const PdlNameSlot* names, int32_t count, const char* name)
{
    if (names == nullptr || name == nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (int32_t i = 0; i < count; ++i) {
        // strnlen keeps the scan inside the slot even if a name fills it without a NUL. Comparing
        // lengths first means a listed name never matches as the mere beginning of a longer one.
        if (strnlen(names[i], kPdlNameSlotSize) == length &&
            std::memcmp(names[i], name, length) == 0)
            return true;
    }
    return false;
}

// Key missing: the pieces Key#01, Key#02, .. up to the first missing or empty one. A join that
// outgrows its buffer is refused as a whole: a cut value would reach the printer corrupted.
bool bJoinNumberedPieces(const char* key, int num_options, cups_option_t* options,
                         std::string* joined)
{
    joined->clear();
    // Numbers have at least two digits, so the keys run #01 to #99 and then #100. A gap ends the
    // join: with #01, #02 and #04 present, only the first two are used.
    for (int number = 1;; ++number) {
        char pieceKey[kPdlNameSlotSize + 16];
        std::snprintf(pieceKey, sizeof(pieceKey), "%s#%02d", key, number);
        const char* piece = cupsGetOption(pieceKey, num_options, options);
        if (piece == nullptr || piece[0] == '\0')
            break;
        // Checked before appending, so the joined text never exceeds 4095 bytes; a total of
        // exactly 4095 is still accepted.
        if (joined->size() + std::strlen(piece) > kPieceJoinSize - 1) {
            vDebugMessage("[Filter] - pieces of %s exceed %zu bytes; value dropped\n", key,
                          kPieceJoinSize - 1);
            joined->clear();
            return false;
        }
        joined->append(piece);
    }
    return !joined->empty();
}

// "PageNumber" missing: PageNumber_1 .. PageNumber_<PageNumberCount>, joined with ",".
bool bJoinPageNumberPieces(int num_options, cups_option_t* options, std::string* joined)
{
    joined->clear();
    const char* countText = cupsGetOption(kPageNumberCount, num_options, options);
    if (countText == nullptr)
        return false;
    const long parsed = std::strtol(countText, nullptr, 10);
    // Only the low 16 bits count, read as signed: "65537" gives 1, while "40000" gives -25536 and
    // is refused below.
    const int16_t count = static_cast<int16_t>(static_cast<uint16_t>(parsed));
    if (count < 1)
        return false;
    for (int number = 1; number <= count; ++number) {
        char pieceKey[32];
        std::snprintf(pieceKey, sizeof(pieceKey), "%s_%d", kPageNumber, number);
        const char* piece = cupsGetOption(pieceKey, num_options, options);
        // Unlike the Key#01 pieces, every number up to the count must exist, and a gap refuses the
        // whole list. An empty piece is accepted and leaves its place between the commas.
        if (piece == nullptr) {
            joined->clear();
            return false;
        }
        // The comma in front of every piece but the first is counted too, so the limit of 2047
        // bytes covers separators as well as text.
        const size_t extra = std::strlen(piece) + (number > 1 ? 1 : 0);
        if (joined->size() + extra > kPageNumberJoinSize - 1) {
            vDebugMessage("[Filter] - PageNumber pieces exceed %zu bytes; value dropped\n",
                          kPageNumberJoinSize - 1);
            joined->clear();
            return false;
        }
        if (number > 1)
            joined->push_back(',');
        joined->append(piece);
    }
    return true;
}

// The job name in Unicode Normalization Form C; unchanged when it is no UTF-8 or the
// normalised text does not fit its buffer.
void vNormalizeJobName(std::string* value)
{
    // Creation fails on bytes that are not valid UTF-8, which is how such a name leaves the
    // function unchanged.
    CFOwned<CFStringRef> text(CFStringCreateWithBytes(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(value->data()),
        static_cast<CFIndex>(value->size()), kCFStringEncodingUTF8, false));
    if (!text)
        return;
    // CFStringNormalize works in place and so needs a mutable string; the 0 means no length limit.
    CFOwned<CFMutableStringRef> normal(CFStringCreateMutableCopy(kCFAllocatorDefault, 0,
                                                                 text.get()));
    if (!normal)
        return;
    CFStringNormalize(normal.get(), kCFStringNormalizationFormC);
    char buffer[kJobNameNfcSize];
    // The call reports failure when the text and its NUL need more than 1025 bytes, and the value
    // then keeps its original form.
    if (CFStringGetCString(normal.get(), buffer, sizeof(buffer), kCFStringEncodingUTF8))
        value->assign(buffer);
}

// The caller must already have checked that value is shorter than kJobOptionDataSize, because
// nothing here checks the room in record->data. The DES list is asked first, so a key in both
// lists is stored as raw bytes.
void vStoreDecoded(const PsPjlTables* tables, const char* key, const std::string& value,
                   JobOptionValue* record)
{
    const int textLength = static_cast<int>(value.size());
    if (bEncodeDesType(tables, key)) {
        record->kind = kJobOptionRawBytes;
        record->length = QVCStringDecode(value.c_str(), record->data, textLength);
    } else if (bEncodeAesType(tables, key)) {
        // Two hexadecimal digits make one byte, so "4142" needs 2 bytes and gets a buffer of 3.
        // The detour through bytes rewrites the digits in one uniform spelling.
        std::string bytes(value.size() / 2 + 1, '\0');
        const int count = QVCStringDecode(value.c_str(), bytes.data(), textLength);
        record->kind = kJobOptionHexText;
        record->length = QVCStringEncode(bytes.data(), record->data, count);
    } else {
        record->kind = kJobOptionDecodedText;
        QVCStringDecode(value.c_str(), record->data, textLength);
        // The length is measured up to the first NUL, not taken from the decoder, because this
        // kind is used as text.
        record->length = static_cast<int32_t>(std::strlen(record->data));
    }
}

} // namespace

bool bGetRotate180(int num_options, cups_option_t* options)
{
    return bIsTrueValue(cupsGetOption(kRotate180, num_options, options));
}

// Gives rows times columns, and 1 when either is missing. bNeedToAddEmptyPageWithBackCoverPage
// divides by this result, so it must stay at least 1.
int iGetNupFaces(int num_options, cups_option_t* options)
{
    int32_t rows = 0;
    int32_t columns = 0;
    if (!bGetNumberOption(kLayoutRows, num_options, options, &rows) ||
        !bGetNumberOption(kLayoutColumns, num_options, options, &columns))
        return 1;
    // Multiplied in 64 bits: 65536 by 65536 would not fit in 32 bits, and is capped to INT_MAX
    // below.
    const int64_t faces = static_cast<int64_t>(rows) * columns;
    // Fewer than one face per sheet would divide page counts by zero.
    if (faces < 1)
        return 1;
    return faces > INT_MAX ? INT_MAX : static_cast<int>(faces);
}

int iGetNupOrder(int num_options, cups_option_t* options)
{
    int32_t direction = 0;
    if (!bGetNumberOption(kLayoutDirection, num_options, options, &direction))
        return 1;
    // Only 3, 5 and 6 pass through; every other direction becomes 1, so callers never see an
    // unlisted code.
    switch (direction) {
    case 3:
        return 3;
    case 5:
        return 5;
    case 6:
        return 6;
    default:
        return 1;
    }
}

int iGetOrient(int num_options, cups_option_t* options)
{
    // With several faces on a sheet the job's own orientation is ignored and 1 is reported.
    if (iGetNupFaces(num_options, options) > 1)
        return 1;
    const char* pmOrientation = cupsGetOption(kPMOrientation, num_options, options);
    // Once this key is present it decides alone: a value other than "2" or "4" gives 1, and
    // orientation-requested is not consulted.
    if (pmOrientation != nullptr) {
        if (strcasecmp(pmOrientation, "2") == 0)
            return 2;
        if (strcasecmp(pmOrientation, "4") == 0)
            return 4;
        return 1;
    }
    const char* requested = cupsGetOption(kOrientationRequested, num_options, options);
    if (requested == nullptr)
        return 1;
    // IPP counts 4 as landscape, 5 as reverse landscape and 6 as reverse portrait; they become 2,
    // 4 and 3 here, so the numbers cannot simply be passed on.
    if (strcasecmp(requested, "4") == 0)
        return 2;
    if (strcasecmp(requested, "5") == 0)
        return 4;
    if (strcasecmp(requested, "6") == 0)
        return 3;
    return 1;
}

int iGetBooklet(int num_options, cups_option_t* options)
{
    const char* duplex = cupsGetOption("QVDuplex", num_options, options);
    if (bHasPrefix(duplex, "BookletL"))
        return 2;
    if (bHasPrefix(duplex, "BookletR"))
        return 1;
    if (bHasPrefix(duplex, "BookletU"))
        return 4;
    if (bHasPrefix(duplex, "BookletD"))
        return 3;
    return 0;
}

// Both options are needed for duplex, and a missing one means simplex. Any QVDuplex value not
// starting with "Single" counts as duplex, booklet values included, and any binding not starting
// with "Long" counts as short edge.
int iGetDuplex(int num_options, cups_option_t* options)
{
    const char* duplex = cupsGetOption("QVDuplex", num_options, options);
    const char* binding = cupsGetOption("Binding", num_options, options);
    if (duplex == nullptr || binding == nullptr || bHasPrefix(duplex, "Single"))
        return 1;
    return bHasPrefix(binding, "Long") ? 2 : 3;
}

// The result is a code for the layout, not a number of sheets: "2x2" gives 2 and "4x4" gives 4.
int iGetPoster(int num_options, cups_option_t* options)
{
    const char* combination = cupsGetOption("Combination", num_options, options);
    if (bHasPrefix(combination, "1x2"))
        return 1;
    if (bHasPrefix(combination, "2x2"))
        return 2;
    if (bHasPrefix(combination, "3x3"))
        return 3;
    if (bHasPrefix(combination, "4x4"))
        return 4;
    return 0;
}

int iGetFrontCoverPage(int num_options, cups_option_t* options)
{
    return iCoverCode("FrontCoverPage", "FrontCoverOption", num_options, options, true);
}

int iGetBackCoverPage(int num_options, cups_option_t* options)
{
    return iCoverCode("BackCoverPage", "BackCoverOption", num_options, options, true);
}

int iGetTransparencyInterleave(int num_options, cups_option_t* options)
{
    // The false excludes the double-sided choice, which keeps this result within 0 to 2.
    return iCoverCode("OHPInterleave", "OHPInterOption", num_options, options, false);
}

int iGetBeginPages(int num_options, cups_option_t* options)
{
    int32_t pages = 0;
    return bGetNumberOption(kTotalBeginPages, num_options, options, &pages) ? pages : 0;
}

int iGetPMBorderLine(int num_options, cups_option_t* options)
{
    if (!bIsTrueValue(cupsGetOption(kPMBorder, num_options, options)))
        return 0;
    int32_t type = 0;
    if (!bGetNumberOption(kPMBorderType, num_options, options, &type))
        return 0;
    // Types from 5 upwards are treated as no border: 4 stays 4, 5 becomes 0.
    return type < 5 ? type : 0;
}

bool bGetBorderLine(int num_options, cups_option_t* options)
{
    return bIsTrueValue(cupsGetOption("QVBorderLine", num_options, options));
}

bool bGetWakeOnLan(int num_options, cups_option_t* options)
{
    return bIsTrueValue(cupsGetOption("WoLEnable", num_options, options));
}

bool bGetCustomPaperSize(int num_options, cups_option_t* options)
{
    const char* media = cupsGetOption("media", num_options, options);
    // Searches the whole value, so the custom size is also found after other media keywords, as in
    // "Tray1,Custom.210x297mm".
    return media != nullptr && std::strstr(media, "Custom.") != nullptr;
}

// For "Custom.210x297mm" the width is read as 210 and the height, after the "x", as 297. The
// result is 297 * 2^32 + 210; callers must split it again.
int64_t sGetCustomPaperSize(int num_options, cups_option_t* options)
{
    const char* media = cupsGetOption("media", num_options, options);
    if (media == nullptr)
        return 0;
    int32_t width = 0;
    int32_t height = 0;
    if (const char* custom = std::strstr(media, "Custom."))
        width = str2num(custom + std::strlen("Custom."));
    if (const char* cross = std::strchr(media, 'x'))
        height = str2num(cross + 1);
    // The casts through uint32_t stop a negative width from spreading its sign bits over the
    // height half.
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(height)) << 32) |
                                static_cast<uint32_t>(width));
}

// The template writer in PJLHeader.cpp passes this answer along with each line it writes, so a
// change here affects where the header goes.
bool bSpoolSetting(int num_options, cups_option_t* options)
{
    return iGetBooklet(num_options, options) != 0 || iGetPoster(num_options, options) != 0 ||
           iGetFrontCoverPage(num_options, options) != 0 ||
           iGetBackCoverPage(num_options, options) != 0 ||
           iGetTransparencyInterleave(num_options, options) != 0;
}

// Decides whether the duplex job's pages, less those printed on covers, fill an odd number of
// sides. Example: 10 pages, a front cover with code 2 and two faces per side leave 9 pages, (9 + 2
// - 1) / 2 = 5 sides, so the answer is true.
bool bNeedToAddEmptyPageWithBackCoverPage(int num_options, cups_option_t* options)
{
    const int duplex = iGetDuplex(num_options, options);
    if (duplex != 2 && duplex != 3)
        return false;
    int64_t pages = iGetBeginPages(num_options, options);
    for (const int cover : {iGetFrontCoverPage(num_options, options),
                            iGetBackCoverPage(num_options, options)}) {
        // A cover printed on one side uses up one page and one printed on both sides uses two; a
        // blank cover (code 1) uses none.
        if (cover == 2)
            pages -= 1;
        else if (cover == 3)
            pages -= 2;
    }
    if (pages < 1)
        return false;
    // Held in 64 bits because faces can be as large as INT_MAX, and the rounding sum would then
    // overflow an int.
    const int64_t faces = iGetNupFaces(num_options, options);
    const int64_t sheets = (pages + faces - 1) / faces;
    return sheets % 2 == 1;
}

// This list is the gate for decoding: a key found only in the DES or AES list is passed on as it
// arrived, and one found only here is decoded as text.
bool bEncodeType(const PsPjlTables* tables, const char* name)
{
    return tables != nullptr && bNameInList(tables->encodeNames, tables->encodeCount, name);
}

bool bEncodeDesType(const PsPjlTables* tables, const char* name)
{
    return tables != nullptr && bNameInList(tables->desNames, tables->desCount, name);
}

bool bEncodeAesType(const PsPjlTables* tables, const char* name)
{
    return tables != nullptr && bNameInList(tables->aesNames, tables->aesCount, name);
}

bool bWrappedCupsGetOption(const PsPjlTables* tables, const char* key, int num_options,
                           cups_option_t* options, JobOptionValue* record)
{
    if (key == nullptr || record == nullptr)
        return false;
    std::string value;
    bool present = false;
    // A whole value wins over numbered pieces, even when it is empty.
    if (const char* whole = cupsGetOption(key, num_options, options)) {
        value.assign(whole);
        present = true;
    } else {
        present = bJoinNumberedPieces(key, num_options, options, &value);
    }

    // Runs before the size check because normalising can change the length in bytes.
    if (present && std::strcmp(key, kJobNameKey) == 0)
        vNormalizeJobName(&value);

    bool pageNumberJoin = false;
    // Tried last, after both the plain key and the PageNumber#01 pieces have failed.
    if (!present && std::strcmp(key, kPageNumber) == 0) {
        present = bJoinPageNumberPieces(num_options, options, &value);
        pageNumberJoin = present;
    }
    if (!present)
        return false;

    // The longest accepted value is 4099 bytes, leaving room for the NUL. Joined values are
    // already limited to less, so only an option that arrived whole can be refused here.
    if (value.size() >= kJobOptionDataSize) {
        vDebugMessage("[Filter] - value of %s longer than %d bytes; value dropped\n", key,
                      kJobOptionDataSize - 1);
        return false;
    }

    // A list joined from PageNumber pieces contains commas and is not one hexadecimal string, so
    // it skips decoding even when the key is listed.
    if (!pageNumberJoin && bEncodeType(tables, key)) {
        vStoreDecoded(tables, key, value, record);
    } else {
        record->kind = kJobOptionAsArrived;
        std::memcpy(record->data, value.c_str(), value.size() + 1);
        record->length = static_cast<int32_t>(std::strlen(record->data));
    }
    return true;
}

// Values already among the options win, and empty or null arguments add nothing. cupsAddOption may
// move the array, hence the double pointer; the caller must go on with the returned count, or the
// new entries stay out of reach.
int iAddJobNameAndOwner(const char* title, const char* user, int num_options,
                        cups_option_t** options)
{
    if (title && *title && !cupsGetOption(kJobNameKey, num_options, *options))
        num_options = cupsAddOption(kJobNameKey, title, num_options, options);
    if (user && *user && !cupsGetOption(kJobOwnerKey, num_options, *options))
        num_options = cupsAddOption(kJobOwnerKey, user, num_options, options);
    return num_options;
}
