// The print position dialog.

#include "PrintPositionDlg1M.h"

#include "CoreGraphics/CoreGraphics.h"
#include "FinishingDetailLines.h"
#include "FinishingDialogFlags.h"
#include "common/CFUtility.h"
#include "common/CstEvaluator.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVDataFiles.h"
#include "panekit/QVIcons.h"
#include "panekit/QVPictures.h"
#include "panekit/QVSession.h"
#include "panekit/QVSummaryText.h"

// Runs a dialog in which a radio group picks the position, a picture illustrates it and a pop-up
// shows the option that follows it. CMSaveValues stores the radio's choice, and
// vCopyChoiceIntoOption then carries the stored choice into "PrintPosition" unless that option is
// off; CMUIUpdate repeats the copy and redraws the picture. Controls are looked up by ID through
// mCTLtableRef, so CMMakeCTLtable has to run before the methods that use them. An index means the
// same choice in the radio, in kPositions and in this picture table: index 0 is "Top" and shows
// "Left.tif".
const PrPositionFile kPrPositionFileTable[3] = {
    {0, "Left.tif"},
    {1, "Center.tif"},
    {2, "Right.tif"},
};

namespace {

// These numbers repeat IDs written out in the table of CMMakeCTLtable; change both together, or
// the lookups by ID miss their control.
enum : int {
    kPictureID = 8101,
    kArrowIconID = 8103,
    kChoiceListID = 8003,
    kRadioID = 8002,
    kOKID = 8201,
    kCancelID = 8202,
    kResetID = 8204,
    kSaveID = 8302,
};

// The radio's choices by index.
const CFStringRef kPositions[] = {CFSTR("Top"), CFSTR("Center"), CFSTR("Bottom")};

const CFStringRef kCustomPrintPosition = CFSTR("CustomPrintPosition");
const CFStringRef kPrintPosition = CFSTR("PrintPosition");

constexpr CstDefinition cstDefinitionPrintPostion1M[] = {kCstEndRecord};

// CMSummary answers only a row with control ID 0 and indent 1, which is the first row; the second,
// with indent 0, adds nothing there.
constexpr _SummaryKeyTable kSummaryTable[] = {
    {0, nullptr, 1},
    {0, nullptr, 0},
};

// The radio index of a position, ignoring case; -1 for anything else.
int iPositionIndex(CFStringRef value)
{
    // A NULL value ends the loop before the first comparison and so gives -1. The index found is
    // also the one used for kPositions, so the order of that array must stay that of the radio.
    for (int i = 0; value && i < 3; ++i) {
        if (CFStringEqualTo(value, kPositions[i], 0))
            return i;
    }
    return -1;
}

// The text key of a position compared exactly ("Off" too); NULL for anything else.
CFStringRef cfExactPositionKey(CFStringRef value)
{
    const struct
    {
        CFStringRef value;
        CFStringRef key;
    } kKeys[] = {{CFSTR("Top"), CFSTR("Position1M_Top")},
                 {CFSTR("Center"), CFSTR("Position1M_Center")},
                 {CFSTR("Bottom"), CFSTR("Position1M_Bottom")},
                 {CFSTR("Off"), CFSTR("Position1M_Off")}};
    for (const auto& known : kKeys) {
        if (value && CFStringEqualTo(value, known.value, 1))
            return known.key;
    }
    // The keys are constant strings, so the caller releases nothing.
    return nullptr;
}

} // namespace

bool IsPrintPositionOff(QVSession session)
{
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(session);
    if (!settings)
        return true;
    CFTypeRef value = QVDictionaryGetValue(settings, kPrintPosition);
    // The dictionary can hold any Core Foundation type, so the type is checked before the cast; a
    // number or a boolean counts as off.
    if (!value || CFGetTypeID(value) != CFStringGetTypeID() ||
        CFStringIsEmpty(static_cast<CFStringRef>(value)))
        return true;
    // The comparison is exact: "off" in small letters counts as on.
    return CFStringEqualTo(static_cast<CFStringRef>(value), CFSTR("Off"), 1);
}

const CstDefinition* PrintPositionDlg1M::CMCstTableSOLID()
{
    return cstDefinitionPrintPostion1M;
}

