/*
 * Turns the job's CUPS options and the queue's PPD into short setpagedevice programs for tray,
 * media type, duplex and orientation, and reads paper size and margins from the same two sources.
 * Nothing is remembered between calls: the options are looked up again each time, so the duplex
 * restore works from the job's own settings and not from what a cover snippet wrote earlier. The
 * shared state is gPpdFileT, which is read here but neither opened nor freed; while it is null, no
 * media code is written and no marked size is found.
 */
#include "PDL_Control/PostScriptSnippets.h"

#include <cstring>
#include <strings.h>

#include "PDL_Control/JobOptions.h"
#include "PDL_Control/WrappedWrite.h"

// CUPS marks its PPD interface deprecated; reading the queue's PPD is what a filter does.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

ppd_file_t* gPpdFileT = nullptr;

namespace {

// Both %s take the same position: the first asks whether the printer's InputAttributes has that
// tray, the second selects it, so an absent tray leaves the page device alone. Inside the
// dictionary an existing orgTraySwitch value is copied to TraySwitch; otherwise pop pop removes
// the spare dictionary and key, since >> needs whole key and value pairs.
constexpr char kTraySelection[] =
    "currentpagedevice /InputAttributes get %s known {\n"
    "<</ManualFeed false\n"
    "\tcurrentpagedevice /orgTraySwitch 2 copy known {\n"
    "\t\tget /TraySwitch exch\n"
    "\t}{\n"
    "\t\tpop pop\n"
    "\t}ifelse\n"
    "\t/MediaPosition %s>>setpagedevice\n"
    "}if\n";
constexpr char kManualFeed[] = "<</ManualFeed true /MediaPosition 3>>setpagedevice\n";
constexpr char kAutomaticTray[] =
    "<</ManualFeed false /TraySwitch true /MediaPosition null>>setpagedevice\n";
// A PPD code must be shorter than this, so 4094 bytes is the longest one written. A longer code is
// dropped whole, as a cut one would be broken PostScript.
constexpr size_t kMediaCodeLimit = 4095;

struct TrayPosition
{
    const char* name;
    const char* position;
};
// Positions stay text because they are pasted into kTraySelection with %s. They do not follow the
// tray numbers: Tray1 is 3 and Tray2 is 0.
constexpr TrayPosition kTrayPositions[] = {
    {"Tray1", "3"}, {"Tray2", "0"}, {"Tray3", "1"}, {"Tray4", "2"}, {"Tray5", "38"},
};

// The option naming the tray of a sheet, when the sheet's own switch is on.
const char* pcTrayOption(int num_options, cups_option_t* options, int sheetKind)
{
    // A null flag means the sheet has no switch of its own: body sheets, and kinds not listed
    // below, go straight to QVInputSlot.
    const char* flag = nullptr;
    const char* tray = "QVInputSlot";
    switch (sheetKind) {
    case kSheetFrontCover:
        flag = "FrontCoverPage";
        tray = "FrontCoverTray";
        break;
    case kSheetBackCover:
        flag = "BackCoverPage";
        tray = "BackCoverTray";
        break;
    case kSheetInterleave:
        flag = "OHPInterleave";
        tray = "OHPOpTray";
        break;
    default:
        break;
    }
    // A switched-off cover or interleave sheet yields null, not the body's tray, and the caller
    // then writes the automatic selection.
    if (flag != nullptr && !bIsTrueValue(cupsGetOption(flag, num_options, options)))
        return nullptr;
    return cupsGetOption(tray, num_options, options);
}

void vWriteDuplexPair(FILE* output, bool duplex, bool tumble)
{
    std::fprintf(output, "<</Duplex %s>>setpagedevice\n", duplex ? "true" : "false");
    std::fprintf(output, "<</Tumble %s>>setpagedevice\n", tumble ? "true" : "false");
}

// The result points into gPpdFileT, so it lasts no longer than the open PPD. Null stands both for
// no PPD and for no marked size.
const ppd_size_t* pMarkedPageSize()
{
    if (gPpdFileT == nullptr)
        return nullptr;
    for (int i = 0; i < gPpdFileT->num_sizes; ++i) {
        if (gPpdFileT->sizes[i].marked)
            return &gPpdFileT->sizes[i];
    }
    return nullptr;
}

} // namespace

void WritePS_MediaPosition_BottomHalf(int num_options, cups_option_t* options, int sheetKind,
                                      FILE* output)
{
    const char* tray = pcTrayOption(num_options, options, sheetKind);
    if (tray != nullptr) {
        for (const TrayPosition& row : kTrayPositions) {
            if (strcasecmp(tray, row.name) == 0) {
                // "tray2" matches Tray2 in any case and writes "get 0 known" and "/MediaPosition
                // 0".
                std::fprintf(output, kTraySelection, row.position, row.position);
                return;
            }
        }
        if (strcasecmp(tray, "Manual") == 0) {
            std::fputs(kManualFeed, output);
            return;
        }
    }
    // Reached for a missing option, a switched-off sheet and an unknown tray name alike, so
    // ManualFeed from an earlier sheet does not linger.
    std::fputs(kAutomaticTray, output);
}

