// The test bundle's plug-in object, principal class, trace and registration entry.

#include "TestBundle.h"

#include <vector>

#include "panekit/QVOutletTable.h"

namespace {

// Provides the bundle's plug-in object, the entry that registers its classes, and the call trace
// tests read. vTrace adds to one shared list, which the exported functions join into text or
// empty. QVPluginRegisterClasses ties each class name to a parent name, a factory and, where it
// has one, an outlet table. The plug-in then hands its outlets over as pane rows in
// CMDefinePaneKind, fills its context in CMInitialize and lets the outlets go in
// CMReleasePluginOutlet.
std::vector<std::string>& trace()
{
    // Being local to the function, the list is built on first use, so a vTrace call made while
    // other statics are still being set up finds it ready. Nothing locks it, so calls must not
    // overlap between threads.
    static std::vector<std::string> lines;
    return lines;
}

} // namespace

void vTrace(const std::string& line)
{
    trace().push_back(line);
}

// The trace, one line per call, for the tests (found with dlsym).
extern "C" __attribute__((visibility("default"))) const char* TestPaneTrace()
{
    // Static so that the pointer handed out outlives the call. The next call rewrites the string,
    // so a caller that wants to keep the text copies it first.
    static std::string joined;
    // The string still holds the text of the call before; without this the old lines would come
    // out again ahead of the new ones. Lines A and B give "A\nB\n", and an empty trace gives an
    // empty string, not null.
    joined.clear();
    for (const std::string& line : trace())
        joined += line + "\n";
    return joined.c_str();
}

extern "C" __attribute__((visibility("default"))) void TestPaneTraceClear()
{
    // Empties the list only. Text already handed out by TestPaneTrace sits in its own string and
    // changes at the next call of that function.
    trace().clear();
}

CFStringRef TestMainPlugIn::CMPluginName()
{
    return CFSTR("TestPlugin");
}

CFStringRef TestMainPlugIn::CMCommViewName()
{
    return CFSTR("TestCoreView");
}

CFStringRef TestPlugin::CMPanelKind()
{
    return CFSTR("com.quarvovelstin.print.pde.V4620.TestPane");
}

void TestPlugin::CMDefinePaneKind()
{
    vTrace("Plugin.CMDefinePaneKind");
    // Rows with the same first string, as for Main and Secret, are told apart by the second, which
    // is null where a name has one row. The detail view's row has neither string and is known by
    // its kind. The outlets are read here, so they must be connected before this runs.
    const _PaneTableEntry rows[] = {
        {CFSTR("Main"), CFSTR("1M"), oMain1M, kQVPaneKindMain},
        {CFSTR("Main"), CFSTR("2M"), oMain2M, kQVPaneKindMain},
        {CFSTR("Options"), nullptr, oOptions, kQVPaneKindSubWindow},
        {CFSTR("Secret"), CFSTR("1M"), oSecret1M, kQVPaneKindSubWindow},
        {CFSTR("Secret"), CFSTR("2M"), oSecret2M, kQVPaneKindSubWindow},
        {CFSTR("Query"), nullptr, oQuery, kQVPaneKindSubWindow},
        {CFSTR("Plain"), nullptr, oPlain, kQVPaneKindSubWindow},
        {CFSTR("Own"), nullptr, oOwn, kQVPaneKindSubWindow},
        {nullptr, nullptr, oDetail, kQVPaneKindDetailView},
    };
    // The size goes over in bytes, not rows, so rows must stay a true array: sizeof a pointer
    // would give the wrong length. A row added above is counted without a change here.
    SpSetPaneTable(rows, sizeof rows);
}

CFMutableArrayRef TestPlugin::CMSupportedPPDOptionKeys()
{
    vTrace("Plugin.CMSupportedPPDOptionKeys");
    // A capacity of 0 sets no limit on the array. The callbacks make it retain each key and
    // release it when the array goes.
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // "TestPages" is an option this bundle knows that the test PPD does not offer.
    for (CFStringRef key : {CFSTR("QVDuplex"), CFSTR("MediaType"), CFSTR("QVCollate"),
                            CFSTR("Binding"), CFSTR("TestNote"), CFSTR("TestPages")})
        CoArrayAddObject(keys, key);
    // Hands back the reference from the create call, so the caller doesn't own the array and must
    // retain it to keep it. The casts are needed because CFAutorelease returns a const pointer.
    return static_cast<CFMutableArrayRef>(const_cast<void*>(CFAutorelease(keys)));
}

