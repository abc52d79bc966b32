// The chapter dialog.

#include "ChapterDlg1M.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "AppKit/NSString.h"
#include "FinishingDetailLines.h"
#include "FinishingDialogFlags.h"
#include "common/CFUtility.h"
#include "common/CstEvaluator.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPageNumList.h"
#include "panekit/QVSummaryText.h"
#include "panekit/QVValueEncoder.h"

namespace {

// The same IDs stand as plain numbers in CMMakeCTLtable. Change both together, or the lookups and
// the event handling here miss their control.
enum : int {
    kFieldID = 6002,
    kOKID = 6201,
    kCancelID = 6202,
    kResetID = 6204,
    kSaveID = 6702,
    kDontShowID = 6703,
};

// A full list of this many UTF-16 units or more also travels in pieces.
constexpr CFIndex kPiecesFromLength = 126;

// The list carries no length; its kCstOpEnd entry marks the end and has to stay last.
constexpr CstCondition kSaveOff[] = {
    {"ChapterSaveSettings", "UnChecked", 0, kCstOpEqual},
    {"", "", -1, kCstOpEnd},
};
// Goes with the condition above: when saving is unchecked, the "don't show" setting is set to
// unchecked along with it.
constexpr CstCondition kDontShowOff = {"ChapterSaveSettingsDontShow", "UnChecked", 0,
                                       kCstOpSetValue};
constexpr CstDefinition cstDefinitionChapter1M[] = {
    stCstDisableRecord(kSaveOff, kDontShowOff),
    kCstEndRecord,
};

// Neither row names a control. CMSummary knows the first by its indent of 1 and writes the chapter
// line for it; the second, with indent 0, fails that test and adds nothing.
constexpr _SummaryKeyTable kSummaryTable[] = {
    {0, nullptr, 1},
    {0, nullptr, 0},
};

const CFStringRef kPageNumber = CFSTR("PageNumber");
const CFStringRef kPageNumberCount = CFSTR("PageNumberCount");

// Number 3 gives "PageNumber_3". Saving and removing both build their keys here, so the names
// cannot drift apart. The caller owns the string.
CFStringRef cfCreatePieceKey(int number)
{
    return CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%@_%d"), kPageNumber, number);
}

// The pieces an earlier save wrote: without this a job whose "PageNumber" got lost on the
// way would print an old list, which the filter joins from the pieces.
void vRemovePieces(PMPrintSettings container)
{
    CFTypeRef count = QVDictionaryGetValue(container, kPageNumberCount);
    // A missing count, or one that is not a string, becomes empty text; strtol then finds no
    // digits and no piece is looked for.
    std::string text = count && CFGetTypeID(count) == CFStringGetTypeID()
                           ? NSStringToUTF8(static_cast<CFStringRef>(count))
                           : std::string();
    // Removed before the count is checked, so an unreadable one goes too.
    QVDictionaryRemoveValue(container, kPageNumberCount);
    // strtol sets errno on overflow but does not reset it on success, so a value left from an
    // earlier call would look like a failure.
    errno = 0;
    char* end = nullptr;
    long pieces = std::strtol(text.c_str(), &end, 10);
    // The filter reads the count as a signed 16-bit number.
    if (errno != 0 || end == text.c_str() || pieces < 1)
        return;
    // Bounds the loop as well: a count of "40000" removes PageNumber_1 to PageNumber_32767 and
    // stops.
    if (pieces > INT16_MAX)
        pieces = INT16_MAX;
    for (int number = 1; number <= pieces; ++number) {
        CFOwned<CFStringRef> key(cfCreatePieceKey(number));
        QVDictionaryRemoveValue(container, key.get());
    }
}

} // namespace

const CstDefinition* ChapterDlg1M::CMCstTableSOLID()
{
    return cstDefinitionChapter1M;
}

const _SummaryKeyTable* ChapterDlg1M::CMSummaryTable()
{
    return kSummaryTable;
}

