// The Finishing panes' key tables, summary tables and supported keywords.

#include "FinishingTables.h"

#include <cstddef>

// Holds constant data that ties PPD keywords and summary texts to control IDs for the three main
// panes. stRow and stRelated build single rows, the blocks group them by pane or dialog, and aJoin
// strings a pane's block and its dialogs' blocks into one table closed by an empty row. The
// summary tables are written out by hand and repeat the control IDs of the pane blocks, so an ID
// changed in one place has to change in the other.
const char* const kFinishingSupportedKeys[kFinishingSupportedKeyCount] = {
    "QVDuplex",     "Binding",      "Combination",  "QVBorderLine", "Rotate180",
    "ImageShift",   "Chapter",      "StapleSet",    "StapleOption", "PunchSet",
    "PunchOption",  "Fold",         "CenterErase",  "FDPage",       "EdgeMatching",
    "AdhesiveBinding", "Trim",      "DivideOutput", "ShiftSettings", "FrontUDShift",
    "FrontUDValue", "FrontLRShift", "FrontLRValue", "FrontPage",    "FrontCreap",
    "BackUDShift",  "BackUDValue",  "BackLRShift",  "BackLRValue",  "BackPage",
    "BackCreap",    "BackAutoSetup", "ShiftSettings", "FrontPage",  "FrontCreap",
    "BackPage",     "BackCreap",    "PageNumber",   "PageSection",  "PrintPosition",
};

