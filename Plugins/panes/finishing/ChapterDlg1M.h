#pragma once
// The chapter dialog: the pages that begin a chapter, as a page list checked and normalised by
// panekit. The list travels whole and encoded as "PageNumber"; a long one (126 UTF-16 units or
// more) also as unencoded pieces "PageNumber_1"... counted by "PageNumberCount", in the print
// settings only, which the filter joins when "PageNumber" is missing. Main thread.

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSTextField.h"
#include "ChapterDlg.h"
#include "FinishingDetailLines.h"

class ChapterDlg1M : public ChapterDlg, public FinishingDetailSource
{
public:
    NSTextField* oChapterPageNumberLabelText = nullptr;
    NSTextField* oChapterPageNumberEditText = nullptr;
    NSTextField* oChapterPageNumberExapleText = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;
    NSImageView* oDialogIcon = nullptr;
    NSImageView* oChapterPageNumberLabelIcon = nullptr;
    NSButton* oChapterSaveConfigCheckBox = nullptr;
    NSButton* oChapterSaveConfigDontShowCheckBox = nullptr;
    NSImageView* oChapterSaveConfigDontShowIcon = nullptr;

    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // One line at the row {0, none, 1}: the list in the print settings, or "NoSetting".
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMIsSavePreference(bool* outFlag) override;
    // True when the file keeps the dialog's settings ("ChapterSaveSettings" true).
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // The print settings, first cleared of the pieces an earlier save wrote; the user settings
    // file only while the save box is on, and without pieces.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    // The stored list, decoded; a list stored plain loads too.
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;

    // 0 with the field normalised; -50 after panekit's alert, the field keeping its text.
    int mChapter1MDlgOnOK();
    void saveTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key);
    void loadTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key);
    // Appends the dialog's detail lines; nothing for NULL.
    void detailView(CFMutableArrayRef lines) override;

private:
    QVSession session();
    // The normalised list of the print settings' "PageNumber" (+1), NULL when there is none
    // or it is not a valid list.
    CFStringRef cfCopyStoredList();
};
