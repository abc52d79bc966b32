// The per-page keys for the filter: covers and page rows as numbered "PP-<field>_NN" values.

#include "LeafwiseJobTicket.h"

#include <vector>

#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVSession.h"
#include "panekit/QVTrayViewInfo.h"

// The value of a word that cannot be looked up.
#define kNoSet CFSTR("NOSET")

namespace {

// The keys a number may carry besides "PP-Enable".
const char* const kFieldStems[] = {
    "PP-PrintType",    "PP-Binding",        "PP-Duplex",     "PP-InputSlot",
    "PP-MediaType",    "PP-MediaWeight",    "PP-MediaColor", "PP-MediaPrePunched",
    "PP-StapleSet",    "PP-PunchSet",       "PP-TextOnTab",  "PP-TabPosition",
    "PP-MediaTabType", "PP-FinishStapling", "PP-PageNumber", "PP-Media2ndSide",
};

// Values from job() and row keys are handed in without a NULL check, so whatever compares here has
// to accept NULL as value.
bool bIs(CFStringRef value, CFStringRef expected)
{
    return CFStringEqualTo(value, expected, 1);
}

// What one pass reads: the print settings it writes, the job's values, the printer's words and
// the trays.
class PerPagePass
{
public:
    // Reads the printer's section once, so the pass looks up all its words in the same copy.
    // context is dereferenced at once and must not be NULL; the entry function checks that before
    // it builds the pass.
    PerPagePass(_LeafWisePluginContextBlock* context, PMPrintSettings settings)
        : mContext(context), mSettings(settings), mSession(context->QVSession)
    {
        mSection.reset(MyPListCreateCustomInfoDictionary(
            PDECoreGetPPDProductNameArgument(mSession), CFSTR("Leafwise"), mSession));
        // The maps belong to mSection, and so do the words taken from them. They may be used only
        // while the pass lives, which is why mSection is kept as a member and not released after
        // the constructor.
        mMaps = static_cast<CFDictionaryRef>(
            CFDictionaryGetValueWithType(mSection.get(), CFSTR("PjlArgument"), kQVTypeDictionary));
        auto listEdit = static_cast<CFDictionaryRef>(
            CFDictionaryGetValueWithType(mSection.get(), CFSTR("ListEdit"), kQVTypeDictionary));
        auto stapleOption = static_cast<CFDictionaryRef>(CFDictionaryGetValueWithType(
            listEdit, CFSTR("PP-StapleOption"), kQVTypeDictionary));
        // This flag decides how cfRowStaple reads a row's staple key: as a switch ("On", "Off",
        // "Same") when it is set, as a staple position to look up when it is not.
        mStapleOptionEnabled = CFDictionaryGetBoolean(stapleOption, CFSTR("Enable"));
    }

    // Borrowed from the context block and NULL without a detail view. pFindTray reads trayCount
    // without a check, so rows and covers may be written only after the entry function has tested
    // for trays.
    const TrayViewInfo* trays() const { return mContext->detailView; }
    bool stapleOptionEnabled() const { return mStapleOptionEnabled; }

    // The job's value of key (borrowed), NULL when the print settings hold none.
    CFStringRef job(CFStringRef key) const
    {
        // A failed lookup and a missing value look the same to callers, so one NULL test covers
        // both. Values are read from the session, while set() writes to mSettings.
        CFStringRef value = nullptr;
        return PDECustomGetJobTicketPPDDict(mSession, key, &value) == 0 ? value : nullptr;
    }
    // The printer's word for key in map (borrowed), NULL when there is none.
    CFStringRef word(CFStringRef map, CFStringRef key) const
    {
        auto entries = static_cast<CFDictionaryRef>(
            CFDictionaryGetValueWithType(mMaps, map, kQVTypeDictionary));
        // Callers pass the result of job() or a tray's key straight in, so a NULL key is a normal
        // case and means that there is no word.
        if (!key)
            return nullptr;
        return static_cast<CFStringRef>(CFDictionaryGetValueWithType(entries, key, kQVTypeString));
    }
    // For callers with nothing else to try. Where a second source exists, as in cfMediaWord and
    // cfRowInputSlot, word() is used first because its NULL tells that the lookup failed.
    CFStringRef wordOrNoSet(CFStringRef map, CFStringRef key) const
    {
        CFStringRef found = word(map, key);
        return found ? found : kNoSet;
    }