const _SummaryKeyTable* PrintPositionDlg1M::CMSummaryTable()
{
    return kSummaryTable;
}

void PrintPositionDlg1M::CMMakeCTLtable()
{
    const _CTLTableEntry table[] = {
        {8100, oPrintPositionGroupBox, kQVControlGroupBox, nullptr},
        {8001, oPrintPositionLabelText, kQVControlStaticText, nullptr},
        {8102, oPrintPositionPicLabelText, kQVControlStaticText, nullptr},
        {8101, oPrintPositionPicture, kQVControlPicture, nullptr},
        {8103, oPrintPositionPicICon, kQVControlIcon, nullptr},
        {8003, oPrintPositionChoiceList, kQVControlPopup, "PrintPosition"},
        {8002, oPrintPositionRadioGroup, kQVControlRadioGroup, "CustomPrintPosition"},
        {8201, oOKButton, kQVControlPushButton, nullptr},
        {8202, oCancelButton, kQVControlPushButton, nullptr},
        {8203, oHelpButton, kQVControlHelpButton, nullptr},
        {8204, oResetButton, kQVControlPushButton, nullptr},
        {8301, oSaveConfigGroupBox, kQVControlGroupBox, nullptr},
        {8302, oSaveConfigCheckBox, kQVControlCheckBox, "PrintPositionSaveSettings"},
        {0, nullptr, 0, nullptr},
    };
    mCTLtableRef = SpInitControls(table, kOKID, kCancelID);
}

QVSession PrintPositionDlg1M::session()
{
    // Falls back to the window's own session when there is no context block or the block has no
    // session, so it can be called before CMInitialize has set mDialogData.
    return mDialogData && mDialogData->QVSession ? mDialogData->QVSession : SpQVSession();
}

void PrintPositionDlg1M::CMInitialize(void* context)
{
    // Only the pointer is kept, so the context block must stay alive for as long as the dialog
    // uses it.
    mDialogData = static_cast<_FinishingPluginContextBlock*>(context);
    if (mmWindow)
        mmWindow->setCloseButtonEnabled(false);
    // The picture stays hidden until mPrintPositionDrawPicture has an image to put there and shows
    // it again.
    PDEControlDataSetHidden(PDEControlDataGetByID(mCTLtableRef, kPictureID), true);
    // The arrow beside the picture, from the model's resources ("pv/PrintPosition/").
    NSImage* arrow = GetIconRefArgument(CFSTR("arrow_L"), CFSTR("pv/PrintPosition/"), nullptr, 0);
    if (arrow) {
        PDEControlDataSetIcon(PDEControlDataGetByID(mCTLtableRef, kArrowIconID), arrow);
        arrow->release();
    }
    PDEControlDataRef radio = PDEControlDataGetByID(mCTLtableRef, kRadioID);
    // A default of "CENTER" gives index 1. A missing or unknown default gives -1 and leaves the
    // radio's default as it was.
    int index = iPositionIndex(PDEControlDataGetPPDDefaultString(radio, 0));
    if (index >= 0)
        PDEControlDataSetDefValue(radio, index);
}

OSStatus PrintPositionDlg1M::mPrintPositionValueCompareTicket(QVSession session, CFStringRef source,
                                                              CFStringRef dest, CFStringRef* value)
{
    if (!session)
        return -50;
    CFStringRef held = nullptr;
    // A source that cannot be read or is missing still ends in 0, so a caller learns whether
    // anything was copied from *value, which it must set to NULL beforehand.
    if (PDECustomGetJobTicketPPDDict(session, source, &held) == 0 && held) {
        // The string read is only borrowed from the print settings; the extra reference keeps it
        // alive while those settings are being written.
        CFOwned<CFStringRef> kept = CFOwned<CFStringRef>::retain(held);
        PDECustomSetJobTicketPPDDict(session, dest, kept.get());
        if (value)
            *value = held;
    }
    return 0;
}

