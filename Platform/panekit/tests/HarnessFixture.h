#pragma once
// What the pane tests share: a private folder with the settings roots, the harness fixture
// for the test bundle, and the bundle's trace.

#include <memory>
#include <string>
#include <vector>

#include "QVTestSession.h"
#include "harness/QVHarness.h"

class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    const std::string& path() const { return mPath; }
    std::string file(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// A print dialog session without a plug-in on one of the fixture PPDs, the user file writable,
// on the queue "TestQueue".
QVTestSessionOptions PaneFixtureSession(const char* ppdName);

// The test bundle's fixture: its PPD, roots inside the folder, the user file writable and the
// administrator file not.
QVHarnessFixture TestPaneFixture(const TemporaryFolder& folder);

// The test bundle's trace since the last clear, one call per line.
std::vector<std::string> TestPaneTrace(QVHarness& harness);
void TestPaneTraceClear(QVHarness& harness);

std::string sReadFile(const std::string& path);
void vWriteFile(const std::string& path, const std::string& text);
std::string sCF(CFTypeRef value);
// A property list from the XML of one value, e.g. "<dict>…</dict>" (+1), NULL when malformed.
CFPropertyListRef cfCreatePlist(const std::string& value);
