// The Cover main pane 1MP: its control table, key table, summary table and summary indent.

#include "CoverMain1MP.h"

#include "CoverTables.h"
#include "common/CFUtility.h"
#include "panekit/QVSummaryText.h"

const _KEYTABLE_UICST_PPD* CoverMain1MP::CMPPDKeyTable(int* outCount)
{
    // The count covers the empty terminator row too, so it is 14 for 13 keywords. A caller that
    // only wants the table may pass null.
    if (outCount)
        *outCount = kSetupPPDKeyTableCoverMain1MPCount;
    return kSetupPPDKeyTableCoverMain1MP;
}

const _SummaryKeyTable* CoverMain1MP::CMSummaryTable()
{
    return kCoverMain1MPSummaryTable;
}

CFStringRef CoverMain1MP::CMPanelName_UnLocalizedKey()
{
    return CFSTR("Cover_Title");
}

void CoverMain1MP::CMMakeCTLtable()
{
    // The table is built on each call because it holds the outlets' current values, so the outlets
    // must be connected before this runs. Each number bound to a keyword in the key table has to
    // be the same here, there and in the summary table: 1004 is FrontCoverTray in all three. Icons
    // carry no keyword, and the separators' keywords are in neither the key table nor the
    // supported keys. The zero row ends the list.
    const _CTLTableEntry table[] = {
        {1002, oMainMPFrontCheckBox, kQVControlCheckBox, "FrontCoverPage"},
        {1003, oMainMPFrontSetChoiceList, kQVControlPopup, "FrontCoverOption"},
        {1004, oMainMPFrontTrayChoiceList, kQVControlPopup, "FrontCoverTray"},
        {1100, oMainMPFrontBoxIcon, kQVControlIcon, nullptr},
        {1101, oMainMPFrontCoverListIcon, kQVControlIcon, nullptr},
        {1102, oMainMPFrontTrayListIcon, kQVControlIcon, nullptr},
        {1005, oMainMPBackCheckBox, kQVControlCheckBox, "BackCoverPage"},
        {1006, oMainMPBackSetChoiceList, kQVControlPopup, "BackCoverOption"},
        {1007, oMainMPBackTrayChoiceList, kQVControlPopup, "BackCoverTray"},
        {1103, oMainMPBackBoxIcon, kQVControlIcon, nullptr},
        {1104, oMainMPBackCoverListIcon, kQVControlIcon, nullptr},
        {1105, oMainMPBackTrayListIcon, kQVControlIcon, nullptr},
        {1008, oMainMPPIFrontCheckBox, kQVControlCheckBox, "PIFrontCoverPage"},
        {1009, oMainMPPIFrontTrayChoiceList, kQVControlPopup, "PIFrontCoverTray"},
        {1106, oMainMPPIFrontBoxIcon, kQVControlIcon, nullptr},
        {1107, oMainMPPIFrontTrayListIcon, kQVControlIcon, nullptr},
        {1010, oMainMPPIBackCheckBox, kQVControlCheckBox, "PIBackCoverPage"},
        {1011, oMainMPPIBackTrayChoiceList, kQVControlPopup, "PIBackCoverTray"},
        {1108, oMainMPPIBackBoxIcon, kQVControlIcon, nullptr},
        {1109, oMainMPPIBackTrayListIcon, kQVControlIcon, nullptr},
        {1202, oMainMPTransparencyCheckBox, kQVControlCheckBox, "OHPInterleave"},
        {1203, oMainMPTransparencySetChoiceList, kQVControlPopup, "OHPInterOption"},
        {1204, oMainMPTransparencyTrayChoiceList, kQVControlPopup, "OHPOpTray"},
        {1300, oMainMPTransparencyBoxIcon, kQVControlIcon, nullptr},
        {1301, oMainMPTransparencyListIcon, kQVControlIcon, nullptr},
        {1302, oMainMPTransparencyTrayListIcon, kQVControlIcon, nullptr},
        {1500, oMainMPTabCoverSepartor, kQVControlSeparator, "TabCoverSeparator"},
        {1501, oMainMPTabInsertSepartor, kQVControlSeparator, "TabInsertSeparator"},
        {0, nullptr, 0, nullptr},
    };
    // The table lives on this function's stack, so no pointer into it may be kept after the
    // return.
    SpInitControls(table);
}

void CoverMain1MP::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                             CFMutableArrayRef Value, bool IndentOn)
{
    (void)Value;
    // The terminator row has no label key, and an empty array has no last label to change.
    if (!row || !row->labelKey || !Label || CFArrayGetCount(Label) == 0)
        return;
    // panekit adds no line for a hidden control; the last label then belongs to an earlier
    // row, which must not be indented twice.
    const CFIndex last = CFArrayGetCount(Label) - 1;
    CFTypeRef held = CFArrayGetValueAtIndex(Label, last);
    // The type is checked before the cast to CFStringRef below, as the array could hold any
    // object.
    if (!held || CFGetTypeID(held) != CFStringGetTypeID())
        return;
    CFOwned<CFStringRef> key(
        CFStringCreateWithCString(nullptr, row->labelKey, kCFStringEncodingUTF8));
    // This rebuilds the text panekit would have added for the row, with 4 spaces if IndentOn is
    // set and none otherwise, so that it can be compared with the last label.
    CFOwned<CFStringRef> added(
        MyCopyCFStringWithIndent(SpLocalizedString(key.get()), IndentOn ? 4 : 0, 0));
    // A label that was already moved does not match again: with IndentOn it has 8 spaces by then,
    // while the rebuilt text has 4.
    if (!added || !CFStringEqualTo(static_cast<CFStringRef>(held), added.get(), 1))
        return;
    CFOwned<CFStringRef> indented(MyCopyCFStringWithIndent(added.get(), 4, 0));
    // The local reference is released on return, so the array has to hold its own. Only the label
    // is replaced; its position and the value beside it stay as they were, which keeps both arrays
    // in step.
    if (indented)
        CFArraySetValueAtIndex(Label, last, indented.get());
}