namespace {

// The labels that follow a control: first, then every ID from low to high (0, 0: none).
constexpr _ST_RELATED_ID stRelated(int first, int low = 0, int high = -1)
{
    // Starts zeroed, so that count is 0 and the unused slots hold 0.
    _ST_RELATED_ID related{};
    related.ids[related.count++] = first;
    // With the defaults 0 and -1 the loop does not run, and only first is stored. stRelated(5101,
    // 5103, 5121) gives 5101 and then 5103 to 5121, leaving out 5102, the control that owns the
    // row. IDs beyond kQVMaxRelatedIDs are dropped without notice.
    for (int id = low; id <= high && related.count < kQVMaxRelatedIDs; ++id)
        related.ids[related.count++] = id;
    return related;
}

// Copies the keyword into the row itself, since the row holds a character array and not a pointer.
constexpr _KEYTABLE_UICST_PPD stRow(const char* keyword, int controlID,
                                    _ST_RELATED_ID related = _ST_RELATED_ID{})
{
    _KEYTABLE_UICST_PPD row{};
    // Stops one byte before the end of the array, so the zeroed row supplies the terminator. A
    // longer keyword is cut without notice: DivideOutputSaveSettingsDontShow has 32 characters and
    // needs 33 bytes.
    for (size_t i = 0; keyword[i] && i + 1 < sizeof row.keyword; ++i)
        row.keyword[i] = keyword[i];
    row.controlID = controlID;
    row.related = related;
    return row;
}

template <size_t N>
using Block = std::array<_KEYTABLE_UICST_PPD, N>;

// Copies from into to starting at index at, and returns the index after the last row copied, where
// the next block begins. The caller has to leave room for M rows; aJoin does so by sizing its
// result as the sum of the blocks.
template <size_t N, size_t M>
constexpr size_t iAppend(Block<N>& to, size_t at, const Block<M>& from)
{
    for (const _KEYTABLE_UICST_PPD& row : from)
        to[at++] = row;
    return at;
}

// The blocks one after the other, at compile time.
template <size_t... N>
constexpr Block<(N + ...)> aJoin(const Block<N>&... blocks)
{
    Block<(N + ...)> joined{};
    // The comma fold runs from left to right, so the rows stand in the order of the arguments. For
    // 1M the blocks start at 0, 17, 33, 45, 56, 59 and 62.
    size_t at = 0;
    ((at = iAppend(joined, at, blocks)), ...);
    return joined;
}

// Where a row names a related label, the label's ID is one below that of its control, as with 1007
// and 1008 for Binding.
constexpr Block<17> kMain1M = {
    stRow("QVDuplex", 1006, stRelated(1005)),   stRow("Binding", 1008, stRelated(1007)),
    stRow("Combination", 1003, stRelated(1002)), stRow("QVBorderLine", 1004),
    stRow("Rotate180", 1010),                   stRow("ImageShift", 1011),
    stRow("Chapter", 1012),                     stRow("StapleSet", 1202),
    stRow("StapleOption", 1203),                stRow("PunchSet", 1204),
    stRow("PunchOption", 1205),                 stRow("Fold", 1207, stRelated(1206)),
    stRow("CenterErase", 1210),                 stRow("EdgeMatching", 1213, stRelated(1212)),
    stRow("AdhesiveBinding", 1209),             stRow("Trim", 1208),
    stRow("DivideOutput", 1211),
};

// Shares its IDs with 1M up to CenterErase, then parts from it. 1212 is the FDPage control here
// but the EdgeMatching label in 1M, and EdgeMatching itself moves from 1213 to 1214, so rows
// cannot be copied between the two blocks unchecked.
constexpr Block<15> kMain2M = {
    stRow("QVDuplex", 1006, stRelated(1005)),   stRow("Binding", 1008, stRelated(1007)),
    stRow("Combination", 1003, stRelated(1002)), stRow("QVBorderLine", 1004),
    stRow("Rotate180", 1010),                   stRow("ImageShift", 1011),
    stRow("Chapter", 1012),                     stRow("StapleSet", 1202),
    stRow("StapleOption", 1203),                stRow("PunchSet", 1204),
    stRow("PunchOption", 1205),                 stRow("Fold", 1207, stRelated(1206)),
    stRow("CenterErase", 1210),                 stRow("FDPage", 1212, stRelated(1211)),
    stRow("EdgeMatching", 1214, stRelated(1213)),
};

// Has the layout keywords only. The label of Combination is 2012, out of line with the others,
// which sit one below their control.
constexpr Block<7> kMain1P = {
    stRow("QVDuplex", 2005, stRelated(2004)),   stRow("Binding", 2007, stRelated(2006)),
    stRow("Combination", 2002, stRelated(2012)), stRow("QVBorderLine", 2003),
    stRow("Rotate180", 2010),                   stRow("ImageShift", 2009),
    stRow("Chapter", 2011),
};

// The up/down radio group of a side lists the side's group box and the controls from its field to
// the last range text as related. A constraint on FrontUDShift or BackUDShift therefore reaches
// the whole side.
constexpr Block<16> kImageShift1M = {
    stRow("ShiftSettings", 5002),
    stRow("FrontUDShift", 5102, stRelated(5101, 5103, 5121)),
    stRow("FrontUDValue", 5103),
    stRow("FrontLRShift", 5107),
    stRow("FrontLRValue", 5108),
    stRow("FrontPage", 5113),
    stRow("FrontCreap", 5118),
    stRow("BackAutoSetup", 5010),
    stRow("BackUDShift", 5152, stRelated(5151, 5153, 5171)),
    stRow("BackUDValue", 5153),
    stRow("BackLRShift", 5157),
    stRow("BackLRValue", 5158),
    stRow("BackPage", 5163),
    stRow("BackCreap", 5168),
    stRow("ImageShiftSaveSettings", 5302),
    stRow("ImageShiftSaveSettingsDontShow", 5303),
};

// The 1M IDs plus 10000. The related ranges end at 15111 and 15161, because this dialog has no
// page or creep rows after the left/right row.
constexpr Block<12> kImageShift2M = {
    stRow("ShiftSettings", 15002),
    stRow("FrontUDShift", 15102, stRelated(15101, 15103, 15111)),
    stRow("FrontUDValue", 15103),
    stRow("FrontLRShift", 15107),
    stRow("FrontLRValue", 15108),
    stRow("BackAutoSetup", 15010),
    stRow("BackUDShift", 15152, stRelated(15151, 15153, 15161)),
    stRow("BackUDValue", 15153),
    stRow("BackLRShift", 15157),
    stRow("BackLRValue", 15158),
    stRow("ImageShiftSaveSettings", 15302),
    stRow("ImageShiftSaveSettingsDontShow", 15303),
};

// FrontUDShift carries only its group box along, unlike BackUDShift: the 3M constraints disable
// the back side but have no record for the front. There is no ShiftSettings row either.
constexpr Block<11> kImageShift3M = {
    stRow("FrontUDShift", 25102, stRelated(25101)),
    stRow("FrontUDValue", 25103),
    stRow("FrontLRShift", 25107),
    stRow("FrontLRValue", 25108),
    stRow("BackAutoSetup", 25010),
    stRow("BackUDShift", 25152, stRelated(25151, 25153, 25161)),
    stRow("BackUDValue", 25153),
    stRow("BackLRShift", 25157),
    stRow("BackLRValue", 25158),
    stRow("ImageShiftSaveSettings", 25302),
    stRow("ImageShiftSaveSettingsDontShow", 25303),
};

constexpr Block<3> kChapter = {
    stRow("PageNumber", 6002),
    stRow("ChapterSaveSettings", 6702),
    stRow("ChapterSaveSettingsDontShow", 6703),
};

// Joined into the 1M table alone, the one main pane with a DivideOutput row.
constexpr Block<3> kDivideOutput = {
    stRow("PageSection", 7002),
    stRow("DivideOutputSaveSettings", 7702),
    stRow("DivideOutputSaveSettingsDontShow", 7703),
};

// The print position dialog's radio group, then the terminator.
constexpr Block<2> kPrintPositionAndEnd = {stRow("PrintPosition", 8002), stRow("", 0)};

} // namespace

