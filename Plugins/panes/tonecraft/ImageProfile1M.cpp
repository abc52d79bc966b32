// The profile manager dialog: set-up, showing, the interface update and the user's actions.

#include "ImageProfile1M.h"

#include <string>

#include "AppKit/NSString.h"
#include "ProfileText.h"
#include "common/CFUtility.h"
#include "panekit/IconedCell.h"
#include "panekit/QVDeviceFunctions.h"
#include "panekit/QVIcons.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVPPD.h"
#include "panekit/QVPaneHost.h"

namespace {

// What the dialog lists when the custom information names no types or locations.
CFArrayRef cfCopyKeys(CFArrayRef configured, std::initializer_list<CFStringRef> fallback)
{
    // Both paths give the caller a reference to release: an extra retain on the configured array,
    // or a newly created one.
    if (configured)
        return static_cast<CFArrayRef>(CFRetain(configured));
    std::vector<const void*> keys(fallback.begin(), fallback.end());
    return CFArrayCreate(nullptr, keys.data(), static_cast<CFIndex>(keys.size()),
                         &kCFTypeArrayCallBacks);
}

// Both lists: one row selected at a time, always one once the user chose, nothing edited in
// place; each column is headed by the plug-in's text "ProfileColumn_<identifier>".
void vSetUpList(NSTableView* table, ImageProfile1M* owner)
{
    if (!table)
        return;
    table->setDataSource(owner);
    table->setDelegate(owner);
    table->allowsMultipleSelection = false;
    table->allowsEmptySelection = false;
    table->allowsColumnSelection = false;
    for (NSTableColumn* column : table->tableColumns()) {
        column->setEditable(false);
        CFOwned<CFStringRef> key(NSStringCreateWithUTF8("ProfileColumn_" + column->identifier()));
        CFStringRef title = owner->SpLocalizedString(key.get());
        // A heading without a translation becomes empty, since the lookup may answer null.
        column->setTitle(title ? title : CFSTR(""));
    }
}

} // namespace

// The index into the per-type arrays, 0 to 2. Use this for them and not curProfileID, which is a
// position in the pop-up: a configured type list may name the types in another order.
int ImageProfile1M::iCurrentType()
{
    return Profile1MDlg_CurrentTypeIndex(&mProfile1MDlgData);
}

PDEControlDataRef ImageProfile1M::control(int controlID) const
{
    return PDEControlDataGetByID(mCTLtableRef, controlID);
}

// Has to run before CMInitialize, which copies mCTLtableRef into the rule state and looks up
// controls through it. The row with ID 0 ends the table.
void ImageProfile1M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {kProfile1MTypePopup, oProfileListPopupList, kQVControlPopup, "ProfileList"},
        {kProfile1MPrinterList, oProfileUsableListView, kQVControlList, nullptr},
        {kProfile1MDriverList, oProfileDriverListView, kQVControlList, nullptr},
        {kProfile1MNewButton, oProfileDriverNewButton, kQVControlPushButton, nullptr},
        {kProfile1MDeleteButton, oProfileDriverDeleteButton, kQVControlPushButton, nullptr},
        {kProfile1MAcquireButton, oProfileUsableBodyButton, kQVControlPushButton,
         "AcquireInfoSetting"},
        {kProfile1MAddOneButton, oProfileOneAddButton, kQVControlPushButton, nullptr},
        {kProfile1MAddAllButton, oProfileAllAddButton, kQVControlPushButton, nullptr},
        {kProfile1MHintIcon, oProfileHelpIcon, kQVControlIcon, nullptr},
        {kProfile1MHintText, oProfileHelpText, kQVControlStaticText, nullptr},
        {kProfile1MEditorBox, oProfileEditGroupBox, kQVControlGroupBox, nullptr},
        {kProfile1MFileNameLabel, oProfileEditFileNameLabel, kQVControlStaticText, nullptr},
        {kProfile1MFileNameField, oProfileEditFileNameEdit, kQVControlEditText, "EditFileName"},
        {kProfile1MBrowseButton, oProfileEditBrowseButton, kQVControlPushButton, nullptr},
        {kProfile1MProfileNameLabel, oProfileEditProfileNameLabel, kQVControlStaticText, nullptr},
        {kProfile1MProfileNameField, oProfileEditProfileNameEdit, kQVControlEditText,
         "EditProfileName"},
        {kProfile1MLocationLabel, oProfileEditLocationLabel, kQVControlStaticText, nullptr},
        {kProfile1MLocationPopup, oProfileEditLocationPopupList, kQVControlPopup,
         "ProfileLocation"},
        {kProfile1MCancelButton, oProfileCancelButton, kQVControlPushButton, nullptr},
        {kProfile1MOKButton, oProfileOKButton, kQVControlPushButton, nullptr},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table, kProfile1MOKButton, kProfile1MCancelButton);
}

