#pragma once
// The constraints panekit applies in a window's update cycle: the PPD's UIConstraints and the
// window's static constraint table (CMCstTableSOLID).
//
// PPD: for every PPD-bound control, choices that conflict with the current choices of other
// options (the window's own controls first, then the print settings, then the PPD defaults)
// are disabled; a chosen choice that conflicts moves to the first choice left (and, in a main
// pane, into the print settings); a control left no choice, or a check box whose "True"
// conflicts, is switched off and disabled.
//
// Static tables: records of kind 1026 set their target control to target2's number when its
// op is 1008 and disable it and its related controls for the option 1032; kind 1027 disables
// the target pop-up's items (target2's number from 1, or the choice named by its value).
// Values of condition keys come from the window's controls, else from the print settings: a
// check box's state (0 or 1) is compared with the condition's number, any other control's
// value (a radio group's or pop-up's choice key, a field's text) with the condition's value; a
// key with neither does not hold for any operator. Kinds 1028 and 1029 belong to the constraint help table, not to static
// tables, and are left alone here.
//
// Each pass first gives back what the previous pass disabled, so a constraint that no longer
// holds frees its controls; what the pane itself or the PPD at set-up disabled stays disabled.

#include "panekit/PDEControlData.h"

class QVPaneHost;
class QVPaneObject;

// Disables the control and the related controls of its key-table rows (first 32, 0 skipped).
PANEKIT_API void UIConstraintsPPDDisableRelatedControl(PDEControlTableRef table,
                                                       PDEControlDataRef control,
                                                       const _KEYTABLE_UICST_PPD* keyTable,
                                                       int rowCount);

// Re-applies the PPD's UIConstraints from one option to another outside any window (a pane
// that is left keeps the options of other panes consistent): when toKey's choice in the print
// settings (else its PPD default) conflicts with fromKey's (likewise), toKey moves to its first
// choice in PPD order that does not, in the print settings, and *changed (may be NULL) is
// set. Only the constraints between the two options count; when every choice conflicts, toKey
// stays. resetChanged YES clears *changed first, NO leaves what an earlier call set, so calls
// in a row can share one flag. pluginData is accepted for the platform's signature. 0; -50 for
// a NULL session or key; -43 without a readable PPD. Main thread.
PANEKIT_API OSStatus UpdateConstraintsPPDArgument(void* pluginData, QVSession session,
                                                  CFStringRef fromKey, CFStringRef toKey,
                                                  bool resetChanged, bool* changed);

void vQVApplyConstraints(QVPaneHost& host, QVPaneObject* object, bool ppdConstraints,
                         bool staticConstraints);