    void set(const char* stem, int number, CFStringRef value) const
    {
        CFOwned<CFStringRef> key(cfKey(stem, number));
        QVDictionarySetValue(mSettings, key.get(), value);
    }
    // Page texts are free text, unlike the fixed words that go through set(), so they take the
    // hexadecimal route.
    void setPageText(int number, CFStringRef text) const
    {
        CFOwned<CFStringRef> key(cfKey("PP-PageNumber", number));
        _QVDictionarySetValueBugFix(mSettings, key.get(), text);
    }
    // Drops what an earlier pass left under the number, before this pass writes it.
    void clear(int number) const
    {
        // Needed because several keys are written conditionally or by one kind of number only. If
        // 01 was a cover and is now a page row, its "PP-TextOnTab_01" would otherwise stay, since
        // page rows do not write that key. A new per-page key has to be added to kFieldStems as
        // well. "PP-Enable" is not in that list; both writers set it right after clearing.
        for (const char* stem : kFieldStems) {
            CFOwned<CFStringRef> key(cfKey(stem, number));
            QVDictionaryRemoveValue(mSettings, key.get());
        }
    }

private:
    static CFStringRef cfKey(const char* stem, int number)
    {
        // The number is padded to two digits but not cut: 3 gives "PP-Duplex_03" and 120 gives
        // "PP-Duplex_120". %s reads the stem in the system encoding, so stems should stay plain
        // ASCII. The caller owns the result.
        return CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%s_%02d"), stem, number);
    }

