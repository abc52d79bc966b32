// A print dialog session on the Leafwise test PPD in a private folder.

#include "LeafwiseFixture.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "LeafwiseRows.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSettingsFiles.h"

namespace fs = std::filesystem;

namespace {

// Sets up the state that Leafwise tests start from: a session on the test PPD, a context with
// allocated list tables, plist files on disk and, when wanted, a list-edit window built in code.
// LeafwiseFixture owns the context and fills it directly, without going through the dialog.
// ListEditWindow attaches its controls to that same context and shows its rows, so the fixture has
// to outlive the window. The plist helpers replace a file completely; a body is inserted as it
// stands and must be valid plist XML.
void vWritePlist(const std::string& path, const std::string& body)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

// Builds the path from the same product and queue names that copyUserFile passes, so a test writes
// and reads back one and the same file.
std::string sUserFilePath(QVSession session)
{
    CFOwned<CFStringRef> path(CreateUserPListPathString(PDECoreGetPPDProductNameArgument(session),
                                                        PDECoreGetPrintQueueNameArgument(session)));
    return sLeafwiseString(path.get());
}

// The queue name is part of what selects the user's file, and both the user and the admin file are
// marked writable.
QVTestSessionOptions leafwiseSession()
{
    QVTestSessionOptions options;
    options.folderName = "LeafwiseTest";
    options.ppdPath = std::string(QV_LEAFWISE_FIXTURES) + "/leafwise.ppd";
    options.queueName = "LeafwiseQueue";
    options.userFileWritable = 1;
    options.adminFileWritable = 1;
    return options;
}

} // namespace

// A null string becomes "(null)", so a comparison can tell it from an empty one. pageTexts does
// the opposite and turns null into an empty string.
std::string sLeafwiseString(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : std::string("(null)");
}

// Takes one plist value without the outer plist element. The caller owns the result and must
// release it; XML that does not parse gives null, and the error details are dropped.
CFPropertyListRef cfParseLeafwisePlist(const char* xml)
{
    std::string text = std::string("<?xml version=\"1.0\"?><plist version=\"1.0\">") + xml +
                       "</plist>";
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                         static_cast<CFIndex>(text.size())));
    return CFPropertyListCreateWithData(nullptr, data.get(), 0, nullptr, nullptr);
}

// The session is opened in the initializer list because the body already needs it. maxDetailCount
// sizes the tables, so a test can choose a small limit to reach a full list quickly.
LeafwiseFixture::LeafwiseFixture(uint16_t maxDetailCount) : mTest(leafwiseSession())
{
    QVSessionSetPluginName(session(), CFSTR("Leafwise"));
    mContext.QVSession = session();
    bLeafwiseContextAllocateTables(&mContext, maxDetailCount);
}

// Members are destroyed after this body, so the session still exists while the tables are freed.
LeafwiseFixture::~LeafwiseFixture()
{
    vLeafwiseContextFreeTables(&mContext);
}

void LeafwiseFixture::writeUserFile(const char* body)
{
    std::string path = sUserFilePath(session());
    // A null body means a user without a stored file. Removing a file that is not there is no
    // error, so this can be called at any time.
    if (!body) {
        fs::remove(path);
        return;
    }
    vWritePlist(path, body);
}

// Reads the file anew on each call, so it shows what the tested code wrote. The caller releases
// the dictionary.
CFDictionaryRef LeafwiseFixture::copyUserFile() const
{
    return CreateUserPListDictionary(PDECoreGetPPDProductNameArgument(session()),
                                     PDECoreGetPrintQueueNameArgument(session()));
}

void LeafwiseFixture::writeCustomInfoLeafwise(const char* body)
{
    // Writes the file with the Leafwise dictionary as its single key; whatever the file held
    // before is gone.
    vWritePlist(sQVModelPlistPath(kQVCustomInfoFileName),
                std::string("<key>Leafwise</key><dict>") + body + "</dict>");
}

