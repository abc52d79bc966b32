#pragma once
// Control tables and control records, inside panekit only.

#include <memory>
#include <vector>

#include "CoreFoundation/CoreFoundation.h"
#include "PrintCore/PrintCore.h"
#include "panekit/PDEControlData.h"

class NSObject;
class QVPaneObject;

struct PDEControlRecord
{
    PDEControlTable* table = nullptr;
    int controlID = 0;
    NSObject* control = nullptr; // borrowed: the view belongs to its window or pane
    FourCharCode kind = 0;
    CFOwned<CFStringRef> key;
    _PPDUIOption* ppd = nullptr; // owned
    bool initEnable = true;
    // What panekit's constraint step disabled, so that it enables only what it disabled.
    bool disabledByConstraint = false;
    std::vector<int> itemsDisabledByConstraint; // item indexes from 0
    ControlTextInfo textInfo{};
    // A stepper and its number field point at each other (PDEControlDataInitLittleArrow).
    PDEControlRecord* linked = nullptr;
    // The default: the nib's state or the PPD's default choice, unless code set one
    // (PDEControlDataSetDefValue), which then stands in defaultInt.
    int defaultInt = -1;
    bool defaultByCode = false;
    CFOwned<CFStringRef> defaultString;
    ~PDEControlRecord();
};

struct PDEControlTable
{
    QVPaneObject* owner = nullptr;
    std::vector<std::unique_ptr<PDEControlRecord>> records;
};

// The session of a control's window (NULL when it has none).
QVSession QVControlSession(PDEControlDataRef control);
// True for the controls of a main pane or detail view, whose values go into the print
// settings as the user sets them.
bool bQVControlWritesThrough(PDEControlDataRef control);

// The control's value written under its key into a container (print settings, user file):
// check boxes as "True"/"False", or booleans in the user file; edit texts of encoded keys
// encoded; choices as their keys. Nothing for a control without a key or a value. False when
// the value cannot be encoded: then the key is removed, so that no earlier value stands in
// for it.
bool bQVWriteControlValue(PDEControlDataRef control, PMPrintSettings container, int containerType);
// The control set from the container's value under its key; false when there is none (the
// control is left as it was).
bool bQVReadControlValue(PDEControlDataRef control, PMPrintSettings container, int containerType);
// Carries a stepper's value into its field or a field's number into its stepper.
void vQVFollowLinkedControl(PDEControlDataRef control);
