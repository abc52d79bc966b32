#pragma once
// The test bundle's classes: a plug-in with two variants of its main pane, an options dialog,
// two variants of a password dialog, a dialog that queries the printer, a dialog without code,
// a dialog that saves its values itself and a detail view.
// Each records the template methods it receives in a trace that the tests read through
// TestPaneTrace().

#include <atomic>
#include <string>

#include "AppKit/AppKit.h"
#include "panekit/CorePDE.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVMainPlugIn.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"
#include "panekit/QVWaitingWindow.h"

void vTrace(const std::string& line);

struct TestContext
{
    QVSession session = nullptr;
    QVWaitingWindow* waitWindow = nullptr;
    int lastAnswer = -1;
};

class TestMainPlugIn : public QVMainPlugIn
{
public:
    CFStringRef CMPluginName() override;
    CFStringRef CMCommViewName() override;
};

class TestCoreView : public CorePDE
{
};

class TestMain1M;
class TestOptionsDlg;
class TestSecretDlg1M;
class TestQueryDlg;
class TestPlainDlg;
class TestOwnDlg;
class TestDetailView;

class TestPlugin : public QVPlugin
{
public:
    CFStringRef CMNibName() override { return CFSTR("TestPane"); }
    CFStringRef CMPanelKind() override;
    void CMDefinePaneKind() override;
    CFMutableArrayRef CMSupportedPPDOptionKeys() override;
    void* CMInitialize() override;
    bool CMShouldPrint() override;
    void CMTerminate() override;
    void CMReleasePluginOutlet() override;

    TestMain1M* oMain1M = nullptr;
    TestMain1M* oMain2M = nullptr;
    TestOptionsDlg* oOptions = nullptr;
    TestSecretDlg1M* oSecret1M = nullptr;
    TestSecretDlg1M* oSecret2M = nullptr;
    TestQueryDlg* oQuery = nullptr;
    TestPlainDlg* oPlain = nullptr;
    TestOwnDlg* oOwn = nullptr;
    TestDetailView* oDetail = nullptr;
    TestContext mContext;
};

class TestMain1M : public QVPaneView
{
public:
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMSetSubWindow(CFStringRef role, QVSubWindow* window) override;
    const _KEYTABLE_UICST_PPD* CMPPDKeyTable(int* outCount) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset) override;
    void CMLoadValueIfPresetFromID(int controlID, bool* ifLoad) override;
    void postRestoreValues() override;
    void CMPreWillShow() override;
    void CMWillShow() override;
    void CMPreUIUpdate() override;
    void CMUIUpdate(bool flag) override;
    void CMPostUIUpdate() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    bool CMShouldPrint() override;
    void CMResetPane() override;
    void CMTerminate() override;
    void callTextDidChange(NSTextField* sender) override;
    void callBecomeFirstResponder(NSTextField* sender) override;
    virtual const char* variantName() { return "Main1M"; }

    NSPopUpButton* oDuplex = nullptr;
    NSPopUpButton* oMedia = nullptr;
    NSButton* oCollate = nullptr;
    NSMatrix* oBinding = nullptr;
    NSTextField* oJobName = nullptr;
    NSStepper* oCopies = nullptr;
    NSTextField* oLabel = nullptr;
    NSImageView* oIcon = nullptr;
    NSBox* oSeparator = nullptr;
    NSBox* oGroup = nullptr;
    NSTableView* oList = nullptr;
    NSImageView* oPicture = nullptr;
    NSButton* oStaple = nullptr;
    NSPopUpButton* oColor = nullptr;
    NSButton* oOptionsButton = nullptr;
    NSButton* oSecretButton = nullptr;
    NSButton* oHelp = nullptr;
    TestContext* mContext = nullptr;
    TestOptionsDlg* mOptions = nullptr;
    QVSubWindow* mSecret = nullptr;
};

class TestMain2M : public TestMain1M
{
public:
    const char* variantName() override { return "Main2M"; }
};

class TestOptionsDlg : public QVSubWindow
{
public:
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    const CstDefinition* CMCstTableSOLID() override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
    bool CMIsLoadPreference(PMPrintSettings container) override;
    bool CMIsSavePreference(bool* outFlag) override;
    // The user settings file is refused while the print settings hold "TestSkipUserSave".
    bool CMPreSaveValues(int ContainerType) override;
    void CMWillShow() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    // Traces the key-table rows and the hint text it is handed.
    void CMPostUpdateUIConstraintsPLISTArgument(PDEControlTableRef table,
                                                const _KEYTABLE_UICST_PPD* keyTable,
                                                int tableCount, QVSession session,
                                                _HelpControlInfo* help, bool isUI) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    void CMTerminate() override;

