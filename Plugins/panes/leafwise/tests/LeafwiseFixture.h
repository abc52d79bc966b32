#pragma once
// A print dialog session on the Leafwise test PPD in a private folder, with a zero-filled
// context block whose tables are allocated, and helpers to fill rows and read files.

#include <string>
#include <vector>

#include "LeafwisePluginContext.h"
#include "QVTestSession.h"
#include "panekit/QVSession.h"

class LeafwiseFixture
{
public:
    explicit LeafwiseFixture(uint16_t maxDetailCount = 30);
    ~LeafwiseFixture();
    LeafwiseFixture(const LeafwiseFixture&) = delete;
    LeafwiseFixture& operator=(const LeafwiseFixture&) = delete;

    QVSession session() const { return mTest.session(); }
    _LeafWisePluginContextBlock* context() { return &mContext; }

    // body is the inside of the file's top dictionary; NULL removes the file.
    void writeUserFile(const char* body);
    // The user settings file as it is on disk (+1), NULL when there is none.
    CFDictionaryRef copyUserFile() const;
    // The inside of the custom-information file's "Leafwise" section.
    void writeCustomInfoLeafwise(const char* body);
    void setPrintSetting(const char* key, const char* value);

    // Fills list `list` with one row per entry: {page text, print-type key}; the first and
    // last entries become body rows (start pages -1 and 10001), the others page rows with
    // their text's first page (10000 for an empty text).
    struct Row
    {
        const char* pageText;
        const char* printType;
    };
    void setRows(int list, const std::vector<Row>& rows);
    // Page texts of the list's rows in order.
    std::vector<std::string> pageTexts(int list) const;

private:
    QVTestSession mTest;
    _LeafWisePluginContextBlock mContext = {};
};

std::string sLeafwiseString(CFStringRef text);
