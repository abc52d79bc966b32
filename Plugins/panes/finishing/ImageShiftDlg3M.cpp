// The image-shift dialog 3M: its tables, set-up, steppers and fields, the back side that
// follows the front, OK and Cancel, saving and loading. Summary and detail lines:
// ImageShiftDlg3MSummary.cpp.

#include "ImageShiftDlg3M.h"

#include <iterator>

#include "FinishingDialogFlags.h"
#include "ImageShiftCstRecords.h"
#include "ImageShiftValidation.h"
#include "ImageShiftValue.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVIcons.h"

namespace {

// Runs the image-shift dialog for all three variants. The code is written in 3M control IDs, and
// mVariant supplies the offset, text prefix and flags that fit it to 1M and 2M. kRows describes
// the value rows, and vRows picks those a variant has; set-up, backup, checking, saving and
// loading all walk that list. Steppers, fields and the loaded ticket feed into
// mSynchronizeBackAutoValue, which copies the front to the back while the back-auto box is on.
// CMMakeCTLtable has to run before the rest, because controls are found through mCTLtableRef.
enum : int {
    kBackAutoID = 25010,
    kHintIconID = 25402,
    kHintTextID = 25403,
    kOKID = 25201,
    kCancelID = 25202,
    kResetID = 25204,
    kSaveID = 25302,
    kDontShowID = 25303,
};

// Every row, in the order the dialogs check, back up and reset them.
const ImageShiftRow kRows[] = {
    {25103, 25102, "FrontUDValue", "FrontUDShift", false, "FrontSideUD"},
    {25108, 25107, "FrontLRValue", "FrontLRShift", false, "FrontSideLR"},
    {25113, 0, "FrontPage", nullptr, false, "FrontSidePageInterval"},
    {25118, 0, "FrontCreap", nullptr, false, "FrontSideCreepAdjustment"},
    {25153, 25152, "BackUDValue", "BackUDShift", true, "BackSideUD"},
    {25158, 25157, "BackLRValue", "BackLRShift", true, "BackSideLR"},
    {25163, 0, "BackPage", nullptr, true, "BackSidePageInterval"},
    {25168, 0, "BackCreap", nullptr, true, "BackSideCreepAdjustment"},
};
// A back row's front row is four rows before it.
constexpr int kBackRowOffset = 4;

// Has no record for the printer's setting, as 3M has no ShiftSettings control.
constexpr CstDefinition cstDefinitionImageShift3M[] = {
    stCstDisableRecord(kImageShiftBackAutoOn, kImageShiftBackGroup),
    stCstDisableRecord(kImageShiftSaveOff, kImageShiftDontShowOff),
    kCstEndRecord,
};

// Every line at the row {0, none, 1}.
constexpr _SummaryKeyTable kSummaryTable[] = {
    {0, nullptr, 1},
    {0, nullptr, 0},
};

// Gives null when the view is not a stepper, so callers test the result before using it.
NSStepper* pStepper(PDEControlDataRef control)
{
    return dynamic_cast<NSStepper*>(PDEControlDataControl(control));
}

// Returns a new string that the caller owns; the callers here wrap it in CFOwned.
CFStringRef cfKey(const char* key)
{
    return CFStringCreateWithCString(nullptr, key, kCFStringEncodingUTF8);
}

} // namespace

const CstDefinition* ImageShiftDlg3M::CMCstTableSOLID()
{
    return cstDefinitionImageShift3M;
}

const _SummaryKeyTable* ImageShiftDlg3M::CMSummaryTable()
{
    return kSummaryTable;
}

const ImageShiftDlg3M::Variant& ImageShiftDlg3M::mVariant() const
{
    // The offset is 0, so 3M IDs stand for themselves.
    static const Variant k3M = {0, "ImageShift3M_", false, false};
    return k3M;
}

