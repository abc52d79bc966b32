// The test harness: sessions from fixtures, loading, modal scripts, alerts and read-back.

#include "harness/QVHarness.h"

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"
#include "panekit/QVWaitingWindow.h"

// Takes over process-wide state: the panekit settings and NSApp's modal, session and alert hooks.
// The hooks capture this object, and the destructor puts the former ones back, so harnesses whose
// lifetimes overlap must end in reverse order of creation.
QVHarness::QVHarness(const QVHarnessFixture& fixture) : mFixture(fixture)
{
    NSApp->setMainThread();
    // Saved before the first change below, since the destructor assigns it back as a whole.
    mSavedSettings = QVPanekitSettings();
    QVPanekitSettings().printersRoot = fixture.dataRoot;
    QVPanekitSettings().userSettingsRoot = fixture.userRoot;
    QVPanekitSettings().adminSettingsRoot = fixture.adminRoot;
    QVPanekitSettings().userFileWritable = fixture.userFileWritable;
    QVPanekitSettings().adminFileWritable = fixture.adminFileWritable;
    // Records the path and reports success, so a test opens no file manager.
    QVPanekitSettings().showInFileManager = [this](const std::string& path) {
        mShownInFileManager.push_back(path);
        return true;
    };
    mState = QVPrintDialogStateCreate();
    // Each setter hands back the hook it replaces, which is kept for the destructor.
    mSavedDriver = NSApp->setModalDriver([this](NSWindow* window) { vRunModal(window); });
    mSavedSessionDriver = NSApp->setSessionDriver(
        [this](NSWindow* window, int pass) { vRunWaiting(window, pass); });
    mSavedResponder = NSApp->setAlertResponder([this](NSAlert& alert) {
        QVHarnessAlert record;
        record.message = alert.messageText;
        record.informativeText = alert.informativeText;
        record.buttons = alert.buttons;
        // Each alert uses up one queued answer. An unexpected alert fails the test but still gets
        // an answer, so the code under test can go on.
        if (mAnswers.empty()) {
            fail("alert without a queued answer: \"" + alert.informativeText + "\" (answered OK)");
        } else {
            record.answer = mAnswers.front();
            mAnswers.erase(mAnswers.begin());
        }
        mAlerts.push_back(record);
        // Only an answer of 0 on an alert with several buttons presses the second one. With OK and
        // Cancel, 0 gives Cancel and 1 gives OK; with a single button, 0 still presses the first.
        return record.answer == 0 && alert.buttons.size() > 1 ? NSAlertSecondButtonReturn
                                                              : NSAlertFirstButtonReturn;
    });
}

QVHarness::~QVHarness()
{
    // Hosts go first, the latest loaded before the earlier ones, as they use the sessions; then
    // the sessions, then the dialog state they were created from. The hooks and settings come
    // last, so the teardown still runs under the harness's own.
    for (auto it = mHosts.rbegin(); it != mHosts.rend(); ++it)
        delete it->second;
    for (QVSession session : mSessions)
        QVSessionDispose(session);
    QVPrintDialogStateRelease(mState);
    NSApp->setModalDriver(mSavedDriver);
    NSApp->setSessionDriver(mSavedSessionDriver);
    NSApp->setAlertResponder(mSavedResponder);
    QVPanekitSettings() = mSavedSettings;
}

QVSession QVHarness::openSession(const std::string& pluginName)
{
    QVSessionConfiguration configuration;
    configuration.ppdPath = mFixture.ppdPath;
    configuration.queueName = mFixture.queueName;
    configuration.loginName = mFixture.loginName;
    configuration.activeVariants = mFixture.activeVariants;
    configuration.device = mFixture.device;
    configuration.deviceSettings = mFixture.deviceSettings;
    configuration.queueOptions = mFixture.queueOptions;
    configuration.standInSubWindows = mFixture.standInSubWindows;
    // All sessions share the one dialog state, and with it the print settings. The harness keeps
    // the session and disposes of it in the destructor, so callers must not.
    QVSession session = QVSessionCreate(mState, configuration);
    mSessions.push_back(session);
    if (!pluginName.empty()) {
        CFOwned<CFStringRef> name(NSStringCreateWithUTF8(pluginName));
        QVSessionSetPluginName(session, name.get());
    }
    return session;
}

