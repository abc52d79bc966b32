#pragma once
// A print dialog session on the Leafwise test PPD in a private folder, with a zero-filled
// context block whose tables are allocated, and helpers to fill rows and read files.

#include <string>
#include <vector>

#include "AppKit/NSTableView.h"
#include "AppKit/NSWindow.h"
#include "LeafwisePluginContext.h"
#include "QVTestSession.h"
#include "panekit/QVPaneObject.h"
#include "panekit/QVSession.h"
#include "panekit/QVSubWindow.h"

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
// A property list from its XML text (+1), NULL when it does not parse.
CFPropertyListRef cfParseLeafwisePlist(const char* xml);

// The rows table shows the current list's rows.
class RowsSource : public NSTableViewDataSource
{
public:
    explicit RowsSource(_LeafWisePluginContextBlock* context) : mContext(context) {}
    int numberOfRowsInTableView(NSTableView*) override
    {
        return static_cast<int>(
            mContext->listEditDialogDetailListCount[mContext->listEditDialogListIndex]);
    }
    CFTypeRef tableView(NSTableView*, NSTableColumn*, int) override { return nullptr; }

private:
    _LeafWisePluginContextBlock* mContext;
};

// The list-edit dialog's window with every control of its table, bound as the dialog binds
// them; its table becomes the context block's listEditCtlTable.
class ListEditWindow
{
public:
    explicit ListEditWindow(LeafwiseFixture& fixture);
    ~ListEditWindow() { mDialog->release(); }
    ListEditWindow(const ListEditWindow&) = delete;
    ListEditWindow& operator=(const ListEditWindow&) = delete;

    PDEControlTableRef table() const { return mTable; }
    PDEControlDataRef control(int id) const { return PDEControlDataGetByID(mTable, id); }
    NSTableView* rowsTable() const
    {
        return dynamic_cast<NSTableView*>(PDEControlDataControl(control(3006)));
    }
    NSWindow* window() const { return mDialog->window(); }
    // What the user sets: a choice key, "True"/"False" for a check box, a text for a field.
    void set(int id, const char* value);
    std::string value(int id, int isAlias = 0) const
    {
        return sLeafwiseString(PDEControlDataGetPPDValueString(control(id), isAlias));
    }

private:
    QVPluginData mPluginData;
    RowsSource mRows;
    QVSubWindow* mDialog = nullptr;
    PDEControlTableRef mTable = nullptr;
};