void* TestPlugin::CMInitialize()
{
    vTrace("Plugin.CMInitialize");
    mContext.session = SpQVSession();
    mContext.waitWindow = SpWaitingWindow();
    // A print setting can make the plug-in inactive, as a plug-in without a printer would be.
    CFStringRef inactive = nullptr;
    // A status of 0 means the setting was found, and that alone makes the answer null. The value
    // is not looked at, so TestInactive set to False has the same effect as True.
    if (PDECustomGetJobTicketPPDDict(mContext.session, CFSTR("TestInactive"), &inactive) == 0)
        return nullptr;
    // Points at a member, so the plug-in object keeps ownership: the caller must not free it or
    // use it after the object is gone.
    return &mContext;
}

bool TestPlugin::CMShouldPrint()
{
    vTrace("Plugin.CMShouldPrint");
    // Written before the decision below, so the trace shows the flag even for a job that is
    // stopped. A null core context is traced as 0, the same as a flag that is off.
    vTrace(std::string("Plugin.printWithoutDialog:") +
           (mmCoreContext && mmCoreContext->printWithoutDialog ? "1" : "0"));
    // True lets the job print; only a job whose TestStopJob compares equal to True is held back.
    return !CoreJobTicketValueCompareArgument(CFSTR("TestStopJob"), CFSTR("True"), mContext.session);
}

void TestPlugin::CMTerminate()
{
    vTrace("Plugin.CMTerminate");
}

// Covers the same nine outlets as kPluginOutlets. A new outlet needs an entry there, a release
// here and, if it is a pane, a row in CMDefinePaneKind.
void TestPlugin::CMReleasePluginOutlet()
{
    vTrace("Plugin.CMReleasePluginOutlet");
    NSReleaseAndClear(oMain1M);
    NSReleaseAndClear(oMain2M);
    NSReleaseAndClear(oOptions);
    NSReleaseAndClear(oSecret1M);
    NSReleaseAndClear(oSecret2M);
    NSReleaseAndClear(oQuery);
    NSReleaseAndClear(oPlain);
    NSReleaseAndClear(oOwn);
    NSReleaseAndClear(oDetail);
}

