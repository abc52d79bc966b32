// The Tonecraft plug-in in panekit's harness.

#include "TonecraftHarnessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

std::string sTonecraftSourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

void vExpectNoHarnessFailures(const QVHarness& harness)
{
    for (const std::string& failure : harness.failures())
        ADD_FAILURE() << failure;
}

TonecraftHarnessFolder::TonecraftHarnessFolder()
{
    char pattern[] = "/tmp/TonecraftHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    const std::string plist = mPath + "/Printers/QUARVOVELSTIN/V4620/Plist";
    fs::create_directories(plist);
    fs::copy_file(sTonecraftSourcePath("Resources/V4620/CustomInfo.plist"),
                  plist + "/CustomInfo.plist");
}

TonecraftHarnessFolder::~TonecraftHarnessFolder()
{
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

QVHarnessFixture TonecraftHarnessFolder::fixture(const std::string& variant) const
{
    QVHarnessFixture fixture;
    fixture.ppdPath = sTonecraftSourcePath("Resources/V4620/V4620.ppd");
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    if (!variant.empty())
        fixture.activeVariants["Main"] = variant;
    return fixture;
}

std::string TonecraftHarnessFolder::pictureFolder() const
{
    std::string folder = mPath + "/Printers/QUARVOVELSTIN/V4620/Resources/Tonecraft";
    fs::create_directories(folder);
    return folder;
}