    _LeafWisePluginContextBlock* mContext;
    PMPrintSettings mSettings;
    QVSession mSession;
    CFOwned<CFDictionaryRef> mSection;
    CFDictionaryRef mMaps = nullptr; // borrowed from mSection
    bool mStapleOptionEnabled = false;
};

// The first tray of the detail list whose key is slot, NULL when none is.
const TrayTicketInfo* pFindTray(const TrayViewInfo* trays, CFStringRef slot)
{
    // Testing slot in the loop condition makes a NULL slot end with no tray. The job's own tray,
    // currentTray, is not searched; vWritePageRow adds it for "Same".
    for (SInt64 t = 0; slot && t < trays->trayCount; ++t) {
        if (bIs(trays->trayList[t].inputSlotKey, slot))
            return &trays->trayList[t];
    }
    return nullptr;
}

// One media word: the tray's (when a tray is given and its lookup succeeds), else the
// fallback's, else "NOSET".
CFStringRef cfMediaWord(const PerPagePass& pass, CFStringRef trayWord, CFStringRef fallbackMap,
                        CFStringRef fallbackKey)
{
    // The fallback is chosen word by word, so a tray whose type has no word can still supply its
    // own colour.
    if (trayWord)
        return trayWord;
    return pass.wordOrNoSet(fallbackMap, fallbackKey);
}

// The five media words of a sheet taken from tray; NULL gives the fallbacks.
void vWriteMedia(const PerPagePass& pass, int number, const TrayTicketInfo* tray)
{
    CFStringRef type = tray ? tray->mediaTypeKey : nullptr;
    CFStringRef weight = nullptr;
    CFStringRef color = nullptr;
    CFStringRef prepunched = nullptr;
    CFStringRef secondSide = nullptr;
    if (tray) {
        // The tray's own weight key wins, and the weight is derived from the paper type only when
        // that key is NULL. A weight key without a word does not go back to the type: weight stays
        // NULL and the word for "Plain" is used below. Colour follows the same rule.
        weight = tray->mediaWeightKey ? pass.word(CFSTR("MediaWeight"), tray->mediaWeightKey)
                                      : pass.word(CFSTR("MediaTypeToWeightConv"), type);
        color = tray->mediaColorKey ? pass.word(CFSTR("MediaColor"), tray->mediaColorKey)
                                    : pass.word(CFSTR("MediaTypeToColorConv"), type);
        // A tray that does not say whether its paper is prepunched counts as "False".
        prepunched = pass.word(CFSTR("MediaPrePunch"),
                               tray->prepunchedKey ? tray->prepunchedKey : CFSTR("False"));
        secondSide = pass.word(CFSTR("MediaTypeTo2ndSideConv"), type);
    }
    // Without a tray type is NULL, its lookup gives NULL and the word for "Plain" is written. The
    // keys are thus written in either case, at worst as "NOSET".
    pass.set("PP-MediaType", number,
             cfMediaWord(pass, pass.word(CFSTR("MediaType"), type), CFSTR("MediaType"),
                         CFSTR("Plain")));
    pass.set("PP-MediaWeight", number,
             cfMediaWord(pass, weight, CFSTR("MediaTypeToWeightConv"), CFSTR("Plain")));
    pass.set("PP-MediaColor", number,
             cfMediaWord(pass, color, CFSTR("MediaTypeToColorConv"), CFSTR("Plain")));
    pass.set("PP-MediaPrePunched", number,
             cfMediaWord(pass, prepunched, CFSTR("MediaPrePunch"), CFSTR("False")));
    pass.set("PP-Media2ndSide", number,
             cfMediaWord(pass, secondSide, CFSTR("MediaTypeTo2ndSideConv"), CFSTR("Plain")));
}

// Shared by covers and page rows, as no row has a binding of its own. The words are fixed here and
// do not come from the printer's maps.
CFStringRef cfBinding(const PerPagePass& pass)
{
    CFStringRef binding = pass.job(CFSTR("Binding"));
    if (bIs(binding, CFSTR("TopBinding")))
        return CFSTR("TOP");
    if (bIs(binding, CFSTR("LeftBinding")))
        return CFSTR("LEFT");
    if (bIs(binding, CFSTR("RightBinding")))
        return CFSTR("RIGHT");
    return kNoSet;
}

// Used for both covers and for page rows set to "Same".
CFStringRef cfJobDuplex(const PerPagePass& pass)
{
    CFStringRef duplex = pass.job(CFSTR("QVDuplex"));
    if (bIs(duplex, CFSTR("Single")))
        return CFSTR("OFF");
    if (bIs(duplex, CFSTR("Double")))
        return CFSTR("ON");
    return kNoSet;
}

// The staple and punch switches "On": the job's own position while the job staples (punches),
// the list's position while it does not.
CFStringRef cfSwitchedOn(const PerPagePass& pass, CFStringRef jobSwitch, CFStringRef listOption,
                         CFStringRef jobOption, CFStringRef map)
{
    CFStringRef on = pass.job(jobSwitch);
    CFStringRef taken = nullptr;
    if (bIs(on, CFSTR("False")))
        taken = pass.job(listOption);
    else if (bIs(on, CFSTR("True")))
        taken = pass.job(jobOption);
    // If the job's switch is neither "True" nor "False", taken is still NULL and the result is
    // "NOSET".
    return pass.wordOrNoSet(map, taken);
}

CFStringRef cfStapleSame(const PerPagePass& pass)
{
    return pass.wordOrNoSet(CFSTR("StapleOption"), pass.job(CFSTR("StapleOption")));
}

// "PP-StapleSet_NN" of a page row with print type P and staple key S.
CFStringRef cfRowStaple(const PerPagePass& pass, CFStringRef P, CFStringRef S)
{
    bool blank = bIs(P, CFSTR("Blank"));
    bool printed = bIs(P, CFSTR("Single")) || bIs(P, CFSTR("Double")) || bIs(P, CFSTR("Same"));
    if (!blank && !printed)
        return kNoSet;
    // Without the switch the row's key names a position itself, so "On" and "Off" have no special
    // meaning here and are looked up like any other key. Blank and printed rows are treated alike.
    if (!pass.stapleOptionEnabled()) {
        return bIs(S, CFSTR("Same")) ? cfStapleSame(pass)
                                     : pass.wordOrNoSet(CFSTR("StapleOption"), S);
    }
    if (blank) {
        // A blank sheet follows the list's own staple switch; left open, only "Same" decides,
        // and any other key gets "NOSET" rather than a value from an earlier job.
        CFStringRef listSwitch = pass.job(CFSTR("PP-StapleSet"));
        // The list's switch replaces the row's key, even "Same": a blank row with "Same" in a list
        // switched "Off" takes the "Off" word below, not the job's staple position.
        if (bIs(listSwitch, CFSTR("On")) || bIs(listSwitch, CFSTR("Off")))
            S = listSwitch;
        else if (!bIs(S, CFSTR("Same")))
            return kNoSet;
    }
    if (bIs(S, CFSTR("On")))
        return cfSwitchedOn(pass, CFSTR("StapleSet"), CFSTR("PP-StapleOption"),
                            CFSTR("StapleOption"), CFSTR("StapleOption"));
    // "Off" is looked up in the "Staple" map, whereas positions are in "StapleOption".
    if (bIs(S, CFSTR("Off")))
        return pass.wordOrNoSet(CFSTR("Staple"), CFSTR("Off"));
    if (bIs(S, CFSTR("Same")))
        return cfStapleSame(pass);
    return kNoSet;
}

// "PP-PunchSet_NN" of a page row with punch key K.
CFStringRef cfRowPunch(const PerPagePass& pass, CFStringRef K)
{
    // Unlike staples, punching does not depend on the print type, and a blank row gets no special
    // treatment.
    if (bIs(K, CFSTR("Same")))
        return pass.wordOrNoSet(CFSTR("PunchOption"), pass.job(CFSTR("PunchOption")));
    if (bIs(K, CFSTR("On")))
        return cfSwitchedOn(pass, CFSTR("PunchSet"), CFSTR("PP-PunchOption"), CFSTR("PunchOption"),
                            CFSTR("PunchOption"));
    if (bIs(K, CFSTR("Off")))
        return pass.wordOrNoSet(CFSTR("Punch"), CFSTR("Off"));
    return kNoSet;
}

bool bIsSheetPrintType(CFStringRef P)
{
    return bIs(P, CFSTR("Blank")) || bIs(P, CFSTR("Single")) || bIs(P, CFSTR("Double")) ||
           bIs(P, CFSTR("Same"));
}

// One-sided, two-sided and "Same" all become "PRINT"; the difference between them is carried by
// "PP-Duplex", see cfRowDuplex.
CFStringRef cfRowPrintType(CFStringRef P)
{
    if (bIs(P, CFSTR("Blank")))
        return CFSTR("BLANK");
    if (bIs(P, CFSTR("Same")) || bIs(P, CFSTR("Single")) || bIs(P, CFSTR("Double")))
        return CFSTR("PRINT");
    return kNoSet;
}

CFStringRef cfRowDuplex(const PerPagePass& pass, CFStringRef P)
{
    if (bIs(P, CFSTR("Blank")) || bIs(P, CFSTR("Single")))
        return CFSTR("OFF");
    if (bIs(P, CFSTR("Double")))
        return CFSTR("ON");
    if (bIs(P, CFSTR("Same")))
        return cfJobDuplex(pass);
    return kNoSet;
}

CFStringRef cfRowInputSlot(const PerPagePass& pass, CFStringRef S)
{
    // The row's key is looked up before "Same" is tested, so an entry for "Same" in the printer's
    // map takes precedence over the job's tray.
    CFStringRef found = pass.word(CFSTR("InputSlot"), S);
    if (!found && bIs(S, CFSTR("Same")))
        found = pass.word(CFSTR("InputSlot"), pass.job(CFSTR("QVInputSlot")));
    return found ? found : kNoSet;
}

// A key of the row, NULL when it has none.
CFStringRef cfRowKey(const _ListDetailTable& row, int field)
{
    // An empty key counts as none, so vWritePageRow leaves the field out instead of writing
    // "NOSET" for it.
    CFStringRef key = row.keys[field];
    return key && !CFStringIsEmpty(key) ? key : nullptr;
}

// Two outcomes are kept apart: a field the row does not have leaves its key absent, while a field
// whose value is not recognised gives "NOSET". clear() must therefore run before the first set().
void vWritePageRow(const PerPagePass& pass, int number, const _ListDetailTable& row)
{
    CFStringRef P = cfRowKey(row, kLeafwisePrintType);
    CFStringRef S = cfRowKey(row, kLeafwisePaperSource);
    CFStringRef staple = cfRowKey(row, kLeafwiseStaple);
    CFStringRef finish = cfRowKey(row, kLeafwiseFinishStapling);
    CFStringRef punch = cfRowKey(row, kLeafwisePunch);
    pass.clear(number);
    // A row in conflict still gets its other keys, but its number stays switched off.
    pass.set("PP-Enable", number, row.conflict ? CFSTR("false") : CFSTR("true"));
    if (P)
        pass.set("PP-PrintType", number, cfRowPrintType(P));
    pass.set("PP-Binding", number, cfBinding(pass));
    if (P)
        pass.set("PP-Duplex", number, cfRowDuplex(pass, P));
    if (S)
        pass.set("PP-InputSlot", number, cfRowInputSlot(pass, S));
    if (P && S) {
        // A row's paper is that of the tray it names; "Same" is the job's own tray.
        const TrayTicketInfo* tray = nullptr;
        // With an unknown print type the tray is not consulted, and vWriteMedia writes the
        // fallback words.
        if (bIsSheetPrintType(P)) {
            // The listed trays are searched first, so currentTray serves only when no listed tray
            // has the key "Same".
            tray = pFindTray(pass.trays(), S);
            if (!tray && bIs(S, CFSTR("Same")))
                tray = &pass.trays()->currentTray;
        }
        vWriteMedia(pass, number, tray);
    }
    if (P && staple)
        pass.set("PP-StapleSet", number, cfRowStaple(pass, P, staple));
    if (punch)
        pass.set("PP-PunchSet", number, cfRowPunch(pass, punch));
    pass.set("PP-MediaTabType", number, CFSTR("NONE"));
    if (finish)
        pass.set("PP-FinishStapling", number, pass.wordOrNoSet(CFSTR("FinishStapling"), finish));
    pass.setPageText(number, row.pageText);
}

// Filled by position at the calls in _ListEditSaveDataJobTicket, so the order of the members
// matters.
struct CoverKeys
{
    CFStringRef option; // "FrontCoverOption" or "BackCoverOption"
    CFStringRef tray;   // "FrontCoverTray" or "BackCoverTray"
    CFStringRef pageText; // "F" or "B"
};

void vWriteCover(const PerPagePass& pass, int number, const CoverKeys& keys)
{
    pass.clear(number);
    pass.set("PP-Enable", number, CFSTR("true"));
    // A job without the option leaves "PP-PrintType" out; an option other than "Blank" or
    // "Printed" writes "NOSET".
    if (CFStringRef option = pass.job(keys.option)) {
        CFStringRef type = bIs(option, CFSTR("Blank"))     ? CFSTR("BLANK")
                           : bIs(option, CFSTR("Printed")) ? CFSTR("PRINT")
                                                            : kNoSet;
        pass.set("PP-PrintType", number, type);
    }
    pass.set("PP-Binding", number, cfBinding(pass));
    pass.set("PP-Duplex", number, cfJobDuplex(pass));
    if (CFStringRef tray = pass.job(keys.tray)) {
        pass.set("PP-InputSlot", number, pass.wordOrNoSet(CFSTR("InputSlot"), tray));
        // There is no step to currentTray here as there is for page rows: a cover tray missing
        // from the list gets the fallback words.
        vWriteMedia(pass, number, pFindTray(pass.trays(), tray));
    }
    pass.set("PP-StapleSet", number, cfStapleSame(pass));
    pass.set("PP-PunchSet", number,
             pass.wordOrNoSet(CFSTR("PunchOption"), pass.job(CFSTR("PunchOption"))));
    pass.set("PP-TextOnTab", number, kNoSet);
    pass.set("PP-TabPosition", number, kNoSet);
    pass.set("PP-MediaTabType", number, CFSTR("NONE"));
    pass.set("PP-FinishStapling", number, CFSTR("CONT"));
    pass.setPageText(number, keys.pageText);
}

} // namespace