// The size in the type has to equal the sum of the blocks or the initializer does not compile: 17
// + 16 + 12 + 11 + 3 + 3 + 2 = 64.
const std::array<_KEYTABLE_UICST_PPD, 64> SetupPPDKeyTableFinishingMain1M =
    aJoin(kMain1M, kImageShift1M, kImageShift2M, kImageShift3M, kChapter, kDivideOutput,
          kPrintPositionAndEnd);
// 15 + 16 + 12 + 11 + 3 + 2 = 59, without the divide-output block.
const std::array<_KEYTABLE_UICST_PPD, 59> SetupPPDKeyTableFinishingMain2M =
    aJoin(kMain2M, kImageShift1M, kImageShift2M, kImageShift3M, kChapter, kPrintPositionAndEnd);
// 7 + 16 + 12 + 11 + 3 + 2 = 51.
const std::array<_KEYTABLE_UICST_PPD, 51> SetupPPDKeyTableFinishingMain1P =
    aJoin(kMain1P, kImageShift1M, kImageShift2M, kImageShift3M, kChapter, kPrintPositionAndEnd);

// The last two rows differ only in their third number, so a reader must not take ID 0 or a null
// key alone for the end. Staple and punch appear through their option controls 1203 and 1205; 1202
// and 1204 have no row.
const _SummaryKeyTable kSummaryKeyTable1M[] = {
    {1006, "LayoutMP_PrintType", 0},
    {1008, "LayoutMP_BindingPosition", 0},
    {1003, "LayoutMP_Combination", 0},
    {1004, "LayoutMP_Border", 0},
    {1010, "LayoutMP_Rotate180", 0},
    {1011, "LayoutMP_ImageShift", 1},
    {1012, "LayoutMP_Chapter", 1},
    {1203, "FinishingM_StapleOption", 0},
    {1205, "FinishingM_HolePunchOption", 0},
    {1207, "FinishingM_CenterSF", 0},
    {1210, "FinishingM_CenterErace", 0},
    {1213, "FinishingM_EdgeMatching", 0},
    {1209, "FinishingM_AdhesiveBinding", 0},
    {1208, "FinishingM_Trim", 0},
    {1211, "FinishingM_DivideOutput", 0},
    {0, nullptr, 1},
    {0, nullptr, 0},
};

// The IDs follow kMain2M: 1212 is the fold page here, and edge matching is 1214.
const _SummaryKeyTable kSummaryKeyTable2M[] = {
    {1006, "Layout2M_PrintType", 0},
    {1008, "Layout2M_BindingPosition", 0},
    {1003, "Layout2M_Combination", 0},
    {1004, "Layout2M_Border", 0},
    {1010, "Layout2M_Rotate180", 0},
    {1011, "Layout2M_ImageShift", 1},
    {1012, "Layout2M_Chapter", 1},
    {1203, "Finishing2M_StapleOption", 0},
    {1205, "Finishing2M_HolePunchOption", 0},
    {1207, "Finishing2M_CenterSF", 0},
    {1210, "Finishing2M_CenterErace", 0},
    {1212, "Finishing2M_FoldPage", 0},
    {1214, "Finishing2M_EdgeMatching", 0},
    {0, nullptr, 1},
    {0, nullptr, 0},
};

// Uses the same LayoutMP_ names as the 1M table, but with the 1P pane's own control IDs.
const _SummaryKeyTable kSummaryKeyTable1P[] = {
    {2005, "LayoutMP_PrintType", 0},
    {2007, "LayoutMP_BindingPosition", 0},
    {2002, "LayoutMP_Combination", 0},
    {2003, "LayoutMP_Border", 0},
    {2010, "LayoutMP_Rotate180", 0},
    {2009, "LayoutMP_ImageShift", 1},
    {2011, "LayoutMP_Chapter", 1},
    {0, nullptr, 1},
    {0, nullptr, 0},
};
