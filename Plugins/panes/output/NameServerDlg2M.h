#pragma once
// The name-server login dialog 2M: the login screen the printer's name server describes,
// laid out at run time after template controls in the nib, under a public-user check box.
// The screen comes from the printer when its renewal number changed, else from the copy
// cached in the administrator settings file; without a cached number a caution hint shows
// instead. Only the public-user box is kept: what the user enters into the generated controls
// lives as long as the dialog is open. Main thread.

#include <memory>
#include <vector>

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSTextField.h"
#include "DAPIRecords.h"
#include "NameServerDlg.h"

// One generated control: its kind (the screen control's type), its label and its value views
// (each retained by the node; the count is the vector's).
struct _UIControlINFO
{
    int32_t kind = 0;
    NSView* title = nullptr;
    std::vector<NSView*> values;
    std::unique_ptr<_UIControlINFO> next;
    _UIControlINFO() = default;
    _UIControlINFO(const _UIControlINFO&) = delete;
    _UIControlINFO& operator=(const _UIControlINFO&) = delete;
    ~_UIControlINFO();
};

// A template's geometry. The rectangle keeps the template's horizontal position, width and
// height, and in place of its vertical position the gap to the template measured before it
// (that one's vertical position minus this one's, minus this one's height). Fonts are
// borrowed from the templates (NULL: not kept, or the system font).
struct _UIResGroup
{
    NSRect title;
    NSFont* titleFont;
    NSRect value;
    NSFont* valueFont;
};

struct _UIResDateTime
{
    NSRect title;
    NSFont* titleFont;
    _UIResGroup year;
    NSRect yearSlash;
    NSFont* yearSlashFont;
    _UIResGroup month;
    NSRect monthSlash;
    NSFont* monthSlashFont;
    _UIResGroup day;
    _UIResGroup hour;
    NSRect hourSlash;
    NSFont* hourSlashFont;
    _UIResGroup minute;
    _UIResGroup timezone;
};

struct _UIResInfo
{
    NSRect windowSz;
    CGFloat startPosY; // from the window's top to where the generated controls begin
    _UIResGroup edit;
    _UIResGroup radio;
    _UIResGroup popUp;
    _UIResGroup staticText;
    _UIResDateTime dateTime;
};

// The views of one date-and-time control that its defaults fill (NULL: not made for its
// display type).
struct _DateTimeViews
{
    NSTextField* year;
    NSTextField* month;
    NSTextField* day;
    NSTextField* hour;
    NSTextField* minute;
    NSPopUpButton* timezone;
};

class NameServerDlg2M : public NameServerDlg
{
public:
    NameServerDlg2M();
    ~NameServerDlg2M() override;

    NSButton* oPublicUserCheckBox = nullptr;
    NSBox* oSeparatorTop = nullptr;
    NSImageView* oMask00_HintIcon = nullptr;
    NSTextField* oMask01_HintText = nullptr;
    NSTextField* oMask10_EditTitle = nullptr;
    NSTextField* oMask11_EditText = nullptr;
    NSTextField* oMask20_RadioTitle = nullptr;
    NSMatrix* oMask21_Radio = nullptr;
    NSTextField* oMask30_PopUpTitle = nullptr;
    NSPopUpButton* oMask31_PopUp = nullptr;
    NSTextField* oMask40_StaticTitle = nullptr;
    NSTextField* oMask50_DateTimeTitle = nullptr;
    NSTextField* oMask51_DateTime_0_YearTitle = nullptr;
    NSTextField* oMask51_DateTime_1_YearEdit = nullptr;
    NSTextField* oMask51_DateTime_2_YearSlash = nullptr;
    NSTextField* oMask52_DateTime_0_MonthTitle = nullptr;
    NSTextField* oMask52_DateTime_1_MonthEdit = nullptr;
    NSTextField* oMask52_DateTime_2_MonthSlash = nullptr;
    NSTextField* oMask53_DateTime_0_DayTitle = nullptr;
    NSTextField* oMask53_DateTime_1_DayEdit = nullptr;
    NSTextField* oMask54_DateTime_0_HourTitle = nullptr;
    NSTextField* oMask54_DateTime_1_HourEdit = nullptr;
    NSTextField* oMask54_DateTime_2_HourSlash = nullptr;
    NSTextField* oMask55_DateTime_0_MiniuteTitle = nullptr;
    NSTextField* oMask55_DateTime_1_MiniuteEdit = nullptr;
    NSTextField* oMask56_DateTime_0_TimezoneTitle = nullptr;
    NSPopUpButton* oMask56_DateTime_1_TimezonePopUp = nullptr;
    NSButton* oOKButton = nullptr;
    NSButton* oCancelButton = nullptr;
    NSButton* oHelpButton = nullptr;
    NSButton* oResetButton = nullptr;

    // The generated controls in creation order, and their number.
    std::unique_ptr<_UIControlINFO> mControls;
    int32_t mNumOfControls = 0;
    _UIResInfo mUIResInfo{};

    void CMInitialize(void* context) override;
    // Registers the public-user box and the buttons, and measures the templates.
    void CMMakeCTLtable() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    // The screen from the printer or the cache, laid out; the caution hint without a cache.
    void CMWillShow() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // While the name server is on: the public user's row.
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    // The public-user box, as a check box (no edit-text flag).
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType,
                          bool couldBePreset) override;
    void CMTerminate() override;

    // Closes the window (YES: OK) and removes the generated controls; nothing is checked.
    void mEventOK_Cancel(bool ok);
    // Hides the hint and the 23 templates; answers how many templates there are.
    int mHideMaskControls(bool hide);
    // The templates' geometry into mUIResInfo; makes the window 450 x 400 (origin kept) with
    // the public-user box and the separator at their distance from the top.
    void mUIResourceInfo();
    // The record's controls (at most 100; a negative count is none) from the top down, the
    // window grown (origin kept) when they and the 100 points kept for the buttons need it.
    void mMakeNewControls(const _MiddleServerSetting* record);
    // One control of the screen: its label and value views below posY, which moves down.
    void mMakeControlType(int type, CGFloat* posY, const _Control* Param1);
    void mMakeStringControl(_UIControlINFO* node, CGFloat* PosY, const _Control* Param);
    void mMakeToggleControl(_UIControlINFO* node, CGFloat* PosY, const _Control* Param);
    void mMakeSelectionControl(_UIControlINFO* node, CGFloat* PosY, const _Control* Param);
    void mDateTimeCreateValue(_UIControlINFO* node, CGFloat* posY,
                              const _DateAndTimeControl* Param);
    void mDateTimeSetDefault(const _DateTimeViews& views, const _DateAndTimeControl* Param);
    // Hides and removes every generated view and forgets the nodes.
    void mRemoveControl();

private:
    // A view placed at a template's column below posY, added to the window and kept by the
    // node (as its title, or as one of its values).
    void vAdd(_UIControlINFO* node, NSView* view, bool isTitle);
    _UIControlINFO* pAppendNode(int32_t kind);
};
