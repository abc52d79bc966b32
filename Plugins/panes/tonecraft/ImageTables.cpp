// The Tonecraft plug-in's keywords, key tables, summary tables and picture files.

#include "ImageTables.h"

#include <cstring>
#include <vector>

// Gives the panes of the Tonecraft plug-in their constant data. The key tables are written as
// short KeyRow arrays; a SetupPPDKeyTable function expands them with vBuild on its first call,
// keeps the result in a static vector and hands out a pointer into it through pFinish. Later calls
// return the same rows, so callers may keep the pointer but must not free it. The summary,
// constraint and picture tables are plain arrays that need no building. Most tables end with a
// terminator row; the keyword list and the picture table have none and are bounded by their counts
// in the header.
const char* const kImageSupportedKeys[] = {
    "SelectColor", "OriginalImageType", "Smoothing", "PrintDensity", "TonerSave", "DraftPrint",
    "GlossyMode", "TextColorMatching", "TextPureBlack", "TextScreen", "PhotoColorMatching",
    "PhotoPureBlack", "PhotoScreen", "PhotoSmoothing", "GraphicColorSetting", "GraphicSmoothing",
    "TextSourceProfile", "TextDestinationProfile", "PhotoSourceProfile", "PhotoDestinationProfile",
    "GraphicSourceProfile", "GraphicDestinationProfile", "SimulationProfile", "SimGrayTreatment",
    "SimMatchPaperColor", "ProfileList", "ProfileLocation", "Point4Character", "DiminBarcode",
    "GraphicColorMatching", "GraphicPureBlack", "GraphicScreen", "AutoTrapping", "BlackOverPrint",
    "ColorModel", "Resolution",
};
// The list has no terminator, so its readers depend on the count; a keyword added or removed
// without changing the count stops the build here.
static_assert(sizeof kImageSupportedKeys / sizeof kImageSupportedKeys[0] ==
              kImageSupportedKeyCount);

