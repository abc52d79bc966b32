// Any bytes as the PPD's UIConstraints (one constraint a line, after "*UIConstraints: *"):
// panekit builds its help table or refuses the PPD, and the Tray engine evaluates every record
// for every tray, applies them to a tray list dialog and asks the limits the hints ask, reading
// nothing outside the table's blocks, fields and the dialog's controls.

#include <unistd.h>

#include <cstdint>
#include <string>

#include "AppKit/AppKit.h"
#include "TrUtil.h"
#include "TrayCst.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVSubWindow.h"

namespace {

// Offers small choices for three options, so short constraint lines can name real keywords; it
// ends with a newline, so constraint lines can be appended directly.
const char kPPD[] = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                    "*PCFileName: \"FUZZ.PPD\"\n*Product: \"(V4620)\"\n"
                    "*ModelName: \"QUARVOVELSTIN V4620\"\n*NickName: \"QUARVOVELSTIN V4620\"\n"
                    "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                    "*PageSize A4: \"\"\n*PageSize A5: \"\"\n*CloseUI: *PageSize\n"
                    "*OpenUI *QVInputSlot: PickOne\n*DefaultQVInputSlot: Auto\n"
                    "*QVInputSlot Auto: \"\"\n*QVInputSlot Tray1: \"\"\n*QVInputSlot Tray2: \"\"\n"
                    "*CloseUI: *QVInputSlot\n"
                    "*OpenUI *MediaType: PickOne\n*DefaultMediaType: Plain\n"
                    "*MediaType Plain: \"\"\n*MediaType Thick: \"\"\n*MediaType Envelope: \"\"\n"
                    "*CloseUI: *MediaType\n";

// Turns each non-empty input line into one constraint: the bytes "a\n\nb" add two lines, one for a
// and one for b.
std::string sPPDWithConstraints(const uint8_t* data, size_t size)
{
    std::string text = kPPD;
    std::string line;
    // Runs one step past the last byte so that a final line without a newline is flushed too; the
    // test for i == size comes first and keeps data[size] from being read.
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == '\n') {
            if (!line.empty())
                text += "*UIConstraints: *" + line + "\n";
            line.clear();
        } else {
            line += static_cast<char>(data[i]);
        }
    }
    return text;
}

std::string sWriteFile(const std::string& text)
{
    // mkstemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char path[] = "/tmp/TrayConstraintsFuzz.XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return "";
    ssize_t written = write(fd, text.data(), text.size());
    close(fd);
    // A short or failed write counts as failure and gives an empty path, so a truncated PPD is
    // never passed on.
    return written == static_cast<ssize_t>(text.size()) ? path : "";
}

// The tray list dialog's paper type pop-up with its label.
class FuzzDialog : public QVSubWindow
{
public:
    explicit FuzzDialog(QVSession session)
    {
        mData.session = session;
        // Points into this object, so the plug-in data is valid exactly as long as the dialog.
        mmPluginData = &mData;
        NSWindow* window = new NSWindow();
        NSView* content = new NSView();
        window->setContentView(content);
        setWindow(window);
        NSTextField* label = new NSTextField();
        NSPopUpButton* popup = new NSPopUpButton();
        label->setTag(3011);
        popup->setTag(3012);
        content->addSubview(label);
        content->addSubview(popup);
        // The row with tag 0 ends the table; the tags match those set on the controls above, and
        // only the pop-up is tied to a PPD option.
        const _CTLTableEntry table[] = {
            {3011, label, kQVControlStaticText, nullptr},
            {3012, popup, kQVControlPopup, "MediaType"},
            {0, nullptr, 0, nullptr},
        };
        mmCTLtableRef = SpInitControls(table);
        // Drops the references that came from new; the content view retains its subviews and the
        // window retains its content view.
        label->release();
        popup->release();
        content->release();
        window->release();
    }
    NSView* mmControlRoot() override { return mmWindow ? mmWindow->contentView() : nullptr; }

private:
    QVPluginData mData;
};

// The related IDs also include a 0 and 3013, for which the dialog has no control. The row with an
// empty name ends the table and is included in the count of 2 passed below.
const _KEYTABLE_UICST_PPD kKeys[] = {
    {"MediaType", 3012, {40, {3011, 0, 3013}}}, // a count past the 32 related IDs
    {"", 0, {0, {}}},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string path = sWriteFile(sPPDWithConstraints(data, size));
    QVSessionConfiguration configuration;
    configuration.ppdPath = path;
    configuration.queueName = "FuzzQueue";
    QVPrintDialogState* state = QVPrintDialogStateCreate();
    QVSession session = QVSessionCreate(state, configuration);
    QVPrintDialogStateRelease(state);
    {
        // The inner block makes the pool and the owned dictionaries go away before the session is
        // disposed.
        NSAutoreleaseScope pool;
        // Chooses A5 where the PPD's default is A4, so constraints are evaluated against a choice
        // that differs from the default.
        PDECustomSetJobTicketPPDDict(session, CFSTR("PageSize"), CFSTR("A5"));
        // The help table is built from the session's PPD before the tray calls below evaluate its
        // records.
        PDECoreCreateCSTHelpTableArgument(session, 1);
        const void* keys[] = {CFSTR("MIB")};
        CFOwned<CFDictionaryRef> mib(CFDictionaryCreate(nullptr, nullptr, nullptr, 0,
                                                        &kCFTypeDictionaryKeyCallBacks,
                                                        &kCFTypeDictionaryValueCallBacks));
        // The array only borrows the empty MIB dictionary; the section made from it retains the
        // value through the CFType callbacks.
        const void* values[] = {mib.get()};
        CFOwned<CFDictionaryRef> section(CFDictionaryCreate(nullptr, keys, values, 1,
                                                            &kCFTypeDictionaryKeyCallBacks,
                                                            &kCFTypeDictionaryValueCallBacks));
        _TrayPluginContextBlock block{};
        block.QVSession = session;
        TrUtilSetupContext(&block.trayContext, session, section.get());
        FuzzDialog* dialog = new FuzzDialog(session);
        _HelpControlInfo help = {nullptr, nullptr, CFSTR("TrayList")};
        // Goes one past each end of the valid indexes: with two trays, tray takes -1, 0, 1 and 2,
        // so both out-of-range cases are tried.
        for (int32_t tray = -1; tray <= block.trayContext.trayCount; ++tray) {
            block.selectedItem = tray;
            oTrayCstUpdateUIConstraintsArgument(dialog->mmCTLtableRef, kKeys, 2, session, &block,
                                                &help, 0);
            // Alternates the argument between 2 and 1: trays -1 and 1 give 2, since -1 % 2 is -1
            // and so non-zero, while 0 and 2 give 1.
            oTrayListCstUpdateUIConstraintsArgument(dialog->mmCTLtableRef, kKeys, 2, session,
                                                    &block, tray % 2 ? 2 : 1, 1);
        }
        // Starts as null so that the release below happens only if the call stored a message,
        // which the caller then owns.
        CFStringRef message = nullptr;
        vTrayCstEditHintMessage_1001(session, CFSTR("HINT_1001"), 0, &message);
        if (message)
            CFRelease(message);
        dialog->release();
        // The context was set up with this session, so it is cleared while the session still
        // exists.
        TrUtilClearContext(&block.trayContext);
    }
    QVSessionDispose(session);
    // Each input writes its own PPD, so the file is removed at the end of each run; with an empty
    // path unlink merely fails.
    unlink(path.c_str());
    return 0;
}
