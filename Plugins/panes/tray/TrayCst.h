#pragma once
// The Tray plug-in's constraint engine: it evaluates panekit's constraint help table
// (panekit/QVConstraintHelp.h) for the tray list dialog, applies the actions of the records
// that hold to the dialog's controls (value change, disabling, disabled and marked pop-up
// items, hints) and marks the trays whose paper type a constraint hits. The help table is
// outside input: a record's condition block is checked against the table, the list ends at a
// NULL record or one of kind 1023, fields are read within their bounds. The engine keeps no
// state between calls. Main thread, inside panekit's re-evaluation call.

#include <cstdint>

#include "CoreFoundation/CoreFoundation.h"
#include "TrayPluginContext.h"
#include "common/CstEvaluator.h"
#include "panekit/PDEControlData.h"

// Kinds of gstPPDinDB rows: where a condition key's value comes from.
enum : int32_t {
    kTrayPPDinDBInputSlot = 0, // the evaluated tray's key (property 'name')
    kTrayPPDinDBMediaType = 1, // the evaluated tray's paper type (property 'type')
    kTrayPPDinDBMediaColor = 2, // the print settings
    kTrayPPDinDBPrepunched = 3,
    kTrayPPDinDBMediaWeight = 4,
    kTrayPPDinDBEnd = 5,
};

struct TrayPPDinDBRow
{
    char keyword[44];
    int32_t kind;
};

// The keys the engine takes from the tray context rather than the print settings, ended by a
// row of kind kTrayPPDinDBEnd.
extern const TrayPPDinDBRow gstPPDinDB[];

// The key's current text value (borrowed), NULL for none or a NULL block: for "QVInputSlot"
// and "MediaType" the value of tray selectedItem in the tray context, for other keys the print
// settings' value, and for a missing "PageSize" the print settings' paper name.
CFStringRef TrayList1MGetJobTicketPPDDict(_TrayPluginContextBlock* block, const char* key,
                                          QVSession session);

// Whether the record's conditions and expression hold for tray selectedItem: conditions from
// the record's block of the help table for the selector flag (false without a table, for a
// block the table does not have and a NULL condition); a key without a text value compares
// its integer from the print settings, else the page format, else 0.
bool bTrayCstMatchConditionArgument(const CstDefinition* record, _TrayPluginContextBlock* block,
                                    QVSession session, int selectorFlag);

// Whether a control of the table is bound to exactly that key; false for a NULL or empty key.
bool bTrayList1MDlgEntry(PDEControlTableRef table, const char* key);

// Builds the dialog's constraint help table from the PPD when it has none yet (the engine and
// the print-time check evaluate it); a table the dialog holds stays. Main thread.
void vTrayCstPrepareHelpTable(QVSession session);

// Applies the actions of every record that holds and concerns the dialog (its target key is
// bound to one of the table's controls, or it is a hint) in list order; an action's write into
// the print settings is seen by the records after it. keyTable has rowCount rows (NULL: none).
// A hint record shows its text ("HINT_%03d" of the plug-in's "Localizable" table) through
// help when help's text is the record's target value; help NULL or without a text shows no
// hints. 0.
OSStatus oTrayCstUpdateUIConstraintsArgument(PDEControlTableRef table,
                                             const _KEYTABLE_UICST_PPD* keyTable, int rowCount,
                                             QVSession session, _TrayPluginContextBlock* block,
                                             _HelpControlInfo* help, int selectorFlag);

// Sets isConstraints of the trays whose paper type is a choice that a holding record (of kind
// 1028, or one whose target key is bound in the table) names: mode 2 evaluates trays 1 up,
// any other mode tray selectedItem only; selector flag 1 passes over the tables of flag 1 and
// 0, flag 0 over that of flag 0. selectedItem is back as it was on return. 0.
OSStatus oTrayListCstUpdateUIConstraintsArgument(PDEControlTableRef table,
                                                 const _KEYTABLE_UICST_PPD* keyTable,
                                                 int rowCount, QVSession session,
                                                 _TrayPluginContextBlock* block, int mode,
                                                 int selectorFlag);

// The text of hints 1001 and 1002 (+1 into *outMessage): the key's text in the plug-in's
// "Localizable" table filled with the document's paper name (15 characters and "..." when it
// is longer), the trays and then the paper types the constraints allow with that paper; the
// text as it stands when one of them is missing; the key itself when the table has no text
// for it.
void vTrayCstEditHintMessage_1001(QVSession session, CFStringRef key, int selectorFlag,
                                  CFStringRef* outMessage);
