// Shared set-up of the pane tests.

#include "HarnessFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <ftw.h>
#include <unistd.h>

#include "AppKit/NSString.h"
#include "panekit/QVBundle.h"

// Provides the ground the pane tests stand on: a temporary folder removed with its object, session
// and harness settings pointing at fixture files, and helpers for files and property lists.
// TestPaneFixture only copies paths out of the folder, so the folder has to outlive the harness
// that uses them. The trace functions look up their entry points by name in the loaded bundle.
TemporaryFolder::TemporaryFolder()
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/panekit-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
}

TemporaryFolder::~TemporaryFolder()
{
    // FTW_DEPTH visits the contents before their directory, since remove fails on a directory that
    // is not empty. FTW_PHYS keeps the walk from following symbolic links out of the folder.
    nftw(mPath.c_str(),
         [](const char* path, const struct stat*, int, struct FTW*) { return remove(path); }, 16,
         FTW_DEPTH | FTW_PHYS);
}

QVTestSessionOptions PaneFixtureSession(const char* ppdName)
{
    QVTestSessionOptions options;
    options.folderName = "panekit-session";
    options.ppdPath = std::string(QV_PANEKIT_FIXTURES) + "/" + ppdName;
    options.queueName = "TestQueue";
    options.userFileWritable = 1;
    return options;
}

QVHarnessFixture TestPaneFixture(const TemporaryFolder& folder)
{
    QVHarnessFixture fixture;
    fixture.ppdPath = QV_PANEKIT_FIXTURES "/TestPane.ppd";
    fixture.dataRoot = folder.file("Printers");
    fixture.userRoot = folder.file("User");
    fixture.adminRoot = folder.file("Admin");
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    return fixture;
}

namespace {

// Gives null when no pane host exists, so callers test the result before calling it. F must match
// the real signature, as the cast checks nothing.
template <typename F>
F symbol(QVHarness& harness, const char* name)
{
    QVPaneHost* host = harness.host();
    return host ? reinterpret_cast<F>(host->bundle()->symbol(name)) : nullptr;
}

} // namespace

std::vector<std::string> TestPaneTrace(QVHarness& harness)
{
    std::vector<std::string> lines;
    auto trace = symbol<const char* (*)()>(harness, "TestPaneTrace");
    if (!trace)
        return lines;
    std::istringstream text(trace());
    // A closing newline adds no empty entry: "a\nb\n" gives two lines.
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

void TestPaneTraceClear(QVHarness& harness)
{
    if (auto clear = symbol<void (*)()>(harness, "TestPaneTraceClear"))
        clear();
}

std::string sReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    out << in.rdbuf();
    return out.str();
}

void vWriteFile(const std::string& path, const std::string& text)
{
    // Replaces existing contents. The parent folder must already exist, as the stream creates
    // none.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string sCF(CFTypeRef value)
{
    return NSDescriptionToUTF8(value);
}

CFPropertyListRef cfCreatePlist(const std::string& value)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + value + "</plist>\n";
    CFOwned<CFDataRef> data(
        CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()), static_cast<CFIndex>(text.size())));
    return CFPropertyListCreateWithData(nullptr, data.get(), kCFPropertyListImmutable, nullptr, nullptr);
}
