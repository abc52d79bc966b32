// The profile manager dialog's lists: the printer's usable profiles and the driver profiles of
// the current type as the two tables show them, the node lists behind the driver list, and
// putting them back into the profile context on OK.

#include "ImageProfile1M.h"

#include "AppKit/NSString.h"
#include "ProfileText.h"
#include "panekit/IconedCell.h"
#include "panekit/QVIcons.h"

namespace {

// A cell's text, shown as long as it lasts (borrowed until the event ends).
CFStringRef cfCellText(const char* text)
{
    return static_cast<CFStringRef>(CFAutorelease(NSStringCreateWithUTF8(sProfileValidText(text))));
}

} // namespace

int ImageProfile1M::iUsableEntryOfRow(int row) const
{
    if (row < 0 || !curUsableProfStatus || !curUsableProfTable)
        return -1;
    for (int entry = 0; entry < curUsableProfCount; ++entry) {
        if (curUsableProfStatus[entry] == 1 && row-- == 0)
            return entry;
    }
    return -1;
}

int ImageProfile1M::iUsableEntryEqualTo(int type, const _UserProfile& profile, int status) const
{
    const _Profile1MDlg& data = mProfile1MDlgData;
    const int* statuses = data.usableProfileStatus[type];
    const _UserProfileTable* usable = data.usableProfileTable[type];
    if (!statuses || !usable)
        return -1;
    _UserProfile onPrinter = profile;
    onPrinter.kind = kUserProfileKindOnPrinter;
    for (int entry = 0; entry < data.usableProfileCount[type]; ++entry) {
        if (statuses[entry] == status && IsSameProfile(&onPrinter, &usable->entries[entry]))
            return entry;
    }
    return -1;
}

_MyUserProfile* ImageProfile1M::pSelectedNode()
{
    return Profile1MDlg_NodeAt(&mProfile1MDlgData, iCurrentType(),
                               PDEControlDataGetIntValue(control(kProfile1MDriverList), 1));
}

_MyUserProfile* ImageProfile1M::pAppendNode(int type, const _UserProfile& profile)
{
    _Profile1MDlg& data = mProfile1MDlgData;
    _MyUserProfile* node = new _MyUserProfile{};
    CopyUserProfile(&node->profile, &profile);
    if (data.driverProfileLast[type])
        data.driverProfileLast[type]->next = node;
    else
        data.driverProfileStart[type] = node;
    data.driverProfileLast[type] = node;
    ++data.driverProfileCount[type];
    return node;
}

int ImageProfile1M::numberOfRowsInTableView(NSTableView* tableView)
{
    if (tableView == oProfileDriverListView)
        return pCurDrverProfCount ? *pCurDrverProfCount : 0;
    if (tableView != oProfileUsableListView || !curUsableProfStatus)
        return 0;
    int rows = 0;
    for (int entry = 0; entry < curUsableProfCount; ++entry)
        rows += curUsableProfStatus[entry] == 1 ? 1 : 0;
    return rows;
}

CFTypeRef ImageProfile1M::tableView(NSTableView* tableView,
                                    NSTableColumn* objectValueForTableColumn, int row)
{
    const _UserProfile* profile = nullptr;
    if (tableView == oProfileDriverListView) {
        _MyUserProfile* node = Profile1MDlg_NodeAt(&mProfile1MDlgData, iCurrentType(), row);
        profile = node ? &node->profile : nullptr;
    } else if (tableView == oProfileUsableListView) {
        int entry = iUsableEntryOfRow(row);
        profile = entry >= 0 ? &curUsableProfTable->entries[entry] : nullptr;
    }
    if (!profile || !objectValueForTableColumn)
        return nullptr;
    const std::string& column = objectValueForTableColumn->identifier();
    if (column == "fnam")
        return cfCellText(profile->fileName);
    if (column == "pnam")
        return cfCellText(profile->profileName);
    if (column != "loca")
        return nullptr;
    CFStringRef location = cfCellText(profile->location);
    CFStringRef shown = SpLocalizedString(location);
    return shown ? shown : location;
}