void LeafwiseFixture::setPrintSetting(const char* key, const char* value)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    // A null value is passed on as a null string, not as an empty one.
    CFOwned<CFStringRef> cfValue(value ? NSStringCreateWithUTF8(value) : nullptr);
    PDECustomSetJobTicketPPDDict(session(), cfKey.get(), cfValue.get());
}

void LeafwiseFixture::setRows(int list, const std::vector<Row>& rows)
{
    // The clearing call takes only the context and no list number, so the current index is
    // switched to the wanted list and put back at the end. The rows given must fit into the tables
    // the constructor allocated.
    int64_t saved = mContext.listEditDialogListIndex;
    mContext.listEditDialogListIndex = list;
    MyBrowserTableClearArgument(&mContext);
    _ListDetailTable* table = mContext.listEditDialogDetailListTable[list];
    for (size_t index = 0; index < rows.size(); ++index) {
        _ListDetailTable& row = table[index];
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(rows[index].pageText));
        vLeafwiseSetString(&row.pageText, text.get());
        // Without a print type the row keeps what the clearing left in that key.
        if (rows[index].printType) {
            CFOwned<CFStringRef> key(NSStringCreateWithUTF8(rows[index].printType));
            vLeafwiseSetString(&row.keys[kLeafwisePrintType], key.get());
        }
        row.used = 1;
        // Position decides before text: the first and last rows are body rows whatever their text,
        // and only rows between them are judged by it. With the texts "", "1-2", "", "" the start
        // pages are first body, the one computed from "1-2", new row and last body. A single row
        // counts as the first body row.
        if (index == 0)
            row.startPage = kLeafwiseFirstBodyStartPage;
        else if (index + 1 == rows.size())
            row.startPage = kLeafwiseLastBodyStartPage;
        else if (*rows[index].pageText == '\0')
            row.startPage = kLeafwiseNewRowStartPage;
        else
            row.startPage = MyBrowserGetStartPage(text.get(), session());
    }
    mContext.listEditDialogDetailListCount[list] = static_cast<int64_t>(rows.size());
    mContext.listEditDialogListIndex = saved;
}

std::vector<std::string> LeafwiseFixture::pageTexts(int list) const
{
    std::vector<std::string> texts;
    // Uses the count in the context, not the one given to setRows, so rows the tested code added
    // or removed are reflected.
    for (int64_t row = 0; row < mContext.listEditDialogDetailListCount[list]; ++row) {
        CFStringRef text = mContext.listEditDialogDetailListTable[list][row].pageText;
        texts.push_back(text ? NSStringToUTF8(text) : "");
    }
    return texts;
}