void ImageShiftDlg3M::CMMakeCTLtable()
{
    // The IDs follow a fixed pattern that the methods below rely on: the stepper is the field's ID
    // plus 1, the unit text plus 2 and the range text plus 3.
    const _CTLTableEntry table[] = {
        {25101, oImageShiftFrontGroupBox, kQVControlGroupBox, nullptr},
        {25102, oImageShiftFrontUDRadioGroup, kQVControlRadioGroup, "FrontUDShift"},
        {25103, oImageShiftFrontUDEditText, kQVControlEditText, "FrontUDValue"},
        {25104, oImageShiftFrontUDLittleArrows, kQVControlStepper, nullptr},
        {25105, oImageShiftFrontUDUnitText, kQVControlStaticText, nullptr},
        {25106, oImageShiftFrontUDRangeText, kQVControlStaticText, nullptr},
        {25107, oImageShiftFrontLRRadioGroup, kQVControlRadioGroup, "FrontLRShift"},
        {25108, oImageShiftFrontLREditText, kQVControlEditText, "FrontLRValue"},
        {25109, oImageShiftFrontLRLittleArrows, kQVControlStepper, nullptr},
        {25110, oImageShiftFrontLRUnitText, kQVControlStaticText, nullptr},
        {25111, oImageShiftFrontLRRangeText, kQVControlStaticText, nullptr},
        {25151, oImageShiftBackGroupBox, kQVControlGroupBox, nullptr},
        {25152, oImageShiftBackUDRadioGroup, kQVControlRadioGroup, "BackUDShift"},
        {25153, oImageShiftBackUDEditText, kQVControlEditText, "BackUDValue"},
        {25154, oImageShiftBackUDLittleArrows, kQVControlStepper, nullptr},
        {25155, oImageShiftBackUDUnitText, kQVControlStaticText, nullptr},
        {25156, oImageShiftBackUDRangeText, kQVControlStaticText, nullptr},
        {25157, oImageShiftBackLRRadioGroup, kQVControlRadioGroup, "BackLRShift"},
        {25158, oImageShiftBackLREditText, kQVControlEditText, "BackLRValue"},
        {25159, oImageShiftBackLRLittleArrows, kQVControlStepper, nullptr},
        {25160, oImageShiftBackLRUnitText, kQVControlStaticText, nullptr},
        {25161, oImageShiftBackLRRangeText, kQVControlStaticText, nullptr},
        {25010, oImageShiftBackAutoCheckBox, kQVControlCheckBox, "BackAutoSetup"},
        {25401, oImageShiftHintGroup, kQVControlGroupBox, nullptr},
        {25402, oImageShiftHintIcon, kQVControlIcon, nullptr},
        {25403, oImageShiftHintText, kQVControlStaticText, nullptr},
        {25201, oOKButton, kQVControlPushButton, nullptr},
        {25202, oCancelButton, kQVControlPushButton, nullptr},
        {25203, oHelpButton, kQVControlPushButton, nullptr},
        {25204, oResetButton, kQVControlPushButton, nullptr},
        {25301, oImageShiftSaveConfigGroupBox, kQVControlGroupBox, nullptr},
        {25302, oImageShiftSaveConfigCheckBox, kQVControlCheckBox, "ImageShiftSaveSettings"},
        {25303, oImageShiftSaveConfigDontShowCheckBox, kQVControlCheckBox,
         "ImageShiftSaveSettingsDontShow"},
        {25304, oImageShiftSaveConfigDontShowIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table, kOKID, kCancelID);
}

// Yields eight rows for 1M and four for 2M and 3M. The pointers lead into the static kRows, so
// they stay valid, and stepping back by kBackRowOffset from a back row is sound.
std::vector<const ImageShiftRow*> ImageShiftDlg3M::vRows() const
{
    std::vector<const ImageShiftRow*> rows;
    for (const ImageShiftRow& row : kRows) {
        // Page and creep rows are the ones without a shift key.
        if (row.shiftKey || mVariant().pageRows)
            rows.push_back(&row);
    }
    return rows;
}

// Takes a 3M ID in every variant: 25103 finds control 5103 in 1M and 15103 in 2M. Passing an ID
// already converted would apply the offset twice.
PDEControlDataRef ImageShiftDlg3M::pControl(int controlID3M) const
{
    return PDEControlDataGetByID(mCTLtableRef, iID(controlID3M));
}

// Puts the variant's prefix before the name, so FrontSide becomes ImageShift1M_FrontSide in 1M.
// The caller owns the result.
CFStringRef ImageShiftDlg3M::cfCreateKey(const char* name) const
{
    return CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%s%s"), mVariant().keyPrefix, name);
}

CFStringRef ImageShiftDlg3M::cfText(const char* name)
{
    CFOwned<CFStringRef> key(cfCreateKey(name));
    return SpLocalizedString(key.get());
}

// Falls back to the shared session while there is no context block or it holds no session.
QVSession ImageShiftDlg3M::session()
{
    return mDialogData && mDialogData->QVSession ? mDialogData->QVSession : SpQVSession();
}

bool ImageShiftDlg3M::bBackAutoBoxOn()
{
    return PDEControlDataGetIntValue(pControl(kBackAutoID), 1) > 0;
}

// Takes the context block that session() and the back-side rules are read from later, so it is
// stored before the rows are set up.
void ImageShiftDlg3M::CMInitialize(void* context)
{
    mDialogData = static_cast<_FinishingPluginContextBlock*>(context);
    if (mmWindow)
        mmWindow->setCloseButtonEnabled(false);
    for (const ImageShiftRow* row : vRows()) {
        // For the left/right field 25108 these are the unit text 25110 and the range text 25111.
        ImageShift_SetUnitRangeEx(pControl(row->fieldID + 2), pControl(row->fieldID + 3),
                                  pControl(row->fieldID), session());
        PDEControlDataInitLittleArrow(pControl(row->fieldID + 1), pControl(row->fieldID), 1);
    }
    // Dialogs with the printer's own setting have no hint controls in their tables, so the rest is
    // for 3M alone.
    if (mVariant().printerSetting)
        return;
    if (NSImage* hint = GetIconRefArgument(CFSTR("Hint"), nullptr, nullptr, 0)) {
        PDEControlDataSetIcon(pControl(kHintIconID), hint);
        // The icon reference obtained above belongs to this method and is given up once the
        // control has been handed the icon.
        hint->release();
    }
    if (CFStringRef text = cfText("Hint"))
        PDEControlDataSetStringValue(pControl(kHintTextID), text);
}

// Entry i belongs to row i of vRows, and Cancel relies on that same order. A row without a stepper
// is stored as 0, and Cancel skips it.
void ImageShiftDlg3M::CMWillShow()
{
    std::vector<const ImageShiftRow*> rows = vRows();
    for (size_t i = 0; i < rows.size() && i < std::size(mArrowValBackup); ++i) {
        NSStepper* stepper = pStepper(pControl(rows[i]->fieldID + 1));
        mArrowValBackup[i] = stepper ? stepper->doubleValue() : 0;
    }
}

void ImageShiftDlg3M::CMUIUpdate(bool flag)
{
    (void)flag;
    if (bBackAutoBoxOn())
        mSynchronizeBackAutoValue();
}

// ControlID is the variant's own ID, so the 3M constants go through iID before they are compared.
void ImageShiftDlg3M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender;
    for (const ImageShiftRow* row : vRows()) {
        if (ControlID == iID(row->fieldID + 1)) {
            mEventLittleArrows(ControlID);
            // No further update is asked for after a stepper click: mEventLittleArrows has already
            // written the field and brought the back side along. The pointer may be null.
            if (outDoUpdate)
                *outDoUpdate = false;
            return;
        }
    }
    if (ControlID == iID(kOKID))
        mEventOK_Cancel(true);
    else if (ControlID == iID(kCancelID))
        mEventOK_Cancel(false);
    else if (ControlID == iID(kResetID))
        vReset();
}