namespace {

// One key-table row: keyword, control and up to two related controls (0: none).
struct KeyRow
{
    const char* keyword;
    int32_t id;
    // A row that names fewer than two controls leaves the rest 0: {1000} becomes {1000, 0}, and
    // vAppend skips the 0.
    int32_t related[2];
};

// The 3M and 4M panes' own options.
const KeyRow kMainRows[] = {
    {"SelectColor", 1001, {1000}},    {"OriginalImageType", 1003, {1002}},
    {"GlossyMode", 1004, {}},         {"TonerSave", 1010, {}},
    {"Point4Character", 1011, {}},    {"DiminBarcode", 1012, {}},
    {"AutoTrapping", 1013, {}},       {"BlackOverPrint", 1015, {1014}},
};

// The bound controls of the quality adjustment dialogs 1M, 2M, 3M and 4M in the order of their
// control tables, each with its label (one ID lower); the simulation profile also with its
// group box.
const KeyRow kQualityRows[] = {
    // 1M
    {"TextColorMatching", 3202, {3201}},
    {"TextPureBlack", 3204, {3203}},
    {"TextScreen", 3206, {3205}},
    {"PhotoColorMatching", 3302, {3301}},
    {"PhotoPureBlack", 3304, {3303}},
    {"PhotoScreen", 3306, {3305}},
    {"PhotoSmoothing", 3308, {3307}},
    {"GraphicColorSetting", 3402, {3401}},
    {"GraphicSmoothing", 3404, {3403}},
    // 2M
    {"TextColorMatching", 4002, {4001}},
    {"TextPureBlack", 4004, {4003}},
    {"TextScreen", 4006, {4005}},
    {"TextSourceProfile", 4010, {4009}},
    {"TextDestinationProfile", 4012, {4011}},
    {"PhotoColorMatching", 4102, {4101}},
    {"PhotoPureBlack", 4104, {4103}},
    {"PhotoScreen", 4106, {4105}},
    {"PhotoSmoothing", 4108, {4107}},
    {"PhotoSourceProfile", 4110, {4109}},
    {"PhotoDestinationProfile", 4112, {4111}},
    {"GraphicColorSetting", 4202, {4201}},
    {"GraphicSmoothing", 4204, {4203}},
    {"GraphicSourceProfile", 4206, {4205}},
    {"GraphicDestinationProfile", 4208, {4207}},
    {"SimulationProfile", 4302, {4301, 4300}},
    {"SimGrayTreatment", 4304, {4303}},
    {"SimMatchPaperColor", 4305, {}},
    {"DownLoad", 4501, {}},
    {"ManageProfile", 4502, {}},
    // 3M
    {"TextColorMatching", 6002, {6001}},
    {"TextPureBlack", 6004, {6003}},
    {"TextScreen", 6006, {6005}},
    {"TextSourceProfile", 6010, {6009}},
    {"TextDestinationProfile", 6012, {6011}},
    {"PhotoColorMatching", 6102, {6101}},
    {"PhotoPureBlack", 6104, {6103}},
    {"PhotoScreen", 6106, {6105}},
    {"PhotoSmoothing", 6108, {6107}},
    {"PhotoSourceProfile", 6110, {6109}},
    {"PhotoDestinationProfile", 6112, {6111}},
    {"GraphicColorMatching", 6202, {6201}},
    {"GraphicPureBlack", 6204, {6203}},
    {"GraphicScreen", 6206, {6205}},
    {"GraphicSmoothing", 6208, {6207}},
    {"GraphicSourceProfile", 6210, {6209}},
    {"GraphicDestinationProfile", 6212, {6211}},
    {"SimulationProfile", 6302, {6301, 6300}},
    {"SimGrayTreatment", 6304, {6303}},
    {"SimMatchPaperColor", 6305, {}},
    {"DownLoad", 6501, {}},
    {"ManageProfile", 6502, {}},
    // 4M
    {"TextScreen", 7002, {7001}},
    {"PhotoScreen", 7102, {7101}},
    {"PhotoSmoothing", 7104, {7103}},
    {"GraphicScreen", 7202, {7201}},
    {"GraphicSmoothing", 7204, {7203}},
};

// Kept apart from the main rows because only the 4M table has it. Its related control is two IDs
// lower, not one.
const KeyRow kResolutionRow = {"Resolution", 1523, {1521}};

const KeyRow k1MPRows[] = {
    {"SelectColor", 1001, {1000}},
    {"OriginalImageType", 1003, {1002}},
};

// Control IDs have meaning only within one pane's table: 1001 is Smoothing here but SelectColor in
// the other three, so rows must not be mixed between panes.
const KeyRow k2MRows[] = {
    {"Smoothing", 1001, {1000}},
    {"PrintDensity", 1003, {1002}},
    {"TonerSave", 1004, {}},
    {"DraftPrint", 1005, {}},
};

// Expands one row into a panekit entry. The related IDs are packed to the front and counted:
// {4301, 4300} gives a count of 2, {4303} a count of 1 and {} a count of 0.
void vAppend(std::vector<_KEYTABLE_UICST_PPD>* table, const KeyRow& row)
{
    // Starting from zeros supplies both the related count that the loop raises and the end of the
    // keyword text.
    _KEYTABLE_UICST_PPD entry{};
    // strncpy writes no terminator when it fills its limit; leaving the last byte untouched keeps
    // the zero there, so a keyword that is too long is cut but still ends.
    std::strncpy(entry.keyword, row.keyword, sizeof entry.keyword - 1);
    entry.controlID = row.id;
    for (int32_t related : row.related) {
        if (related != 0)
            entry.related.ids[entry.related.count++] = related;
    }
    table->push_back(entry);
}

// N is deduced from the array, so a row added to a KeyRow array reaches the built table without a
// count to maintain.
template <size_t N>
void vAppendAll(std::vector<_KEYTABLE_UICST_PPD>* table, const KeyRow (&rows)[N])
{
    for (const KeyRow& row : rows)
        vAppend(table, row);
}

// The table with its empty terminator row, and its count.
const _KEYTABLE_UICST_PPD* pFinish(const std::vector<_KEYTABLE_UICST_PPD>& table, int* outCount)
{
    // The count includes the terminator row that vBuild pushed: k2MRows has 4 rows, so 5 is
    // reported. Callers that do not need it may pass null.
    if (outCount)
        *outCount = static_cast<int>(table.size());
    // The pointer stays valid only while the vector lives and is not changed, which is why the
    // callers pass static const vectors and never a temporary.
    return table.data();
}

// Builds the table shared by 3M and 4M. The 8 main rows, 56 quality rows and the terminator make
// 65; the resolution row, placed first, makes 66 for 4M. A keyword can occur several times, once
// for each dialog that has it, so only the control ID tells such rows apart.
std::vector<_KEYTABLE_UICST_PPD> vBuild(bool withResolution)
{
    std::vector<_KEYTABLE_UICST_PPD> table;
    if (withResolution)
        vAppend(&table, kResolutionRow);
    vAppendAll(&table, kMainRows);
    vAppendAll(&table, kQualityRows);
    table.push_back(_KEYTABLE_UICST_PPD{});
    return table;
}

// Chosen when a KeyRow array itself is passed. A pointer to rows would convert to bool instead and
// silently select the overload above, so pass the array by name.
template <size_t N>
std::vector<_KEYTABLE_UICST_PPD> vBuild(const KeyRow (&rows)[N])
{
    std::vector<_KEYTABLE_UICST_PPD> table;
    vAppendAll(&table, rows);
    table.push_back(_KEYTABLE_UICST_PPD{});
    return table;
}

} // namespace

