// The Tray main panes' shared steps.

#include "TrayMain.h"

#include "TrUtil.h"
#include "panekit/QVConstraints.h"
#include "panekit/QVSession.h"
#include "panekit/QVSummaryText.h"

namespace {

// Indents of the summary's lines: the tray row's, then its paper one step further in.
constexpr int kIndentStep = 4;

// Ties a tray property to the localisation key of its label in the summary.
struct PaperRow
{
    FourCharCode code;
    CFStringRef labelKey;
};

// The order here is the order of the summary's lines.
const PaperRow kPaperRows[] = {
    {kTrPropertyMediaType, CFSTR("MediaType")},
    {kTrPropertyMediaColor, CFSTR("MediaColor")},
    {kTrPropertyMediaHole, CFSTR("Prepunched")},
    {kTrPropertyMediaWeight, CFSTR("MediaWeight")},
};

} // namespace

void TrayMain::CMInitialize(void* context)
{
    mPluginContext = static_cast<_TrayPluginContextBlock*>(context);
    // This points into the context block, so the block must outlive the pane. With a null context
    // both pointers are null, and the steps that test mTrayContext do nothing.
    mTrayContext = mPluginContext ? &mPluginContext->trayContext : nullptr;
}

void TrayMain::vLoadTrays(PMPrintSettings container, int containerType, bool couldBePreset)
{
    if (!mTrayContext)
        return;
    QVSession session = SpQVSession();
    if (TrUtilResetIfPlainPreset(mTrayContext, container, couldBePreset)) {
        CFDictionaryRef model = PDECoreGetModelDictionary(session);
        if (model && CFDictionaryContainsKey(model, CFSTR("TrayListSetting"))) {
            // The dictionary is replaced by a copy without the entry, not edited in place, so its
            // other entries are kept. This has to happen before TrUtilLoadContext below.
            CFOwned<CFMutableDictionaryRef> rest(CFDictionaryCreateMutableCopy(nullptr, 0, model));
            CFDictionaryRemoveValue(rest.get(), CFSTR("TrayListSetting"));
            PDECoreSetModelDictionary(session, rest.get());
        }
    }
    TrUtilLoadContext(mTrayContext, container, containerType, session);
}

bool TrayMain::bHideKeepingInterleaveAllowed()
{
    QVSession session = SpQVSession();
    bool changed = false;
    UpdateConstraintsPPDArgument(mmPluginData, session, CFSTR("MediaType"), CFSTR("OHPInterleave"),
                                 true, &changed);
    // The follow-up updates take their condition from OHPInterleave, so they are needed only when
    // the first call changed it. What they write into the flag is not read again.
    if (changed) {
        UpdateConstraintsPPDArgument(mmPluginData, session, CFSTR("OHPInterleave"),
                                     CFSTR("OHPInterOption"), false, &changed);
        UpdateConstraintsPPDArgument(mmPluginData, session, CFSTR("OHPInterleave"),
                                     CFSTR("OHPOpTray"), false, &changed);
    }
    // The result is fixed, so these updates never keep the user from leaving the pane.
    return true;
}

void TrayMain::vAddTrayPaperSummary(CFMutableArrayRef labels, CFMutableArrayRef values,
                                    bool indentOn)
{
    if (!mTrayContext)
        return;
    int64_t tray = TrUtilGetCurrentIndex(mTrayContext);
    // Gives 4 without indentOn and 8 with it.
    int indent = (indentOn ? kIndentStep : 0) + kIndentStep;
    for (const PaperRow& row : kPaperRows) {
        TrSpec* spec = pTrSpecForCode(mTrayContext, row.code);
        CFStringRef value = TrUtilGetTrayAlias(mTrayContext, tray, row.code);
        CFStringRef label = SpLocalizedString(row.labelKey);
        // A row is dropped whole, never as a label without a value.
        if (!spec || !spec->hasPPDKey || !value || !label)
            continue;
        // The value is added only once its label is in, so that both arrays stay parallel and
        // label n belongs to value n.
        if (MakeSummaryLabelWithIndent(labels, label, indent, 0))
            CFArrayAppendValue(values, value);
    }
}

int64_t TrayMain::iSelectedTray()
{
    // The pop-up's items count from 1 and the trays from 0: item 3 is tray 2, and an item of 0 or
    // less gives -1.
    int item = PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, 1002), 1);
    return item > 0 ? item - 1 : -1;
}
