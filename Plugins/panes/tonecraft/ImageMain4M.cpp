// The Tonecraft main pane 4M.

#include "ImageMain4M.h"

#include "ImageTables.h"

// Extends the 3M pane with a resolution choice and tabs. The control table is put together in
// order: the resolution list, the inherited 3M rows, the resolution label and last the terminator.
// The key table, summary table and title are replaced by the pane's own.
void ImageMain4M::CMMakeCTLtable()
{
    std::vector<_CTLTableEntry> table;
    table.push_back({1523, oResolutionPopupList, kQVControlPopup, "Resolution"});
    vAppendControls(&table);
    table.push_back({1521, oResolutionLabelText, kQVControlStaticText, nullptr});
    table.push_back({0, nullptr, 0, nullptr});
    SpInitControls(table.data());
}

void ImageMain4M::CMInitialize(void* context)
{
    // The inherited step stores the context block, which the 3M methods for loading values depend
    // on.
    ImageMain3M::CMInitialize(context);
    if (oMainTab)
        oMainTab->selectFirstTabViewItem();
}

const _KEYTABLE_UICST_PPD* ImageMain4M::CMPPDKeyTable(int* outCount)
{
    return SetupPPDKeyTableImageMain4M(outCount);
}

const _SummaryKeyTable* ImageMain4M::CMSummaryTable()
{
    return kImageMain4MSummaryTable;
}

CFStringRef ImageMain4M::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Image4M_Title");
}
