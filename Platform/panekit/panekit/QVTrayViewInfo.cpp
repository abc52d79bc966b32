// The shared tray detail list: building it from the PPD and refreshing its values.

#include "panekit/QVTrayViewInfo.h"

#include <cstdio>
#include <cstring>

#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVPPD.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// The five tray keys: the option, the ticket's key and the flag of each.
struct TrayKey
{
    // Serves as the PPD keyword, the key in the print settings and the key inside a tray's
    // "TrayListSetting" entry.
    const char* keyword;
    // The pointers to members let one loop handle the same step for every key; a row must name the
    // members that belong to its keyword.
    _PPDUIOption* TrayViewInfo::*option;
    CFStringRef TrayTicketInfo::*key;
    UInt8 TrayViewInfo::*flag;
};

// The input slot has to stay first, because kInputSlot below is bound to element 0.
const TrayKey kTrayKeys[] = {
    {"QVInputSlot", &TrayViewInfo::ppdInputSlot, &TrayTicketInfo::inputSlotKey,
     &TrayViewInfo::flagInputSlot},
    {"MediaType", &TrayViewInfo::ppdMediaType, &TrayTicketInfo::mediaTypeKey,
     &TrayViewInfo::flagMediaType},
    {"QVMediaColor", &TrayViewInfo::ppdMediaColor, &TrayTicketInfo::mediaColorKey,
     &TrayViewInfo::flagMediaColor},
    {"Prepunched", &TrayViewInfo::ppdPrepunched, &TrayTicketInfo::prepunchedKey,
     &TrayViewInfo::flagPrepunched},
    {"QVMediaWeight", &TrayViewInfo::ppdMediaWeight, &TrayTicketInfo::mediaWeightKey,
     &TrayViewInfo::flagMediaWeight},
};
// A reference, not a copy: the loops that skip the input slot compare addresses with it.
const TrayKey& kInputSlot = kTrayKeys[0];

// Stores the value with a reference of its own. Retaining comes before releasing because the new
// value may be the very object already held; NULL just empties the key.
void vSetKey(TrayTicketInfo& ticket, CFStringRef TrayTicketInfo::*key, CFStringRef value)
{
    if (value)
        CFRetain(value);
    if (ticket.*key)
        CFRelease(ticket.*key);
    ticket.*key = value;
}

void vClearTicket(TrayTicketInfo& ticket)
{
    // The keys are released before the ticket is overwritten, since zeroing it first would lose
    // the references.
    for (const TrayKey& k : kTrayKeys)
        vSetKey(ticket, k.key, nullptr);
    ticket = TrayTicketInfo{};
}

// The value when it is a choice of the option (borrowed), else NULL.
CFStringRef cfChoiceOf(_PPDUIOption* option, CFTypeRef value)
{
    if (!option || !value || CFGetTypeID(value) != CFStringGetTypeID())
        return nullptr;
    CFStringRef text = static_cast<CFStringRef>(value);
    return PPDUIOptionKeyToIndex(option, text) >= 0 ? text : nullptr;
}

// The job's own choice for the key, borrowed from the print settings; NULL when it is unset or not
// among the option's choices.
CFStringRef cfJobChoice(PMPrintSettings settings, const TrayKey& k, _PPDUIOption* option)
{
    CFOwned<CFStringRef> keyword(NSStringCreateWithUTF8(k.keyword));
    return cfChoiceOf(option, QVDictionaryGetValue(settings, keyword.get()));
}

// The dialog's "TrayListSetting" (borrowed from the model dictionary or from file), NULL
// when neither holds one.
CFDictionaryRef cfTrayListSetting(QVSession session, CFOwned<CFDictionaryRef>* file)
{
    CFStringRef key = CFSTR("TrayListSetting");
    CFTypeRef kept = CFDictionaryGetValueWithType(PDECoreGetModelDictionary(session), key,
                                                  kQVTypeDictionary);
    if (!kept) {
        // The caller's holder keeps the dictionary read from file alive, so the borrowed result
        // stays valid only as long as that holder.
        file->reset(CreateUserPListDictionaryArgument(session));
        kept = CFDictionaryGetValueWithType(file->get(), key, kQVTypeDictionary);
    }
    return static_cast<CFDictionaryRef>(kept);
}