void ChapterDlg1M::CMMakeCTLtable()
{
    // Three entries name a setting: the page number field and the two check boxes. The others pass
    // null there, and the zeroed entry ends the table.
    const _CTLTableEntry table[] = {
        {6001, oChapterPageNumberLabelText, kQVControlStaticText, nullptr},
        {6002, oChapterPageNumberEditText, kQVControlEditText, "PageNumber"},
        {6003, oChapterPageNumberExapleText, kQVControlStaticText, nullptr},
        {6201, oOKButton, kQVControlPushButton, nullptr},
        {6202, oCancelButton, kQVControlPushButton, nullptr},
        {6203, oHelpButton, kQVControlPushButton, nullptr},
        {6204, oResetButton, kQVControlPushButton, nullptr},
        {6500, oDialogIcon, kQVControlIcon, nullptr},
        {6501, oChapterPageNumberLabelIcon, kQVControlIcon, nullptr},
        {6702, oChapterSaveConfigCheckBox, kQVControlCheckBox, "ChapterSaveSettings"},
        {6703, oChapterSaveConfigDontShowCheckBox, kQVControlCheckBox,
         "ChapterSaveSettingsDontShow"},
        {6704, oChapterSaveConfigDontShowIcon, kQVControlIcon, nullptr},
        {0, nullptr, 0, nullptr},
    };
    // Saving, loading and the OK handler find their controls through this reference, so the table
    // has to be made before any of them runs.
    mCTLtableRef = SpInitControls(table, kOKID, kCancelID);
}

void ChapterDlg1M::CMInitialize(void* context)
{
    // The cast is unchecked: the caller must pass this plug-in's context block. The dialog keeps
    // the pointer without owning it.
    mDialogData = static_cast<_FinishingPluginContextBlock*>(context);
    // With the close button off, the dialog is left through OK or Cancel, and OK checks the list
    // first.
    if (mmWindow)
        mmWindow->setCloseButtonEnabled(false);
}

QVSession ChapterDlg1M::session()
{
    // The context block's session comes first; the window's own is used when there is no block yet
    // or the block has none.
    return mDialogData && mDialogData->QVSession ? mDialogData->QVSession : SpQVSession();
}

void ChapterDlg1M::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == kOKID) {
        // Any answer but 0 keeps the window open, so that the user can correct the entry after the
        // alert.
        if (mChapter1MDlgOnOK() == 0)
            SpCloseWindow(true);
    } else if (ControlID == kCancelID) {
        SpCloseWindow(false);
    } else if (ControlID == kResetID) {
        SpSetDefault();
    }
}

int ChapterDlg1M::mChapter1MDlgOnOK()
{
    PDEControlDataRef field = PDEControlDataGetByID(mCTLtableRef, kFieldID);
    int error = 0;
    CFStringRef message = nullptr;
    // Parses what stands in the field now. The message is handed to an owner right after the call,
    // so it is released on every path, shown or not.
    PageNumListRef list = PageNumListCreate(PDEControlDataGetPPDValueString(field, 0),
                                            PDEControlDataTextInfo(field), session(), &error,
                                            &message);
    CFOwned<CFStringRef> alert(message);
    int answer = 0;
    if (error != 0) {
        SpShowAlertAndSetAppDelegate(nullptr, alert.get(), nullptr);
        // Nonzero is what matters to CMActEvent; the text in the field stays as typed.
        answer = -50;
    } else if (list) {
        // A good entry is written back in its packaged form, which is then what saving reads. When
        // there is neither a list nor an error, the field is left alone and the answer stays 0.
        CFOwned<CFStringRef> packaged(PageNumListCreatePackagedString(list));
        if (packaged)
            PDEControlDataSetStringValue(field, packaged.get());
    }
    PageNumListRelease(list);
    return answer;
}

