// The Finishing main pane 1P: its tables.

#include "FinishingMain1P.h"

#include "FinishingTables.h"

namespace {

// Sets up the pane with layout controls alone. Its own IDs go into both the control table and this
// set, and the handlers inherited from FinishingMain1M work on them through mControlIDs. The two
// zeros, for divide output and the finishing detail button, match no event, because CMActEvent
// returns on 0 first.
const FinishingMainControlIDs kControlIDs1P = {2009, 2011, 0, 2101, 0};

} // namespace

void FinishingMain1P::CMMakeCTLtable()
{
    std::vector<_CTLTableEntry> table = {
        {2004, oPrintTypeStaticText, kQVControlStaticText, nullptr},
        {2005, oPrintTypeChoiceList, kQVControlPopup, "QVDuplex"},
        {2006, oBindPosStaticText, kQVControlStaticText, nullptr},
        {2007, oBindPosChoiceList, kQVControlPopup, "Binding"},
        {2012, oCombinationStaticText, kQVControlStaticText, nullptr},
        {2002, oCombinationChoiceList, kQVControlPopup, "Combination"},
        {2003, oBorderCheckBox, kQVControlCheckBox, "QVBorderLine"},
        {2010, oRotate180CheckBox, kQVControlCheckBox, "Rotate180"},
        {2009, oImageShiftCheckBox, kQVControlCheckBox, "ImageShift"},
        {2011, oChapterCheckBox, kQVControlCheckBox, "Chapter"},
    };
    // The shared icons keep their 14xx IDs here, so the offset of 400 does not hold: control 2005
    // goes with icon 1406.
    vAppendLayoutIcons(table);
    table.insert(table.end(), {
        {2101, oLayoutDetailSetButton, kQVControlPushButton, "DetailSettings"},
        {0, nullptr, 0, nullptr},
    });
    SpInitControls(table.data());
}

const _KEYTABLE_UICST_PPD* FinishingMain1P::CMPPDKeyTable(int* outCount)
{
    if (outCount)
        *outCount = static_cast<int>(SetupPPDKeyTableFinishingMain1P.size());
    return SetupPPDKeyTableFinishingMain1P.data();
}

const _SummaryKeyTable* FinishingMain1P::CMSummaryTable()
{
    return kSummaryKeyTable1P;
}

CFStringRef FinishingMain1P::CMPanelName_UnLocalizedKey()
{
    return CFSTR("FinishingP_Title");
}

void FinishingMain1P::CMInitialize(void* context)
{
    // The base method is not called, so the pointer must be set here, or vReloadDetailView would
    // do nothing.
    mDialogData = static_cast<_FinishingPluginContextBlock*>(context);
}

const FinishingMainControlIDs& FinishingMain1P::mControlIDs() const
{
    return kControlIDs1P;
}
