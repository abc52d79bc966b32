// The common load and save of the Output dialogs.

#include "OutputSubWindowUtil.h"

#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVSession.h"
#include "panekit/QVSummaryText.h"

namespace {

// Moves a dialog's ID, password and two check boxes between its controls and a print-settings
// container, and makes summary text. The container type and the save box decide what happens:
// loading from the user settings file sets that box first and reads it back to see whether to go
// on, and saving there reads it to choose between storing the texts and removing their keys.
// Nothing here stores the boxes themselves. The other functions check a field, end an edit or
// close the dialog.
bool bContainerHoldsTrue(PMPrintSettings container, CFStringRef key)
{
    if (!container || !key)
        return false;
    CFTypeRef value = QVDictionaryGetValue(container, key);
    return value && CFGetTypeID(value) == CFBooleanGetTypeID() &&
           CFBooleanGetValue(static_cast<CFBooleanRef>(value));
}

OSStatus oSaveEditText(PMPrintSettings container, int containerType, const _SubWindowPair& pair,
                       QVSession session)
{
    // A missing outlet or key counts as success, so a dialog with only one of the two texts can
    // use the common save.
    if (!pair.outlet || !pair.Key)
        return 0;
    return MyTicketSetKeyValueArgument(container, containerType, pair.Key,
                                       pair.outlet->stringValue(), 1, session);
}

} // namespace

void UtilOutput_SubWindowTypePW(const _SubWindowData* source, _SubWindowData* target)
{
    if (source && target)
        *target = *source;
}

bool UtilOutput_isSavePreference(const _SubWindowData* data)
{
    // This reads the control as it stands now, not the stored flag; a dialog without the box
    // counts as off.
    return data && data->saveSetting.outlet && data->saveSetting.outlet->intValue() != 0;
}

bool UtilOutput_isLoadPreference(PMPrintSettings container, const _SubWindowData* data)
{
    return data && bContainerHoldsTrue(container, data->saveSetting.Key);
}

void UtilOutput_loadDictBoolean(PMPrintSettings container, NSControl* checkBox, CFStringRef key)
{
    if (!checkBox)
        return;
    // An absent key or a value that is no boolean turns the box off, rather than leaving it as it
    // was.
    checkBox->setIntValue(bContainerHoldsTrue(container, key) ? 1 : 0);
}

void UtilOutput_loadDictEditText(QVSubWindow* dialog, PMPrintSettings container,
                                 NSControl* editText, CFStringRef key)
{
    if (!dialog || !container || !editText || !key)
        return;
    CFTypeRef stored = QVDictionaryGetValue(container, key);
    if (!stored || CFGetTypeID(stored) != CFStringGetTypeID())
        return;
    CFOwned<CFStringRef> text(dialog->SpDecode(key, static_cast<CFStringRef>(stored)));
    if (text)
        editText->setStringValue(text.get());
}

OSStatus UtilOutput_CMSaveValues(QVSubWindow* dialog, PMPrintSettings container,
                                 int containerType, const _SubWindowData* data, QVSession session,
                                 bool isPopup)
{
    (void)dialog;
    if (!container || !data)
        return 0;
    // The answer is 0 here too, so the result alone does not tell a skipped save from a finished
    // one.
    if (isPopup && PDECoreIsPrintedArgument(session))
        return 0;
    // Print settings go on to save both texts whatever the save box says; in any other container
    // the box decides.
    if (containerType == 1) {
        // The boxes live in the user settings file only.
        if (data->saveSetting.Key)
            QVDictionaryRemoveValue(container, data->saveSetting.Key);
        if (data->showSetting.Key)
            QVDictionaryRemoveValue(container, data->showSetting.Key);
    } else if (!UtilOutput_isSavePreference(data)) {
        // What an earlier save kept is forgotten with the box.
        for (const _SubWindowPair* text : {&data->IDText, &data->PasswordText}) {
            if (text->Key)
                QVDictionaryRemoveValue(container, text->Key);
        }
        return 0;
    }
    // Both texts are tried even when the first fails, and the ID's error comes first: ID 0 with
    // password -50 answers -50.
    OSStatus id = oSaveEditText(container, containerType, data->IDText, session);
    OSStatus password = oSaveEditText(container, containerType, data->PasswordText, session);
    return id ? id : password;
}

