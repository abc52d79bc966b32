#pragma once
// The test harness: a print dialog without a display. It builds sessions from fixtures,
// loads plug-ins by bundle name, plays the user (show, click, type, choose, print), answers
// modal dialogs with scripts per role and alerts from a queue, and reads back what the panes
// did: print settings, settings files, summaries, detail rows, alerts, items shown in the file
// manager, and the print settings as the CUPS option string the filter receives.
//
// It never hangs: a modal dialog without a script, or one whose script returns without
// closing it, is ended as Cancel and recorded in failures(); so is an alert without a queued
// answer (answered OK) and an action on a control that is missing, hidden or disabled. A
// waiting window's modal session lasts as long as the plug-in's worker; the harness can press
// its Cancel.
// One harness at a time, on the main thread; it sets and restores the process's panekit
// settings, modal driver and alert responder.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "panekit/QVPaneHost.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSession.h"

class QVDeviceBackend;
class QVHarness;

struct QVHarnessFixture
{
    std::string ppdPath;
    std::string dataRoot;      // the printers root: QUARVOVELSTIN/V4620/Plist/… below it
    std::string userRoot;      // user settings files
    std::string adminRoot;     // administrator settings files
    int userFileWritable = 1;  // -1 asks the file system (tests run as root)
    int adminFileWritable = 0;
    std::string loginName = "tester";
    std::string queueName = "TestQueue";
    std::map<std::string, std::string> activeVariants;
    QVDeviceBackend* device = nullptr; // NULL: the device service
    QVDeviceSettings deviceSettings;
    std::optional<std::map<std::string, std::string>> queueOptions;
    std::string pluginsDir;    // folder of the <Name>.plugin bundles
    // Dialogs put into roles the plug-in does not fill (borrowed; they outlive the harness).
    std::vector<std::pair<std::string, QVSubWindow*>> standInSubWindows;
};

// A stand-in dialog for a role: a titled window without controls whose summary is the lines
// a test gives it. A test subclasses it to answer a pane's own messages.
class PANEKIT_API QVHarnessSubWindow : public QVSubWindow
{
public:
    explicit QVHarnessSubWindow(const std::string& title);
    const _SummaryKeyTable* CMSummaryTable() override;
    void CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label, CFMutableArrayRef Value,
                   bool IndentOn) override;
    std::vector<std::pair<std::string, std::string>> summaryLines;
};

// The user inside one modal dialog, handed to its script.
class PANEKIT_API QVHarnessModal
{
public:
    QVHarnessModal(QVHarness& harness, QVSubWindow* window, const std::string& role)
        : mHarness(harness), mWindow(window), mRole(role)
    {
    }
    QVSubWindow* window() const { return mWindow; }
    const std::string& role() const { return mRole; }
    bool click(int controlID);
    bool type(int controlID, const std::string& text);
    bool choose(int controlID, const std::string& choice);
    // Table views, as QVHarness's.
    bool selectRow(int controlID, int row);
    bool clickColumn(int controlID, const std::string& identifier);
    bool doubleClick(int controlID, int row, const std::string& identifier);
    // The keys bound in SpInitControls:EnterKey:ESCKey:.
    bool pressReturn();
    bool pressEscape();
    std::string value(int controlID);
    // Ends the dialog as its OK or Cancel button would.
    void close(bool ok) { mWindow->SpCloseWindow(ok); }

private:
    QVHarness& mHarness;
    QVSubWindow* mWindow;
    std::string mRole;
};

using QVModalScript = std::function<void(QVHarnessModal& dialog)>;

// One modal run of a dialog, as the user saw it.
struct QVHarnessModalRun
{
    std::string role;
    std::string title;     // the window's title while it was shown
    bool useDontShow;      // willShow's second argument
};

struct QVHarnessAlert
{
    std::string message;
    std::string informativeText;
    std::vector<std::string> buttons;
    int answer = 1; // 1 OK, 0 Cancel
};

class PANEKIT_API QVHarness
{
public:
    explicit QVHarness(const QVHarnessFixture& fixture);
    ~QVHarness();
    QVHarness(const QVHarness&) = delete;
    QVHarness& operator=(const QVHarness&) = delete;

    // Loads <pluginsDir>/<name>.plugin into a session of its own; false (and a failure line)
    // when it cannot be loaded.
    bool load(const std::string& bundleName);
    // The loaded plug-in of that bundle, the first one for "".
    QVPaneHost* host(const std::string& bundleName = "") const;
    QVSession session(const std::string& bundleName = "") const;
    // A session of this print dialog for a plug-in's code without its bundle (its core tested
    // on its own, as the plug-in would call panekit): configured from the fixture, named after
    // the plug-in ("" leaves it unnamed), sharing the print settings that exportOptions reads.
    // It lives as long as the harness.
    QVSession openSession(const std::string& pluginName);

