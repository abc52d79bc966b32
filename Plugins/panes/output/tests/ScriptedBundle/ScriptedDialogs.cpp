// A test bundle: the shipped Output plug-in with scripted dialogs in the roles whose dialogs
// this build does not carry yet (the name-server login 2M). Each scripted dialog has a
// do-not-show box (1), two edit texts (2, 3) bound to its role's keys, OK (201) and Cancel
// (202), and records the print-time messages it receives in a trace the tests read through
// OutputScriptedTrace.

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "AppKit/NSButton.h"
#include "AppKit/NSTextField.h"
#include "OutputDialogMessages.h"
#include "OutputPluginContext.h"
#include "OutputRegistration.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVOutletTable.h"
#include "panekit/QVSession.h"

namespace {

// Built on first use, so no order of static construction matters. All scripted dialogs append to
// this one text, and it grows until OutputScriptedTraceClear empties it.
std::string& trace()
{
    static std::string text;
    return text;
}

// Ties the two edit texts to their summary names. The table is handed out without a count, so the
// row of zeros and null has to stay last.
const _SummaryKeyTable kScriptedSummary[] = {
    {2, "Scripted_First", 0},
    {3, "Scripted_Second", 1},
    {0, nullptr, 0},
};

// One class plays every scripted role; what differs is the name and the keys given to the
// constructor. The name is copied, but the keys are kept as bare pointers and must outlive the
// dialog, as string literals do.
class ScriptedDialog : public QVSubWindow, public OutputAsPopupDialog, public OutputPopupableDialog
{
public:
    ScriptedDialog(const char* name, const char* dontShowKey, const char* firstKey,
                   const char* secondKey)
        : mName(name), mDontShowKey(dontShowKey), mFirstKey(firstKey), mSecondKey(secondKey)
    {
    }

    // These five members are connected by name through kDialogOutlets in QVPluginRegisterClasses;
    // a member added here needs a row there and a higher count.
    NSButton* oDontShow = nullptr;
    NSTextField* oFirst = nullptr;
    NSTextField* oSecond = nullptr;
    NSButton* oOK = nullptr;
    NSButton* oCancel = nullptr;

    void CMMakeCTLtable() override
    {
        // Filled anew on each call, because the rows hold this instance's outlets and keys. The
        // outlets must therefore be connected before this runs.
        const _CTLTableEntry table[] = {
            {1, oDontShow, kQVControlCheckBox, mDontShowKey},
            {2, oFirst, kQVControlEditText, mFirstKey},
            {3, oSecond, kQVControlEditText, mSecondKey},
            {201, oOK, kQVControlPushButton, nullptr},
            {202, oCancel, kQVControlPushButton, nullptr},
            {0, nullptr, 0, nullptr},
        };
        SpInitControls(table, 201, 202);
    }
    void CMInitialize(void* context) override
    {
        // Keeps the caller's pointer without a copy. Until this has run, isDialogPopupable answers
        // false and a click on OK or Cancel sets no flag.
        mBlock = static_cast<_OutputPluginContextBlock*>(context);
    }
    void CMSetSaveControlID(int* outSaveID, int* DontShowControlID) override
    {
        if (outSaveID)
            *outSaveID = 0;
        // Without a do-not-show key the box is reported as 0, although control 1 is still in the
        // table. Both classes registered below pass no such key.
        if (DontShowControlID)
            *DontShowControlID = mDontShowKey ? 1 : 0;
    }
    bool CMIsLoadPreference(PMPrintSettings) override { return true; }
    const _SummaryKeyTable* CMSummaryTable() override { return kScriptedSummary; }
    void CMActEvent(NSView*, int ControlID, bool*) override
    {
        if (ControlID != 201 && ControlID != 202)
            return;
        // The flag is set before the window closes, so it is in place for whoever reads it once
        // the dialog is gone: 201 gives 1, 202 gives 0.
        if (mBlock)
            mBlock->onOKFlag = ControlID == 201 ? 1 : 0;
        SpCloseWindow(ControlID == 201);
    }
    void beforeAsPopupDlg() override { trace() += mName + ".beforeAsPopupDlg\n"; }
    void afterAsPopupDlg() override { trace() += mName + ".afterAsPopupDlg\n"; }
    // Due at print time while secure print is chosen.
    bool isDialogPopupable() override
    {
        // Recorded before the test, so the trace shows the question even when the answer is no.
        trace() += mName + ".isDialogPopupable\n";
        return mBlock && CoreJobTicketValueCompareArgument(CFSTR("OutputMethod"), CFSTR("Secure"),
                                                           mBlock->QVSession);
    }

    _OutputPluginContextBlock* mBlock = nullptr;

private:
    std::string mName;
    const char* mDontShowKey;
    const char* mFirstKey;
    const char* mSecondKey;
};

// #Class makes the trace name equal to the class name, giving lines such as
// "NameServerDlg2M.afterAsPopupDlg". The constructor takes no arguments, so a generic factory can
// create the class.
#define SCRIPTED(Class, DontShow, First, Second)                                                  \
    class Class : public ScriptedDialog                                                            \
    {                                                                                              \
    public:                                                                                        \
        Class() : ScriptedDialog(#Class, DontShow, First, Second) {}                              \
    };

SCRIPTED(NameServerDlg2M, nullptr, "NameServerUserName", "NameServerPassword")

NSObject* pNewPlainDialog()
{
    // ScriptedDialog has no default constructor, so this function supplies the arguments; all keys
    // are null.
    return new ScriptedDialog("ScriptedDialog", nullptr, nullptr, nullptr);
}

// The rows the scripted windows fill beside the shipped ones.
const char* const kScriptedOutlets[] = {"oIntermediate2M"};

} // namespace

extern "C" __attribute__((visibility("default"))) const char* OutputScriptedTrace()
{
    // Points into the trace's own buffer: the next recorded message or a clear can invalidate it,
    // so callers copy what they want to keep.
    return trace().c_str();
}

extern "C" __attribute__((visibility("default"))) void OutputScriptedTraceClear()
{
    trace().clear();
}

extern "C" __attribute__((visibility("default"))) int QVPluginRegisterClasses(void)
{
    // The count passed below must equal the number of rows here, five.
    static const QVOutletEntry kDialogOutlets[] = {
        QV_OUTLET(ScriptedDialog, oDontShow), QV_OUTLET(ScriptedDialog, oFirst),
        QV_OUTLET(ScriptedDialog, oSecond),   QV_OUTLET(ScriptedDialog, oOK),
        QV_OUTLET(ScriptedDialog, oCancel),
    };
    std::vector<const char*> outlets(kOutputShippedOutlets,
                                     kOutputShippedOutlets + kOutputShippedOutletCount);
    outlets.insert(outlets.end(), std::begin(kScriptedOutlets), std::end(kScriptedOutlets));
    // ScriptedDialog is registered before NameServerDlg2M, which names it as its superclass and
    // adds no outlets. The first failure skips the remaining registrations and gives -1.
    bool ok = bOutputRegisterClasses(outlets.data(), static_cast<int>(outlets.size())) &&
              bQVRegisterClass("ScriptedDialog", "QVSubWindow", &pNewPlainDialog, kDialogOutlets,
                               5) &&
              bQVRegisterClass("NameServerDlg2M", "ScriptedDialog", &QVFactory<NameServerDlg2M>,
                               nullptr, 0);
    return ok ? 0 : -1;
}
