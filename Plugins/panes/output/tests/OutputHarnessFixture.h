#pragma once
// The Output plug-in in panekit's harness: a private folder with the shipped data files, the
// bundled PPD, and settings files written before the plug-in loads.

#include <string>
#include <vector>

#include "harness/QVHarness.h"

class OutputHarnessFolder
{
public:
    OutputHarnessFolder();
    ~OutputHarnessFolder();
    OutputHarnessFolder(const OutputHarnessFolder&) = delete;
    OutputHarnessFolder& operator=(const OutputHarnessFolder&) = delete;

    // The harness fixture on the bundled PPD (or another), roots inside the folder.
    QVHarnessFixture fixture(const std::string& ppdPath = "") const;
    // The inside of a property list's top dictionary; NULL removes the file.
    void writeAdminFile(const char* body) const;
    void writeUserFile(const char* body) const;
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

std::string sOutputSourcePath(const std::string& relative);

// A dialog's control by tag (NULL when there is none), its text ("<none>" without a control),
// the tag of the control that has the focus (0 none), and whether it is enabled.
NSView* pOutputView(QVSubWindow* dialog, int tag);
std::string sOutputText(QVSubWindow* dialog, int tag);
int iOutputFocusedTag(QVSubWindow* dialog);
bool bOutputEnabled(QVSubWindow* dialog, int tag);
// Upper-case hexadecimal of the text's bytes: how panekit stores an edit text without an
// administrator password.
std::string sOutputHex(const std::string& text);
// The file's bytes ("" when it cannot be read).
std::string sOutputFileBytes(const std::string& path);