    // The user, on the main pane of the first loaded plug-in. A click toggles a check box,
    // turns a radio cell on, steps a stepper up, and presses a button. Typing is what a text
    // field sees from a user who clicks into it, selects all and types: the field takes the
    // focus (unless it has it), each character replaces the selection or is appended to the
    // text the field then holds, with a text notification per character (one for clearing
    // when the text is empty), and the field's action ends the editing.
    bool show();
    // The print dialog draws the detail view of a plug-in (the first for ""), as it does when
    // the view is shown or the application becomes active.
    bool displayDetailView(const std::string& bundleName = "");
    // The user leaves the pane of the first loaded plug-in (its CMShouldHide answer), and asks
    // for its default settings (the pane reset, then its update cycle).
    bool hide();
    bool resetPane();
    bool click(int controlID);
    bool type(int controlID, const std::string& text);
    // A table view: a click on a row (-1: below the rows), on a column's header, a double
    // click on a cell (see NSTableView). They answer the table's answer: a refusal by its
    // delegate is the plug-in's choice, not a failure; a missing, hidden or disabled table is.
    bool selectRow(int controlID, int row);
    bool clickColumn(int controlID, const std::string& identifier);
    bool doubleClick(int controlID, int row, const std::string& identifier);
    // A pop-up's or radio group's choice by choice key (PPD-bound) or item title.
    bool choose(int controlID, const std::string& choice);
    std::string value(int controlID);
    // Print: every plug-in is asked (CMShouldPrint); any NO stops the job and nothing is
    // saved or exported. Then every plug-in saves; a value that could not go into the print
    // settings stops the job too. Answers whether the job printed.
    bool print();
    // The same for a job printed without the dialog being shown (the core context's flag byte
    // is set while the plug-ins are asked and save).
    bool printWithoutDialog();
    bool printed() const { return mPrinted; }
    void applyPreset(CFDictionaryRef preset);

    void onModal(const std::string& role, QVModalScript script);
    // The number of times a dialog of the role was run modally, and every run in order.
    int modalCount(const std::string& role) const;
    const std::vector<QVHarnessModalRun>& modalRuns() const { return mModalRuns; }
    void queueAlertAnswer(int answer);
    // Presses the Cancel button of a plug-in's waiting window during a modal session on it,
    // on the first pass at which when answers true (the first pass when it is empty); one
    // press per call. when runs on the main thread while the worker works, so it may look at
    // what the worker has done so far (a device backend's log).
    void cancelWaitingWhen(std::function<bool()> when = nullptr);
    // Modal sessions run on a waiting window, and Cancel presses made by cancelWaitingWhen.
    int waitingCount() const { return mWaitingCount; }
    int waitingCancelCount() const { return mWaitingCancels; }

    // Read-back.
    PMPrintSettings printSettings() const;
    // The value's text ("" when missing), and whether it is there.
    std::string printSetting(const std::string& key) const;
    bool hasPrintSetting(const std::string& key) const;
    void setPrintSetting(const std::string& key, const std::string& value);
    // The files as dictionaries (+1), NULL when missing.
    CFDictionaryRef copyUserFile(const std::string& bundleName = "") const;
    CFDictionaryRef copyAdminFile(const std::string& bundleName = "") const;
    std::vector<std::pair<std::string, std::string>> summary(const std::string& bundleName = "");
    std::vector<std::pair<std::string, std::string>> summaryOf(QVSubWindow* window);
    // The detail view's rows (column "data") as the print dialog shows them now: the harness
    // does not ask the view to reload, panekit does when the pane's values change.
    std::vector<std::string> detailRows(const std::string& bundleName = "");
    const std::vector<QVHarnessAlert>& alerts() const { return mAlerts; }
    // The paths panekit was asked to show in the file manager (MyShowFileInFilder), in order;
    // the harness shows nothing.
    const std::vector<std::string>& shownInFileManager() const { return mShownInFileManager; }
    // The print settings as a CUPS option string: key=value pairs sorted by key, values quoted
    // where cupsParseOptions needs it. Strings as they are, numbers as decimals, booleans as
    // "True"/"False"; other values and keys that cannot be an option name are left out.
    std::string exportOptions() const;
    const std::vector<std::string>& failures() const { return mFailures; }
    void fail(const std::string& why) { mFailures.push_back(why); }

    // Internal: a control of an object by ID, checked for use by the user.
    bool bAct(QVPaneObject* object, int controlID, const char* action, const std::string& text);
    bool bActOnTable(QVPaneObject* object, int controlID, const char* action, int row,
                     const std::string& identifier);

private:
    NSControl* pUsableControl(QVPaneObject* object, int controlID, const std::string& what,
                              PDEControlDataRef* record);
    bool bType(NSTextField* field, const std::string& text);
    void vRunModal(NSWindow* window);
    void vRunWaiting(NSWindow* window, int pass);
    QVSubWindow* pFindSubWindow(NSWindow* window, std::string* role) const;

    QVHarnessFixture mFixture;
    QVPanekitConfiguration mSavedSettings;
    NSApplication::ModalDriver mSavedDriver;
    NSApplication::SessionDriver mSavedSessionDriver;
    NSApplication::AlertResponder mSavedResponder;
    QVPrintDialogState* mState = nullptr;
    std::vector<std::pair<std::string, QVPaneHost*>> mHosts;
    std::vector<QVSession> mSessions;
    std::map<std::string, QVModalScript> mScripts;
    std::map<std::string, int> mModalCounts;
    std::vector<QVHarnessModalRun> mModalRuns;
    std::vector<int> mAnswers;
    std::vector<QVHarnessAlert> mAlerts;
    std::vector<std::string> mShownInFileManager;
    std::vector<std::string> mFailures;
    bool mPrinted = false;
    // The field of a main pane that has the focus (panes have no window of their own here);
    // only compared, never called.
    NSView* mPaneFocus = nullptr;
    std::vector<std::function<bool()>> mWaitingCancelsArmed;
    int mWaitingCount = 0;
    int mWaitingCancels = 0;
};
