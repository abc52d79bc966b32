// The quality adjustment dialogs' profile pop-ups (2M and 3M): menus of PPD profiles and the
// user's driver profiles, the chosen driver profile, and its companion keys in the print
// settings, the job ticket and the user settings file.

#include "QualityAdjDlg2M.h"

#include <string>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"

namespace {

// The profile keys of the seven pop-ups, in the layout's order, with the profile type whose
// driver profiles each pop-up offers.
struct ProfileKey
{
    CFStringRef key;
    CFStringRef key2;   // the chosen profile: PPD choice key or driver profile's file name
    CFStringRef keyMIB; // "True" when the chosen profile is a driver profile
    int type;
};

const ProfileKey kProfileKeys[7] = {
    {CFSTR("TextSourceProfile"), CFSTR("TextSourceProfile_2"), CFSTR("TextSourceProfile_MIB"),
     kProfileTypeRGBColor},
    {CFSTR("TextDestinationProfile"), CFSTR("TextDestinationProfile_2"),
     CFSTR("TextDestinationProfile_MIB"), kProfileTypeDestination},
    {CFSTR("PhotoSourceProfile"), CFSTR("PhotoSourceProfile_2"), CFSTR("PhotoSourceProfile_MIB"),
     kProfileTypeRGBColor},
    {CFSTR("PhotoDestinationProfile"), CFSTR("PhotoDestinationProfile_2"),
     CFSTR("PhotoDestinationProfile_MIB"), kProfileTypeDestination},
    {CFSTR("GraphicSourceProfile"), CFSTR("GraphicSourceProfile_2"),
     CFSTR("GraphicSourceProfile_MIB"), kProfileTypeRGBColor},
    {CFSTR("GraphicDestinationProfile"), CFSTR("GraphicDestinationProfile_2"),
     CFSTR("GraphicDestinationProfile_MIB"), kProfileTypeDestination},
    {CFSTR("SimulationProfile"), CFSTR("SimulationProfile_2"), CFSTR("SimulationProfile_MIB"),
     kProfileTypeSimulation},
};

// What the job's value of a key is while a driver profile stands in for its PPD choice.
const CFStringRef kCustomProfileMarker = CFSTR("__Custom_Profile__");

NSPopUpButton* pItems(PDEControlDataRef popup)
{
    return dynamic_cast<NSPopUpButton*>(PDEControlDataControl(popup));
}

// The string under the key, NULL for none or another type.
CFStringRef cfStringValue(PMPrintSettings container, CFStringRef key)
{
    CFTypeRef value = QVDictionaryGetValue(container, key);
    return CFTypeIsValid(value, CFStringGetTypeID()) ? static_cast<CFStringRef>(value) : nullptr;
}

} // namespace

void QualityAdjDlg2M::CMWillShow()
{
    mRebuildProfilePopups();
}

void QualityAdjDlg2M::mRebuildProfilePopups()
{
    _ProfileContext* profiles = mPluginContext ? mPluginContext->ProfileTableData : nullptr;
    if (!profiles)
        return;
    struct Chosen
    {
        int index;
        CFOwned<CFStringRef> title;
    } chosen[7];
    for (int i = 0; i < 7; ++i) {
        NSPopUpButton* items = pItems(PDEControlDataGetByID(mCTLtableRef, mLayout.popups[i]));
        chosen[i].index = items ? items->indexOfSelectedItem() : -1;
        chosen[i].title =
            CFOwned<CFStringRef>::retain(items ? items->titleOfSelectedItem() : nullptr);
        SpCTLRebuildPopup(mLayout.popups[i]);
    }
    QVSession session = SpQVSession();
    for (int type = kProfileTypeRGBColor; type <= kProfileTypeSimulation; ++type) {
        _UserProfileTable* driver = ProfileContextGetDriverProfileTable(profiles, type);
        for (int entry = 0; entry < UserProfileTableGetCount(driver); ++entry) {
            CFOwned<CFStringRef> alias(
                ProfileContextCreateAliasArgument(UserProfileTableGetItem(driver, entry), session));
            for (int i = 0; i < 7; ++i) {
                NSPopUpButton* items =
                    pItems(PDEControlDataGetByID(mCTLtableRef, mLayout.popups[i]));
                if (items && kProfileKeys[i].type == type && alias)
                    items->addItemWithTitle(alias.get());
            }
        }
    }
    for (int i = 0; i < 7; ++i) {
        PDEControlDataRef popup = PDEControlDataGetByID(mCTLtableRef, mLayout.popups[i]);
        NSPopUpButton* items = pItems(popup);
        if (!items)
            continue;
        CFStringRef title = items->itemTitleAtIndex(chosen[i].index);
        if (title && chosen[i].title && CFEqual(title, chosen[i].title.get()))
            items->selectItemAtIndex(chosen[i].index);
        else
            PDEControlDataSetDefault(popup);
    }
}