OSStatus ChapterDlg1M::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    if (!container)
        return 0;
    if (ContainerType == kQVContainerPrintSettings) {
        // The two check boxes are preferences of the dialog and are taken out of the job; the user
        // settings file is where CMLoadValues looks for them.
        QVDictionaryRemoveValue(container, CFSTR("ChapterSaveSettings"));
        QVDictionaryRemoveValue(container, CFSTR("ChapterSaveSettingsDontShow"));
        // Comes before the field is read, so an empty or faulty entry also clears the pieces of
        // the list before it.
        vRemovePieces(container);
    } else if (ContainerType != kQVContainerUserFile || !CMIsSavePreference(nullptr)) {
        // Left untouched are containers of any other type, and the user file when the save box is
        // not ticked.
        return 0;
    }
    PDEControlDataRef field = PDEControlDataGetByID(mCTLtableRef, kFieldID);
    int error = 0;
    // No message is asked for: saving shows no alert, and a faulty entry ends as an empty value
    // below.
    PageNumListRef list = PageNumListCreate(PDEControlDataGetPPDValueString(field, 0),
                                            PDEControlDataTextInfo(field), session(), &error,
                                            nullptr);
    CFArrayRef pieces = nullptr;
    SInt16 count = 0;
    // One call yields the full text and, through the two outputs, its pieces and their number.
    // Each gets its own owner, so the list can be released before they are used.
    CFOwned<CFStringRef> full(error == 0 && list
                                  ? PageNumListCreateExtendedString(list, &pieces, &count)
                                  : nullptr);
    CFOwned<CFArrayRef> ownedPieces(pieces);
    PageNumListRelease(list);
    if (!full) {
        // An empty value is not the same as a missing key: CMLoadValues stops at a missing key and
        // keeps the field, but goes on to set the field for a stored "".
        QVDictionarySetValue(container, kPageNumber, CFSTR(""));
        return 0;
    }
    // The key name takes part in the encoding, so CMLoadValues has to decode with the same key. If
    // encoding fails, an empty value is stored.
    CFOwned<CFStringRef> encoded(
        MyCFStringCreateCopyWithEncodeArgument(kPageNumber, full.get(), nullptr, session()));
    QVDictionarySetValue(container, kPageNumber, encoded ? encoded.get() : CFSTR(""));
    // The pieces travel in the job only, as they are.
    if (ContainerType != kQVContainerPrintSettings ||
        CFStringGetLength(full.get()) < kPiecesFromLength || count <= 0 || !pieces)
        return 0;
    // Reached only for a job whose plain text, measured before encoding, has at least 126 units:
    // at 125 the list travels whole only, at 126 both whole and in pieces.
    CFOwned<CFStringRef> countText(CFStringCreateWithFormat(nullptr, nullptr, CFSTR("%d"), count));
    QVDictionarySetValue(container, kPageNumberCount, countText.get());
    // Keys count from 1 and the array from 0, so PageNumber_1 holds the first piece. The second
    // bound keeps the read inside the array if the count is larger.
    for (int number = 1; number <= count && number <= CFArrayGetCount(pieces); ++number) {
        CFTypeRef piece = CFArrayGetValueAtIndex(pieces, number - 1);
        CFOwned<CFStringRef> key(cfCreatePieceKey(number));
        if (piece)
            QVDictionarySetValue(container, key.get(), piece);
    }
    return 0;
}

OSStatus ChapterDlg1M::CMLoadValues(PMPrintSettings container, int ContainerType,
                                    bool couldBePreset)
{
    (void)couldBePreset;
    if (ContainerType == kQVContainerUserFile) {
        // The check boxes are loaded first because the question below reads the save box itself.
        // If the file says not to save, the list in it is ignored and the field keeps its text.
        loadTicketBoolean(container, oChapterSaveConfigCheckBox, CFSTR("ChapterSaveSettings"));
        loadTicketBoolean(container, oChapterSaveConfigDontShowCheckBox,
                          CFSTR("ChapterSaveSettingsDontShow"));
        if (!CMIsSavePreference(nullptr))
            return 0;
    } else if (ContainerType != kQVContainerPrintSettings) {
        return 0;
    }
    // The value is borrowed from the container. Anything but a string is treated like a missing
    // list.
    CFTypeRef value = QVDictionaryGetValue(container, kPageNumber);
    CFStringRef stored = value && CFGetTypeID(value) == CFStringGetTypeID()
                             ? static_cast<CFStringRef>(value)
                             : nullptr;
    // A container without a list leaves the field: the job's empty print settings must not
    // wipe out the list the user settings file just loaded.
    if (!stored)
        return 0;
    PDEControlDataRef field = PDEControlDataGetByID(mCTLtableRef, kFieldID);
    const ControlTextInfo* info = PDEControlDataTextInfo(field);
    CFOwned<CFStringRef> decoded(
        MyCFStringCreateCopyWithDecodeArgument(kPageNumber, stored, nullptr, session()));
    int error = 0;
    // The stored text is taken as encoded first; an error here is the sign to try it as plain
    // text.
    PageNumListRef list = PageNumListCreate(decoded.get(), info, session(), &error, nullptr);
    if (error != 0) {
        // A list stored plain, not encoded.
        CFOwned<CFStringRef> raw(CFStringCreateCopy(nullptr, stored));
        list = PageNumListCreate(raw.get(), info, session(), &error, nullptr);
    }
    // What the field gets depends on whether a list came back. Text that cannot be read either way
    // empties the field instead of leaving an older list in it.
    CFOwned<CFStringRef> packaged(list ? PageNumListCreatePackagedString(list) : nullptr);
    PDEControlDataSetStringValue(field, packaged ? packaged.get() : CFSTR(""));
    PageNumListRelease(list);
    return 0;
}