bool QVHarness::load(const std::string& bundleName)
{
    // The session is already in mSessions, so it is disposed of at the end even when the load
    // below fails.
    QVSession session = openSession("");
    std::string error;
    QVPaneHost* host = QVPaneHost::pLoad(session, mFixture.pluginsDir + "/" + bundleName + ".plugin", &error);
    if (!host) {
        fail("load " + bundleName + ": " + error);
        return false;
    }
    mHosts.emplace_back(bundleName, host);
    return true;
}

// An empty name gives the host loaded first, which is the one that show, click, type and the other
// pane actions work on. A name loaded twice finds the earlier one.
QVPaneHost* QVHarness::host(const std::string& bundleName) const
{
    for (const auto& entry : mHosts) {
        if (bundleName.empty() || entry.first == bundleName)
            return entry.second;
    }
    return nullptr;
}

QVSession QVHarness::session(const std::string& bundleName) const
{
    // Null when the bundle is not loaded.
    QVPaneHost* found = host(bundleName);
    return found ? found->session() : nullptr;
}

bool QVHarness::show()
{
    QVPaneHost* first = host();
    if (!first || !first->mainPane()) {
        fail("show: no plug-in with a main pane is loaded");
        return false;
    }
    first->show();
    return true;
}

bool QVHarness::displayDetailView(const std::string& bundleName)
{
    QVPaneHost* found = host(bundleName);
    if (!found || !found->detailView()) {
        fail("displayDetailView: no plug-in with a detail view is loaded");
        return false;
    }
    found->displayDetailView();
    return true;
}

bool QVHarness::hide()
{
    QVPaneHost* first = host();
    if (!first || !first->mainPane()) {
        fail("hide: no plug-in with a main pane is loaded");
        return false;
    }
    // False can also be the pane's own refusal, which is not recorded as a failure here, unlike a
    // missing pane.
    return first->bHide();
}

bool QVHarness::resetPane()
{
    QVPaneHost* first = host();
    if (!first || !first->mainPane()) {
        fail("resetPane: no plug-in with a main pane is loaded");
        return false;
    }
    first->resetPane();
    return true;
}

// With nothing loaded, this and the actions below return false without recording a failure; the
// rest is left to bAct and bActOnTable.
bool QVHarness::click(int controlID)
{
    QVPaneHost* first = host();
    return first && bAct(first->mainPane(), controlID, "click", "");
}

bool QVHarness::type(int controlID, const std::string& text)
{
    QVPaneHost* first = host();
    return first && bAct(first->mainPane(), controlID, "type", text);
}

bool QVHarness::selectRow(int controlID, int row)
{
    QVPaneHost* first = host();
    return first && bActOnTable(first->mainPane(), controlID, "select", row, "");
}

bool QVHarness::clickColumn(int controlID, const std::string& identifier)
{
    QVPaneHost* first = host();
    // A click on a column header belongs to no row, hence -1.
    return first && bActOnTable(first->mainPane(), controlID, "column", -1, identifier);
}

bool QVHarness::doubleClick(int controlID, int row, const std::string& identifier)
{
    QVPaneHost* first = host();
    return first && bActOnTable(first->mainPane(), controlID, "edit", row, identifier);
}

bool QVHarness::choose(int controlID, const std::string& choice)
{
    QVPaneHost* first = host();
    return first && bAct(first->mainPane(), controlID, "choose", choice);
}

std::string QVHarness::value(int controlID)
{
    QVPaneHost* first = host();
    if (!first || !first->mainPane())
        return "";
    // Reads the control's entry in the pane's control table; without a pane the result is empty,
    // which looks the same as an empty value.
    return NSStringToUTF8(PDEControlDataGetPPDValueString(
        PDEControlDataGetByID(first->mainPane()->mmCTLtableRef, controlID), 0));
}

bool QVHarness::print()
{
    // Cleared first, so a refused print does not leave the result of an earlier one.
    mPrinted = false;
    // Every host is asked before any of them saves, so a refusal by the last one leaves the print
    // settings unsaved by all.
    for (const auto& entry : mHosts) {
        if (!entry.second->bShouldPrint())
            return false;
    }
    bool complete = true;
    for (const auto& entry : mHosts)
        complete = entry.second->saveForPrint() && complete;
    mPrinted = complete;
    return complete;
}

bool QVHarness::printWithoutDialog()
{
    QVPrintDialogStateSetPrintWithoutDialog(mState, true);
    bool result = print();
    // Set back at once, so that a later print counts as made from the dialog again.
    QVPrintDialogStateSetPrintWithoutDialog(mState, false);
    return result;
}