// Restoring the defaults is followed by a call of callTextDidChange for each field, which sets the
// stepper from the field's new text. Without it the steppers would keep their old values and the
// next click would start from there.
void ImageShiftDlg3M::vReset()
{
    SpSetDefault();
    for (const ImageShiftRow* row : vRows()) {
        NSView* view = PDEControlDataControl(pControl(row->fieldID));
        if (NSTextField* field = dynamic_cast<NSTextField*>(view))
            callTextDidChange(field);
    }
}

void ImageShiftDlg3M::mEventLittleArrows(int stepperID)
{
    PDEControlDataRef stepper = PDEControlDataGetByID(mCTLtableRef, stepperID);
    // Field IDs lie at least 5 apart, so at most one row matches. stepperID is already in the
    // variant's numbering.
    for (const ImageShiftRow* row : vRows()) {
        if (stepperID != iID(row->fieldID + 1) || !pStepper(stepper))
            continue;
        CFOwned<CFStringRef> shown(cfImageShiftCreateShownText(pStepper(stepper)->doubleValue()));
        PDEControlDataSetStringValue(pControl(row->fieldID), shown.get());
    }
    mSynchronizeBackAutoValue();
}

// The reverse of mEventLittleArrows: typed text goes into the stepper of the same row. A null
// sender matches no row and leaves only the copy to the back side.
void ImageShiftDlg3M::callTextDidChange(NSTextField* sender)
{
    for (const ImageShiftRow* row : vRows()) {
        PDEControlDataRef field = pControl(row->fieldID);
        NSStepper* stepper = pStepper(pControl(row->fieldID + 1));
        // CFStringGetDoubleValue yields 0 for text that does not begin with a number, so an empty
        // field sets the stepper to 0.
        if (sender && PDEControlDataControl(field) == sender && stepper)
            stepper->setDoubleValue(CFStringGetDoubleValue(sender->stringValue()));
    }
    mSynchronizeBackAutoValue();
}

