// A print dialog session and an image-shift dialog for the core tests.

#include "FinishingSessionFixture.h"

#include <fstream>
#include <vector>

#include "AppKit/NSStepper.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "common/CFUtility.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVPaths.h"

// Builds the two objects the core tests work on: a print dialog session with fixed options, and a
// window whose controls are registered in a panekit table. Tests change the session through its
// print settings or by rewriting CustomInfo.plist, and reach the dialog's controls by ID through
// the table. The string helpers carry text between the two worlds: cfText hands out a +1 string
// that callers here wrap in CFOwned, while sText copies into a std::string and leaves the
// reference count alone.
CFStringRef cfText(const char* text)
{
    return text ? CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8) : nullptr;
}

std::string sText(CFTypeRef value)
{
    // The null test has to come first because CFGetTypeID needs an object; the type test makes the
    // cast below valid.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return "";
    char buffer[1024] = {};
    CFStringGetCString(static_cast<CFStringRef>(value), buffer, sizeof buffer,
                       kCFStringEncodingUTF8);
    return buffer;
}

namespace {

QVTestSessionOptions finishingSession()
{
    QVTestSessionOptions options;
    options.folderName = "FinishingCoreTest";
    options.queueName = "FinishingQueue";
    options.userFileWritable = 1;
    options.adminFileWritable = 0;
    options.shippedCustomInfo = true;
    return options;
}

} // namespace

FinishingSessionFixture::FinishingSessionFixture() : mTest(finishingSession()) {}

FinishingSessionFixture::~FinishingSessionFixture() = default;

void FinishingSessionFixture::setPrintSetting(const char* key, const char* value)
{
    CFOwned<CFStringRef> k(cfText(key));
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(session());
    if (!value) {
        QVDictionaryRemoveValue(settings, k.get());
        return;
    }
    CFOwned<CFStringRef> v(cfText(value));
    QVDictionarySetValue(settings, k.get(), v.get());
}

void FinishingSessionFixture::writeCustomInfoFinishing(const char* body)
{
    // Truncating drops every other section of the file. The body goes in unescaped, so it must be
    // well-formed plist keys and values; NULL gives an empty section, not a missing one.
    std::ofstream out(sQVModelPlistPath("CustomInfo.plist"), std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        << "<key>Finishing</key><dict>" << (body ? body : "") << "</dict></dict></plist>\n";
}

CFDictionaryRef FinishingSessionFixture::copyFinishingSection() const
{
    return MyPListCreateCustomInfoDictionary(PDECoreGetPPDProductNameArgument(session()),
                                             CFSTR("Finishing"), session());
}

ShiftDialog::ShiftDialog(std::initializer_list<Row> rows)
{
    mDialog = new QVSubWindow();
    NSWindow* window = new NSWindow();
    NSView* content = new NSView();
    window->setContentView(content);
    mDialog->setWindow(window);
    std::vector<_CTLTableEntry> table;
    // Tag and table entry get the same ID, which must fit 16 bits. The release drops the reference
    // from new, leaving the view to its superview, since the table holds a plain pointer.
    auto add = [&](NSControl* view, int id, FourCharCode kind) {
        view->setTag(id);
        content->addSubview(view);
        table.push_back({static_cast<int16_t>(id), view, kind, nullptr});
        view->release();
    };
    // A row with fieldID 25103 takes 25103 to 25106, so the field IDs of two rows must lie at
    // least four apart.
    for (const Row& row : rows) {
        NSTextField* field = new NSTextField();
        field->setEditable(true);
        field->setTextLimits(row.minLength, 0);
        field->setTextKind(row.textKind);
        field->setValueLimits(row.minimum, row.maximum);
        NSStepper* stepper = new NSStepper();
        stepper->setLimits(-1, 1, 1);
        add(field, row.fieldID, kQVControlEditText);
        add(stepper, row.fieldID + 1, kQVControlStepper);
        add(new NSTextField(), row.fieldID + 2, kQVControlStaticText);
        add(new NSTextField(), row.fieldID + 3, kQVControlStaticText);
    }
    // SpInitControls gets no count, so this zero entry marks the end of the table.
    table.push_back({0, nullptr, 0, nullptr});
    mTable = mDialog->SpInitControls(table.data());
    content->release();
    window->release();
}

ShiftDialog::~ShiftDialog()
{
    mDialog->release();
}

PDEControlDataRef ShiftDialog::control(int controlID) const
{
    return PDEControlDataGetByID(mTable, controlID);
}

void ShiftDialog::type(int fieldID, const char* text)
{
    CFOwned<CFStringRef> value(cfText(text));
    PDEControlDataSetPPDValueString(control(fieldID), value.get());
}

std::string ShiftDialog::text(int controlID) const
{
    return sText(PDEControlDataGetPPDValueString(control(controlID), 0));
}