void PrintPositionDlg1M::vCopyChoiceIntoOption()
{
    PDEControlDataRef popup = PDEControlDataGetByID(mCTLtableRef, kChoiceListID);
    // Copying while the option is off would overwrite "Off" with a position and so turn print
    // position on.
    if (IsPrintPositionOff(session()) || !popup)
        return;
    CFStringRef value = nullptr;
    mPrintPositionValueCompareTicket(session(), kCustomPrintPosition, kPrintPosition, &value);
    // Without a stored choice the value is still NULL, and the pop-up keeps what it shows.
    if (value)
        PDEControlDataSetPPDValueString(popup, value);
}

void PrintPositionDlg1M::CMUIUpdate(bool flag)
{
    (void)flag;
    // The copy takes its value from the print settings, whereas the picture below follows the
    // radio.
    vCopyChoiceIntoOption();
    mPrintPositionDrawPicture();
}

int PrintPositionDlg1M::mPrintPositionDrawPicture()
{
    // Each of these steps passes a NULL on to the next, so one test of the folder covers a missing
    // picture directory, path and URL alike.
    CFOwned<CFStringRef> pictures(PDECoreCopyPictDirectoryPathString(session()));
    CFOwned<CFStringRef> path(pictures ? CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@/%@"),
                                                                  pictures.get(), kPrintPosition)
                                       : nullptr);
    CFOwned<CFURLRef> folder(
        path ? CFURLCreateWithFileSystemPath(nullptr, path.get(), kCFURLPOSIXPathStyle, true)
             : nullptr);
    if (!folder)
        return -50;
    auto index = static_cast<int16_t>(
        PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, kRadioID), 1));
    const PrPositionFile* row = nullptr;
    // An index outside 0 to 2, such as -1, finds no row, and the method returns before the view is
    // touched.
    for (const PrPositionFile& candidate : kPrPositionFileTable) {
        if (candidate.index == index)
            row = &candidate;
    }
    if (!row)
        return -50;
    CFOwned<CFStringRef> name(
        CFStringCreateWithCString(nullptr, row->fileName, kCFStringEncodingUTF8));
    CGImageRef image = MyCreateImageFromURL(folder.get(), name.get());
    NSImage* picture = image ? CreateNSImageFromCGImage(image) : nullptr;
    // CGImageRelease accepts NULL, so a failed load needs no branch of its own and ends at the
    // test of the picture below.
    CGImageRelease(image);
    if (!picture)
        return -50;
    PDEControlDataRef view = PDEControlDataGetByID(mCTLtableRef, kPictureID);
    // Undoes the hiding done in CMInitialize, and only once an image exists; a failure on a later
    // redraw leaves the previous picture in place.
    PDEControlDataSetHidden(view, false);
    PDEControlDataSetIcon(view, picture);
    picture->release();
    return 0;
}

void PrintPositionDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == kOKID) {
        // A nonzero result of the check would keep the dialog open. Cancel closes without asking
        // it, and reset leaves the window open.
        if (mPrintPosition1MDlgOnOK() == 0)
            SpCloseWindow(true);
    } else if (ControlID == kCancelID) {
        SpCloseWindow(false);
    } else if (ControlID == kResetID) {
        SpSetDefault();
    }
}

int PrintPositionDlg1M::mPrintPosition1MDlgOnOK()
{
    return 0;
}

OSStatus PrintPositionDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    if (!container)
        return 0;
    // The check box is handed to the user file whatever its state, because CMLoadValues decides by
    // it whether the stored position counts.
    if (ContainerType == kQVContainerUserFile)
        saveTicketBoolean(container, oSaveConfigCheckBox, CFSTR("PrintPositionSaveSettings"));
    // Print settings take the position in every case, the user file only while the save box is
    // ticked; other container types get neither value.
    if (ContainerType == kQVContainerPrintSettings ||
        (ContainerType == kQVContainerUserFile && CMIsSavePreference(nullptr))) {
        PDEControlDataRef radio = PDEControlDataGetByID(mCTLtableRef, kRadioID);
        int index = PDEControlDataGetIntValue(radio, 1);
        // The range test guards the access to kPositions: an index such as -1 writes nothing, and
        // the key keeps its earlier value.
        if (radio && PDEControlDataInitEnable(radio) && index >= 0 && index < 3)
            QVDictionarySetValue(container, PDEControlDataKey(radio), kPositions[index]);
    }
    // Has to follow the write above: the copy reads "CustomPrintPosition" back from the session's
    // print settings, and when those are the container, an earlier call would carry over the
    // previous choice.
    vCopyChoiceIntoOption();
    return 0;
}