// The static local is initialized once even when several threads make the first call together, and
// is only read afterwards; the other three functions work the same way.
const _KEYTABLE_UICST_PPD* SetupPPDKeyTableImageMain3M(int* outCount)
{
    static const std::vector<_KEYTABLE_UICST_PPD> table = vBuild(false);
    return pFinish(table, outCount);
}

const _KEYTABLE_UICST_PPD* SetupPPDKeyTableImageMain4M(int* outCount)
{
    static const std::vector<_KEYTABLE_UICST_PPD> table = vBuild(true);
    return pFinish(table, outCount);
}

const _KEYTABLE_UICST_PPD* SetupPPDKeyTableImageMain1MP(int* outCount)
{
    static const std::vector<_KEYTABLE_UICST_PPD> table = vBuild(k1MPRows);
    return pFinish(table, outCount);
}

const _KEYTABLE_UICST_PPD* SetupPPDKeyTableImageMain2M(int* outCount)
{
    static const std::vector<_KEYTABLE_UICST_PPD> table = vBuild(k2MRows);
    return pFinish(table, outCount);
}

// The placeholder and the terminator both have ID 0 and no key; only the third field, 1 or 0,
// tells them apart.
const _SummaryKeyTable kImageMain3MSummaryTable[] = {
    {1001, "Image3M_ColorMode", 0},      {1004, "Image3M_GlossyMode", 0},
    {1010, "Image3M_TonerSave", 0},      {1011, "Image3M_4Character", 0},
    {1003, "Image3M_OrgImage", 0},       {1012, "Image3M_DiminBarcode", 0},
    {1013, "Image3M_AutoTrapping", 0},   {1015, "Image3M_BlackOverPrint", 0},
    {0, nullptr, 1},                     {0, nullptr, 0},
};

// Here the placeholder is the third row with more rows after it, so a reader that stopped at ID 0
// alone would lose everything from the resolution on.
const _SummaryKeyTable kImageMain4MSummaryTable[] = {
    {1001, "Image4M_ColorMode", 0},      {1003, "Image4M_OrgImage", 0},
    {0, nullptr, 1},                     {1523, "Image4M_Resolution", 0},
    {1004, "Image4M_GlossyMode", 0},     {1010, "Image4M_TonerSave", 0},
    {1011, "Image4M_4Character", 0},     {1012, "Image4M_DiminBarcode", 0},
    {1013, "Image4M_AutoTrapping", 0},   {1015, "Image4M_BlackOverPrint", 0},
    {0, nullptr, 0},
};

const _SummaryKeyTable kImageMain1MPSummaryTable[] = {
    {1001, "Image1MP_ColorMode", 0},
    {1003, "Image1MP_OrgImage", 0},
    {0, nullptr, 0},
};

const _SummaryKeyTable kImageMain2MSummaryTable[] = {
    {1001, "Image2M_Smoothing", 0},  {1003, "Image2M_Density", 0},
    {1004, "Image2M_TonerSave", 0},  {1005, "Image2M_DraftPrint", 0},
    {0, nullptr, 0},
};

// The first record is already the end record, so a walk over the table finds no constraints, while
// callers still get a valid pointer.
const CstDefinition kImageCstTableSOLID[] = {
    {kCstKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

// Types pair up by offset: 4 is Photo.tif and 0x104 is Photo_Mono.tif. There is no type 8, so
// search by type and do not index by it.
const ImageFileEntry kImageFileTable[] = {
    {1, "Auto.tif"},    {1 + kImageGrayscaleType, "Auto_Mono.tif"},
    {2, "DTP.tif"},     {2 + kImageGrayscaleType, "DTP_Mono.tif"},
    {3, "CAD.tif"},     {3 + kImageGrayscaleType, "CAD_Mono.tif"},
    {4, "Photo.tif"},   {4 + kImageGrayscaleType, "Photo_Mono.tif"},
    {5, "Presen.tif"},  {5 + kImageGrayscaleType, "Presen_Mono.tif"},
    {6, "Text.tif"},    {6 + kImageGrayscaleType, "Text_Mono.tif"},
    {7, "Web.tif"},     {7 + kImageGrayscaleType, "Web_Mono.tif"},
    {9, "Custom.tif"},  {9 + kImageGrayscaleType, "Custom_Mono.tif"},
};
// Eight types with two pictures each give 16; with no terminator row, this count is the only bound
// for a search.
static_assert(sizeof kImageFileTable / sizeof kImageFileTable[0] == kImageFileTableCount);
