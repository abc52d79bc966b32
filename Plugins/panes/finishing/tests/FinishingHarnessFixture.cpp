// The Finishing plug-in in panekit's harness.

#include "FinishingHarnessFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FinishingPluginContext.h"

namespace fs = std::filesystem;

// The file-system calls below throw when a source file is missing, so a wrong relative path fails
// the test at set-up.
std::string sFinishingSourcePath(const std::string& relative)
{
    return std::string(QV_SOURCE_DIR) + "/" + relative;
}

std::string sFinishingFixturePath(const std::string& name)
{
    return std::string(QV_FINISHING_FIXTURES) + "/" + name;
}

FinishingHarnessFolder::FinishingHarnessFolder(bool withCustomInfo)
{
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/FinishingHarness.XXXXXX";
    const char* made = mkdtemp(pattern);
    mPath = made ? made : "/tmp";
    // copy_file creates no parent folders, so the Plist folder must exist before the copies. The
    // call also creates V4620, the parent of the picture folder copied last.
    fs::create_directories(mPath + "/Printers/QUARVOVELSTIN/V4620/Plist");
    fs::copy_file(sFinishingSourcePath("Resources/V4620/FilterCustomize.plist"),
                  modelFile("FilterCustomize.plist"));
    if (withCustomInfo)
        fs::copy_file(sFinishingSourcePath("Resources/V4620/CustomInfo.plist"),
                      modelFile("CustomInfo.plist"));
    fs::copy(sFinishingSourcePath("Resources/V4620/Resources"),
             mPath + "/Printers/QUARVOVELSTIN/V4620/Resources", fs::copy_options::recursive);
}

FinishingHarnessFolder::~FinishingHarnessFolder()
{
    // The overload with an error code does not throw on a file-system error; an exception leaving
    // a destructor would end the test program.
    std::error_code ignored;
    fs::remove_all(mPath, ignored);
}

std::string FinishingHarnessFolder::modelFile(const std::string& name) const
{
    return mPath + "/Printers/QUARVOVELSTIN/V4620/Plist/" + name;
}

void FinishingHarnessFolder::writeUserFile(const std::string& body) const
{
    const std::string folder = mPath + "/User/V4620";
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the settings are on disk when
    // the method returns. The body goes in unescaped and must be well-formed key and value
    // elements.
    std::ofstream(folder + "/TestQueue.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

QVHarnessFixture FinishingHarnessFolder::fixture(const std::string& variant,
                                                 const std::string& ppdPath,
                                                 const std::string& shiftVariant) const
{
    QVHarnessFixture fixture;
    fixture.ppdPath =
        ppdPath.empty() ? sFinishingSourcePath("Resources/V4620/V4620.ppd") : ppdPath;
    fixture.dataRoot = mPath + "/Printers";
    fixture.userRoot = mPath + "/User";
    fixture.adminRoot = mPath + "/Admin";
    fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
    fixture.activeVariants = {{"Main", variant}, {"ImageShift", shiftVariant}};
    return fixture;
}

// Each link is tested before it is followed. The static_cast checks nothing at run time, so the
// harness must have loaded Finishing and no other plug-in.
_FinishingPluginContextBlock* pFinishingContext(QVHarness& harness)
{
    QVPaneHost* host = harness.host();
    if (!host || !host->plugin() || !host->plugin()->mmPluginData)
        return nullptr;
    return static_cast<_FinishingPluginContextBlock*>(host->plugin()->mmPluginData->pluginContext);
}
