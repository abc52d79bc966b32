// The Output plug-in in panekit's harness.

#include "OutputHarnessFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"

namespace fs = std::filesystem;

namespace {

// A null body stands for "no file", so a table-driven test can return to that state after a case
// that wrote one; removing a path that doesn't exist is no error. The body goes in unescaped and
// has to be well-formed key and value elements.
void vWritePlist(const std::string& path, const char* body)
{
    if (!body) {
        fs::remove(path);
        return;
    }
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

} // namespace

std::string sOutputSourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

OutputHarnessFolder::OutputHarnessFolder()
{
    // mkdtemp replaces the X's in this buffer, so it has to be a writable array, not a pointer to
    // a literal.
    char pattern[] = "/tmp/OutputHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    fs::create_directories(mPath + "/Printers/QUARVOVELSTIN/V4620/Plist");
    fs::copy_file(sOutputSourcePath("Resources/V4620/CustomInfo.plist"),
                  mPath + "/Printers/QUARVOVELSTIN/V4620/Plist/CustomInfo.plist");
}

OutputHarnessFolder::~OutputHarnessFolder()
{
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

// An empty ppdPath selects the bundled PPD. The User and Admin folders are only named here; they
// come into being when a settings file is written.
QVHarnessFixture OutputHarnessFolder::fixture(const std::string& ppdPath) const
{
    QVHarnessFixture fixture;
    fixture.ppdPath = ppdPath.empty() ? sOutputSourcePath("Resources/V4620/V4620.ppd") : ppdPath;
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    return fixture;
}

// The files' folders are the product name of the bundled PPD and the harness's queue.
void OutputHarnessFolder::writeAdminFile(const char* body) const
{
    vWritePlist(mPath + "/Admin/V4620/TestQueue.plist", body);
}

void OutputHarnessFolder::writeUserFile(const char* body) const
{
    vWritePlist(mPath + "/User/V4620/TestQueue.plist", body);
}

NSView* pOutputView(QVSubWindow* dialog, int tag)
{
    return dialog && dialog->window() ? dialog->window()->contentView()->viewWithTag(tag) : nullptr;
}

std::string sOutputText(QVSubWindow* dialog, int tag)
{
    NSControl* control = dynamic_cast<NSControl*>(pOutputView(dialog, tag));
    return control ? NSStringToUTF8(control->stringValue()) : "<none>";
}

int iOutputFocusedTag(QVSubWindow* dialog)
{
    NSView* responder = dialog && dialog->window() ? dialog->window()->firstResponder() : nullptr;
    return responder ? responder->tag() : 0;
}

bool bOutputEnabled(QVSubWindow* dialog, int tag)
{
    NSControl* control = dynamic_cast<NSControl*>(pOutputView(dialog, tag));
    return control && control->isEnabled();
}

std::string sOutputHex(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes of 128 and above; a signed char
    // could index before the table. "a1" gives "6131".
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string sOutputFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