ListEditWindow::ListEditWindow(LeafwiseFixture& fixture) : mRows(fixture.context())
{
    mPluginData.session = fixture.session();
    mDialog = new QVSubWindow();
    mDialog->mmPluginData = &mPluginData;
    NSWindow* window = new NSWindow();
    NSView* content = new NSView();
    window->setContentView(content);
    mDialog->setWindow(window);
    std::vector<_CTLTableEntry> table;
    // The new view comes with one reference. addSubview makes the content view hold its own, so
    // that first one is released here and the table entry keeps a plain pointer. The tag and the
    // table entry must carry the same id.
    auto add = [&](int id, NSView* view, FourCharCode kind, const char* key) {
        view->setTag(id);
        content->addSubview(view);
        table.push_back({static_cast<int16_t>(id), view, kind, key});
        view->release();
    };
    auto field = [](bool editable) {
        NSTextField* text = new NSTextField();
        text->setEditable(editable);
        return text;
    };
    auto box = [](NSButtonType type) {
        NSButton* button = new NSButton();
        button->setButtonType(type);
        return button;
    };
    NSTableView* rowsTable = new NSTableView();
    // The data source works on the fixture's context, so the list shows the rows that setRows put
    // there.
    rowsTable->setDataSource(&mRows);
    // Created ahead of its add call because it is the one field that gets text limits.
    NSTextField* pageField = field(true);
    pageField->setTextLimits(0, 255);
    add(3001, field(true), kQVControlEditText, "PP-ListName");
    add(3002, box(NSButtonType::MomentaryPushIn), kQVControlPushButton, "PP-PunchOption");
    add(3003, field(false), kQVControlStaticText, nullptr);
    add(3004, box(NSButtonType::MomentaryPushIn), kQVControlPushButton, "PP-StapleOption");
    add(3005, field(false), kQVControlStaticText, nullptr);
    add(3006, rowsTable, kQVControlList, nullptr);
    for (int id = 3007; id <= 3011; ++id)
        add(id, box(NSButtonType::MomentaryPushIn), kQVControlPushButton, nullptr);
    add(3100, new NSBox(), kQVControlGroupBox, nullptr);
    add(3101, field(false), kQVControlStaticText, nullptr);
    // The ids have gaps: no view is made for 3102 or 3103, nor for 3303 further down.
    add(3104, new NSImageView(), kQVControlPicture, nullptr);
    add(3200, new NSBox(), kQVControlGroupBox, nullptr);
    add(3201, field(false), kQVControlStaticText, nullptr);
    add(3202, pageField, kQVControlEditText, "PP-PageNumber");
    add(3203, field(false), kQVControlStaticText, nullptr);
    add(3204, field(false), kQVControlStaticText, nullptr);
    add(3205, new NSPopUpButton(), kQVControlPopup, "PP-PrintType");
    add(3206, field(false), kQVControlStaticText, nullptr);
    add(3207, new NSPopUpButton(), kQVControlPopup, "PP-InputSlot");
    add(3208, field(false), kQVControlStaticText, nullptr);
    add(3209, new NSPopUpButton(), kQVControlPopup, "PP-PunchSet");
    add(3210, box(NSButtonType::Switch), kQVControlCheckBox, nullptr);
    add(3211, new NSPopUpButton(), kQVControlPopup, nullptr);
    add(3212, box(NSButtonType::Switch), kQVControlCheckBox, nullptr);
    add(3213, box(NSButtonType::MomentaryPushIn), kQVControlPushButton, nullptr);
    add(3214, field(false), kQVControlStaticText, nullptr);
    add(3215, new NSPopUpButton(), kQVControlPopup, "PP-StapleSet");
    add(3216, box(NSButtonType::Switch), kQVControlCheckBox, "PP-FinishStapling");
    add(3217, box(NSButtonType::Switch), kQVControlCheckBox, "PP-Constraints");
    add(3300, box(NSButtonType::MomentaryPushIn), kQVControlPushButton, nullptr);
    add(3301, box(NSButtonType::MomentaryPushIn), kQVControlPushButton, nullptr);
    add(3302, new NSImageView(), kQVControlIcon, nullptr);
    add(3304, new NSImageView(), kQVControlIcon, nullptr);
    for (int id = 3500; id <= 3512; ++id)
        add(id, new NSImageView(), kQVControlIcon, nullptr);
    // SpInitControls receives a bare pointer without a length, so this empty entry has to come
    // last to mark the end. The two ids passed with it belong to push buttons created above.
    table.push_back({0, nullptr, 0, nullptr});
    mTable = mDialog->SpInitControls(table.data(), 3300, 3301);
    // From here on, code that is given only the context reaches this window's controls.
    fixture.context()->listEditCtlTable = mTable;
    // Gives up the references from construction; the content view lives on through its window.
    content->release();
    window->release();
}

void ListEditWindow::set(int id, const char* value)
{
    CFOwned<CFStringRef> text(NSStringCreateWithUTF8(value));
    // A control that does not accept the value fails the test, with its id in the message, but
    // does not stop it.
    EXPECT_TRUE(PDEControlDataSetPPDValueString(control(id), text.get())) << id;
}