void ImageProfile1M::tableView(NSTableView* tableView, NSCell* willDisplayCell,
                               NSTableColumn* forTableColumn, int row)
{
    if (!willDisplayCell)
        return;
    willDisplayCell->fontSize = 12;
    willDisplayCell->lineBreakMode = 5; // truncated in the middle
    IconedCell* iconed = dynamic_cast<IconedCell*>(willDisplayCell);
    if (!iconed || tableView != oProfileDriverListView || !forTableColumn ||
        forTableColumn->identifier() != "fnam")
        return;
    // A driver profile that the last read found on the printer shows it.
    _MyUserProfile* node = Profile1MDlg_NodeAt(&mProfile1MDlgData, iCurrentType(), row);
    NSImage* image = nullptr;
    if (node && node->profile.kind == kUserProfileKindOnPrinter)
        image = GetIconRefArgument(CFSTR("fileExist650"), CFSTR("iq/"), nullptr, 0);
    iconed->setImage(image);
    NSReleaseAndClear(image);
}

bool ImageProfile1M::tableView_shouldSelectRow(NSTableView* tableView, int row)
{
    (void)row;
    if (mIsSkipValidate) {
        mIsSkipValidate = 0;
        return true;
    }
    return mValidation(tableView ? tableView->tag() : 0);
}

void ImageProfile1M::tableViewSelectionIsChanging(NSTableView* tableView)
{
    (void)tableView;
    mDriverProfListSelectionChanged();
}

void ImageProfile1M::tableViewSelectionDidChange(NSTableView* tableView)
{
    (void)tableView;
    mDriverProfListSelectionChanged();
}

void ImageProfile1M::mDriverProfListSelect()
{
    const _MyUserProfile* node = pSelectedNode();
    vSetNameFields(node ? node->profile.fileName : "", node ? node->profile.profileName : "");
}

void ImageProfile1M::mDriverProfListSelectionChanged()
{
    mDriverProfListSelect();
    if (_MyUserProfile* node = pSelectedNode()) {
        // The fields hold the node's names as text; back in the node they are cut as an edit
        // would cut them.
        std::string file =
            NSStringToUTF8(PDEControlDataGetEditTextString(control(kProfile1MFileNameField)));
        std::string name =
            NSStringToUTF8(PDEControlDataGetEditTextString(control(kProfile1MProfileNameField)));
        vProfileCopyText(node->profile.fileName, sizeof node->profile.fileName, file.c_str());
        vProfileCopyText(node->profile.profileName, sizeof node->profile.profileName, name.c_str());
    }
    UIUpdate(false);
}

// One node per driver-table entry, type by type; a profile the read found on the printer is
// no longer offered for adding.
void ImageProfile1M::mDriverProfListCreate()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    vFreeDriverLists();
    for (int type = 0; type < kProfileTypeCount; ++type) {
        _UserProfileTable* driver =
            ProfileContextGetDriverProfileTable(data.profileContext, type + 1);
        for (int i = 0; i < UserProfileTableGetCount(driver); ++i) {
            const _MyUserProfile* node = pAppendNode(type, driver->entries[i]);
            if (node->profile.kind != kUserProfileKindOnPrinter)
                continue;
            int entry = iUsableEntryEqualTo(type, node->profile, 1);
            if (entry >= 0)
                data.usableProfileStatus[type][entry] = 0;
        }
    }
}

// After a new read: a node is on the printer exactly when it equals an available printer
// profile, whose values it then takes.
void ImageProfile1M::mDriverProfListUpdate()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    for (int type = 0; type < kProfileTypeCount; ++type) {
        for (_MyUserProfile* node = data.driverProfileStart[type]; node; node = node->next) {
            node->profile.kind = kUserProfileKindRegistered;
            int entry = iUsableEntryEqualTo(type, node->profile, 1);
            if (entry < 0)
                continue;
            CopyUserProfile(&node->profile, &data.usableProfileTable[type]->entries[entry]);
            data.usableProfileStatus[type][entry] = 0;
        }
    }
}

// OK: the lists become the driver tables (the first 30 nodes of each type; a node without a
// file name is no profile and would end its table early).
void ImageProfile1M::mProfileTableRemake()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    ProfileContextResetUsableProfiles(data.profileContext);
    ProfileContextResetDriverProfiles(data.profileContext);
    for (int type = 0; type < kProfileTypeCount; ++type) {
        _UserProfileTable* driver =
            ProfileContextGetDriverProfileTable(data.profileContext, type + 1);
        for (const _MyUserProfile* node = data.driverProfileStart[type]; node && driver;
             node = node->next) {
            if (node->profile.fileName[0] && UserProfileTableAddItem(driver, &node->profile) < 0)
                break;
        }
    }
}