void WritePS_MediaType_InsertPage_BottomHalf(int num_options, cups_option_t* options,
                                             int sheetKind, FILE* output)
{
    // Inserted sheets are plain whatever MediaType the job asks for. The range also takes in 3,
    // which has no named sheet kind.
    if (sheetKind >= 1 && sheetKind <= 4) {
        std::fprintf(output, "<</MediaType (%s)>>setpagedevice\n", "plain");
        return;
    }
    const char* mediaType = cupsGetOption("MediaType", num_options, options);
    if (mediaType != nullptr)
        WritePS_MediaType_BottomHalf(mediaType, output);
}

void WritePS_MediaType_BottomHalf(const char* value, FILE* output)
{
    if (gPpdFileT == nullptr || value == nullptr)
        return;
    for (int g = 0; g < gPpdFileT->num_groups; ++g) {
        const ppd_group_t& group = gPpdFileT->groups[g];
        if (std::strcmp(group.name, "*Tray") != 0)
            continue;
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t& option = group.options[o];
            if (std::strcmp(option.keyword, "MediaType") != 0)
                continue;
            for (int c = 0; c < option.num_choices; ++c) {
                const ppd_choice_t& choice = option.choices[c];
                if (std::strcmp(choice.choice, value) != 0)
                    continue;
                if (choice.code != nullptr && std::strlen(choice.code) < kMediaCodeLimit)
                    std::fprintf(output, "%s\n", choice.code);
                // The first matching choice ends the search even when its code is null or too
                // long; nothing is written then.
                return;
            }
        }
    }
}

void WritePS_ModifyToCoverPageDuplex_BottomHalf(int num_options, cups_option_t* options,
                                                int coverOption, FILE* output)
{
    if (coverOption == 2) {
        vWriteDuplexPair(output, false, false);
    } else if (coverOption == 3) {
        const int orientation = iGetOrient(num_options, options);
        // iGetOrient answers 2 and 4 for the two landscape requests, and the back of the cover is
        // tumbled for those.
        vWriteDuplexPair(output, true, orientation == 2 || orientation == 4);
    }
}

void WritePS_RestoreDuplex_BottomHalf(int num_options, cups_option_t* options, FILE* output)
{
    // Booklet is tested first because it needs tumbled duplex whatever iGetDuplex answers.
    if (iGetBooklet(num_options, options) != 0) {
        vWriteDuplexPair(output, true, true);
        return;
    }
    switch (iGetDuplex(num_options, options)) {
    case 3:
        vWriteDuplexPair(output, true, true);
        break;
    case 2:
        vWriteDuplexPair(output, true, false);
        break;
    default:
        vWriteDuplexPair(output, false, false);
        break;
    }
}

void WritePS_PclOrientation(int num_options, cups_option_t* options, FILE* output)
{
    const int faces = iGetNupFaces(num_options, options);
    const char* requested = cupsGetOption("orientation-requested", num_options, options);
    // 2-up and 6-up turn the sheet, and so does a landscape request, so the two cancel out: 2-up
    // alone gives 1, 2-up with "4" gives 0, and 1-up with "4" gives 1.
    const bool sideways = faces == 2 || faces == 6;
    const bool landscape =
        requested != nullptr && (std::strcmp(requested, "4") == 0 || std::strcmp(requested, "5") == 0);
    char text[128];
    std::snprintf(text, sizeof(text),
                  "<</PclOrientation %d>> /QVOptions /ProcSet findresource /setQVoptions get exec\n",
                  sideways != landscape ? 1 : 0);
    vWrappedFprintf(output, text, bSpoolSetting(num_options, options));
}

void vGetPaperSize(int num_options, cups_option_t* options, PaperSize* size)
{
    if (size == nullptr)
        return;
    if (bGetCustomPaperSize(num_options, options)) {
        const int64_t packed = sGetCustomPaperSize(num_options, options);
        // The low half is the width and the high half the height, so Custom.595x842 gives 595 and
        // 842.
        size->width = static_cast<int32_t>(static_cast<uint32_t>(packed & 0xFFFFFFFF));
        size->height = static_cast<int32_t>(static_cast<uint32_t>((packed >> 32) & 0xFFFFFFFF));
        return;
    }
    if (const ppd_size_t* marked = pMarkedPageSize()) {
        // The PPD holds fractional points and the cast drops the fraction: 595.28 becomes 595.
        size->width = static_cast<int>(marked->width);
        size->height = static_cast<int>(marked->length);
    }
}

void vGetPaperMargin(int num_options, cups_option_t* options, PaperMargin* margins)
{
    if (margins == nullptr)
        return;
    if (bGetCustomPaperSize(num_options, options)) {
        // A custom size takes its margins from the PPD's custom_margins, left first and bottom
        // second, even when a fixed size is marked too.
        margins->left = gPpdFileT != nullptr ? static_cast<int>(gPpdFileT->custom_margins[0]) : 12;
        margins->bottom = gPpdFileT != nullptr ? static_cast<int>(gPpdFileT->custom_margins[1]) : 12;
        return;
    }
    if (const ppd_size_t* marked = pMarkedPageSize()) {
        margins->left = static_cast<int>(marked->left);
        margins->bottom = static_cast<int>(marked->bottom);
        return;
    }
    margins->left = 12;
    margins->bottom = 12;
}