void QVHarness::applyPreset(CFDictionaryRef preset)
{
    // The hosts are passed together in load order, in a single call rather than one for each host.
    std::vector<QVPaneHost*> hosts;
    for (const auto& entry : mHosts)
        hosts.push_back(entry.second);
    QVPaneHost::applyPreset(hosts, preset);
}

void QVHarness::onModal(const std::string& role, QVModalScript script)
{
    // A role holds one script, which runs each time its window opens; installing another replaces
    // it.
    mScripts[role] = std::move(script);
}

int QVHarness::modalCount(const std::string& role) const
{
    // Looked up with find, since operator[] would add an entry and cannot be used in a const
    // method.
    auto it = mModalCounts.find(role);
    return it == mModalCounts.end() ? 0 : it->second;
}

void QVHarness::queueAlertAnswer(int answer)
{
    mAnswers.push_back(answer);
}

void QVHarness::cancelWaitingWhen(std::function<bool()> when)
{
    // Each armed condition gives one press, and they are used in the order in which they were
    // armed.
    mWaitingCancelsArmed.push_back(std::move(when));
}

void QVHarness::vRunWaiting(NSWindow* window, int pass)
{
    QVWaitingWindow* waiting = dynamic_cast<QVWaitingWindow*>(window);
    if (!waiting)
        return;
    // The driver is called repeatedly for one window, so only the first pass counts it.
    if (pass == 0)
        ++mWaitingCount;
    if (mWaitingCancelsArmed.empty())
        return;
    // A copy: when() may arm another press.
    std::function<bool()> when = mWaitingCancelsArmed.front();
    // Only the front condition is tested; later ones wait their turn even if they already hold. An
    // empty function presses at the next pass.
    if (when && !when())
        return;
    // Removed before the press, so that anything the action sets off does not meet the same
    // condition again. A press armed by when() went to the back, so the front is still the one
    // just tested.
    mWaitingCancelsArmed.erase(mWaitingCancelsArmed.begin());
    ++mWaitingCancels;
    waiting->cancelButton()->sendAction();
}

// Matches by window pointer among the active objects of each host. *role is written only when a
// sub-window is found.
QVSubWindow* QVHarness::pFindSubWindow(NSWindow* window, std::string* role) const
{
    for (const auto& entry : mHosts) {
        for (QVPaneObject* object : entry.second->activeObjects()) {
            QVSubWindow* sub = dynamic_cast<QVSubWindow*>(object);
            if (sub && sub->window() == window) {
                *role = NSStringToUTF8(sub->mmRole);
                return sub;
            }
        }
    }
    return nullptr;
}

void QVHarness::vRunModal(NSWindow* window)
{
    std::string role;
    QVSubWindow* sub = pFindSubWindow(window, &role);
    if (!sub) {
        fail("a modal window that belongs to no sub-window: \"" + NSStringToUTF8(window->title()) + "\"");
        return;
    }
    // Counted and logged before the script is looked up, so a dialog without a script is still
    // recorded, and an outer dialog comes before those nested in it.
    ++mModalCounts[role];
    mModalRuns.push_back(QVHarnessModalRun{role, NSStringToUTF8(window->title()), sub->mmUseDontShow});
    auto script = mScripts.find(role);
    if (script == mScripts.end()) {
        fail("no modal script for role " + role + " (ended as Cancel)");
        return;
    }
    QVHarnessModal dialog(*this, sub, role);
    // Copy: a script may install another script for a nested dialog.
    QVModalScript run = script->second;
    run(dialog);
    // A script has to close its own dialog; if the window is still the modal one afterwards, that
    // is a test failure.
    if (NSApp->modalWindow() == window)
        fail("the modal script for role " + role + " left its window open (ended as Cancel)");
}

PMPrintSettings QVHarness::printSettings() const
{
    return QVPrintDialogStateGetPrintSettings(mState);
}

std::string QVHarness::printSetting(const std::string& key) const
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    // Gives the value's description as text, whatever its stored type; hasPrintSetting asks for
    // the key itself.
    return NSDescriptionToUTF8(QVDictionaryGetValue(printSettings(), cfKey.get()));
}

bool QVHarness::hasPrintSetting(const std::string& key) const
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    return QVDictionaryContainsKey(printSettings(), cfKey.get());
}