namespace {

const QVOutletEntry kPluginOutlets[] = {
    QV_OUTLET(TestPlugin, oMain1M),   QV_OUTLET(TestPlugin, oMain2M),
    QV_OUTLET(TestPlugin, oOptions),  QV_OUTLET(TestPlugin, oSecret1M),
    QV_OUTLET(TestPlugin, oSecret2M), QV_OUTLET(TestPlugin, oQuery),
    QV_OUTLET(TestPlugin, oPlain),    QV_OUTLET(TestPlugin, oOwn),
    QV_OUTLET(TestPlugin, oDetail),
};

// Serves TestMain2M too, which is registered with TestMain1M as its parent and no table of its
// own.
const QVOutletEntry kMainOutlets[] = {
    QV_OUTLET(TestMain1M, oDuplex),    QV_OUTLET(TestMain1M, oMedia),
    QV_OUTLET(TestMain1M, oCollate),   QV_OUTLET(TestMain1M, oBinding),
    QV_OUTLET(TestMain1M, oJobName),   QV_OUTLET(TestMain1M, oCopies),
    QV_OUTLET(TestMain1M, oLabel),     QV_OUTLET(TestMain1M, oIcon),
    QV_OUTLET(TestMain1M, oSeparator), QV_OUTLET(TestMain1M, oGroup),
    QV_OUTLET(TestMain1M, oList),      QV_OUTLET(TestMain1M, oPicture),
    QV_OUTLET(TestMain1M, oStaple),    QV_OUTLET(TestMain1M, oColor),
    QV_OUTLET(TestMain1M, oOptionsButton), QV_OUTLET(TestMain1M, oSecretButton),
    QV_OUTLET(TestMain1M, oHelp),
};

const QVOutletEntry kOptionsOutlets[] = {
    QV_OUTLET(TestOptionsDlg, oName), QV_OUTLET(TestOptionsDlg, oFlag),
    QV_OUTLET(TestOptionsDlg, oTray), QV_OUTLET(TestOptionsDlg, oSave),
    QV_OUTLET(TestOptionsDlg, oDontShow), QV_OUTLET(TestOptionsDlg, oShift),
    QV_OUTLET(TestOptionsDlg, oOK), QV_OUTLET(TestOptionsDlg, oCancel),
};

const QVOutletEntry kSecretOutlets[] = {
    QV_OUTLET(TestSecretDlg1M, oPassword), QV_OUTLET(TestSecretDlg1M, oOK),
    QV_OUTLET(TestSecretDlg1M, oCancel),
};

const QVOutletEntry kQueryOutlets[] = {
    QV_OUTLET(TestQueryDlg, oName),   QV_OUTLET(TestQueryDlg, oList),
    QV_OUTLET(TestQueryDlg, oRead),   QV_OUTLET(TestQueryDlg, oResult),
    QV_OUTLET(TestQueryDlg, oOK),     QV_OUTLET(TestQueryDlg, oCancel),
};

const QVOutletEntry kOwnOutlets[] = {
    QV_OUTLET(TestOwnDlg, oValue),     QV_OUTLET(TestOwnDlg, oCollate),
    QV_OUTLET(TestOwnDlg, oBinding),   QV_OUTLET(TestOwnDlg, oPages),
    QV_OUTLET(TestOwnDlg, oNote),      QV_OUTLET(TestOwnDlg, oNoteLabel),
    QV_OUTLET(TestOwnDlg, oBindingLabel), QV_OUTLET(TestOwnDlg, oSave),
    QV_OUTLET(TestOwnDlg, oOK),        QV_OUTLET(TestOwnDlg, oCancel),
};

const QVOutletEntry kDetailOutlets[] = {
    QV_OUTLET(TestDetailView, oLines),
};

// Takes the length from the array's type at compile time, so kSecretOutlets gives 3 and a new
// entry is counted by itself. Passing a pointer does not compile.
template <size_t N>
int count(const QVOutletEntry (&)[N])
{
    return static_cast<int>(N);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses()
{
    // The chain stops at the first class that fails, and those registered before it are not taken
    // back. Parents from this bundle come before the classes that name them: TestMain1M before
    // TestMain2M, TestSecretDlg1M before TestSecretDlg2M. Keep that order when adding a class.
    bool ok = bQVRegisterClass("TestMainPlugIn", "QVMainPlugIn", &QVFactory<TestMainPlugIn>, nullptr, 0) &&
              bQVRegisterClass("TestCoreView", "CorePDE", &QVFactory<TestCoreView>, nullptr, 0) &&
              bQVRegisterClass("TestPlugin", "QVPlugin", &QVFactory<TestPlugin>, kPluginOutlets,
                               count(kPluginOutlets)) &&
              bQVRegisterClass("TestMain1M", "QVPaneView", &QVFactory<TestMain1M>, kMainOutlets,
                               count(kMainOutlets)) &&
              bQVRegisterClass("TestMain2M", "TestMain1M", &QVFactory<TestMain2M>, nullptr, 0) &&
              bQVRegisterClass("TestOptionsDlg", "QVSubWindow", &QVFactory<TestOptionsDlg>,
                               kOptionsOutlets, count(kOptionsOutlets)) &&
              bQVRegisterClass("TestSecretDlg1M", "QVSubWindow", &QVFactory<TestSecretDlg1M>,
                               kSecretOutlets, count(kSecretOutlets)) &&
              bQVRegisterClass("TestSecretDlg2M", "TestSecretDlg1M", &QVFactory<TestSecretDlg2M>,
                               nullptr, 0) &&
              bQVRegisterClass("TestQueryDlg", "QVSubWindow", &QVFactory<TestQueryDlg>,
                               kQueryOutlets, count(kQueryOutlets)) &&
              bQVRegisterClass("TestPlainDlg", "QVSubWindow", &QVFactory<TestPlainDlg>, nullptr, 0) &&
              bQVRegisterClass("TestOwnDlg", "QVSubWindow", &QVFactory<TestOwnDlg>, kOwnOutlets,
                               count(kOwnOutlets)) &&
              bQVRegisterClass("TestDetailView", "QVDetailView", &QVFactory<TestDetailView>,
                               kDetailOutlets, count(kDetailOutlets));
    return ok ? 0 : 1;
}
