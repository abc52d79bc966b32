// The quality adjustment dialogs' common part: buttons, the save box and summary lines.

#include "QualityAdjDlg.h"

#include "AppKit/NSString.h"
#include "ImageTables.h"
#include "common/CFUtility.h"
#include "panekit/QVSummaryText.h"

namespace {

// Supplies the shared behaviour of the adjustment dialogs: it builds and handles the button rows,
// moves the save box's state in from the user settings file, and edits the summary's label and
// value arrays. vAppendButtons completes a control table, and vInitControls turns it into
// mCTLtableRef, which the save box query and the summary row check then read. The outlets
// therefore have to be set before the rows are appended, and the controls initialised before those
// queries.
const CFStringRef kSaveSettingsKey = CFSTR("QualityAdjSaveSettings");

} // namespace

// The cast from void* checks nothing, so the caller must pass a _ImagePluginContextBlock; the
// pointer is kept as it is.
void QualityAdjDlg::CMInitialize(void* context)
{
    mPluginContext = static_cast<_ImagePluginContextBlock*>(context);
}

// Call this after a variant has added its own rows, because the zero row appended last ends the
// table. The ids are narrowed to int16_t, so they must not exceed 32767.
void QualityAdjDlg::vAppendButtons(std::vector<_CTLTableEntry>* table)
{
    const _CTLTableEntry rows[] = {
        {static_cast<int16_t>(mButtons.reset), oResetButton, kQVControlPushButton, nullptr},
        {static_cast<int16_t>(mButtons.cancel), oCancelButton, kQVControlPushButton, nullptr},
        {static_cast<int16_t>(mButtons.ok), oOKButton, kQVControlPushButton, nullptr},
        {static_cast<int16_t>(mButtons.save), oSaveButton, kQVControlCheckBox,
         "QualityAdjSaveSettings"},
        {0, nullptr, 0, nullptr},
    };
    table->insert(table->end(), std::begin(rows), std::end(rows));
}

void QualityAdjDlg::vInitControls(const _CTLTableEntry* table)
{
    mCTLtableRef = SpInitControls(table, mButtons.ok, mButtons.cancel);
    if (window())
        window()->setCloseButtonEnabled(false);
}

const CstDefinition* QualityAdjDlg::CMCstTableSOLID()
{
    return kImageCstTableSOLID;
}

// Either pointer may be NULL. The 0 stands for no control, as it does in bRowHasLine.
void QualityAdjDlg::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = mButtons.save;
    if (DontShowControlID)
        *DontShowControlID = 0;
}

bool QualityAdjDlg::CMIsSavePreference(bool* outFlag)
{
    // Only a value above 0 counts as on; zero and negative values are off.
    bool on = PDEControlDataGetIntValue(PDEControlDataGetByID(mCTLtableRef, mButtons.save), 1) > 0;
    if (outFlag)
        *outFlag = on;
    return on;
}

bool QualityAdjDlg::CMIsLoadPreference(PMPrintSettings container)
{
    CFTypeRef value = QVDictionaryGetValue(container, kSaveSettingsKey);
    // CFBoolean values are shared constants, so comparing pointers is enough. A missing key, a
    // number 1 or a string "true" all give false.
    return value == kCFBooleanTrue;
}

bool QualityAdjDlg::CMIsLoadJobTicket(PMPrintSettings settings, bool preset)
{
    (void)settings, (void)preset;
    return true;
}

void QualityAdjDlg::CMLoadValueIfPresetFromID(int controlID, bool* ifLoad)
{
    (void)controlID;
    if (ifLoad)
        *ifLoad = true;
}

// Reset leaves the window open, while OK closes it with true and Cancel with false. Other controls
// are ignored, and outDoUpdate keeps the caller's value.
void QualityAdjDlg::CMActEvent(NSView* sender, int ControlID, bool* outDoUpdate)
{
    (void)sender, (void)outDoUpdate;
    if (ControlID == mButtons.reset)
        SpSetDefault();
    else if (ControlID == mButtons.ok || ControlID == mButtons.cancel)
        SpCloseWindow(ControlID == mButtons.ok);
}

OSStatus QualityAdjDlg::CMSaveValues(PMPrintSettings container, int ContainerType)
{
    // Only print settings lose the key; removing it from the user file would discard the stored
    // choice.
    if (ContainerType == kQVContainerPrintSettings)
        QVDictionaryRemoveValue(container, kSaveSettingsKey);
    return 0;
}

OSStatus QualityAdjDlg::CMLoadValues(PMPrintSettings container, int ContainerType,
                                     bool couldBePreset)
{
    (void)couldBePreset;
    // Other containers leave the box as it stands, since the choice is kept only in the user file.
    if (ContainerType == kQVContainerUserFile)
        loadTicketBoolean(container, oSaveButton, kSaveSettingsKey);
    return 0;
}

void QualityAdjDlg::loadTicketBoolean(PMPrintSettings dictionary, NSButton* outlet,
                                      CFStringRef Key)
{
    // A missing key switches the box off rather than keeping its previous state.
    if (outlet)
        outlet->setState(QVDictionaryGetValue(dictionary, Key) == kCFBooleanTrue ? 1 : 0);
}

bool QualityAdjDlg::bRowHasLine(const _SummaryKeyTable* row)
{
    if (!row || row->controlID == 0 || !row->labelKey)
        return false;
    // A control inside a hidden parent view counts as hidden too, even if it is not hidden itself.
    NSView* view = PDEControlDataControl(PDEControlDataGetByID(mCTLtableRef, row->controlID));
    return view && !view->isHiddenOrHasHiddenAncestor();
}

CFStringRef QualityAdjDlg::cfText(const char* key)
{
    // Only the lookup key is owned and released here; callers must not release the returned text.
    CFOwned<CFStringRef> name(NSStringCreateWithUTF8(key));
    return SpLocalizedString(name.get());
}

void QualityAdjDlg::vAddLine(CFMutableArrayRef labels, CFMutableArrayRef values, const char* key,
                             int indent, CFStringRef value, CFIndex at)
{
    CFStringRef text = cfText(key);
    if (!labels || !values || !text)
        return;
    CFOwned<CFStringRef> label(MyCopyCFStringWithIndent(text, indent, 0));
    // Labels and values are paired by index, so both arrays are always changed in the same way.
    // With three lines, at 1 inserts before the second line, at 3 inserts at the end, and -1 or 5
    // appends. Checking both counts keeps the insertion within range, which
    // CFArrayInsertValueAtIndex requires.
    if (at < 0 || at > CFArrayGetCount(labels) || at > CFArrayGetCount(values)) {
        CFArrayAppendValue(labels, label.get());
        CFArrayAppendValue(values, value);
    } else {
        CFArrayInsertValueAtIndex(labels, at, label.get());
        CFArrayInsertValueAtIndex(values, at, value);
    }
}

void QualityAdjDlg::vIndentLastLabel(CFMutableArrayRef labels)
{
    CFIndex count = labels ? CFArrayGetCount(labels) : 0;
    if (count == 0)
        return;
    CFStringRef last = static_cast<CFStringRef>(CFArrayGetValueAtIndex(labels, count - 1));
    // The copy is made before the replacement, because last is borrowed from the array and may be
    // gone once its slot is overwritten. The values array needs no change, as the number of lines
    // stays the same.
    CFOwned<CFStringRef> indented(MyCopyCFStringWithIndent(last, 4, 0));
    if (indented)
        CFArraySetValueAtIndex(labels, count - 1, indented.get());
}
