#pragma once
// The Finishing main pane 1M: layout controls (print type, binding, poster and its cut lines,
// rotation, image shift, chapters) and finishing controls (staple, punch, fold and the
// others) on the two tabs of oMainMTab. It holds all main-pane behaviour, which 2M and 1P
// inherit: its check boxes open their dialogs, its detail buttons the detail settings, its
// summary takes the open dialogs' lines, and a preset sets the chapter box only when the
// user keeps chapter settings. Main thread.

#include <initializer_list>
#include <vector>

#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTabView.h"
#include "AppKit/NSTextField.h"
#include "FinishingMain.h"

// The controls of a variant that the pane's events and summary rows concern; 0: none.
struct FinishingMainControlIDs
{
    int imageShiftBox;
    int chapterBox;
    int divideOutputBox;
    int layoutDetailButton;
    int finishingDetailButton;
};

class FinishingMain1M : public FinishingMain
{
public:
    NSTextField* oPrintTypeStaticText = nullptr;
    NSPopUpButton* oPrintTypeChoiceList = nullptr;
    NSTextField* oBindPosStaticText = nullptr;
    NSPopUpButton* oBindPosChoiceList = nullptr;
    NSTextField* oCombinationStaticText = nullptr;
    NSPopUpButton* oCombinationChoiceList = nullptr;
    NSButton* oBorderCheckBox = nullptr;
    NSButton* oRotate180CheckBox = nullptr;
    NSButton* oImageShiftCheckBox = nullptr;
    NSButton* oChapterCheckBox = nullptr;
    NSImageView* oPrintTypeTextIcon = nullptr;
    NSImageView* oPrintTypeListIcon = nullptr;
    NSImageView* oBindPosTextIcon = nullptr;
    NSImageView* oBindPosListIcon = nullptr;
    NSImageView* oCombinationTextIcon = nullptr;
    NSImageView* oCombinationListIcon = nullptr;
    NSImageView* oBorderIcon = nullptr;
    NSImageView* oRotate180Icon = nullptr;
    NSImageView* oImageShiftIcon = nullptr;
    NSImageView* oChapterIcon = nullptr;
    NSButton* oLayoutDetailSetButton = nullptr;

    NSButton* oStapleCheckBox = nullptr;
    NSPopUpButton* oStapleChoiceList = nullptr;
    NSButton* oHolePunchCheckBox = nullptr;
    NSPopUpButton* oHolePunchChoiceList = nullptr;
    NSTextField* oCenterSFStaticText = nullptr;
    NSPopUpButton* oCenterSFChoiceList = nullptr;
    NSButton* oCenterEraceCheckBox = nullptr;
    NSTextField* oEdgeMatchingStaticText = nullptr;
    NSPopUpButton* oEdgeMatchingChoiceList = nullptr;
    NSButton* oAdhesiveBindingCheckBox = nullptr;
    NSButton* oTrimCheckBox = nullptr;
    NSButton* oDivideOutputCheckBox = nullptr;
    NSImageView* oStapleBoxIcon = nullptr;
    NSImageView* oStapleListIcon = nullptr;
    NSImageView* oHolePunchBoxIcon = nullptr;
    NSImageView* oHolePunchListIcon = nullptr;
    NSImageView* oCenterSFBoxIcon = nullptr;
    NSImageView* oCenterSFListIcon = nullptr;
    NSImageView* oCenterEraceIcon = nullptr;
    NSImageView* oEdgeMatchingTextIcon = nullptr;
    NSImageView* oEdgeMatchingListIcon = nullptr;
    NSImageView* oAdhesiveBindingIcon = nullptr;
    NSImageView* oTrimIcon = nullptr;
    NSImageView* oDivideOutputIcon = nullptr;
    NSButton* oFinishingDetailSetButton = nullptr;
    NSTabView* oMainMTab = nullptr;

    void CMMakeCTLtable() override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    CFStringRef CMPanelName_UnLocalizedKey() override;
    // Keeps the context block's address; selects the first tab.
    void CMInitialize(void* context) override;
    // Keeps the first window handed over for each role.
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    void CMWillShow() override;
    // Runs the image-shift dialog's update with every update of the pane.
    void CMUIUpdate(bool flag) override;
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    void CMLoadValueIfPresetFromID(int controlID, bool* ifLoad) override;
    // The bound controls are saved by panekit; nothing of the pane's own.
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;

protected:
    virtual const FinishingMainControlIDs& mControlIDs() const;
    // The control table of 1M and 2M: the layout rows, the layout icons and detail button,
    // the finishing rows 1202 to 1210, the variant's own finishing rows, the finishing icons
    // 1502 to 1507 and 1510, the variant's own icons, and the finishing detail button.
    void vInitMainControls(std::initializer_list<_CTLTableEntry> finishingRows,
                           std::initializer_list<_CTLTableEntry> finishingIcons);
    // The layout icons, which 1P shares.
    void vAppendLayoutIcons(std::vector<_CTLTableEntry>& table);
    void vReloadDetailView();

private:
    void vRunBoxWindow(NSView* sender, QVSubWindow* window, bool* outDoUpdate);
    void vRunDetailSettings(NSView* sender);
    bool bBoxIsOn(int controlID);
};
