#pragma once
// A print dialog session on the bundled PPD in a private folder: data files, user and
// administrator settings files written from property-list text, print settings set by key.

#include <string>

#include "QVTestSession.h"
#include "panekit/QVSession.h"

class OutputSessionFixture
{
public:
    OutputSessionFixture();
    // The same on another PPD.
    explicit OutputSessionFixture(const std::string& ppdPath);
    ~OutputSessionFixture();
    OutputSessionFixture(const OutputSessionFixture&) = delete;
    OutputSessionFixture& operator=(const OutputSessionFixture&) = delete;

    QVSession session() const { return mTest.session(); }
    const std::string& root() const { return mTest.root(); }
    // Each body is the inside of a property list's top dictionary ("<key>…</key>…"); NULL
    // removes the file.
    void writeAdminFile(const char* body);
    void writeUserFile(const char* body);
    // The "Output" section's inside, written as the whole custom-information file.
    void writeCustomInfoOutput(const char* body);
    void setPrintSetting(const char* key, const char* value);

    // Writes a property list whose top dictionary holds body.
    static void vWritePlist(const std::string& path, const char* body);

private:
    QVTestSession mTest;
};

// The source tree's file (shipped resources), e.g. "Resources/V4620/V4620.ppd".
std::string sSourcePath(const std::string& relative);
