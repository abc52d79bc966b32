// The Output detail view and its lines.

#include "OutputDetailView.h"

#include "OutputPolicy.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVSession.h"

namespace {

// Turns the Output settings in force into lines of text and serves them to a table view. The
// table's row count query makes mMakeViewInfo rebuild mViewList, and the cell query then reads
// single lines from that same list, so the text is as fresh as the last count. mMakeViewInfo
// decides from the job ticket and the printer's information which dialogs are listed; for each,
// vWriteBlock asks the dialog for its summary and lays it out as a heading, indented lines and a
// separator. Dialogs that were never set are left out.
const CFStringRef kSeparator = CFSTR("----------------");

// Gives a borrowed string and never NULL: a missing array, an index out of range or a value of
// another type all yield the empty string, so callers can measure or format the result without a
// check.
CFStringRef cfStringAt(CFArrayRef array, CFIndex index)
{
    if (!array || index < 0 || index >= CFArrayGetCount(array))
        return CFSTR("");
    CFTypeRef value = CFArrayGetValueAtIndex(array, index);
    return value && CFGetTypeID(value) == CFStringGetTypeID() ? static_cast<CFStringRef>(value)
                                                              : CFSTR("");
}

// Lines of one block: "    label:", "        value", "    value".
class BlockWriter
{
public:
    // The list is borrowed, not retained, so a writer must not outlive it.
    explicit BlockWriter(CFMutableArrayRef list) : mList(list) {}
    void add(CFStringRef format, CFStringRef text)
    {
        // The array retains the line, so this reference can be released on return. A line that
        // could not be created is dropped, because an array with the CFType callbacks cannot take
        // NULL.
        CFOwned<CFStringRef> line(CFStringCreateWithFormat(nullptr, nullptr, format, text));
        if (line)
            CFArrayAppendValue(mList, line.get());
    }
    // A missing title becomes an empty line, for the same reason that NULL cannot be stored.
    void heading(CFStringRef title) { CFArrayAppendValue(mList, title ? title : CFSTR("")); }
    void label(CFStringRef text) { add(CFSTR("    %@:"), text); }
    void value(CFStringRef text) { add(CFSTR("        %@"), text); }
    void loneValue(CFStringRef text) { add(CFSTR("    %@"), text); }
    void labelAndValue(CFArrayRef labels, CFArrayRef values, CFIndex row)
    {
        label(cfStringAt(labels, row));
        value(cfStringAt(values, row));
    }
    void end() { CFArrayAppendValue(mList, kSeparator); }

private:
    CFMutableArrayRef mList;
};

// Each kind selects a layout in vWriteBlock. The switch there has no default, so a kind added
// without a case would print just its heading and separator.
enum class Block
{
    SecurePrint,
    Box,
    JobName,
    Email,
    Authentication,
    NameServer,
    AccountTrack,
    Admin,
};

bool bChoiceIs(QVSession session, CFStringRef key, CFStringRef choice)
{
    // A failed lookup or an empty entry counts as the choice not being made, which leaves the
    // block out of the list.
    CFStringRef held = nullptr;
    return PDECustomGetJobTicketPPDDict(session, key, &held) == 0 && held &&
           CFStringEqualTo(held, choice, 0);
}

// The "Output" section names a job name dialog type other than "None".
bool bListsJobName(QVSession session)
{
    // jobName and type point into section and are valid only while it is held. A missing section,
    // entry or type gives false.
    CFOwned<CFDictionaryRef> section(MyPListCreateCustomInfoDictionary(
        PDECoreGetPPDProductNameArgument(session), CFSTR("Output"), session));
    CFTypeRef jobName = section ? CFDictionaryGetValueWithType(section.get(), CFSTR("JobName"),
                                                               kQVTypeDictionary)
                                : nullptr;
    CFTypeRef type = jobName ? CFDictionaryGetValueWithType(static_cast<CFDictionaryRef>(jobName),
                                                            CFSTR("DialogType"), kQVTypeString)
                             : nullptr;
    return type && !CFStringEqualTo(static_cast<CFStringRef>(type), CFSTR("None"), 0);
}

// The dialog must not be null; mMakeViewInfo checks that before calling. The heading may be.
void vWriteBlock(CFMutableArrayRef list, Block kind, QVSubWindow* dialog, CFStringRef heading)
{
    CFOwned<CFMutableArrayRef> labels(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    CFOwned<CFMutableArrayRef> values(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    // Leaving before the heading is written avoids a block with a title and no content.
    if (!labels || !values)
        return;
    dialog->summary(labels.get(), values.get(), false);
    // The shorter array sets the row count, so each row has both a label and a value: 3 values
    // with 2 labels give 2 rows.
    CFIndex count = CFArrayGetCount(values.get());
    if (CFArrayGetCount(labels.get()) < count)
        count = CFArrayGetCount(labels.get());
    BlockWriter out(list);
    out.heading(heading);
    switch (kind) {
    case Block::SecurePrint:
        // At most two rows are shown, however many the summary holds, and a single one is
        // accepted.
        if (count >= 2) {
            out.labelAndValue(labels.get(), values.get(), 0);
            out.labelAndValue(labels.get(), values.get(), 1);
        } else if (count == 1) {
            out.labelAndValue(labels.get(), values.get(), 0);
        }
        break;
    case Block::Box:
    case Block::AccountTrack:
        // Both rows or none: with fewer than two, only the heading and the separator appear.
        if (count >= 2) {
            out.labelAndValue(labels.get(), values.get(), 0);
            out.labelAndValue(labels.get(), values.get(), 1);
        }
        break;
    case Block::Email:
        if (count >= 1)
            out.labelAndValue(labels.get(), values.get(), 0);
        break;
    case Block::Authentication:
        // The first value stands alone and its label is dropped; the others follow in pairs.
        // Labels a, b with values X, Y give "    X", "    b:" and "        Y".
        if (count >= 1)
            out.loneValue(cfStringAt(values.get(), 0));
        for (CFIndex row = 1; row < count; ++row)
            out.labelAndValue(labels.get(), values.get(), row);
        break;
    case Block::NameServer:
        for (CFIndex row = 0; row < count; ++row)
            out.labelAndValue(labels.get(), values.get(), row);
        break;
    case Block::Admin:
        for (CFIndex row = 0; row < count; ++row) {
            out.label(cfStringAt(labels.get(), row));
            // A row with an empty value keeps its label line and gets no blank line below it.
            if (CFStringGetLength(cfStringAt(values.get(), row)) > 0)
                out.value(cfStringAt(values.get(), row));
        }
        break;
    case Block::JobName:
        if (count >= 1)
            out.loneValue(cfStringAt(values.get(), 0));
        break;
    }
    out.end();
}

} // namespace

void vOutputKeepDialogOfRole(const OutputDialogRefs& refs, CFStringRef role, QVSubWindow* window)
{
    if (!role)
        return;
    const struct
    {
        CFStringRef role;
        QVSubWindow** member;
    } kRoles[] = {
        {CFSTR("SecurePrint"), refs.securePrint},       {CFSTR("StoreInBox"), refs.storeInBox},
        {CFSTR("SendEmail"), refs.sendEmail},           {CFSTR("Authentication"), refs.authentication},
        {CFSTR("ServerSet"), refs.serverSet},           {CFSTR("NameServer"), refs.nameServer},
        {CFSTR("AccountTrack"), refs.accountTrack},     {CFSTR("Admin"), refs.admin},
        {CFSTR("JobName"), refs.jobName},
    };
    // The first matching role ends the search. A null window is stored like any other and so
    // clears the member.
    for (const auto& entry : kRoles) {
        if (CFStringEqualTo(role, entry.role, 1)) {
            *entry.member = window;
            return;
        }
    }
}

OutputDetailView::OutputDetailView() = default;

OutputDetailView::~OutputDetailView()
{
    // The table holds plain pointers to this object as data source and delegate; they are cleared
    // so that it cannot call into a destroyed view.
    if (oDetailInfoListView) {
        oDetailInfoListView->setDataSource(nullptr);
        oDetailInfoListView->setDelegate(nullptr);
    }
    if (mViewList)
        CFRelease(mViewList);
}

void OutputDetailView::CMInitialize(void* context)
{
    mOutputInfo = static_cast<_OutputPluginContextBlock*>(context);
    // The table view must be connected by now, since nothing else in this class makes the view its
    // data source.
    if (oDetailInfoListView) {
        oDetailInfoListView->setDataSource(this);
        oDetailInfoListView->setDelegate(this);
    }
}

void OutputDetailView::CMSetSubWindow(CFStringRef role, QVSubWindow* window)
{
    vOutputKeepDialogOfRole({&oSecurePrintDlg, &oStoreInBoxDlg, &oSendEmailDlg,
                             &oAuthenticationDlg, &oServerSetDlg, &oNameServerDlg,
                             &oAccountTrackDlg, &oAdminDlg, &oJobNameDlg},
                            role, window);
}

void OutputDetailView::CMReloadView()
{
    // Reloading makes the table ask for its row count again, and that query is what rebuilds the
    // text.
    if (oDetailInfoListView)
        oDetailInfoListView->reloadData();
}

int OutputDetailView::numberOfRowsInTableView(NSTableView* tableView)
{
    (void)tableView;
    if (!mViewList) {
        mViewList = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
        return 0;
    }
    // Without a context nothing is rebuilt and the count is that of the lines already held.
    if (mOutputInfo)
        mMakeViewInfo();
    return static_cast<int>(CFArrayGetCount(mViewList));
}

CFTypeRef OutputDetailView::tableView(NSTableView* tableView,
                                      NSTableColumn* objectValueForTableColumn, int row)
{
    (void)tableView;
    if (!mViewList || !objectValueForTableColumn ||
        objectValueForTableColumn->identifier() != "data")
        return nullptr;
    // CFArrayGetValueAtIndex does not tolerate an index out of range. The string returned below is
    // borrowed from mViewList and lasts until the next rebuild unless it is retained.
    if (row < 0 || row >= CFArrayGetCount(mViewList))
        return nullptr;
    return CFArrayGetValueAtIndex(mViewList, row);
}

void OutputDetailView::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                                 NSTableColumn* forTableColumn, int row)
{
    (void)tableView, (void)forTableColumn, (void)row;
    if (!willDisplayCell)
        return;
    willDisplayCell->fontSize = 11.0;
    willDisplayCell->lineBreakMode = 5; // truncate in the middle
}

bool OutputDetailView::selectionShouldChangeInTableView(NSTableView* tableView)
{
    (void)tableView;
    // Refusing each change of selection keeps the rows plain text to read.
    return false;
}

void OutputDetailView::mMakeViewInfo()
{
    if (!mViewList)
        return;
    // The same array is reused, so the old lines have to go first or each query would append
    // another copy.
    CFArrayRemoveAllValues(mViewList);
    QVSession session = mOutputInfo ? mOutputInfo->QVSession : nullptr;
    // The null check here does not protect the headings: they are evaluated before the call, which
    // is why each title is fetched behind its own test.
    auto block = [&](Block kind, QVSubWindow* dialog, CFStringRef heading) {
        if (dialog)
            vWriteBlock(mViewList, kind, dialog, heading);
    };

    // The output method holds one choice, so at most one of the secure print and box blocks is
    // written.
    if (bChoiceIs(session, CFSTR("OutputMethod"), CFSTR("Secure")))
        block(Block::SecurePrint, oSecurePrintDlg, oSecurePrintDlg ? oSecurePrintDlg->title() : nullptr);
    else if (bChoiceIs(session, CFSTR("OutputMethod"), CFSTR("Store")) ||
             bChoiceIs(session, CFSTR("OutputMethod"), CFSTR("StorePrint")))
        block(Block::Box, oStoreInBoxDlg, oStoreInBoxDlg ? oStoreInBoxDlg->title() : nullptr);
    // Depends on the printer's information and not on the job ticket, so the block is listed
    // whatever the user has chosen.
    if (bListsJobName(session))
        block(Block::JobName, oJobNameDlg, oJobNameDlg ? oJobNameDlg->title() : nullptr);
    if (bChoiceIs(session, CFSTR("SendEMail"), CFSTR("True")))
        block(Block::Email, oSendEmailDlg, oSendEmailDlg ? oSendEmailDlg->title() : nullptr);
    if (bChoiceIs(session, CFSTR("QVAuthentication"), CFSTR("True"))) {
        // The name server replaces the ordinary authentication block; the two never appear
        // together.
        if (IsNameServerEnableArgument(session)) {
            // Listed under the authentication dialog's title: to the user it is the login.
            QVSubWindow* titled = oAuthenticationDlg ? oAuthenticationDlg : oNameServerDlg;
            block(Block::NameServer, oNameServerDlg, titled ? titled->title() : nullptr);
        } else {
            block(Block::Authentication, oAuthenticationDlg,
                  oAuthenticationDlg ? oAuthenticationDlg->title() : nullptr);
        }
    }
    if (bChoiceIs(session, CFSTR("QVSection"), CFSTR("True")))
        block(Block::AccountTrack, oAccountTrackDlg,
              oAccountTrackDlg ? oAccountTrackDlg->title() : nullptr);
    // Has no condition besides the dialog being set, and comes last.
    block(Block::Admin, oAdminDlg, oAdminDlg ? oAdminDlg->title() : nullptr);
}