void _QVDictionarySetValueBugFix(PMPrintSettings dictionary, CFStringRef key, CFStringRef text)
{
    if (!dictionary || !key)
        return;
    CFIndex length = text ? CFStringGetLength(text) : 0;
    CFIndex most = CFStringGetMaximumSizeForEncoding(length, kCFStringEncodingUTF8);
    // The extra byte keeps the buffer from being empty when there is no text.
    std::vector<UInt8> bytes(static_cast<size_t>(most) + 1);
    CFIndex used = 0;
    // A lone surrogate, which no UTF-8 text can hold, becomes "?" rather than ending the text.
    if (text)
        CFStringGetBytes(text, CFRangeMake(0, length), kCFStringEncodingUTF8, '?', false,
                         bytes.data(), static_cast<CFIndex>(bytes.size()), &used);
    // Each byte takes two digits, plus one place for the terminator: the cover text "F" is the
    // single byte 0x46, so three places hold "46". The vector starts zeroed, and with used at 0
    // the value becomes the empty string. The length comes from used, since most is only an upper
    // bound.
    std::vector<char> encoded(static_cast<size_t>(used) * 2 + 1);
    QVCStringEncode(bytes.data(), encoded.data(), static_cast<int>(used));
    CFOwned<CFStringRef> value(
        CFStringCreateWithCString(nullptr, encoded.data(), kCFStringEncodingASCII));
    QVDictionarySetValue(dictionary, key, value.get());
}