// Does nothing while the box is off, so callers need not test it first. Otherwise it copies
// direction, text and stepper value from the front rows to the back rows and then saves the
// result.
void ImageShiftDlg3M::mSynchronizeBackAutoValue()
{
    if (!bBackAutoBoxOn())
        return;
    std::vector<const ImageShiftRow*> backRows;
    for (const ImageShiftRow* row : vRows()) {
        if (row->back)
            backRows.push_back(row);
    }
    // Field, stepper and unit label of each back row take the front's values while enabled,
    // then get back the state they had: what the constraints or the PPD disabled stays so, and
    // what they left enabled is enabled again once the box goes off.
    std::vector<std::pair<PDEControlDataRef, bool>> states;
    for (const ImageShiftRow* row : backRows) {
        for (int id = row->fieldID; id <= row->fieldID + 2; ++id) {
            PDEControlDataRef control = pControl(id);
            // The state has to be read before the next line enables the control, or there would be
            // nothing true to restore.
            states.emplace_back(control, PDEControlDataIsEnabled(control));
            PDEControlDataSetEnabled(control, true);
        }
    }
    const BackAutoSettings* rules = mDialogData ? &mDialogData->backSettings : nullptr;
    for (const ImageShiftRow* row : backRows) {
        // Steps back within kRows, not within backRows: field 25153 is at index 4 and its front
        // field 25103 at index 0. This holds for the variants with four rows too, because the
        // pointers lead into the full table.
        const ImageShiftRow* front = row - kBackRowOffset;
        // Page and creep rows have no radio group, so for them only the text and the stepper are
        // copied. A direction is not copied as it stands but converted by the binding rules, which
        // are null without a context block.
        if (row->radioID != 0) {
            CFStringRef direction = PDEControlDataGetPPDValueString(pControl(front->radioID), 0);
            CFOwned<CFStringRef> shiftKey(cfKey(row->shiftKey));
            if (direction)
                PDEControlDataSetPPDValueString(
                    pControl(row->radioID),
                    UtilFinishing_ConvertImageShiftRadioValue(direction, session(), rules,
                                                              shiftKey.get()));
        }
        CFStringRef text = PDEControlDataGetPPDValueString(pControl(front->fieldID), 0);
        // Holds a reference of its own, so that the front's text stays alive while the back field
        // is changed.
        CFOwned<CFStringRef> copy = CFOwned<CFStringRef>::retain(text);
        PDEControlDataSetStringValue(pControl(row->fieldID), copy.get());
        NSStepper* from = pStepper(pControl(front->fieldID + 1));
        NSStepper* to = pStepper(pControl(row->fieldID + 1));
        if (from && to)
            to->setDoubleValue(from->doubleValue());
    }
    for (const auto& state : states)
        PDEControlDataSetEnabled(state.first, state.second);
    // The copied values go into the session's print settings at once, without waiting for OK.
    saveValues(PDECoreGetPrintSettingQVDictionary(session()), kQVContainerPrintSettings);
}

// Returns 0 when the rows are valid. Otherwise it shows the alert and returns a non-zero value,
// which keeps the dialog open.
int ImageShiftDlg3M::iValidateRows()
{
    std::vector<ImageShiftFieldCheck> checks;
    // Owns the item names that checks refers to by plain pointer. When the vector grows, the
    // owners move but the strings do not, so those pointers stay good until the method ends.
    std::vector<CFOwned<CFStringRef>> keys;
    CFOwned<CFStringRef> front(cfCreateKey("FrontSide"));
    CFOwned<CFStringRef> back(cfCreateKey("BackSide"));
    // The back side is not checked while it follows the front.
    bool backFollows = bBackAutoBoxOn();
    for (const ImageShiftRow* row : vRows()) {
        if (row->back && backFollows)
            continue;
        // For the first row of 3M this is ImageShift3M_FrontSideUD.
        keys.emplace_back(cfCreateKey(row->itemKey));
        checks.push_back({pControl(row->fieldID), row->back ? back.get() : front.get(),
                          keys.back().get()});
    }
    CFStringRef alert = nullptr;
    OSStatus status = oImageShiftValidateFields(checks.data(), static_cast<int>(checks.size()),
                                                session(), nullptr, &alert);
    if (status == 0)
        return 0;
    // The alert text comes back owned by this method, and the wrapper releases it on return.
    CFOwned<CFStringRef> text(alert);
    if (text)
        SpShowAlertAndSetAppDelegate(nullptr, text.get(), nullptr);
    return -50;
}

