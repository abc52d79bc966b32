// The test bundle's dialogs: options with save and do-not-show boxes and a static constraint
// between them, a password dialog that validates its field, a dialog that saves its values
// itself, and the detail view.

#include "TestBundle.h"

#include "AppKit/NSString.h"
#include "common/CFUtility.h"

namespace {

// Supplies the dialogs with static tables of constraints and summary rows, and with methods that
// join them to controls by number. CMMakeCTLtable pairs each control number with an outlet and a
// key; the constraints refer to those keys, and the summary tables, save box numbers and event
// handlers to those numbers, so they must change together. Button events end in SpCloseWindow,
// with true for OK and false for Cancel. The detail view instead rebuilds an array of lines on
// reload and serves it to its table as data source.
const CstCondition kSaveOff[] = {
    {"OptionsSaveSettings", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
const CstOption kDisable[] = {{kCstActionDisable, 0}};
// Ties the do-not-show box to the save box: the condition is the save box being unchecked, and the
// row carries "UnChecked" as the value to set together with the disable action. The table is
// returned as a bare pointer without a count, so the kCstKindEnd row must stay last, as must the
// kCstOpEnd row in a condition list.
const CstDefinition kOptionsConstraints[] = {
    {kCstKindValueChange, 0, 1, kSaveOff, 0, nullptr,
     {"OptionsDoNotShowDialog", "UnChecked", 0, kCstOpSetValue},
     {"OptionsDoNotShowDialog", "UnChecked", 0, kCstOpSetValue}, 1, kDisable},
    {kCstKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

// The collate box off (its state 0), and "Top" binding: the number 1 is the position of "Right",
// so only the choice's key may decide.
const CstCondition kCollateOff[] = {
    {"QVCollate", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
const CstCondition kTopBinding[] = {
    {"Binding", "Top", 1, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// "TestLock" "All" in the print settings takes every binding choice away.
const CstCondition kLockAll[] = {
    {"TestLock", "All", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// Makes one row for one binding choice, so the three rows in kOwnConstraints differ only in their
// number, which goes into both targets. The row holds pointers to kLockAll and kDisable, which
// must therefore be static tables.
constexpr CstDefinition stDisableBindingChoice(int32_t number)
{
    return {kCstKindDisableItems, 0, 1, kLockAll, 0, nullptr, {"Binding", "", number, kCstOpEnd},
            {"Binding", "", number, kCstOpEnd}, 1, kDisable};
}
const CstDefinition kOwnConstraints[] = {
    {kCstKindValueChange, 0, 1, kCollateOff, 0, nullptr, {"OwnValue", "", 0, kCstOpEnd},
     {"OwnValue", "", 0, kCstOpEnd}, 1, kDisable},
    {kCstKindValueChange, 0, 1, kTopBinding, 0, nullptr, {"TestNote", "", 0, kCstOpEnd},
     {"TestNote", "", 0, kCstOpEnd}, 1, kDisable},
    stDisableBindingChoice(1),
    stDisableBindingChoice(2),
    stDisableBindingChoice(3),
    {kCstKindEnd, 0, 0, nullptr, 0, nullptr, {}, {}, 0, nullptr},
};

// The numbers are those of the name field and the tray popup in TestOptionsDlg::CMMakeCTLtable.
// These rows are reached from the main pane too, whose CMSummary calls this dialog's summary().
const _SummaryKeyTable kOptionsSummary[] = {
    {2001, "Options_Name", 1},
    {2003, "Options_Tray", 1},
    {0, nullptr, 0},
};

const _SummaryKeyTable kSecretSummary[] = {
    {3001, "Secret_Key", 0},
    {0, nullptr, 0},
};

} // namespace

void TestOptionsDlg::CMMakeCTLtable()
{
    vTrace("Options.CMMakeCTLtable");
    // The rows copy the outlet pointers as they are now, so the outlets must be connected before
    // this runs. The table itself is a local and ends with this method.
    const _CTLTableEntry table[] = {
        {2001, oName, kQVControlEditText, "OptionName"},
        {2002, oFlag, kQVControlCheckBox, "OptionFlag"},
        {2003, oTray, kQVControlPopup, "TestTray"},
        {2004, oSave, kQVControlCheckBox, "OptionsSaveSettings"},
        {2005, oDontShow, kQVControlCheckBox, "OptionsDoNotShowDialog"},
        {2006, oShift, kQVControlEditText, nullptr},
        {2201, oOK, kQVControlPushButton, nullptr},
        {2202, oCancel, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, 2201, 2202);
}

void TestOptionsDlg::CMInitialize(void* context)
{
    (void)context;
    vTrace("Options.CMInitialize:");
}

const CstDefinition* TestOptionsDlg::CMCstTableSOLID()
{
    return kOptionsConstraints;
}

const _SummaryKeyTable* TestOptionsDlg::CMSummaryTable()
{
    return kOptionsSummary;
}

void TestOptionsDlg::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    *outSaveID = 2004;
    *DontShowControlID = 2005;
}

// CFBoolean has just two shared instances, so comparing pointers is enough. A missing key, or a
// value of another type such as the number 1, gives false.
bool TestOptionsDlg::CMIsLoadPreference(PMPrintSettings container)
{
    CFTypeRef save = QVDictionaryGetValue(container, CFSTR("OptionsSaveSettings"));
    return save == kCFBooleanTrue;
}

bool TestOptionsDlg::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    // Reads the box as it stands on screen, not the stored "OptionsSaveSettings" that
    // CMIsLoadPreference looks at. Without the outlet the answer is false.
    return oSave && oSave->state() != 0;
}

bool TestOptionsDlg::CMPreSaveValues(int ContainerType)
{
    // Container types other than the user file are accepted before the print settings are looked
    // up. For the user file only the presence of the key counts, whatever its value.
    return ContainerType != kQVContainerUserFile ||
           !QVDictionaryContainsKey(PDECoreGetPrintSettingQVDictionary(SpQVSession()),
                                    CFSTR("TestSkipUserSave"));
}

void TestOptionsDlg::CMWillShow()
{
    vTrace("Options.CMWillShow");
}

void TestOptionsDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    vTrace("Options.CMActEvent:" + std::to_string(ControlID));
    // Other controls are only traced; the window stays open for them.
    if (ControlID == 2201 || ControlID == 2202)
        SpCloseWindow(ControlID == 2201);
}

void TestOptionsDlg::CMPostUpdateUIConstraintsPLISTArgument(PDEControlTableRef table,
                                                            const _KEYTABLE_UICST_PPD* keyTable,
                                                            int tableCount, QVSession session,
                                                            _HelpControlInfo* help, bool isUI)
{
    (void)table, (void)session, (void)isUI;
    // The first row is read only when there is a table with at least one row; otherwise the trace
    // says "none".
    std::string first = keyTable && tableCount > 0 ? std::string(sQVKeyTableKeyword(keyTable[0]))
                                                   : "none";
    // A missing help record and a record without text both end up as "(no text)" in the trace.
    CFStringRef text = help ? help->text : nullptr;
    vTrace("Options.CMPostUpdateUIConstraintsPLISTArgument:" + std::to_string(tableCount) + " " +
           first + " " + (text ? NSStringToUTF8(text) : "(no text)"));
}

OSStatus TestOptionsDlg::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    (void)container;
    vTrace("Options.CMSaveValues:" + std::to_string(ContainerType));
    // Nothing is written to the container here; the method only records which container type it
    // was called for.
    return 0;
}

void TestOptionsDlg::CMTerminate()
{
    vTrace("Options.CMTerminate");
}

void TestSecretDlg1M::CMMakeCTLtable()
{
    vTrace("Secret.CMMakeCTLtable");
    const _CTLTableEntry table[] = {
        {3001, oPassword, kQVControlEditText, "SecureKey"},
        {3201, oOK, kQVControlPushButton, nullptr},
        {3202, oCancel, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, 3201, 3202);
}

void TestSecretDlg1M::CMInitialize(void* context)
{
    (void)context;
    vTrace("Secret.CMInitialize:");
}

const _SummaryKeyTable* TestSecretDlg1M::CMSummaryTable()
{
    return kSecretSummary;
}

void TestSecretDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    // OK keeps the dialog open until the password is long enough.
    if (ControlID == 3201 && !SpValidateEdit(3001, CFSTR("Secret_Key"), nullptr))
        return;
    // OK gets here only after SpValidateEdit has accepted field 3001. Cancel skips that check,
    // because the control number is compared first, so a short password never blocks it.
    if (ControlID == 3201 || ControlID == 3202)
        SpCloseWindow(ControlID == 3201);
}

void TestSecretDlg1M::CMAlertEnd(int answer, CFStringRef CancelString)
{
    (void)CancelString;
    vTrace("Secret.CMAlertEnd:" + std::to_string(answer));
}

void TestSecretDlg1M::CMTerminate()
{
    vTrace("Secret.CMTerminate");
}

void TestOwnDlg::CMMakeCTLtable()
{
    // "QVCollate" and "Binding" are also keys of controls 1003 and 1004 in the main pane. Labels
    // 6006 and 6007 have no key; the main pane's key table names them beside fields 6005 and 6003.
    const _CTLTableEntry table[] = {
        {6001, oValue, kQVControlEditText, "OwnValue"},
        {6002, oCollate, kQVControlCheckBox, "QVCollate"},
        {6003, oBinding, kQVControlRadioGroup, "Binding"},
        {6004, oPages, kQVControlEditText, "TestPages"},
        {6005, oNote, kQVControlEditText, "TestNote"},
        {6006, oNoteLabel, kQVControlStaticText, nullptr},
        {6007, oBindingLabel, kQVControlStaticText, nullptr},
        {6301, oSave, kQVControlCheckBox, "OwnSaveSettings"},
        {6201, oOK, kQVControlPushButton, nullptr},
        {6202, oCancel, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    SpInitControls(table, 6201, 6202);
}

const CstDefinition* TestOwnDlg::CMCstTableSOLID()
{
    return kOwnConstraints;
}

// The second number is 0 because this dialog has no do-not-show box in its table.
void TestOwnDlg::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    *outSaveID = 6301;
    *DontShowControlID = 0;
}

bool TestOwnDlg::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    return oSave && oSave->state() != 0;
}

void TestOwnDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == 6201 || ControlID == 6202)
        SpCloseWindow(ControlID == 6201);
}

OSStatus TestOwnDlg::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    vTrace("Own.CMSaveValues:" + std::to_string(ContainerType));
    // Type 2 gets the state of the save box even when it is off, so that a stored "true" is
    // replaced.
    if (ContainerType == 2)
        QVDictionarySetValue(container, CFSTR("OwnSaveSettings"),
                             oSave->state() ? kCFBooleanTrue : kCFBooleanFalse);
    // Type 1 gets the value whatever the box says; other types only while it is on. A field
    // holding "abc" is stored as "[abc]", the form that CMLoadValues takes apart. With the box
    // off, an "OwnValue" already in a type 2 container is left as it was.
    if (ContainerType == 1 || oSave->state()) {
        CFOwned<CFStringRef> stored(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("[%@]"), oValue->stringValue()));
        QVDictionarySetValue(container, CFSTR("OwnValue"), stored.get());
    }
    return 0;
}

OSStatus TestOwnDlg::CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset)
{
    (void)couldBePreset;
    vTrace("Own.CMLoadValues:" + std::to_string(ContainerType));
    CFTypeRef stored = QVDictionaryGetValue(container, CFSTR("OwnValue"));
    // The null test must come first, since CFGetTypeID needs an object. A missing or non-string
    // value leaves the field unchanged and still returns 0.
    if (!stored || CFGetTypeID(stored) != CFStringGetTypeID())
        return 0;
    std::string text = NSStringToUTF8(static_cast<CFStringRef>(stored));
    // The size test protects front() and back() from an empty string and keeps size() - 2 from
    // wrapping around. "[abc]" has 5 bytes, so substr(1, 3) gives "abc", and "[]" clears the
    // field. Text without both brackets is not shown.
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
        CFOwned<CFStringRef> plain(NSStringCreateWithUTF8(text.substr(1, text.size() - 2)));
        oValue->setStringValue(plain.get());
    }
    return 0;
}

TestDetailView::~TestDetailView()
{
    // The array exists only after a first CMReloadView, and CFRelease must not be given null.
    if (mLines)
        CFRelease(mLines);
}

void TestDetailView::CMMakeCTLtable()
{
    vTrace("Detail.CMMakeCTLtable");
    if (oLines)
        oLines->setDataSource(this);
}

void TestDetailView::initialize(void* context)
{
    vTrace(std::string("Detail.initialize:") + (context ? " context" : " none"));
    // The context is borrowed, not owned: it must outlive the view's reloads. It may be null,
    // which CMReloadView allows for.
    mContext = static_cast<TestContext*>(context);
}

void TestDetailView::CMDrawRect(NSRect rect)
{
    vTrace("Detail.CMDrawRect:" + std::to_string(static_cast<int>(rect.size.width)) + "x" +
           std::to_string(static_cast<int>(rect.size.height)));
}

void TestDetailView::CMReloadView()
{
    vTrace("Detail.CMReloadView");
    if (!mLines)
        mLines = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // The array is kept between reloads, so it is emptied first; otherwise each reload would add
    // its lines to the old ones.
    CFArrayRemoveAllValues(mLines);
    CFStringRef duplex = nullptr;
    // The duplex line appears only with a context and a lookup that returns 0. The dashes below
    // are added either way, so a reload leaves one or two rows.
    if (mContext && PDECustomGetJobTicketPPDDict(mContext->session, CFSTR("QVDuplex"), &duplex) == 0) {
        CFOwned<CFStringRef> line(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("Duplex: %@"), duplex));
        // The array's callbacks retain the line, so it survives the release of the local owner.
        CFArrayAppendValue(mLines, line.get());
    }
    CFArrayAppendValue(mLines, CFSTR("----------------"));
    // Must follow the rebuilding, so that the table asks for rows of the finished array.
    if (oLines)
        oLines->reloadData();
}

void TestDetailView::CMTerminate()
{
    vTrace("Detail.CMTerminate");
}

int TestDetailView::numberOfRowsInTableView(NSTableView* tableView)
{
    (void)tableView;
    // Before the first reload there is no array, and the table is told it has no rows.
    return mLines ? static_cast<int>(CFArrayGetCount(mLines)) : 0;
}

CFTypeRef TestDetailView::tableView(NSTableView* tableView, NSTableColumn* column, int row)
{
    (void)tableView;
    if (!mLines || column->identifier() != "data")
        return nullptr;
    // The row must be below the count given by numberOfRowsInTableView. The returned object still
    // belongs to the array, so the caller gets no reference of its own.
    return CFArrayGetValueAtIndex(mLines, row);
}