// Fills the rule state first, because the pop-up set-up below takes its session from there. The
// printer is not read here; that waits until CMWillShow.
void ImageProfile1M::CMInitialize(void* context)
{
    _Profile1MDlg& data = mProfile1MDlgData;
    data.PluginContext = static_cast<_ImagePluginContextBlock*>(context);
    // Without a context block there is no profile context either; the session is then asked for
    // directly and the pop-ups get the built-in keys.
    data.profileContext = data.PluginContext ? data.PluginContext->ProfileTableData : nullptr;
    data.session = data.PluginContext ? data.PluginContext->session : SpQVSession();
    data.CTLtableRef = mCTLtableRef;
    Profile1MDlg_InitFixedCSTContext(&data, SpGetDialogDictOfPlist());

    const _ProfileContext* profiles = data.profileContext;
    CFOwned<CFArrayRef> types(cfCopyKeys(profiles ? profiles->userProfileType : nullptr,
                                         {CFSTR("RGBColor"), CFSTR("Simulation"),
                                          CFSTR("Destination")}));
    CFOwned<CFArrayRef> sources(
        cfCopyKeys(profiles ? profiles->userProfileSource : nullptr, {CFSTR("Disk")}));
    mProfileDlgInitPopupListData(oProfileListPopupList, CFSTR("ProfileList"), types.get());
    mProfileDlgInitPopupListData(oProfileEditLocationPopupList, CFSTR("ProfileLocation"),
                                 sources.get());
    mCancelFlag.store(kQVCancelFlagRunning);
    mIsSkipValidate = 0;

    vSetUpList(oProfileUsableListView, this);
    vSetUpList(oProfileDriverListView, this);
    if (NSTableColumn* files =
            oProfileDriverListView ? oProfileDriverListView->tableColumnWithIdentifier("fnam")
                                   : nullptr) {
        // The driver list's display code draws the on-printer icon only if its dynamic_cast finds
        // an IconedCell in the "fnam" column; with a plain cell the icon would not appear.
        IconedCell* cell = new IconedCell();
        files->setDataCell(cell);
        // Gives up the reference from new, leaving the cell to the column.
        cell->release();
    }
    NSImage* hint = GetIconRefArgument(CFSTR("Hint"), nullptr, nullptr, 0);
    PDEControlDataSetIcon(control(kProfile1MHintIcon), hint);
    NSReleaseAndClear(hint);
}