int ImageShiftDlg3M::mImageShift3MDlgOnOK()
{
    return iValidateRows();
}

// The hook that mEventOK_Cancel calls; 1M and 2M override it to run their own check.
int ImageShiftDlg3M::iDialogOnOK()
{
    return mImageShift3MDlgOnOK();
}

void ImageShiftDlg3M::mEventOK_Cancel(bool OK)
{
    if (OK) {
        // A failed check leaves the window open, so the user can correct the value.
        if (iDialogOnOK() == 0)
            SpCloseWindow(true);
        return;
    }
    // Cancel: the steppers first get back the values that CMWillShow stored under the same
    // indexes.
    std::vector<const ImageShiftRow*> rows = vRows();
    for (size_t i = 0; i < rows.size() && i < std::size(mArrowValBackup); ++i) {
        if (NSStepper* stepper = pStepper(pControl(rows[i]->fieldID + 1)))
            stepper->setDoubleValue(mArrowValBackup[i]);
    }
    // Rewrites the fields from the steppers. It waits until all the steppers are back, because
    // each call may also copy the front to the back and would otherwise mix old values with new
    // ones.
    for (const ImageShiftRow* row : rows)
        mEventLittleArrows(iID(row->fieldID + 1));
    SpCloseWindow(false);
}

bool ImageShiftDlg3M::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    return PDEControlDataGetIntValue(pControl(kSaveID), 1) > 0;
}

// Asks the stored ticket, whereas CMIsSavePreference asks the check box on screen.
bool ImageShiftDlg3M::CMIsLoadPreference(PMPrintSettings container)
{
    return bFinishingTicketIsTrue(container, CFSTR("ImageShiftSaveSettings"));
}

// Either pointer may be null. In 1M the IDs handed out are 5302 and 5303.
void ImageShiftDlg3M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = iID(kSaveID);
    if (DontShowControlID)
        *DontShowControlID = iID(kDontShowID);
}

void ImageShiftDlg3M::saveTicketBoolean(PMPrintSettings dictionary, NSButton* outlet,
                                        CFStringRef Key)
{
    vFinishingSaveTicketBoolean(dictionary, outlet, Key);
}

void ImageShiftDlg3M::loadTicketBoolean(PMPrintSettings dictionary, NSButton* outlet,
                                        CFStringRef Key)
{
    vFinishingLoadTicketBoolean(dictionary, outlet, Key);
}