const char* QualityAdjDlg2M::mCustomProfileValueByID(int controlID)
{
    int i = iProfilePopup(controlID);
    PDEControlDataRef popup = PDEControlDataGetByID(mCTLtableRef, controlID);
    _ProfileContext* profiles = mPluginContext ? mPluginContext->ProfileTableData : nullptr;
    if (i < 0 || !popup || !profiles)
        return nullptr;
    int entry = PDEControlDataGetIntValue(popup, 1) - 1 - PDEControlDataGetPPDItemCount(popup);
    _UserProfileTable* driver = ProfileContextGetDriverProfileTable(profiles, kProfileKeys[i].type);
    // Past the type's used entries the item names no profile (a menu not rebuilt since).
    if (entry < 0 || entry >= UserProfileTableGetCount(driver))
        return nullptr;
    return UserProfileTableGetItem(driver, entry)->fileName;
}

void QualityAdjDlg2M::mCustomProfileSelectWithValue(CFStringRef value, int ID)
{
    int i = iProfilePopup(ID);
    PDEControlDataRef popup = PDEControlDataGetByID(mCTLtableRef, ID);
    _ProfileContext* profiles = mPluginContext ? mPluginContext->ProfileTableData : nullptr;
    if (!value || i < 0 || !popup || !profiles)
        return;
    const std::string fileName = NSStringToUTF8(value);
    _UserProfileTable* driver = ProfileContextGetDriverProfileTable(profiles, kProfileKeys[i].type);
    for (int entry = 0; entry < UserProfileTableGetCount(driver); ++entry) {
        if (fileName != UserProfileTableGetItem(driver, entry)->fileName)
            continue;
        int item = PDEControlDataGetPPDItemCount(popup) + entry;
        if (item < PDEControlDataItemGetCount(popup))
            PDEControlDataSetIntValue(popup, item + 1, 0);
        return;
    }
}

void QualityAdjDlg2M::CMPreUIUpdate()
{
    QVSession session = SpQVSession();
    for (int i = 0; i < 7; ++i) {
        const char* fileName = mCustomProfileValueByID(mLayout.popups[i]);
        if (!fileName)
            continue;
        CFOwned<CFStringRef> value(NSStringCreateWithUTF8(fileName));
        PDECustomSetJobTicketPPDDict(session, kProfileKeys[i].key, value.get());
    }
}

OSStatus QualityAdjDlg2M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    QualityAdjDlg::CMSaveValues(container, ContainerType);
    QVSession session = SpQVSession();
    for (int i = 0; i < 7; ++i) {
        const ProfileKey& key = kProfileKeys[i];
        PDEControlDataRef popup = PDEControlDataGetByID(mCTLtableRef, mLayout.popups[i]);
        if (!popup)
            continue;
        CFOwned<CFStringRef> value =
            CFOwned<CFStringRef>::retain(PDEControlDataGetPPDValueString(popup, 0));
        bool custom = false;
        if (!value) {
            // No PPD choice names a driver profile: the job takes the PPD's default, the
            // printer the profile from the companion keys.
            CFStringRef fallback = PDEControlDataGetPPDDefaultString(popup, 0);
            if (ContainerType == kQVContainerPrintSettings && fallback)
                QVDictionarySetValue(container, key.key, fallback);
            if (const char* fileName = mCustomProfileValueByID(mLayout.popups[i])) {
                value.reset(NSStringCreateWithUTF8(fileName));
                PDECustomSetJobTicketPPDDict(session, key.key, kCustomProfileMarker);
                custom = true;
            }
        }
        if (ContainerType == kQVContainerPrintSettings) {
            if (value)
                QVDictionarySetValue(container, key.key2, value.get());
            QVDictionarySetValue(container, key.keyMIB, custom ? CFSTR("True") : CFSTR("False"));
        } else if (ContainerType == kQVContainerUserFile && value) {
            QVDictionarySetValue(container, key.key, value.get());
        }
    }
    return 0;
}

OSStatus QualityAdjDlg2M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                       bool couldBePreset)
{
    QualityAdjDlg::CMLoadValues(container, ContainerType, couldBePreset);
    mRebuildProfilePopups();
    // From the first key whose companion says "True" on, every key takes its chosen profile
    // again; the keys before it keep what panekit loaded.
    bool fromHereOn = false;
    for (int i = 0; i < 7; ++i) {
        const ProfileKey& key = kProfileKeys[i];
        if (ContainerType == kQVContainerUserFile) {
            mCustomProfileSelectWithValue(cfStringValue(container, key.key), mLayout.popups[i]);
        } else if (ContainerType == kQVContainerPrintSettings) {
            CFStringRef mib = cfStringValue(container, key.keyMIB);
            fromHereOn = fromHereOn || (mib && CFEqual(mib, CFSTR("True")));
            if (fromHereOn)
                mCustomProfileSelectWithValue(cfStringValue(container, key.key2),
                                              mLayout.popups[i]);
        }
    }
    return 0;
}
