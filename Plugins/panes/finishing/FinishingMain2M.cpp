// The Finishing main pane 2M: its tables.

#include "FinishingMain2M.h"

#include "FinishingTables.h"

namespace {

// 1211 is the fold page label here: 2M has no divide output.
const FinishingMainControlIDs kControlIDs2M = {1011, 1012, 0, 1101, 1301};

} // namespace

// Gives vInitMainControls the rows that differ from 1M. The same numbers name other controls here:
// 1212 is the fold page list, but the edge matching label in 1M. Shared code must therefore
// compare against mControlIDs and not against fixed numbers.
void FinishingMain2M::CMMakeCTLtable()
{
    vInitMainControls(
        {
            {1211, oFoldPageStaticText, kQVControlStaticText, nullptr},
            {1212, oFoldPageChoiceList, kQVControlPopup, "FDPage"},
            {1213, oEdgeMatchingStaticText, kQVControlStaticText, nullptr},
            {1214, oEdgeMatchingChoiceList, kQVControlPopup, "EdgeMatching"},
        },
        {
            {1511, oFoldPageTextIcon, kQVControlIcon, nullptr},
            {1512, oFoldPageListIcon, kQVControlIcon, nullptr},
            {1513, oEdgeMatchingTextIcon, kQVControlIcon, nullptr},
            {1514, oEdgeMatchingListIcon, kQVControlIcon, nullptr},
        });
}

const _KEYTABLE_UICST_PPD* FinishingMain2M::CMPPDKeyTable(int* outCount)
{
    if (outCount)
        *outCount = static_cast<int>(SetupPPDKeyTableFinishingMain2M.size());
    return SetupPPDKeyTableFinishingMain2M.data();
}

const _SummaryKeyTable* FinishingMain2M::CMSummaryTable()
{
    return kSummaryKeyTable2M;
}

CFStringRef FinishingMain2M::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Finishing2M_Title");
}

// With 0 for divide output, an event from 1211 passes every branch of CMActEvent and opens no
// dialog, although 1M opens one for that ID.
const FinishingMainControlIDs& FinishingMain2M::mControlIDs() const
{
    return kControlIDs2M;
}