// Stores value and direction as one converted text per direction row, beside the plain values that
// CMSaveValues writes. Page and creep rows have no direction and are passed over.
void ImageShiftDlg3M::vSaveSignedValues(PMPrintSettings container)
{
    const BackAutoSettings* rules = mDialogData ? &mDialogData->backSettings : nullptr;
    bool backFollows = bBackAutoBoxOn();
    for (const ImageShiftRow* row : vRows()) {
        if (!row->shiftKey)
            continue;
        // While the back follows the front, its signed values come from the front's rows and
        // are mirrored once more where the binding rules say so.
        const ImageShiftRow* source = row->back && backFollows ? row - kBackRowOffset : row;
        // The keys come from the row itself even when the values come from its front row: with the
        // box on, BackUDValue_2 is made from the front controls 25103 and 25102.
        CFOwned<CFStringRef> valueKey(cfKey(row->valueKey));
        CFOwned<CFStringRef> shiftKey(cfKey(row->shiftKey));
        CFOwned<CFStringRef> signedKey(
            CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@_2"), valueKey.get()));
        // Front rows are converted without session, rules or shift key, so the binding rules touch
        // back rows only.
        CFOwned<CFStringRef> value(convertImageShiftValue(
            PDEControlDataGetPPDValueString(pControl(source->fieldID), 0),
            PDEControlDataGetPPDValueString(pControl(source->radioID), 0),
            row->back ? session() : nullptr, row->back ? rules : nullptr,
            row->back ? shiftKey.get() : nullptr));
        // Encoding uses the plain value key, although the entry is stored under the key ending in
        // _2. If there is no value, the old entry is removed below, so that no stale one remains.
        CFOwned<CFStringRef> encoded(value ? SpEncode(valueKey.get(), value.get()) : nullptr);
        if (encoded)
            QVDictionarySetValue(container, signedKey.get(), encoded.get());
        else
            QVDictionaryRemoveValue(container, signedKey.get());
    }
}

// Print settings get the signed and the plain values. A user file gets the plain values while the
// save box is on; while it is off, the old entries are removed and nothing is written.
OSStatus ImageShiftDlg3M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    if (!container)
        return 0;
    if (ContainerType == kQVContainerPrintSettings) {
        // The two save boxes are preferences of the user file and do not stay in the print
        // settings.
        QVDictionaryRemoveValue(container, CFSTR("ImageShiftSaveSettings"));
        QVDictionaryRemoveValue(container, CFSTR("ImageShiftSaveSettingsDontShow"));
        vSaveSignedValues(container);
    } else if (ContainerType == kQVContainerUserFile && !CMIsSavePreference(nullptr)) {
        // The variants with the printer's setting forget the page and creep values too.
        for (const ImageShiftRow& row : kRows) {
            // In 1M and 2M this removes all eight keys, in 3M the four direction keys.
            if (row.shiftKey || mVariant().printerSetting) {
                CFOwned<CFStringRef> valueKey(cfKey(row.valueKey));
                QVDictionaryRemoveValue(container, valueKey.get());
            }
        }
        return 0;
    }
    for (const ImageShiftRow* row : vRows()) {
        CFOwned<CFStringRef> valueKey(cfKey(row->valueKey));
        // Neither direction nor rules are passed here, so the plain value says nothing of the side
        // to shift to; that is in the radio group's own keyword and in the signed entry.
        CFOwned<CFStringRef> value(
            convertImageShiftValue(PDEControlDataGetPPDValueString(pControl(row->fieldID), 0),
                                   nullptr, nullptr, nullptr, nullptr));
        CFOwned<CFStringRef> encoded(value ? SpEncode(valueKey.get(), value.get()) : nullptr);
        if (encoded)
            QVDictionarySetValue(container, valueKey.get(), encoded.get());
        else
            QVDictionaryRemoveValue(container, valueKey.get());
    }
    return 0;
}

OSStatus ImageShiftDlg3M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                       bool couldBePreset)
{
    (void)couldBePreset;
    if (ContainerType == kQVContainerUserFile) {
        // The boxes have to be loaded first, because the test below reads the save box from its
        // control and not from the container.
        loadTicketBoolean(container, oImageShiftSaveConfigCheckBox,
                          CFSTR("ImageShiftSaveSettings"));
        loadTicketBoolean(container, oImageShiftSaveConfigDontShowCheckBox,
                          CFSTR("ImageShiftSaveSettingsDontShow"));
        if (!CMIsSavePreference(nullptr)) {
            // The stored values are left unread, but the back side still has to match the front if
            // its box is on.
            mSynchronizeBackAutoValue();
            return 0;
        }
    }
    for (const ImageShiftRow* row : vRows()) {
        CFOwned<CFStringRef> valueKey(cfKey(row->valueKey));
        CFTypeRef stored = QVDictionaryGetValue(container, valueKey.get());
        // A missing entry, or one that is not a string, leaves the row's controls as they are.
        if (!stored || CFGetTypeID(stored) != CFStringGetTypeID())
            continue;
        CFOwned<CFStringRef> plain(SpDecode(valueKey.get(), static_cast<CFStringRef>(stored)));
        // Undoes the steps of saving in reverse order: decode with the value key first, then
        // convert to the text shown. If either gives nothing, the row is skipped.
        CFOwned<CFStringRef> shown(plain ? reverseConvertImageShiftValue(plain.get()) : nullptr);
        if (!shown)
            continue;
        PDEControlDataSetStringValue(pControl(row->fieldID), shown.get());
        // The stepper is set together with the field, so that the next click counts on from the
        // loaded value.
        if (NSStepper* stepper = pStepper(pControl(row->fieldID + 1)))
            stepper->setDoubleValue(CFStringGetDoubleValue(shown.get()));
    }
    // Comes after the loop because it needs the loaded front values. With the box on, they replace
    // whatever was loaded for the back.
    mSynchronizeBackAutoValue();
    return 0;
}