// Fills the paper keys of one tray from the first source that has a valid choice: the tray's entry
// in the list, the print settings if this is the job's tray, then the option's default. If the
// list names a media type the PPD does not offer, the search goes on as if it named none.
void vFillTray(TrayViewInfo& record, TrayTicketInfo& tray, CFDictionaryRef list,
               PMPrintSettings settings, CFStringRef jobTray)
{
    CFTypeRef entry = list && tray.inputSlotKey
                          ? CFDictionaryGetValueWithType(list, tray.inputSlotKey, kQVTypeDictionary)
                          : nullptr;
    // The print settings describe the paper of the job's tray alone, so other trays must not take
    // their values from them.
    bool jobs = jobTray && tray.inputSlotKey && CFEqual(jobTray, tray.inputSlotKey);
    for (const TrayKey& k : kTrayKeys) {
        if (&k == &kInputSlot)
            continue;
        _PPDUIOption* option = record.*k.option;
        CFOwned<CFStringRef> keyword(NSStringCreateWithUTF8(k.keyword));
        CFStringRef value =
            entry ? cfChoiceOf(option, CFDictionaryGetValue(static_cast<CFDictionaryRef>(entry),
                                                            keyword.get()))
                  : nullptr;
        if (!value && jobs)
            value = cfJobChoice(settings, k, option);
        // Without an option in the PPD the key is cleared, which also removes a value left from an
        // earlier refresh.
        vSetKey(tray, k.key, value ? value : (option ? option->defaultChoice : nullptr));
    }
}

// The job's tray: the print settings' values, else the tray's paper as listed.
void vFillCurrentTray(TrayViewInfo& record, PMPrintSettings settings)
{
    TrayTicketInfo& current = record.currentTray;
    const TrayTicketInfo* listed = nullptr;
    for (SInt64 t = 0; t < record.trayCount; ++t) {
        if (current.inputSlotKey && record.trayList[t].inputSlotKey &&
            CFEqual(current.inputSlotKey, record.trayList[t].inputSlotKey))
            listed = &record.trayList[t];
    }
    for (const TrayKey& k : kTrayKeys) {
        if (&k == &kInputSlot)
            continue;
        _PPDUIOption* option = record.*k.option;
        CFStringRef value = cfJobChoice(settings, k, option);
        // The flag records that the value came from the print settings, so it is set before any
        // fallback fills the gap.
        record.*k.flag = value ? 1 : 0;
        // A listed tray lends its value even when that is NULL; the option's default is used only
        // when the current choice is not in the tray list, as with the first choice.
        if (!value)
            value = listed ? listed->*k.key : (option ? option->defaultChoice : nullptr);
        vSetKey(current, k.key, value);
    }
    // The group is the choice's index in the input slot option, the same numbering as the popup's
    // rows and the trays' groupID.
    current.groupID = PPDUIOptionKeyToIndex(record.ppdInputSlot, current.inputSlotKey);
    current.enable = listed ? listed->enable : 1;
}

// Releases what the record owns and resets pointers, counts and flags, leaving it ready for
// oBuild. The inputSlotState texts are kept, so a remake can still pass the former state on.
void vFreeContents(TrayViewInfo& record)
{
    for (const TrayKey& k : kTrayKeys) {
        DeletePPDUIOption(record.*k.option);
        record.*k.option = nullptr;
    }
    vClearTicket(record.currentTray);
    // delete[] does not release the CF strings in the tickets, so each ticket is cleared while the
    // array and its count still exist.
    for (SInt64 t = 0; t < record.trayCount; ++t)
        vClearTicket(record.trayList[t]);
    delete[] record.trayList;
    record.trayList = nullptr;
    record.trayCount = 0;
    record.inputSlotCount = 0;
    record.enableTrayList = 0;
    for (const TrayKey& k : kTrayKeys)
        record.*k.flag = 0;
}

// Rebuilds the menu with one row per input slot choice, titled by its alias; without that option
// the menu is left empty.
void vFillPopup(const TrayViewInfo& record, NSPopUpButton* popup)
{
    if (!popup)
        return;
    popup->removeAllItems();
    if (!record.ppdInputSlot)
        return;
    for (UInt32 i = 0; i < record.inputSlotCount; ++i) {
        popup->addItemWithTitle(static_cast<CFStringRef>(
            CFArrayGetValueAtIndex(record.ppdInputSlot->aliases, static_cast<CFIndex>(i))));
        // Row 0 has no tray record, so row i belongs to trayList[i - 1] and the first row is never
        // disabled here.
        if (i > 0)
            popup->setItemEnabled(static_cast<int>(i), record.trayList[i - 1].enable != 0);
    }
    popup->selectItemAtIndex(static_cast<int>(record.currentTray.groupID));
}

