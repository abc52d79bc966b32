#pragma once
// Test support: a private printers root holding one model's FilterCustomize.plist, with
// QV_PRINTERS_ROOT pointed at it for the life of the object.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/QVConstants.h"

class CustomizeRoot
{
public:
    CustomizeRoot()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "qv-printers-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
        setenv("QV_PRINTERS_ROOT", root_.c_str(), 1);
    }
    ~CustomizeRoot()
    {
        unsetenv("QV_PRINTERS_ROOT");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    CustomizeRoot(const CustomizeRoot&) = delete;
    CustomizeRoot& operator=(const CustomizeRoot&) = delete;

    // The model's file, with the given bytes.
    void vInstallText(const std::string& text, const char* model = kQVModelFolder) const
    {
        const std::filesystem::path path = QVFilterCustomizePath(model);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The model's file, copied from a fixture of this component's tests/fixtures/.
    void vInstallFixture(const std::string& name, const char* model = kQVModelFolder) const
    {
        vInstallText(sReadFixture(name), model);
    }

    static std::string sReadFixture(const std::string& name)
    {
        return sReadFile(std::string(QV_SOURCE_DIR) +
                         "/Plugins/filter/psToQVZelPS/tests/fixtures/" + name);
    }

    static std::string sReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        EXPECT_TRUE(in.good()) << "missing fixture " << path;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    const std::string& sRoot() const { return root_; }

private:
    std::string root_;
};