// Fills keys and titles side by side, so the title at an index belongs to the key at the same
// index. The pop-up's record is found through its tag, which is its control ID.
bool ImageProfile1M::mProfileDlgInitPopupListData(NSPopUpButton* popup, CFStringRef OptionKey,
                                                  CFArrayRef KeyList)
{
    PDEControlDataRef record = popup ? control(popup->tag()) : nullptr;
    if (!record || !CFTypeIsValid(KeyList, CFArrayGetTypeID()))
        return false;
    CFOwned<CFMutableArrayRef> keys(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    CFOwned<CFMutableArrayRef> titles(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    for (CFIndex i = 0; i < CFArrayGetCount(KeyList); ++i) {
        CFStringRef key = static_cast<CFStringRef>(
            CFArrayGetValueAtIndexWithType(KeyList, i, kQVTypeString));
        if (CFStringIsEmpty(key))
            continue;
        CFOwned<CFStringRef> title(QVCopyLocalizedStringFromTableInBundle(
            mProfile1MDlgData.session, key, CFSTR("Localizable"), 0));
        CFArrayAppendValue(keys.get(), key);
        // A key without a translation is shown as it is, which also keeps the two arrays equally
        // long.
        CFArrayAppendValue(titles.get(), title ? title.get() : key);
    }
    if (CFArrayGetCount(keys.get()) == 0)
        return false;
    return PDEControlDataSetPPDInfo(
        record, CreatePPDUIOptionWithChoices(OptionKey, keys.get(), titles.get()));
}

// Frees the same things as the destructor. The lists and status arrays are left null and empty, so
// the destructor's later pass finds none of them to free.
void ImageProfile1M::CMTerminate()
{
    vFreeDriverLists();
    vFreeUsableStatus();
    Profile1MDlg_FreeFixedCSTContext(&mProfile1MDlgData);
}

// Pop-up values count from 1 and curProfileID from 0, so ID 0 is shown as value 1. It is set
// before CMWillShow, whose vSwitchType reads the pop-up back.
void ImageProfile1M::CMPreWillShow()
{
    PDEControlDataSetIntValue(control(kProfile1MTypePopup), mProfile1MDlgData.curProfileID + 1,
                              0);
}

// The order matters. The first vSwitchType sets the current fields, the read then fills the usable
// tables, and mDriverProfListCreate compares the driver profiles with them to take those already
// listed off the printer list. Creating the lists also clears the current pointers, so vSwitchType
// must run once more at the end.
void ImageProfile1M::CMWillShow()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    PDEControlDataSetHiddenByTblID(mCTLtableRef, kProfile1MHintIcon, true);
    PDEControlDataSetHiddenByTblID(mCTLtableRef, kProfile1MHintText, true);
    vSwitchType();
    vSetNameFields("", "");
    ImagePluginSetKindUserProfileAllContext(data.profileContext);
    // A table that is not to be read ("Enable" false) is never asked for, not even to wake
    // the printer.
    bool readable = data.profileContext && data.profileContext->enable;
    isMIB = readable && PDECoreCheckIPAddress(data.session) ? 1 : 0;
    if (isMIB)
        mProfileInfoFromMIB();
    mDriverProfListCreate();
    vSwitchType();
}

// Old constraints are cleared before new ones are applied, so limits from an earlier state do not
// linger. The read button is set after the rules, so isMIB has the last word on it when
// PDEControlDataInitEnable answers true.
void ImageProfile1M::CMUIUpdate(bool flag)
{
    (void)flag;
    _Profile1MDlg& data = mProfile1MDlgData;
    Profile1MDlg_ClearFixedConstraints(&data);
    Profile1MDlg_ApplyFixedConstraints(&data);
    if (!Profile1MDlg_IsHintShown(&data))
        Profile1MDlg_ShowDefaultHint(&data);
    PDEControlDataRef read = control(kProfile1MAcquireButton);
    if (PDEControlDataInitEnable(read))
        PDEControlDataSetEnabled(read, isMIB != 0);
}

void ImageProfile1M::CMPostUIUpdate()
{
    // After New the user types the new profile's file name.
    if (mEventID != kProfile1MNewButton || !window())
        return;
    // Cleared so that a later update does not pull the focus back to this field.
    mEventID = 0;
    // Moving the focus can lead to callBecomeFirstResponder, which would start another UIUpdate
    // from the end of this one; the flag holds that back.
    mProfile1MDlgData.duringFocusEvent = 1;
    window()->makeFirstResponder(oProfileEditFileNameEdit);
    mProfile1MDlgData.duringFocusEvent = 0;
}

void ImageProfile1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)outDoUpdate;
    // Outlives the handler below: CMPostUIUpdate looks at it to learn that New was pressed.
    mEventID = ControlID;
    // Set before the handlers run, because mValidation evaluates the rules on the state that holds
    // it.
    mProfile1MDlgData.focusedControl = sender;
    switch (ControlID) {
    case kProfile1MTypePopup: mEventProfileListPopup(); break;
    case kProfile1MAcquireButton: mEventUsableBodyButton(); break;
    case kProfile1MNewButton: mEventDriverNewButton(); break;
    case kProfile1MDeleteButton: mEventDriverDeleteButton(); break;
    case kProfile1MAddOneButton: mEventOneAddButton(true); break;
    case kProfile1MAddAllButton: mEventAllAddButton(); break;
    case kProfile1MFileNameField:
    case kProfile1MProfileNameField: mEventNameEdit(ControlID); break;
    case kProfile1MOKButton:
    case kProfile1MCancelButton: mEventOK_Cancel(ControlID == kProfile1MOKButton); break;
    default: break;
    }
}

