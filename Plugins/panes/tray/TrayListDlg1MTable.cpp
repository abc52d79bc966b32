// The tray list dialog's table, its editing, Reset, OK and Cancel, its saving and loading,
// and the constraint engine's pass over it.

#include "TrayListDlg1M.h"

#include "TrUtil.h"
#include "TrayCst.h"
#include "TrayCstTables.h"
#include "common/CFUtility.h"
#include "panekit/IconedCell.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVIcons.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The three control IDs must equal the ones vMakeTable gives these controls, or the lookups here
// miss them.
constexpr int kSaveBox = 3004;
constexpr int kPaperType = 3012;
constexpr int kGatherInfo = 3003;
constexpr int kLineBreakTruncateMiddle = 5;

// The table's columns: identifier and the tray property it shows.
struct Column
{
    const char* identifier;
    FourCharCode code;
};

// The identifiers must match those of the table's columns. A column not listed here gets property
// 0: vSetupTable leaves it alone and tableView shows "-" in it.
const Column kColumns[] = {
    {"name", kTrPropertyInputSlot}, {"type", kTrPropertyMediaType}, {"colr", kTrPropertyMediaColor},
    {"pnch", kTrPropertyMediaHole}, {"wght", kTrPropertyMediaWeight},
};

FourCharCode iColumnProperty(const NSTableColumn* column)
{
    for (const Column& known : kColumns) {
        if (column && column->identifier() == known.identifier)
            return known.code;
    }
    return 0;
}

} // namespace

void TrayListDlg1M::vSetupTable()
{
    if (!oMainList)
        return;
    oMainList->setDataSource(this);
    oMainList->setDelegate(this);
    for (NSTableColumn* column : oMainList->tableColumns()) {
        FourCharCode code = iColumnProperty(column);
        // Columns this dialog does not know keep their title and cell.
        if (code == 0)
            continue;
        // The options' own translations ("Paper Tray", "Paper Type", ...) head the columns.
        CFStringRef title = TrUtilGetTraySpecAlias(mTrayContext, code, -1);
        column->setTitle(title ? title : CFSTR(""));
        if (column->dataCell())
            column->dataCell()->lineBreakMode = kLineBreakTruncateMiddle;
    }
    NSTableColumn* name = oMainList->tableColumnWithIdentifier("name");
    // The new cell replaces the one the loop has just set up, so it needs its own line break mode.
    // In a variant that does not mark trays the column keeps its plain cell, and tableView then
    // finds no IconedCell and draws no warning.
    if (name && bMarksTrays()) {
        IconedCell* cell = new IconedCell();
        cell->lineBreakMode = kLineBreakTruncateMiddle;
        name->setDataCell(cell);
        // Gives up the reference from new; the column holds the cell from here on.
        cell->release();
    }
}

void TrayListDlg1M::CMSetHintInfo(int* outHintID, int* icon)
{
    // The two numbers are the hint text and hint icon entries of CMMakeCTLtable.
    if (outHintID)
        *outHintID = 3013;
    if (icon)
        *icon = 3014;
}

void TrayListDlg1M::CMPostUIUpdate()
{
    QVSession session = mPluginContext ? mPluginContext->QVSession : nullptr;
    // mibConnected comes first, so the settings file is not tested when the printer cannot be
    // reached.
    bool usable = mibConnected && IsUserPListWritable(PDECoreGetPPDProductNameArgument(session),
                                                      PDECoreGetPrintQueueNameArgument(session));
    PDEControlDataSetEnabled(PDEControlDataGetByID(mCTLtableRef, kGatherInfo), usable);
}

bool TrayListDlg1M::CMIsSavePreference(bool* outFlag)
{
    if (outFlag)
        *outFlag = true;
    return true;
}

bool TrayListDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    (void)container;
    return true;
}

OSStatus TrayListDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // mTrayContext points into the plug-in's block, so when it is set mPluginContext is set too,
    // and one test covers both.
    if (mTrayContext)
        TrUtilSaveContext(mTrayContext, container, ContainerType,
                          mPluginContext->QVSession);
    return 0;
}

OSStatus TrayListDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                     bool couldBePreset)
{
    (void)couldBePreset;
    if (mTrayContext)
        TrUtilLoadContext(mTrayContext, container, ContainerType, mPluginContext->QVSession);
    return 0;
}

void TrayListDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = kSaveBox;
    if (DontShowControlID)
        *DontShowControlID = 0;
}

const CstDefinition* TrayListDlg1M::CMCstTableSOLID()
{
    return cstDefinitionTrayList1M;
}

void TrayListDlg1M::CMPostUpdateUIConstraintsPLISTArgument(PDEControlTableRef table,
                                                           const _KEYTABLE_UICST_PPD* keyTable,
                                                           int tableCount, QVSession session,
                                                           _HelpControlInfo* help, bool isUI)
{
    (void)isUI;
    if (!mPluginContext)
        return;
    // The marks are wanted while the user edits, long before the first print builds the table.
    vTrayCstPrepareHelpTable(session);
    oTrayCstUpdateUIConstraintsArgument(table, keyTable, tableCount, session, mPluginContext,
                                        help, 0);
    // Comes after the pass over the dialog's own controls. The marks reach the screen through
    // isConstraints, which tableView reads when the table asks for a value in the "name" column.
    oTrayListCstUpdateUIConstraintsArgument(table, keyTable, tableCount, session, mPluginContext,
                                            2, 0);
}

