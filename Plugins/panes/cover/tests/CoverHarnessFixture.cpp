// The Cover plug-in in panekit's harness.

#include "CoverHarnessFixture.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string sCoverSourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

std::string sCoverFixturePath(const std::string& name)
{
    return std::string(QV_COVER_FIXTURES) + "/" + name;
}

CoverHarnessFolder::CoverHarnessFolder()
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/CoverHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    fs::create_directories(mPath + "/Printers/QUARVOVELSTIN/V4620/Plist");
}

CoverHarnessFolder::~CoverHarnessFolder()
{
    // The error_code overload reports a failed removal here instead of throwing; an exception
    // leaving a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

QVHarnessFixture CoverHarnessFolder::fixture(const std::string& ppdPath) const
{
    // The user and admin roots are only named here; the constructor creates nothing but the tree
    // under "Printers".
    QVHarnessFixture fixture;
    fixture.ppdPath = ppdPath.empty() ? sCoverSourcePath("Resources/V4620/V4620.ppd") : ppdPath;
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    return fixture;
}