OSStatus PrintPositionDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                          bool couldBePreset)
{
    (void)couldBePreset;
    if (ContainerType == kQVContainerUserFile) {
        // The check box must be loaded first, because CMIsSavePreference reads the control and not
        // the container. When it is off, the position in the user file is ignored.
        loadTicketBoolean(container, oSaveConfigCheckBox, CFSTR("PrintPositionSaveSettings"));
        if (!CMIsSavePreference(nullptr))
            return 0;
    } else if (ContainerType != kQVContainerPrintSettings) {
        return 0;
    }
    CFTypeRef value = QVDictionaryGetValue(container, kCustomPrintPosition);
    int index = value && CFGetTypeID(value) == CFStringGetTypeID()
                    ? iPositionIndex(static_cast<CFStringRef>(value))
                    : -1;
    // A missing value, one that is no string and an unknown position all give -1 and leave the
    // radio as it was; "bottom" selects index 2.
    if (index >= 0)
        PDEControlDataSetIntValue(PDEControlDataGetByID(mCTLtableRef, kRadioID), index, 1);
    return 0;
}

bool PrintPositionDlg1M::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    return PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, kSaveID), 1) > 0;
}

bool PrintPositionDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    // Asks the container and not the check box, so the answer does not depend on the controls
    // having been loaded.
    return bFinishingTicketIsTrue(container, CFSTR("PrintPositionSaveSettings"));
}

void PrintPositionDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = kSaveID;
    if (DontShowControlID)
        *DontShowControlID = 0;
}

void PrintPositionDlg1M::saveTicketBoolean(PMPrintSettings dictionary, NSButton* outlet,
                                           CFStringRef Key)
{
    vFinishingSaveTicketBoolean(dictionary, outlet, Key);
}

void PrintPositionDlg1M::loadTicketBoolean(PMPrintSettings dictionary, NSButton* outlet,
                                           CFStringRef Key)
{
    vFinishingLoadTicketBoolean(dictionary, outlet, Key);
}

void PrintPositionDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                                   CFMutableArrayRef Value, bool IndentOn)
{
    (void)IndentOn;
    CFStringRef custom = nullptr;
    if (!row || row->controlID != 0 || row->indent != 1 || !Label || !Value ||
        PDECustomGetJobTicketPPDDict(session(), kCustomPrintPosition, &custom) != 0)
        return;
    CFStringRef key = CFSTR("Position1M_Off");
    // The option decides before the choice does: while it is off, the summary says so even if a
    // custom position is still stored.
    if (!IsPrintPositionOff(session())) {
        key = cfExactPositionKey(custom);
        // An unknown position prints centred.
        if (!key)
            key = CFSTR("Position1M_Center");
    }
    CFStringRef value = SpLocalizedString(key);
    CFStringRef label = SpLocalizedString(CFSTR("Position1M_PrintPosition"));
    // The value is added only after the label call succeeds, so that a label and its value keep
    // the same place in the two arrays.
    if (value && MakeSummaryLabelWithIndent(Label, label, 0, 0))
        CFArrayAppendValue(Value, value);
}

void PrintPositionDlg1M::detailView(CFMutableArrayRef lines)
{
    if (!lines)
        return;
    vFinishingAddDetailLine(lines, SpLocalizedString(CFSTR("Position1M_Title")), 4);
    vFinishingAddDetailLine(lines, SpLocalizedString(CFSTR("Position1M_PrintPosition")), 8, 1);
    CFStringRef custom = nullptr;
    // The result can be ignored: after a failed read the value is still NULL, no key is found, and
    // the position line is left out. There is no fallback to the centre as in CMSummary.
    PDECustomGetJobTicketPPDDict(session(), kCustomPrintPosition, &custom);
    if (CFStringRef key = cfExactPositionKey(custom))
        vFinishingAddDetailLine(lines, SpLocalizedString(key), 12);
    vFinishingAddDetailLine(lines, kFinishingDetailSeparator, 4);
}