bool ImageProfile1M::CMIsSavePreference(bool* outFlag)
{
    if (outFlag)
        *outFlag = true;
    return true;
}

bool ImageProfile1M::CMIsLoadPreference(PMPrintSettings container)
{
    (void)container;
    return true;
}

// Another container type or a missing profile context counts as success with nothing written.
// Otherwise a result of 1 from the save is success, and any other value becomes kQVSaveValueError.
OSStatus ImageProfile1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    _ProfileContext* profiles = mProfile1MDlgData.profileContext;
    if (ContainerType != kQVContainerUserFile || !profiles)
        return 0;
    return ImagePluginSaveProfileContext(profiles, container) == 1 ? 0 : kQVSaveValueError;
}

// The text goes into the selected node first, so the rules that UIUpdate applies see the new name.
void ImageProfile1M::callTextDidChange(NSTextField* sender)
{
    int id = sender ? sender->tag() : 0;
    if (id != kProfile1MFileNameField && id != kProfile1MProfileNameField)
        return;
    mEventNameEdit(id);
    UIUpdate(false);
}

// The focused control is recorded even during the dialog's own focus change; just the update is
// held back then.
void ImageProfile1M::callBecomeFirstResponder(NSTextField* sender)
{
    mProfile1MDlgData.focusedControl = sender;
    if (!mProfile1MDlgData.duringFocusEvent)
        UIUpdate(false);
}

// Rebuilds the constraints from the present state before asking, since the handlers change the
// lists between UI updates. mEventAllAddButton depends on this, as it asks again before each
// profile it adds.
bool ImageProfile1M::mValidation(int controlID)
{
    _Profile1MDlg& data = mProfile1MDlgData;
    Profile1MDlg_ClearFixedConstraints(&data);
    Profile1MDlg_ApplyFixedConstraints(&data);
    CFStringRef message = nullptr;
    if (!Profile1MDlg_IsFocusLimited(&data, controlID, &message))
        return true;
    SpShowAlertAndSetAppDelegate(nullptr, message, nullptr);
    return false;
}

void ImageProfile1M::mEventProfileListPopup()
{
    if (!mValidation(kProfile1MTypePopup)) {
        // The pop-up already shows the refused choice, so it is put back: with curProfileID 0 and
        // item 3 picked, it returns to value 1.
        PDEControlDataSetIntValue(control(kProfile1MTypePopup),
                                  mProfile1MDlgData.curProfileID + 1, 0);
        return;
    }
    vSwitchType();
}

// The type switch that showing, the pop-up and a new read all end with; only the user's
// choice in the pop-up is validated first.
void ImageProfile1M::vSwitchType()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    mIsSkipValidate = 1;
    int selected = PDEControlDataGetIntValue(control(kProfile1MTypePopup), 1) - 1;
    // A pop-up value of 0 gives -1 here, which falls back to the first item.
    if (selected < 0)
        selected = 0;
    // A null list pointer counts as a change too: vFreeDriverLists clears the pointers, so after a
    // rebuild they must be set again even for the same type.
    bool changed = selected != data.curProfileID || !pCurDrverProfStart;
    data.curProfileID = selected;
    if (changed) {
        int type = iCurrentType();
        pCurDrverProfStart = &data.driverProfileStart[type];
        pCurDrverProfLast = &data.driverProfileLast[type];
        pCurDrverProfCount = &data.driverProfileCount[type];
        if (oProfileDriverListView)
            oProfileDriverListView->selectRowIndexes(-1, false);
        vSetNameFields("", "");
        vEnableNameFields(false);
    }
    // Done even when the type stays the same, because a new read may have replaced the arrays. It
    // must come before reloadData, as the printer list counts its rows from these fields.
    vPointUsableFields();
    if (oProfileUsableListView)
        oProfileUsableListView->reloadData();
    if (oProfileDriverListView)
        oProfileDriverListView->reloadData();
    mDriverProfListSelect();
    // The flag lets through what the switch itself selects, no more: the user's next click on
    // a row is checked again.
    mIsSkipValidate = 0;
}

