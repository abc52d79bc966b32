#pragma once
// Inside the constraint engine: what one pass over the help table keeps (values read, PPD
// options, the warning image) and the actions of holding records.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "TrayCst.h"
#include "panekit/QVConstraintHelp.h"
#include "panekit/QVPPD.h"

class NSImage;

// Condition values for the engine, for tray selectedItem. Values of the print settings are
// read once per pass and kept, so evaluating a record allocates nothing; a write into the
// print settings must be followed by vForget.
class TrayCstValues : public CstValueSource
{
public:
    TrayCstValues(_TrayPluginContextBlock* block, QVSession session);
    bool bGetTextValue(const char* key, std::string* out) override;
    bool bGetTextView(const char* key, std::string_view* out) override;
    // The print settings' integer, else the page format's, else 0.
    int32_t iGetIntegerValue(const char* key) override;
    void vForget();

private:
    struct Entry
    {
        std::string key;
        bool textRead = false;
        bool hasText = false;
        std::string text;
        bool integerRead = false;
        int32_t integer = 0;
    };
    Entry& entry(const char* key);

    _TrayPluginContextBlock* mBlock;
    QVSession mSession;
    std::vector<Entry> mEntries;
    std::string mTrayText; // a tray value that lends no UTF-8 of its own
};

// A PPD option as the item actions compare it: per choice, the text a record's value is
// compared with (the choice key, or its converted form when the keyword has conversions).
struct TrayCstOption
{
    _PPDUIOption* ppd = nullptr;
    bool converted = false;
    std::vector<std::string> candidates;
};

class TrayCstPass
{
public:
    TrayCstPass(QVSession session, _TrayPluginContextBlock* block);
    ~TrayCstPass();
    TrayCstPass(const TrayCstPass&) = delete;
    TrayCstPass& operator=(const TrayCstPass&) = delete;

    QVSession session() const { return mSession; }
    _TrayPluginContextBlock* block() const { return mBlock; }
    TrayCstValues& values() { return mValues; }
    // The option of the keyword, set up once per pass (borrowed); NULL when the PPD has no
    // such option or cannot be opened (bPPDUnavailable then answers true).
    const TrayCstOption* option(std::string_view keyword);
    bool bPPDUnavailable() const { return mPPDFailed; }
    // "Warning" (borrowed, made once per pass).
    NSImage* warningImage();
    // Writes the control's value into the print settings; later records see it.
    void vWriteSetting(PDEControlDataRef control);

private:
    QVSession mSession;
    _TrayPluginContextBlock* mBlock;
    TrayCstValues mValues;
    PPDReference mPPD = nullptr;
    bool mPPDFailed = false;
    std::deque<std::pair<std::string, TrayCstOption>> mOptions; // stable addresses
    NSImage* mWarning = nullptr;
};

// A record holds for tray selectedItem (the table is the one the record came from).
bool bTrayCstRecordHolds(const CstDefinition& record, const CSTHelpTable& table,
                         TrayCstValues& values);
// Calls visit for each record of the table's list until a NULL one or one of kind 1023, or
// until visit answers false.
template <class Visit>
void vTrayCstForEachRecord(const CSTHelpTable* table, Visit visit)
{
    if (!table || !table->constraints)
        return;
    for (const CstDefinition* const* record = table->constraints; *record; ++record) {
        if (bCstIsEnd(**record) || !visit(**record))
            return;
    }
}

// A field's text with a NUL after it, for the calls that take C text.
struct TrayFieldText
{
    explicit TrayFieldText(const char (&field)[64]);
    char text[65];
};

// Whether a key-table row's keyword, a CF text, is the field's text.
bool bTrayRowIsKey(const _KEYTABLE_UICST_PPD& row, const char (&key)[64]);
bool bTrayTextIsField(CFStringRef text, const char (&field)[64]);
// The record's options, at most the count it gives (none for a negative count or no list).
int iTrayCstOptionCount(const CstDefinition& record);

// The actions (table: the dialog's controls; keyTable with rowCount rows).
void vTrayCstValueChangeArgument(const CstDefinition& record, PDEControlTableRef table,
                                 const _KEYTABLE_UICST_PPD* keyTable, int rowCount,
                                 TrayCstPass& pass);
void vTrayCstActOptionWithVRCHG(const CstDefinition& record, PDEControlTableRef table,
                                const _KEYTABLE_UICST_PPD* keyTable, int rowCount);
void vTrayCstActOptionWithDPICOArgument(const CstDefinition& record, PDEControlTableRef table,
                                        const _KEYTABLE_UICST_PPD* keyTable, int rowCount,
                                        TrayCstPass& pass);
void vTrayCstActOptionWithDPICOdetailWithGrayoutArgument(const CstDefinition& record,
                                                         PDEControlDataRef control,
                                                         PDEControlTableRef table,
                                                         const _KEYTABLE_UICST_PPD* keyTable,
                                                         int rowCount, TrayCstPass& pass);
void vTrayCstActOptionWithICONArgument(const CstDefinition& record, PDEControlTableRef table,
                                       const _KEYTABLE_UICST_PPD* keyTable, int rowCount,
                                       TrayCstPass& pass);
void vTrayCstActOptionWithICONdetailWithShowArgument(const CstDefinition& record,
                                                     PDEControlDataRef control,
                                                     TrayCstPass& pass);
void vTrayCstActOptionWithHINTArgument(const CstDefinition& record, QVSession session,
                                       _HelpControlInfo* help, int selectorFlag);