bool ChapterDlg1M::CMIsSavePreference(bool* outFlag)
{
    (void)outFlag;
    // Reads the control and not a stored setting, so saving follows the tick the user sees and
    // loading follows the value just taken from the file.
    return PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, kSaveID), 1) > 0;
}

bool ChapterDlg1M::CMIsLoadPreference(PMPrintSettings container)
{
    // Unlike CMIsSavePreference, this asks the container, so the answer does not depend on the
    // state of the check box.
    return bFinishingTicketIsTrue(container, CFSTR("ChapterSaveSettings"));
}

void ChapterDlg1M::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    // Either output may be null when the caller wants just the other ID.
    if (outSaveID)
        *outSaveID = kSaveID;
    if (DontShowControlID)
        *DontShowControlID = kDontShowID;
}

void ChapterDlg1M::saveTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key)
{
    vFinishingSaveTicketBoolean(dictionary, outlet, Key);
}

void ChapterDlg1M::loadTicketBoolean(PMPrintSettings dictionary, NSButton* outlet, CFStringRef Key)
{
    vFinishingLoadTicketBoolean(dictionary, outlet, Key);
}

CFStringRef ChapterDlg1M::cfCopyStoredList()
{
    // The list comes from the job ticket and not from the field, so the summary and the detail
    // view show what was saved, not what is being typed. The caller owns the result; null means no
    // usable list.
    CFStringRef stored = nullptr;
    if (PDECustomGetJobTicketPPDDict(session(), kPageNumber, &stored) != 0 ||
        CFStringIsEmpty(stored))
        return nullptr;
    // There is no second try with the plain text as in CMLoadValues: a value that does not decode
    // or parse counts as no list.
    CFOwned<CFStringRef> decoded(SpDecode(kPageNumber, stored));
    if (!decoded)
        return nullptr;
    int error = 0;
    // The field is consulted only for its text information, which the parser takes; its present
    // text plays no part.
    PageNumListRef list = PageNumListCreate(
        decoded.get(), PDEControlDataTextInfo(PDEControlDataGetByID(mCTLtableRef, kFieldID)),
        session(), &error, nullptr);
    CFStringRef packaged = error == 0 && list ? PageNumListCreatePackagedString(list) : nullptr;
    PageNumListRelease(list);
    return packaged;
}

void ChapterDlg1M::CMSummary(const _SummaryKeyTable* row, CFMutableArrayRef Label,
                             CFMutableArrayRef Value, bool IndentOn)
{
    // Lets through only the first row of kSummaryTable, so the chapter line is added once per
    // summary.
    if (!row || row->controlID != 0 || row->indent != 1 || !Label || !Value)
        return;
    // The value below may only borrow from this owner, so it has to stay in scope until the value
    // has been appended.
    CFOwned<CFStringRef> list(cfCopyStoredList());
    CFStringRef value = list ? list.get() : SpLocalizedString(CFSTR("NoSetting"));
    CFStringRef label = SpLocalizedString(CFSTR("Chapter1M_PageNumber"));
    // Labels and values pair up by position, so a value is added only once its label is in, and a
    // null value stops both. The label gets four spaces with IndentOn, otherwise none.
    if (value && MakeSummaryLabelWithIndent(Label, label, IndentOn ? 4 : 0, 0))
        CFArrayAppendValue(Value, value);
}

void ChapterDlg1M::detailView(CFMutableArrayRef lines)
{
    if (!lines)
        return;
    // The numbers are indents that step inwards: title 4, label 8, list 12; the separator goes
    // back to the title's 4.
    vFinishingAddDetailLine(lines, SpLocalizedString(CFSTR("Chapter1M_Title")), 4);
    vFinishingAddDetailLine(lines, SpLocalizedString(CFSTR("Chapter1M_PageNumber")), 8, 1);
    CFOwned<CFStringRef> list(cfCopyStoredList());
    // No "NoSetting" text stands in here as it does in the summary: without a stored list the line
    // function is handed null.
    vFinishingAddDetailLine(lines, list.get(), 12);
    vFinishingAddDetailLine(lines, kFinishingDetailSeparator, 4);
}