void QVHarness::setPrintSetting(const std::string& key, const std::string& value)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFOwned<CFStringRef> cfValue(NSStringCreateWithUTF8(value));
    // The value is stored as a string, even for a key that the panes fill with another type.
    QVDictionarySetValue(printSettings(), cfKey.get(), cfValue.get());
}

CFDictionaryRef QVHarness::copyUserFile(const std::string& bundleName) const
{
    // The dictionary comes straight from a Create function, so by Core Foundation's naming rule
    // the caller releases it.
    return CreateUserPListDictionaryArgument(session(bundleName));
}

CFDictionaryRef QVHarness::copyAdminFile(const std::string& bundleName) const
{
    return CreateAdminPListDictionaryArgument(session(bundleName));
}

namespace {

// The labels decide the number of rows. With three labels and two values the third row gets an
// empty value; surplus values are dropped.
std::vector<std::pair<std::string, std::string>> vPairs(CFArrayRef labels, CFArrayRef values)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (CFIndex i = 0; i < CFArrayGetCount(labels); ++i) {
        std::string value = i < CFArrayGetCount(values) ? NSDescriptionToUTF8(CFArrayGetValueAtIndex(values, i)) : "";
        rows.emplace_back(NSDescriptionToUTF8(CFArrayGetValueAtIndex(labels, i)), value);
    }
    return rows;
}

} // namespace

std::vector<std::pair<std::string, std::string>> QVHarness::summary(const std::string& bundleName)
{
    QVPaneHost* found = host(bundleName);
    // These callbacks make the arrays retain what is appended, so the strings outlive the code
    // that made them. A bundle that is not loaded leaves both empty and gives no rows.
    CFOwned<CFMutableArrayRef> labels(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    CFOwned<CFMutableArrayRef> values(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    if (found)
        found->summary(labels.get(), values.get());
    return vPairs(labels.get(), values.get());
}

std::vector<std::pair<std::string, std::string>> QVHarness::summaryOf(QVSubWindow* window)
{
    CFOwned<CFMutableArrayRef> labels(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    CFOwned<CFMutableArrayRef> values(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    // A null window gives an empty list, as a missing host does in summary.
    if (window)
        window->summary(labels.get(), values.get(), false);
    return vPairs(labels.get(), values.get());
}

std::vector<std::string> QVHarness::detailRows(const std::string& bundleName)
{
    std::vector<std::string> rows;
    // Any missing link (host, detail view or table) ends in an empty list, not in a recorded
    // failure.
    QVPaneHost* found = host(bundleName);
    QVDetailView* detail = found ? found->detailView() : nullptr;
    NSTableView* table = detail ? detail->detailTableView() : nullptr;
    if (!table)
        return rows;
    // Objects autoreleased while the cells are read go when this method returns; the rows are
    // std::string copies and stay.
    NSAutoreleaseScope pool;
    for (int row = 0; row < table->numberOfRows(); ++row)
        rows.push_back(table->displayedText(row, "data"));
    return rows;
}

QVHarnessSubWindow::QVHarnessSubWindow(const std::string& title)
{
    NSWindow* window = new NSWindow();
    CFOwned<CFStringRef> text(NSStringCreateWithUTF8(title));
    window->setTitle(text.get());
    NSView* content = new NSView();
    window->setContentView(content);
    // The window holds the view from here on, so the creator's reference is given up; the same
    // goes for the window after setWindow.
    content->release();
    setWindow(window);
    window->release();
}

const _SummaryKeyTable* QVHarnessSubWindow::CMSummaryTable()
{
    // Static, because the caller gets a pointer that must stay valid after the return.
    static const _SummaryKeyTable kLinesOnly[] = {{0, nullptr, 1}, {0, nullptr, 0}};
    return kLinesOnly;
}

void QVHarnessSubWindow::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                   CFMutableArrayRef Value, bool IndentOn)
{
    (void)row, (void)IndentOn;
    // The row is ignored, so each call appends all the lines. Label and Value grow together, which
    // vPairs needs, as it matches them by index.
    for (const auto& line : summaryLines) {
        CFOwned<CFStringRef> label(NSStringCreateWithUTF8(line.first));
        CFOwned<CFStringRef> value(NSStringCreateWithUTF8(line.second));
        CFArrayAppendValue(Label, label.get());
        CFArrayAppendValue(Value, value.get());
    }
}