void ImageProfile1M::vPointUsableFields()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    int type = iCurrentType();
    curUsableProfCount = data.usableProfileCount[type];
    curUsableProfStatus = data.usableProfileStatus[type];
    curUsableProfTable = data.usableProfileTable[type];
}

// Keeps the nodes the user has edited and matches them against the new read, instead of rebuilding
// them from the profile context. mDriverProfListUpdate works on the per-type arrays directly, so
// the current usable fields can wait for vSwitchType at the end.
void ImageProfile1M::mEventUsableBodyButton()
{
    if (!mValidation(kProfile1MAcquireButton))
        return;
    PDEControlDataSetHiddenByTblID(mCTLtableRef, kProfile1MHintIcon, true);
    PDEControlDataSetHiddenByTblID(mCTLtableRef, kProfile1MHintText, true);
    vSetNameFields("", "");
    vEnableNameFields(false);
    mProfileInfoFromMIB();
    mDriverProfListUpdate();
    mDriverProfListSelect();
    vSwitchType();
}

void ImageProfile1M::mEventDriverNewButton()
{
    if (!pCurDrverProfStart || !mValidation(kProfile1MNewButton))
        return;
    CFStringRef location =
        PDEControlDataGetPPDValueString(control(kProfile1MLocationPopup), 0);
    _UserProfile profile{};
    // The new profile starts with empty names. If its file name stays empty, mProfileTableRemake
    // leaves it out on OK.
    SetUserProfile(&profile, 1, kUserProfileKindRegistered, "", "",
                   location ? NSStringToUTF8(location).c_str() : "Disk");
    pAppendNode(iCurrentType(), profile);
    vSetNameFields("", "");
    if (oProfileDriverListView) {
        oProfileDriverListView->reloadData();
        // pCurDrverProfCount points at the count pAppendNode has just raised: two nodes before
        // make three now, and row 2 is the new one.
        oProfileDriverListView->selectRowIndexes(*pCurDrverProfCount - 1, false);
    }
}

void ImageProfile1M::mEventDriverDeleteButton()
{
    _Profile1MDlg& data = mProfile1MDlgData;
    int row = PDEControlDataGetIntValue(control(kProfile1MDriverList), 1);
    if (!pCurDrverProfStart || row < 0 || row >= *pCurDrverProfCount)
        return;
    mIsSkipValidate = 1;
    // The list is linked forwards only, so unlinking needs the node before. Row 0 has none, and
    // there the start of the list moves instead.
    _MyUserProfile* before =
        row > 0 ? Profile1MDlg_NodeAt(&data, iCurrentType(), row - 1) : nullptr;
    _MyUserProfile* removed = before ? before->next : *pCurDrverProfStart;
    if (before)
        before->next = removed->next;
    else
        *pCurDrverProfStart = removed->next;
    // Without this the next append would write to a deleted node. Removing the only node sets it
    // to null, which pAppendNode takes as an empty list.
    if (*pCurDrverProfLast == removed)
        *pCurDrverProfLast = before;
    --*pCurDrverProfCount;
    // A printer profile can be added again.
    if (removed->profile.kind == kUserProfileKindOnPrinter) {
        // Looks for status 0, the mark of an entry already taken into the driver list; setting it
        // to 1 shows the entry in the printer list again. The node must still exist for this
        // comparison, so it is deleted afterwards.
        int entry = iUsableEntryEqualTo(iCurrentType(), removed->profile, 0);
        if (entry >= 0) {
            curUsableProfStatus[entry] = 1;
            if (oProfileUsableListView)
                oProfileUsableListView->reloadData();
        }
    }
    delete removed;
    Profile1MDlg_ClearFixedConstraints(&data);
    if (oProfileDriverListView)
        oProfileDriverListView->reloadData();
    // Deleting row 2 of three leaves a count of 2, so row 1 is selected. Deleting row 0 keeps the
    // row number, which now stands for the following node, so refreshing the name fields is
    // enough.
    int count = *pCurDrverProfCount;
    if (count == 0)
        vSetNameFields("", "");
    else if (row == count && oProfileDriverListView)
        oProfileDriverListView->selectRowIndexes(row - 1, false);
    else
        mDriverProfListSelect();
    mIsSkipValidate = 0;
}

