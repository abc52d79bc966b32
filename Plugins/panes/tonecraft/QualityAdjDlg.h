#pragma once
// The base of the quality adjustment dialogs ("QualityAdjustment" 1M to 4M): what all four do
// alike. Each names its OK, Cancel, Reset and save box; its window's close button is disabled
// (OK and Cancel end it); the save box "QualityAdjSaveSettings" lives in the user settings
// file as a boolean and never in the print settings; presets set every control. Main thread.

#include <vector>

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "ProfileContext.h"
#include "panekit/QVSubWindow.h"

// The buttons of a variant.
struct QualityAdjButtons
{
    int ok;
    int cancel;
    int reset;
    int save;
};

class QualityAdjDlg : public QVSubWindow
{
public:
    // A dialog without buttons: the registered base only.
    explicit QualityAdjDlg(const QualityAdjButtons& buttons = QualityAdjButtons{})
        : mButtons(buttons)
    {
    }

    NSButton* oResetButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oSaveButton = nullptr;
    // The profile manager, kept by the 2M and 3M variants (the plug-in's, borrowed).
    QVSubWindow* oProfileManageWindow = nullptr;
    _ImagePluginContextBlock* mPluginContext = nullptr;
    PDEControlTableRef mCTLtableRef = nullptr;

    // Keeps the context block.
    void CMInitialize(void* context) override;
    const CstDefinition* CMCstTableSOLID() override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
    // The save box's state.
    bool CMIsSavePreference(bool* outFlag) override;
    // The file holds "QualityAdjSaveSettings" as the boolean true.
    bool CMIsLoadPreference(PMPrintSettings container) override;
    bool CMIsLoadJobTicket(PMPrintSettings settings, bool preset) override;
    void CMLoadValueIfPresetFromID(int controlID, bool* ifLoad) override;
    // Reset, OK and Cancel.
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // The print settings never keep the save box.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    // The save box from the user settings file.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;

    // The box is on exactly when the dictionary holds the key as the boolean true.
    void loadTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key);

protected:
    // The rows of Reset, Cancel, OK and the save box, in that order, and the end entry.
    void vAppendButtons(std::vector<_CTLTableEntry>* table);
    // SpInitControls with Return on OK and Escape on Cancel, then the close button disabled.
    void vInitControls(const _CTLTableEntry* table);
    // Whether panekit appended a summary line for the row (its control is shown).
    bool bRowHasLine(const _SummaryKeyTable* row);
    // The key's text in the plug-in's strings (borrowed), NULL when it has none.
    CFStringRef cfText(const char* key);
    // A line: the key's text after indent spaces, and the value, put at index at of the lines
    // (-1: appended). Nothing without the text.
    void vAddLine(CFMutableArrayRef labels, CFMutableArrayRef values, const char* key, int indent,
                  CFStringRef value, CFIndex at = -1);
    // The last label with four spaces in front.
    void vIndentLastLabel(CFMutableArrayRef labels);

    const QualityAdjButtons mButtons;
};
