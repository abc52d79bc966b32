// The test bundle's main pane: one control of every kind, bound to PPD options and settings
// keys, and two buttons that open the dialogs.

#include "TestBundle.h"

#include "common/CFUtility.h"

namespace {

// Runs the main pane through template methods that write their calls, with the variant's name in
// front, to the trace. As variantName() is virtual, TestMain2M shares all this code and differs
// only in that prefix. CMSetSubWindow keeps the two dialogs, which CMActEvent later opens from
// their buttons. CMInitialize keeps the context, where the last dialog answer is stored. The
// options dialog also adds its lines to this pane's summary.
std::string sRole(CFStringRef role)
{
    return role ? NSStringToUTF8(role) : "(none)";
}

// Each row holds a keyword, its control and a counted list of further controls: "QVDuplex" belongs
// to 1001 and lists one more, the label 1007. "Binding" stands twice, for 1004 here and 6003 in a
// dialog, so a keyword alone does not identify a row.
const _KEYTABLE_UICST_PPD kKeyTable[] = {
    {"QVDuplex", 1001, {1, {1007}}},
    {"MediaType", 1002, {0, {}}},
    {"QVCollate", 1003, {0, {}}},
    {"Binding", 1004, {0, {}}},
    {"QVStaple", 1013, {1, {1010}}},
    {"TestNote", 6005, {1, {6006}}}, // the own-save dialog's field and its label
    {"Binding", 6003, {1, {6007}}},
    {"", 0, {0, {}}},
};

// The row with number 0 and a last value of 1 is not the end: it reaches CMSummary, which puts the
// options dialog's lines at that place. Only the row with 0 in all fields ends the table.
const _SummaryKeyTable kSummary[] = {
    {1001, "Main_Duplex", 0},
    {1003, "Main_Collate", 0},
    {1005, "Main_JobName", 1},
    {0, nullptr, 1},
    {0, nullptr, 0},
    {1004, "Main_Binding", 0}, // after the end row: never delivered
};

} // namespace

void TestMain1M::CMMakeCTLtable()
{
    vTrace(std::string(variantName()) + ".CMMakeCTLtable");
    const _CTLTableEntry table[] = {
        {1001, oDuplex, kQVControlPopup, "QVDuplex"},
        {1002, oMedia, kQVControlPopup, "MediaType"},
        {1003, oCollate, kQVControlCheckBox, "QVCollate"},
        {1004, oBinding, kQVControlRadioGroup, "Binding"},
        {1005, oJobName, kQVControlEditText, "JobName"},
        {1006, oCopies, kQVControlStepper, "TestCopies"},
        {1007, oLabel, kQVControlStaticText, nullptr},
        {1008, oIcon, kQVControlIcon, nullptr},
        {1009, oSeparator, kQVControlSeparator, nullptr},
        {1010, oGroup, kQVControlGroupBox, nullptr},
        {1011, oList, kQVControlList, nullptr},
        {1012, oPicture, kQVControlPicture, nullptr},
        {1013, oStaple, kQVControlCheckBox, "QVStaple"},
        {1014, oColor, kQVControlPopup, "TestColor"},
        {1020, oOptionsButton, kQVControlPushButton, nullptr},
        {1021, oSecretButton, kQVControlPushButton, nullptr},
        {1022, oHelp, kQVControlHelpButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // Unlike the dialogs, the pane passes no OK and Cancel numbers.
    SpInitControls(table);
}

void TestMain1M::CMInitialize(void* context)
{
    vTrace(std::string(variantName()) + ".CMInitialize:" + (mmCTLtableRef ? " table" : " no table"));
    mContext = static_cast<TestContext*>(context);
}

void TestMain1M::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    vTrace(std::string(variantName()) + ".CMSetSubWindow:" + sRole(role));
    // CFEqual needs two objects, hence the test for a null role. The cast yields null if the
    // window is not a TestOptionsDlg, and the users of mOptions check for that. Other roles are
    // only traced.
    if (role && CFEqual(role, CFSTR("Options")))
        mOptions = dynamic_cast<TestOptionsDlg*>(window);
    else if (role && CFEqual(role, CFSTR("Secret")))
        mSecret = window;
}

const _KEYTABLE_UICST_PPD* TestMain1M::CMPPDKeyTable(int* outCount)
{
    vTrace(std::string(variantName()) + ".CMPPDKeyTable");
    if (outCount)
        *outCount = static_cast<int>(sizeof kKeyTable / sizeof kKeyTable[0]);
    return kKeyTable;
}

const _SummaryKeyTable* TestMain1M::CMSummaryTable()
{
    return kSummary;
}

bool TestMain1M::CMIsLoadPreference(PMPrintSettings container)
{
    vTrace(std::string(variantName()) + ".CMIsLoadPreference");
    // Only the presence of the key decides, not its value.
    return QVDictionaryContainsKey(container, CFSTR("TestColor"));
}

OSStatus TestMain1M::CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset)
{
    (void)container;
    vTrace(std::string(variantName()) + ".CMLoadValues:" + std::to_string(ContainerType) +
           (couldBePreset ? " preset" : ""));
    return 0;
}