void ImageProfile1M::mEventOneAddButton(bool reload)
{
    // Rows count just the entries with status 1: with statuses 1, 0, 1, row 1 is entry 2.
    int entry = iUsableEntryOfRow(PDEControlDataGetIntValue(control(kProfile1MPrinterList), 1));
    if (!pCurDrverProfStart || entry < 0 || !mValidation(kProfile1MAddOneButton))
        return;
    pAppendNode(iCurrentType(), curUsableProfTable->entries[entry]);
    // Takes the entry off the printer list, so it cannot be added a second time.
    curUsableProfStatus[entry] = 0;
    if (!reload)
        return;
    if (oProfileUsableListView)
        oProfileUsableListView->reloadData();
    if (oProfileDriverListView) {
        oProfileDriverListView->reloadData();
        oProfileDriverListView->selectRowIndexes(*pCurDrverProfCount - 1, false);
    }
}

void ImageProfile1M::mEventAllAddButton()
{
    if (!pCurDrverProfStart)
        return;
    // Row 0 is asked for each time because an added entry drops out and the next one moves up:
    // statuses 1, 0, 1 give entry 0, then entry 2, then -1, which ends the loop.
    for (int entry = iUsableEntryOfRow(0); entry >= 0; entry = iUsableEntryOfRow(0)) {
        // Asked again for each profile, as the previous append may have changed what the rules
        // allow. A refusal ends the loop but keeps the profiles added so far.
        if (!mValidation(kProfile1MAddAllButton))
            break;
        pAppendNode(iCurrentType(), curUsableProfTable->entries[entry]);
        curUsableProfStatus[entry] = 0;
    }
    if (oProfileUsableListView)
        oProfileUsableListView->reloadData();
    if (oProfileDriverListView) {
        oProfileDriverListView->reloadData();
        oProfileDriverListView->selectRowIndexes(*pCurDrverProfCount - 1, false);
    }
}

// Stores the field's text in the selected node, bounded by the size of the name buffer that the
// control ID picks. With no node selected nothing is stored, but the field's setting and the list
// are still refreshed.
void ImageProfile1M::mEventNameEdit(int controlID)
{
    PDEControlDataRef field = control(controlID);
    if (_MyUserProfile* node = pSelectedNode()) {
        std::string text = NSStringToUTF8(PDEControlDataGetEditTextString(field));
        if (controlID == kProfile1MFileNameField)
            vProfileCopyText(node->profile.fileName, sizeof node->profile.fileName, text.c_str());
        else
            vProfileCopyText(node->profile.profileName, sizeof node->profile.profileName,
                             text.c_str());
    }
    PDEControlDataUpdateSetting(field);
    if (oProfileDriverListView)
        oProfileDriverListView->reloadData();
}

void ImageProfile1M::mEventOK_Cancel(bool ok)
{
    if (ok) {
        // A refused OK returns here with the window open and the lists untouched.
        if (!mValidation(kProfile1MOKButton))
            return;
        // Reads the node lists, so it must come before they are freed. Cancel skips it.
        mProfileTableRemake();
    }
    // From here on the driver list reports 0 rows, because pCurDrverProfCount is null, so a redraw
    // while the window closes meets no deleted node.
    vFreeDriverLists();
    SpCloseWindow(ok);
    vFreeUsableStatus();
}

// Changes the two fields and not the node; mDriverProfListSelectionChanged copies the text back
// into the node after a selection.
void ImageProfile1M::vSetNameFields(const char* fileName, const char* profileName)
{
    CFOwned<CFStringRef> file(NSStringCreateWithUTF8(sProfileValidText(fileName)));
    CFOwned<CFStringRef> profile(NSStringCreateWithUTF8(sProfileValidText(profileName)));
    PDEControlDataSetStringValue(control(kProfile1MFileNameField), file.get());
    PDEControlDataSetStringValue(control(kProfile1MProfileNameField), profile.get());
}

// Used to turn both fields off, along with emptying them, when the type changes or a new read
// starts.
void ImageProfile1M::vEnableNameFields(bool enabled)
{
    PDEControlDataSetEnabled(control(kProfile1MFileNameField), enabled);
    PDEControlDataSetEnabled(control(kProfile1MProfileNameField), enabled);
}
