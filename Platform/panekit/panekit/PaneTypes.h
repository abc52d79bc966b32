#pragma once
// The records that panes hand to panekit: pane table, control table, PPD key table, summary
// table, and panekit's record of one PPD option. The constraint records live with their
// evaluator in common/CstEvaluator.h.

#include <cstring>
#include <string>
#include <string_view>

#include "CoreFoundation/CoreFoundation.h"
#include "common/CstEvaluator.h"
#include "panekit/PanekitDefines.h"

class NSObject;

// Kinds of pane-table rows.
enum : int32_t {
    kQVPaneKindMain = 1,
    kQVPaneKindSubWindow = 2,
    kQVPaneKindDetailView = 3,
};

// One row of a plug-in's pane table. role and variant are borrowed strings (NULL: none); the
// object is the outlet that holds the pane, sub-window or detail view. The last row of a table
// is the detail view.
struct _PaneTableEntry
{
    CFStringRef role;
    CFStringRef variant;
    NSObject* object;
    int32_t kind;
};

// Control kinds of a control table.
enum : FourCharCode {
    kQVControlStaticText = QVFourCharCode("stxt"),
    kQVControlEditText = QVFourCharCode("eutx"),
    kQVControlCheckBox = QVFourCharCode("cbox"),
    kQVControlPushButton = QVFourCharCode("push"),
    kQVControlHelpButton = QVFourCharCode("rndb"),
    kQVControlIcon = QVFourCharCode("icon"),
    kQVControlPicture = QVFourCharCode("pict"),
    kQVControlSeparator = QVFourCharCode("sepa"),
    kQVControlPopup = QVFourCharCode("popb"),
    kQVControlRadioGroup = QVFourCharCode("rgrp"),
    kQVControlGroupBox = QVFourCharCode("grpb"),
    kQVControlList = QVFourCharCode("datb"),
    kQVControlStepper = QVFourCharCode("larr"),
};

// One control of a window: its ID, the outlet that holds it, its kind and the PPD keyword or
// settings key it is bound to (NULL: none). A table ends with an entry whose ID is 0. Several
// entries may share an ID (a check box and its icon); lookups by ID find the first.
struct _CTLTableEntry
{
    int16_t controlID;
    NSObject* control;
    FourCharCode kind;
    const char* key;
};

enum : int { kQVMaxRelatedIDs = 32 };

struct _ST_RELATED_ID
{
    int32_t count;
    int32_t ids[kQVMaxRelatedIDs];
};

// One row of a PPD key table: a PPD keyword bound to a control and the controls that go with
// it (labels), which are disabled together with it.
struct _KEYTABLE_UICST_PPD
{
    char keyword[41];
    int32_t controlID;
    _ST_RELATED_ID related;
};

// A key-table row's keyword as text (the field may be full without a NUL); a view into the row.
inline std::string_view sQVKeyTableKeyword(const _KEYTABLE_UICST_PPD& row)
{
    return std::string_view(row.keyword, strnlen(row.keyword, sizeof row.keyword));
}

// One row of a summary table: the control, the key of its label in the plug-in's strings and
// whether the line is indented. A table ends with {0, NULL, 0}, which is not delivered.
struct _SummaryKeyTable
{
    int32_t controlID;
    const char* labelKey;
    int32_t indent;
};

// What an edit field takes, from its nib ("TextKind", "MinLength", "MaxLength"): the kind of
// text and its length limits in characters (0: no maximum). The dialogs read and overwrite
// minLength.
struct ControlTextInfo
{
    UInt16 kind; // kQVTextKind...
    UInt16 minLength;
    UInt16 maxLength;
    UInt16 reserved;
};

// Text kinds. Any kind refuses control characters; a numeric field takes digits, at most one
// leading sign and at most one decimal point, and its number is range checked by its dialog.
enum : UInt16 {
    kQVTextKindAny = 0,
    kQVTextKindNumeric = 2,
};

// panekit's record of one PPD option: keyword, its translation, the default choice and every
// choice with its translation (alias). Made by CreatePPDUIOption, freed by DeletePPDUIOption.
struct _PPDUIOption
{
    CFStringRef keyword;       // owned
    CFStringRef alias;         // owned: the option's translation
    CFStringRef defaultChoice; // owned, NULL when the PPD names none
    CFArrayRef keys;           // owned: choice keys in PPD order
    CFArrayRef aliases;        // owned: choice translations, same order
    int32_t uiType;            // 0 boolean, 1 pick one, 2 pick many
};

// The hint information a dialog gives panekit (CMSetHintInfo:icon:): two controls and the
// text of the current hint.
struct _HelpControlInfo
{
    NSObject* hintControl;
    NSObject* iconControl;
    CFStringRef text;
};