OSStatus UtilOutput_CMLoadValues(QVSubWindow* dialog, PMPrintSettings container,
                                 int containerType, const _SubWindowData* data, QVSession session,
                                 bool skipSecondText)
{
    (void)session;
    if (!container || !data)
        return 0;
    if (containerType == 2) {
        UtilOutput_loadDictBoolean(container, data->saveSetting.outlet, data->saveSetting.Key);
        // This reads the box that the line above has just set, so the order matters. When the flag
        // is absent or false, or the dialog has no such box, the show box and both texts stay
        // untouched.
        if (!UtilOutput_isSavePreference(data))
            return 0;
        UtilOutput_loadDictBoolean(container, data->showSetting.outlet, data->showSetting.Key);
    }
    UtilOutput_loadDictEditText(dialog, container, data->IDText.outlet, data->IDText.Key);
    if (!skipSecondText)
        UtilOutput_loadDictEditText(dialog, container, data->PasswordText.outlet,
                                    data->PasswordText.Key);
    return 0;
}

bool UtilOutput_IsEmptyText(NSControl* field)
{
    CFStringRef text = field ? field->stringValue() : nullptr;
    return !text || CFStringGetLength(text) == 0;
}

bool UtilOutput_ValidateEdit(QVSubWindow* dialog, int controlID, CFStringRef labelKey)
{
    if (!dialog)
        return false;
    PDEControlDataRef control = PDEControlDataGetByID(dialog->mmCTLtableRef, controlID);
    NSView* view = PDEControlDataControl(control);
    // A control the table does not hold is not passed here but goes on to the check below, while a
    // control without a view passes.
    if (control && (!PDEControlDataIsEnabled(control) || !view || view->isHiddenOrHasHiddenAncestor()))
        return true;
    if (dialog->SpValidateEdit(controlID, labelKey, nullptr))
        return true;
    if (view && dialog->window())
        dialog->window()->makeFirstResponder(view);
    return false;
}

void UtilOutput_EndEditing(QVSubWindow* dialog)
{
    if (dialog && dialog->window())
        dialog->window()->makeFirstResponder(nullptr);
}

void UtilOutput_CloseDialog(QVSubWindow* dialog, _OutputPluginContextBlock* block, bool ok)
{
    // The flag is stored before the window closes, so code that runs on closing already finds this
    // answer.
    if (block)
        block->onOKFlag = ok ? 1 : 0;
    if (dialog)
        dialog->SpCloseWindow(ok);
}

bool UtilOutput_CMPreSaveValues(QVSession session, bool isPopup)
{
    return !isPopup || !PDECoreIsPrintedArgument(session);
}

bool UtilOutput_CMIsSavePreference(const _SubWindowData* data, bool* outFlag)
{
    bool save = UtilOutput_isSavePreference(data);
    if (outFlag)
        *outFlag = save;
    return save;
}

CFStringRef UtilOutput_CopySummaryValue(QVPaneObject* dialog, CFStringRef text, bool secret)
{
    // The empty test comes before the secret one, so an empty password shows as no setting and not
    // as a mask.
    if (!text || CFStringGetLength(text) == 0) {
        CFStringRef noSetting = dialog ? dialog->SpLocalizedString(CFSTR("NoSetting")) : nullptr;
        // CFStringCreateCopy needs a real string, so a missing localisation falls back to empty
        // text.
        return CFStringCreateCopy(nullptr, noSetting ? noSetting : CFSTR(""));
    }
    return secret ? QVChangePasswordMaskString(text) : CFStringCreateCopy(nullptr, text);
}

void UtilOutput_SetLastSummaryValue(QVPaneObject* dialog, CFMutableArrayRef values,
                                    NSControl* field, bool secret)
{
    CFIndex count = values ? CFArrayGetCount(values) : 0;
    // An empty array has no row to replace; with three values, index 2 is overwritten.
    if (count == 0)
        return;
    CFOwned<CFStringRef> value(
        UtilOutput_CopySummaryValue(dialog, field ? field->stringValue() : nullptr, secret));
    CFArraySetValueAtIndex(values, count - 1, value.get());
}

bool UtilOutput_AddSummaryRow(QVPaneObject* dialog, CFMutableArrayRef labels,
                              CFMutableArrayRef values, CFStringRef labelKey, CFStringRef text,
                              int indent, bool secret)
{
    // The label call comes last because it changes the labels: a missing dialog, array or key is
    // caught before it. The value is then appended at once, which keeps labels and values paired
    // by index.
    if (!dialog || !values || !labelKey ||
        !MakeSummaryLabelWithIndent(labels, dialog->SpLocalizedString(labelKey), indent, 0))
        return false;
    CFOwned<CFStringRef> value(UtilOutput_CopySummaryValue(dialog, text, secret));
    CFArrayAppendValue(values, value.get());
    return true;
}