// Expects a record that is zeroed or emptied by vFreeContents, because it overwrites the option
// and list pointers without freeing them.
OSStatus oBuild(TrayViewInfo& record, NSPopUpButton* popup, QVSession session)
{
    PPDReference reference = nullptr;
    if (GetPPDReference(session, &reference) != 0) {
        // The option is still NULL at this point, so this call only empties the menu.
        vFillPopup(record, popup);
        return -43;
    }
    for (const TrayKey& k : kTrayKeys)
        record.*k.option = CreatePPDUIOption(reference, k.keyword, session);
    CFArrayRef trays = record.ppdInputSlot ? record.ppdInputSlot->keys : nullptr;
    record.inputSlotCount = trays ? static_cast<UInt32>(CFArrayGetCount(trays)) : 0;
    // The first choice is left out of the tray list. Four choices give inputSlotCount 4 and
    // trayCount 3, with trayList[0] holding choice 1 and groupID 1.
    record.trayCount = record.inputSlotCount > 1 ? record.inputSlotCount - 1 : 0;
    // The parentheses zero the new tickets; vSetKey would otherwise release stray pointers as old
    // keys.
    record.trayList = record.trayCount > 0 ? new TrayTicketInfo[record.trayCount]() : nullptr;
    for (SInt64 t = 0; t < record.trayCount; ++t) {
        TrayTicketInfo& tray = record.trayList[t];
        CFStringRef key = static_cast<CFStringRef>(CFArrayGetValueAtIndex(trays, t + 1));
        vSetKey(tray, kInputSlot.key, key);
        tray.groupID = t + 1;
        // A tray the printer does not have: its choice conflicts with the installed options.
        tray.enable = bQVPPDChoiceConflicts(pQVReferencePPD(reference), kInputSlot.keyword,
                                            NSStringToUTF8(key), nullptr)
                          ? 0
                          : 1;
    }
    // The conflict checks above use the reference's PPD, so it is given back only after the loop.
    FreePPDReference(reference);
    // Must run before the popup is filled, because it sets currentTray.groupID, the row to be
    // selected.
    DetailViewTrayUIUpdate(&record, session);
    vFillPopup(record, popup);
    return 0;
}

} // namespace

OSStatus DetailViewTrayInit(TrayViewInfo* record, NSPopUpButton* popup, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!record || !session)
        return -50;
    // Earlier contents are wiped without being released, so a record already in use goes through
    // DetailViewTrayRemake or is terminated first.
    std::memset(record, 0, sizeof *record);
    return oBuild(*record, popup, session);
}

OSStatus DetailViewTrayRemake(TrayViewInfo* record, NSPopUpButton* popup, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!record || !session)
        return -50;
    // Reads the old pointers and counts, so the record must have been initialised before.
    vFreeContents(*record);
    return oBuild(*record, popup, session);
}

// Refreshes the values against the options and trays already built and leaves the popup alone. The
// job's tray is settled first, then the listed trays, then the current tray, which may fall back
// on the paper of a listed one.
OSStatus DetailViewTrayUIUpdate(TrayViewInfo* record, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!record || !session)
        return -50;
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(session);
    CFStringRef jobTray = cfJobChoice(settings, kInputSlot, record->ppdInputSlot);
    // Set before the default is taken, so it tells a tray chosen in the print settings from a
    // default one.
    record->flagInputSlot = jobTray ? 1 : 0;
    if (!jobTray && record->ppdInputSlot)
        jobTray = record->ppdInputSlot->defaultChoice;
    vSetKey(record->currentTray, kInputSlot.key, jobTray);

    // Has to live until the trays are filled, since list may point into it.
    CFOwned<CFDictionaryRef> file;
    CFDictionaryRef list = cfTrayListSetting(session, &file);
    // Becomes 1 as soon as one listed tray is enabled; with no trays it stays 0.
    record->enableTrayList = 0;
    for (SInt64 t = 0; t < record->trayCount; ++t) {
        vFillTray(*record, record->trayList[t], list, settings, jobTray);
        if (record->trayList[t].enable)
            record->enableTrayList = 1;
    }
    vFillCurrentTray(*record, settings);

    // The former state is saved before it is overwritten, so after the call the two buffers hold
    // the previous and the current input slot. A longer name is cut to the buffer and still
    // terminated.
    std::memcpy(record->inputSlotStateTmp, record->inputSlotState, sizeof record->inputSlotState);
    std::snprintf(record->inputSlotState, sizeof record->inputSlotState, "%s",
                  jobTray ? NSStringToUTF8(jobTray).c_str() : "");
    return 0;
}

void DetailViewTrayTerminate(TrayViewInfo* record)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!record)
        return;
    vFreeContents(*record);
    // Also wipes the state texts, which vFreeContents leaves in place.
    std::memset(record, 0, sizeof *record);
}