// For other controls the flag is left untouched, so the caller must have set it beforehand.
void TestMain1M::CMLoadValueIfPresetFromID(int controlID, bool* ifLoad)
{
    // A preset never sets the job name.
    if (controlID == 1005)
        *ifLoad = false;
}

void TestMain1M::postRestoreValues()
{
    vTrace(std::string(variantName()) + ".postRestoreValues:" +
           NSStringToUTF8(SpCTLKeyValue(1001, false)));
}

void TestMain1M::CMPreWillShow()
{
    vTrace(std::string(variantName()) + ".CMPreWillShow");
}

void TestMain1M::CMWillShow()
{
    vTrace(std::string(variantName()) + ".CMWillShow");
}

void TestMain1M::CMPreUIUpdate()
{
    vTrace(std::string(variantName()) + ".CMPreUIUpdate");
}

void TestMain1M::CMUIUpdate(bool flag)
{
    vTrace(std::string(variantName()) + ".CMUIUpdate:" + (flag ? "YES" : "NO"));
}

void TestMain1M::CMPostUIUpdate()
{
    vTrace(std::string(variantName()) + ".CMPostUIUpdate");
}

void TestMain1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender;
    vTrace(std::string(variantName()) + ".CMActEvent:" + std::to_string(ControlID));
    // The colour needs no update cycle.
    if (ControlID == 1014)
        *outDoUpdate = false;
    // -1 means that no dialog was run, either because another control sent the event or because
    // the dialog was not handed over.
    int answer = -1;
    if (ControlID == 1020 && mOptions)
        answer = mOptions->willShow(nullptr, true);
    else if (ControlID == 1021 && mSecret)
        answer = mSecret->willShow(nullptr, false);
    // An answer of 0 also counts and is recorded. It goes to the context as a number and to the
    // job ticket as text, so 1 is stored under "TestLastAnswer" as "1".
    if (answer >= 0 && mContext) {
        mContext->lastAnswer = answer;
        CFOwned<CFStringRef> text(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%d"), answer));
        PDECustomSetJobTicketPPDDict(SpQVSession(), CFSTR("TestLastAnswer"), text.get());
    }
}

void TestMain1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                           CFMutableArrayRef Value, bool IndentOn)
{
    vTrace(std::string(variantName()) + ".CMSummary:" + std::to_string(row->controlID) +
           (IndentOn ? " indent" : ""));
    // Without an options dialog this row adds nothing. The other rows are only traced here.
    if (row->controlID == 0 && mOptions)
        mOptions->summary(Label, Value, true);
}

OSStatus TestMain1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    vTrace(std::string(variantName()) + ".CMSaveValues:" + std::to_string(ContainerType));
    // Only container type 1 receives the "SecureName" entry; for other types the call just leaves
    // its trace.
    if (ContainerType == 1)
        MyTicketSetKeyValueArgument(container, 1, CFSTR("SecureName"), CFSTR("Main Name"), 1,
                                    SpQVSession());
    return 0;
}

bool TestMain1M::CMShouldPrint()
{
    vTrace(std::string(variantName()) + ".CMShouldPrint");
    return true;
}

void TestMain1M::CMResetPane()
{
    vTrace(std::string(variantName()) + ".CMResetPane");
}

void TestMain1M::CMTerminate()
{
    vTrace(std::string(variantName()) + ".CMTerminate");
}

void TestMain1M::callTextDidChange(NSTextField* sender)
{
    // The tag tells the fields apart: typing "abc" in a field with tag 1005 gives
    // "Main1M.callTextDidChange:1005 abc".
    vTrace(std::string(variantName()) + ".callTextDidChange:" + std::to_string(sender->tag()) +
           " " + NSStringToUTF8(sender->stringValue()));
}

void TestMain1M::callBecomeFirstResponder(NSTextField* sender)
{
    vTrace(std::string(variantName()) + ".callBecomeFirstResponder:" +
           std::to_string(sender->tag()));
}