    NSTextField* oName = nullptr;
    NSButton* oFlag = nullptr;
    NSPopUpButton* oTray = nullptr;
    NSButton* oSave = nullptr;
    NSButton* oDontShow = nullptr;
    NSTextField* oShift = nullptr; // a number field with its own range, bound to no key
    NSButton* oOK = nullptr;
    NSButton* oCancel = nullptr;
};

class TestSecretDlg1M : public QVSubWindow
{
public:
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void CMAlertEnd(int answer, CFStringRef CancelString) override;
    void CMTerminate() override;

    NSSecureTextField* oPassword = nullptr;
    NSButton* oOK = nullptr;
    NSButton* oCancel = nullptr;
};

class TestSecretDlg2M : public TestSecretDlg1M
{
};

// Reads two integers from the printer on a worker under the waiting window (4003), and
// shows a table whose delegate refuses the row "Locked" and the column "name" (4002). Its
// typing, selection and query steps go into the trace with the prefix "Query.".
class TestQueryDlg : public QVSubWindow, public NSTableViewDataSource, public NSTableViewDelegate
{
public:
    using NSTableViewDelegate::tableView;
    void CMMakeCTLtable() override;
    void CMInitialize(void* context) override;
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    void callTextDidChange(NSTextField* sender) override;
    void callBecomeFirstResponder(NSTextField* sender) override;
    int numberOfRowsInTableView(NSTableView* tableView) override;
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;
    bool tableView_shouldSelectRow(NSTableView* tableView, int row) override;
    bool tableView_shouldSelectTableColumn(NSTableView* tableView, NSTableColumn* column) override;
    bool tableView_shouldEditTableColumn_row(NSTableView* tableView, NSTableColumn* column,
                                             int row) override;
    void tableViewSelectionIsChanging(NSTableView* tableView) override;
    void tableViewSelectionDidChange(NSTableView* tableView) override;
    void mReadPrinter();
    void mThread();
    void cancelAction(NSObject* sender);

    NSTextField* oName = nullptr;
    NSTableView* oList = nullptr;
    NSButton* oRead = nullptr;
    NSTextField* oResult = nullptr;
    NSButton* oOK = nullptr;
    NSButton* oCancel = nullptr;
    TestContext* mContext = nullptr;
    std::atomic<int> mCancelFlag{0};
    bool mIsCanceled = false;
    // Written by the worker, read once the flag is 2.
    std::string mValues;
};

// A dialog without code of its own: panekit alone runs it.
class TestPlainDlg : public QVSubWindow
{
};

// Writes its values itself (CMIsCommomSaveJobTicket NO), in a form of its own ("[text]"), and
// carries static constraints on a PPD-bound check box and radio group. Its saves and loads go
// into the trace with the prefix "Own.".
class TestOwnDlg : public QVSubWindow
{
public:
    void CMMakeCTLtable() override;
    const CstDefinition* CMCstTableSOLID() override;
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override;
    bool CMIsSavePreference(bool* outFlag) override;
    bool CMIsCommomSaveJobTicket() override { return false; }
    void CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate) override;
    OSStatus CMSaveValues(PMPrintSettings container, int ContainerType) override;
    OSStatus CMLoadValues(PMPrintSettings container, int ContainerType, bool couldBePreset) override;

    NSTextField* oValue = nullptr;
    NSButton* oCollate = nullptr;
    NSMatrix* oBinding = nullptr;
    NSTextField* oPages = nullptr;
    NSTextField* oNote = nullptr;
    NSTextField* oNoteLabel = nullptr;
    NSTextField* oBindingLabel = nullptr;
    NSButton* oSave = nullptr;
    NSButton* oOK = nullptr;
    NSButton* oCancel = nullptr;
};

class TestDetailView : public QVDetailView, public NSTableViewDataSource
{
public:
    ~TestDetailView() override;
    void CMMakeCTLtable() override;
    void initialize(void* context) override;
    void CMReloadView() override;
    void CMDrawRect(NSRect rect) override;
    void CMTerminate() override;
    int numberOfRowsInTableView(NSTableView* tableView) override;
    CFTypeRef tableView(NSTableView* tableView, NSTableColumn* objectValueForTableColumn,
                        int row) override;

    NSTableView* oLines = nullptr;
    TestContext* mContext = nullptr;
    CFMutableArrayRef mLines = nullptr;
};
