// The Finishing dialogs' boxes in the user settings file.

#include "FinishingDialogFlags.h"

#include "common/CFUtility.h"

// Moves a check box's state to and from a settings dictionary; loading decides through
// bFinishingTicketIsTrue.
void vFinishingSaveTicketBoolean(PMPrintSettings dictionary, NSButton* box, CFStringRef key)
{
    if (!dictionary || !box || !key)
        return;
    QVDictionarySetValue(dictionary, key, box->intValue() != 0 ? kCFBooleanTrue : kCFBooleanFalse);
}

void vFinishingLoadTicketBoolean(PMPrintSettings dictionary, NSButton* box, CFStringRef key)
{
    if (!box || !key)
        return;
    box->setState(bFinishingTicketIsTrue(dictionary, key) ? 1 : 0);
}

bool bFinishingTicketIsTrue(PMPrintSettings dictionary, CFStringRef key)
{
    // Comparing pointers is enough, as Core Foundation has a single kCFBooleanTrue object; a
    // string or a number under the key gives false.
    return dictionary && key && QVDictionaryGetValue(dictionary, key) == kCFBooleanTrue;
}