OSStatus _ListEditSaveDataJobTicket(_LeafWisePluginContextBlock* context,
                                    PDEControlTableRef controlTable, PMPrintSettings printSettings)
{
    (void)controlTable;
    if (!context || !printSettings)
        return -50;
    PerPagePass pass(context, printSettings);
    const int numbers = iLeafwiseMaxRowCount(context);
    // This has to come before the checks below, which may return early: with the per-page box off,
    // numbers enabled by an earlier job must still be switched off.
    for (int number = 1; number <= numbers; ++number)
        pass.set("PP-Enable", number, CFSTR("false"));

    const _ListDetailTable* rows = pLeafwiseCurrentRows(context);
    const TrayViewInfo* trays = context->detailView;
    // The order of the tests matters: trays is checked before trayCount is read, and rows before
    // the list index is used on the count array. A count below 2 means that the list lacks its
    // first and last body rows.
    if (!context->listEditEnableOverall || !trays || trays->trayCount == 0 || !rows ||
        context->listEditDialogDetailListCount[context->listEditDialogListIndex] < 2)
        return 0;

    int covers = 0;
    if (bIs(pass.job(CFSTR("FrontCoverPage")), CFSTR("True"))) {
        vWriteCover(pass, 1, {CFSTR("FrontCoverOption"), CFSTR("FrontCoverTray"), CFSTR("F")});
        covers = 1;
    }
    // The back cover takes 02 after a front cover and 01 without one.
    if (bIs(pass.job(CFSTR("BackCoverPage")), CFSTR("True"))) {
        ++covers;
        vWriteCover(pass, covers, {CFSTR("BackCoverOption"), CFSTR("BackCoverTray"), CFSTR("B")});
    }
    // Row 0 is the first body row, so the first page row takes the number after the covers.
    for (int row = 0; row < numbers; ++row) {
        // The loop runs over the whole table, not just the list's length, so unused slots are
        // skipped here along with the two body rows.
        if (!rows[row].used || rows[row].startPage == kLeafwiseFirstBodyStartPage ||
            rows[row].startPage == kLeafwiseLastBodyStartPage)
            continue;
        // The number follows from the row's index, so a skipped row leaves a gap that stays
        // switched off. With two covers rows[1] gets 03 and rows[2] gets 04; without covers they
        // get 01 and 02.
        vWritePageRow(pass, covers + row, rows[row]);
    }
    return 0;
}
