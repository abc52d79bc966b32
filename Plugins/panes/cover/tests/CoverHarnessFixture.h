#pragma once
// The Cover plug-in in panekit's harness: a private folder for the settings roots and the
// bundled PPD (or a fixture PPD).

#include <string>

#include "harness/QVHarness.h"

class CoverHarnessFolder
{
public:
    CoverHarnessFolder();
    ~CoverHarnessFolder();
    CoverHarnessFolder(const CoverHarnessFolder&) = delete;
    CoverHarnessFolder& operator=(const CoverHarnessFolder&) = delete;

    // The harness fixture on the bundled PPD, or on another PPD.
    QVHarnessFixture fixture(const std::string& ppdPath = "") const;
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

std::string sCoverSourcePath(const std::string& relative);
std::string sCoverFixturePath(const std::string& name);