int TrayListDlg1M::numberOfRowsInTableView(NSTableView* tableView)
{
    if (tableView != oMainList || !mTrayContext || mTrayContext->trayCount < 2)
        return 0;
    int rows = 0;
    // Must count by the same rule as getIndexByRow, or rows would have no tray. With four trays
    // and tray 2 disabled there are two rows, for trays 1 and 3; tray 0 has no row.
    for (int64_t tray = 1; tray < mTrayContext->trayCount; ++tray)
        rows += TrUtilGetTrayIsEnabled(mTrayContext, tray) ? 1 : 0;
    return rows;
}

CFTypeRef TrayListDlg1M::tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                                   int row)
{
    (void)tableView;
    FourCharCode code = iColumnProperty(objectValueForTableColumn);
    if (code == 0)
        return CFSTR("-");
    int64_t tray = getIndexByRow(row);
    if (code == kTrPropertyInputSlot) {
        // One cell draws all the rows of the column, so its image is set for each row and cleared
        // for unmarked ones; otherwise the icon of a marked row would carry over to the next.
        if (IconedCell* cell = dynamic_cast<IconedCell*>(objectValueForTableColumn->dataCell())) {
            // getIndexByRow can return trayCount, so the index is checked before trayList is read.
            bool marked = mTrayContext && tray < mTrayContext->trayCount &&
                          mTrayContext->trayList[tray].isConstraints;
            NSImage* warning = marked ? GetIconRefArgument(CFSTR("Warning"), nullptr, nullptr,
                                                           QVFourCharCode("ICNC"))
                                      : nullptr;
            cell->setImage(warning);
            if (warning)
                warning->release();
        }
    }
    return TrUtilGetTrayAlias(mTrayContext, tray, code);
}

void TrayListDlg1M::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                              NSTableColumn* forTableColumn, int row)
{
    (void)tableView, (void)forTableColumn, (void)row;
    if (willDisplayCell)
        willDisplayCell->lineBreakMode = kLineBreakTruncateMiddle;
}

void TrayListDlg1M::tableViewSelectionDidChange(NSTableView* tableView)
{
    (void)tableView;
    // The tray is shown first, so that the update works with the new selectedItem and pop-up
    // choice. CMActEvent turns off its own update for table clicks because this one has run.
    SelectTrayCurrent();
    UIUpdate(true);
}

FourCharCode TrayListDlg1M::iEditedProperty(int controlID)
{
    return controlID == kPaperType ? FourCharCode(kTrPropertyMediaType) : 0;
}

void TrayListDlg1M::mEventTrayPopup(NSView* sender)
{
    if (!sender || !oMainList || !mTrayContext)
        return;
    // The control's tag is its ID in the control table, which gives both the property and the kind
    // of control.
    int controlID = static_cast<int>(sender->tag());
    FourCharCode code = iEditedProperty(controlID);
    PDEControlDataRef control = PDEControlDataGetByID(mCTLtableRef, controlID);
    int value = PDEControlDataGetIntValue(control, 1);
    // A pop-up's items count from 1, a check box's state is the position itself.
    int position = PDEControlDataKind(control) == kQVControlPopup ? value - 1 : value;
    // The third item of a pop-up is stored as position 2, while a check box state of 1 stays 1.
    // The tray comes from the selected row, not from selectedItem.
    TrUtilSetTrayIndex(mTrayContext, getIndexByRow(oMainList->selectedRow()), code, position);
    oMainList->reloadData();
}

void TrayListDlg1M::mEventDefault()
{
    // Changes the box alone; saveToPlist follows when OK is pressed. The backup is not touched
    // either, so Cancel can still undo a Reset.
    PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, kSaveBox),
                              mDefSaveSettingCheckBox, 0);
    TrUtilResetContext(mTrayContext, true);
    if (oMainList)
        oMainList->reloadData();
    // The reload refreshes the rows, but the pop-up still shows the paper from before the reset
    // until the tray is shown again.
    SelectTrayCurrent();
}

void TrayListDlg1M::mEventOK_Cancel(bool ok)
{
    if (!mPluginContext)
        return;
    QVSession session = mPluginContext->QVSession;
    if (ok) {
        // On Cancel saveToPlist keeps its old value, and the next CMWillShow puts the box back to
        // it.
        mTrayContext->saveToPlist =
            PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, kSaveBox), 1) > 0 ? 1 : 0;
    } else {
        // Comes before the settings file is touched, so the tray values are restored even when no
        // user dictionary can be had.
        copyTrContext(mTrayContext, &mTrayContextBK);
        PMOwned user(CreateUserPlistQVDictionaryArgument(session));
        if (user) {
            // The names a query read go back to those of the first showing.
            TrUtilSavePrtCustom(mTrayContext, session);
            // The dictionary is read again after this call because the first copy is older than
            // the two calls above; writing that one could bring back what they changed.
            DeleteJobTicketConvertDictionary(session);
            user.reset(CreateUserPlistQVDictionaryArgument(session));
            if (user) {
                // No dictionary at the first showing means there were no stored names then, so the
                // key is removed rather than left with what a query wrote.
                if (mTmpConvDict)
                    QVDictionarySetValue(user.get(), CFSTR("MIBCustom"), mTmpConvDict);
                else
                    QVDictionaryRemoveValue(user.get(), CFSTR("MIBCustom"));
                WriteUserPlistQVDictionaryArgument(session, user.get());
            }
            // Runs after the write, so that the section is built from the restored names. The
            // specs come before the pop-up and the table, which show texts taken from them.
            CFOwned<CFDictionaryRef> section(cfTrCreateCustomSection(session));
            TrUtilRefreshSpecs(mTrayContext, session, section.get());
            SpCTLRefreshPPDAndPopup(kPaperType);
            if (oMainList)
                oMainList->reloadData();
        }
    }
    SpCloseWindow(ok);
    // Runs after OK and Cancel alike, so selectedItem goes back to the first enabled tray instead
    // of staying on the one last edited.
    SelectTray(0);
}
