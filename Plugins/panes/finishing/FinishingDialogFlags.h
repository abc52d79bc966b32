#pragma once
// The save-these-settings and do-not-show-again boxes of the Finishing dialogs, as they stand
// in the user settings file: Core Foundation booleans. Main thread.

#include "AppKit/NSButton.h"
#include "PrintCore/PrintCore.h"

// Writes the true value under key when the box is on, the false value otherwise. Nothing for
// a NULL argument.
void vFinishingSaveTicketBoolean(PMPrintSettings dictionary, NSButton* box, CFStringRef key);
// Turns the box on exactly when key holds the true value (a text "True" is not it). Nothing
// for a NULL box or key; a NULL dictionary turns the box off.
void vFinishingLoadTicketBoolean(PMPrintSettings dictionary, NSButton* box, CFStringRef key);
// Whether key holds the true value; false for a NULL dictionary.
bool bFinishingTicketIsTrue(PMPrintSettings dictionary, CFStringRef key);
