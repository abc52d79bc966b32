// The pane host's values: loading, presets, saving into the print settings and the user
// settings file, putting a dialog back, and summaries.

#include "panekit/QVPaneHost.h"

#include "AppKit/NSString.h"
#include "AppKit/NSTextField.h"
#include "common/CFUtility.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVAlerts.h"
#include "panekit/QVLocalization.h"
#include "panekit/QVSettingsFiles.h"
#include "panekit/QVSummaryText.h"

namespace {

// A summary table without its end row stops here.
constexpr int kMaxSummaryRows = 1024;

bool bIsFlagBox(const QVPaneHost::Tables* tables, PDEControlDataRef control)
{
    int id = PDEControlDataID(control);
    return tables && id != 0 && (id == tables->saveID || id == tables->dontShowID);
}

template <typename Visit>
void vEachBound(QVPaneObject* object, Visit visit)
{
    PDEControlTableRef table = object->mmCTLtableRef;
    for (int i = 0; i < PDEControlDataTblGetCount(table); ++i) {
        PDEControlDataRef control = PDEControlDataGetByIndex(table, i);
        if (PDEControlDataKey(control) && PDEControlDataKind(control) != kQVControlStaticText)
            visit(control);
    }
}

CFStringRef cfSummaryValue(PDEControlDataRef control, QVBundle* bundle)
{
    FourCharCode kind = PDEControlDataKind(control);
    if (kind == kQVControlCheckBox) {
        bool on = PDEControlDataGetIntValue(control, 1) > 0;
        return static_cast<CFStringRef>(
            CFAutorelease(cfQVCopyLocalizedString(bundle, on ? CFSTR("On") : CFSTR("Off"))));
    }
    // A password is never shown, not even its length.
    NSTextField* field = dynamic_cast<NSTextField*>(PDEControlDataControl(control));
    if (field && field->isSecure()) {
        if (CFStringGetLength(field->stringValue()) == 0)
            return CFSTR("");
        return static_cast<CFStringRef>(
            CFAutorelease(QVChangePasswordMaskString(field->stringValue())));
    }
    CFStringRef value = PDEControlDataGetPPDValueString(control, 1);
    return value ? value : CFSTR("");
}

// A dialog whose save box was turned off forgets the texts an earlier save kept in the user
// settings file (secure print IDs and passwords among them): the bound edit texts here, and
// what the dialog stored itself through its own save, which it is handed with the box off.
OSStatus oForgetTexts(QVPaneObject* object, const QVPaneHost::Tables* tables, PMPrintSettings user)
{
    if (!object->CMPreSaveValues(kQVContainerUserFile))
        return 0;
    vEachBound(object, [&](PDEControlDataRef control) {
        if (PDEControlDataKind(control) == kQVControlEditText && !bIsFlagBox(tables, control))
            QVDictionaryRemoveValue(user, PDEControlDataKey(control));
    });
    return object->CMSaveValues(user, kQVContainerUserFile);
}

} // namespace

void QVPaneHost::vLoadValues()
{
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(mData.session);
    PMOwned user(CreateUserPlistQVDictionaryArgument(mData.session));
    for (QVPaneObject* object : mObjects) {
        if (user && object->CMIsLoadPreference(user.get()))
            vLoadObject(object, user.get(), kQVContainerUserFile, nullptr);
        if (object->CMIsLoadJobTicket(settings, false))
            vLoadObject(object, settings, kQVContainerPrintSettings, nullptr);
    }
}

void QVPaneHost::vLoadObject(QVPaneObject* object, PMPrintSettings container, int containerType,
                             std::vector<CFStringRef>* refused)
{
    const Tables* tables = tablesOf(object);
    vEachBound(object, [&](PDEControlDataRef control) {
        // The save and do-not-show boxes live in the user settings file only.
        if (containerType != kQVContainerUserFile && bIsFlagBox(tables, control))
            return;
        if (refused) {
            bool load = true;
            object->CMLoadValueIfPresetFromID(PDEControlDataID(control), &load);
            if (!load) {
                refused->push_back(PDEControlDataKey(control));
                return;
            }
        }
        bQVReadControlValue(control, container, containerType);
    });
    object->CMLoadValues(container, containerType, refused != nullptr);
}

void QVPaneHost::applyPreset(const std::vector<QVPaneHost*>& hosts, CFDictionaryRef preset)
{
    QV_REQUIRE_MAIN_THREAD();
    QVPaneHost* first = hosts.empty() ? nullptr : hosts.front();
    if (!preset || !first)
        return;
    NSAutoreleaseScope pool;
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(first->mData.session);
    // What the print settings held before, for the entries a control refuses.
    CFOwned<CFMutableDictionaryRef> before(CFDictionaryCreateMutable(
        nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    CFIndex count = CFDictionaryGetCount(preset);
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    CFDictionaryGetKeysAndValues(preset, keys.data(), values.data());
    for (CFIndex i = 0; i < count; ++i) {
        if (CFGetTypeID(keys[static_cast<size_t>(i)]) != CFStringGetTypeID())
            continue;
        CFStringRef key = static_cast<CFStringRef>(keys[static_cast<size_t>(i)]);
        if (CFTypeRef old = QVDictionaryGetValue(settings, key))
            CFDictionarySetValue(before.get(), key, old);
        QVDictionarySetValue(settings, key, values[static_cast<size_t>(i)]);
    }
    std::vector<CFStringRef> refused;
    for (QVPaneHost* host : hosts) {
        if (!host->mActive)
            continue;
        for (QVPaneObject* object : host->mObjects) {
            if (object->CMIsLoadJobTicket(settings, true))
                host->vLoadObject(object, settings, kQVContainerPrintSettings, &refused);
        }
    }
    // A value a control refused goes out of the job again, so that the control and the print
    // settings agree (a refused secure print must not leave its password request behind).
    for (CFStringRef key : refused) {
        if (CFDictionaryContainsKey(preset, key))
            QVDictionarySetValue(settings, key, CFDictionaryGetValue(before.get(), key));
    }
    for (QVPaneHost* host : hosts) {
        if (!host->mActive)
            continue;
        for (QVPaneObject* object : host->mObjects)
            object->postRestoreValues();
        if (host->mMainPane)
            host->updateCycle(host->mMainPane, false);
    }
}

OSStatus QVPaneHost::saveInto(QVPaneObject* object, PMPrintSettings container, int containerType)
{
    if (!object || !container || !object->CMPreSaveValues(containerType))
        return 0;
    const Tables* tables = tablesOf(object);
    OSStatus stored = 0;
    // An object that writes its values itself has panekit write none of its controls.
    if (object->CMIsCommomSaveJobTicket()) {
        vEachBound(object, [&](PDEControlDataRef control) {
            if (containerType == kQVContainerPrintSettings && bIsFlagBox(tables, control))
                QVDictionaryRemoveValue(container, PDEControlDataKey(control));
            else if (!bQVWriteControlValue(control, container, containerType) && !stored)
                stored = kQVSaveValueError;
        });
    }
    OSStatus own = object->CMSaveValues(container, containerType);
    return stored ? stored : own;
}

OSStatus QVPaneHost::saveObject(QVPaneObject* object, bool allowUserFile)
{
    QV_REQUIRE_MAIN_THREAD(kQVSaveValueError);
    NSAutoreleaseScope pool;
    OSStatus job =
        saveInto(object, PDECoreGetPrintSettingQVDictionary(mData.session), kQVContainerPrintSettings);
    const Tables* tables = tablesOf(object);
    bool flag = false;
    bool whole = allowUserFile && object->CMIsSavePreference(&flag);
    // A dialog that refuses the user file (CMPreSaveValues) leaves it whole, its save and
    // do-not-show boxes included.
    bool flags = allowUserFile && tables && (tables->saveID != 0 || tables->dontShowID != 0) &&
                 object->CMPreSaveValues(kQVContainerUserFile);
    if ((!whole && !flags) ||
        !IsUserPListWritable(PDECoreGetPPDProductNameArgument(mData.session),
                             PDECoreGetPrintQueueNameArgument(mData.session)))
        return job;
    PMOwned user(CreateUserPlistQVDictionaryArgument(mData.session));
    if (!user) {
        PMPrintSettings fresh = nullptr;
        PMCreatePrintSettings(&fresh);
        user.reset(fresh);
    }
    OSStatus file = 0;
    if (whole) {
        file = saveInto(object, user.get(), kQVContainerUserFile);
    } else {
        // The dialog's own save is off: only its save and do-not-show boxes are remembered.
        for (int id : {tables->saveID, tables->dontShowID}) {
            PDEControlDataRef box = id ? PDEControlDataGetByID(object->mmCTLtableRef, id) : nullptr;
            if (object->CMIsCommomSaveJobTicket())
                bQVWriteControlValue(box, user.get(), kQVContainerUserFile);
        }
        file = oForgetTexts(object, tables, user.get());
    }
    if (!WriteUserPlistQVDictionaryArgument(mData.session, user.get()))
        file = kQVSaveFileError;
    return job ? job : (file ? kQVSaveFileError : 0);
}

void QVPaneHost::reportSaveFailure()
{
    QV_REQUIRE_MAIN_THREAD();
    CFOwned<CFStringRef> text(cfQVCopyLocalizedString(nullptr, CFSTR("Core_SaveFailed")));
    MyShowAlertForActEvtArgument(0, text.get(), 0, 1, 1, nullptr, nullptr, 0, 0, mData.session);
}

PMPrintSettings QVPaneHost::pSnapshotBoundControls(QVPaneObject* object)
{
    PMPrintSettings snapshot = nullptr;
    if (PMCreatePrintSettings(&snapshot) != kPMNoError)
        return nullptr;
    vEachBound(object, [&](PDEControlDataRef control) {
        bQVWriteControlValue(control, snapshot, kQVContainerPrintSettings);
    });
    return snapshot;
}

void QVPaneHost::reloadBoundControls(QVPaneObject* object, PMPrintSettings snapshot)
{
    PMPrintSettings settings = PDECoreGetPrintSettingQVDictionary(mData.session);
    const Tables* tables = tablesOf(object);
    vEachBound(object, [&](PDEControlDataRef control) {
        if (bIsFlagBox(tables, control) || !bQVReadControlValue(control, settings, kQVContainerPrintSettings))
            bQVReadControlValue(control, snapshot, kQVContainerPrintSettings);
    });
    // The object's own load turns what it stored in its own form back into its fields.
    object->CMLoadValues(settings, kQVContainerPrintSettings, false);
}

bool QVPaneHost::bShouldPrint()
{
    QV_REQUIRE_MAIN_THREAD(false);
    if (!mActive)
        return true;
    NSAutoreleaseScope pool;
    if (!mPlugin->CMShouldPrint())
        return false;
    for (QVPaneObject* object : mObjects) {
        if (!object->CMShouldPrint())
            return false;
    }
    return true;
}

bool QVPaneHost::saveForPrint()
{
    QV_REQUIRE_MAIN_THREAD(false);
    if (!mActive)
        return true;
    OSStatus worst = 0;
    for (QVPaneObject* object : mObjects) {
        QVSubWindow* window = dynamic_cast<QVSubWindow*>(object);
        OSStatus status = saveObject(object, !(window && window->CMSubWindowIsAdminDlg()));
        if (status && worst != kQVSaveValueError)
            worst = status;
    }
    if (worst)
        reportSaveFailure();
    // Settings the user file could not keep still print; a value missing from the job does not.
    return worst != kQVSaveValueError;
}

void QVPaneHost::summary(CFMutableArrayRef labels, CFMutableArrayRef values)
{
    if (mMainPane)
        objectSummary(mMainPane, labels, values, false);
}

void QVPaneHost::objectSummary(QVPaneObject* object, CFMutableArrayRef labels,
                               CFMutableArrayRef values, bool indent)
{
    const Tables* tables = tablesOf(object);
    if (!tables || !tables->summary || !labels || !values)
        return;
    NSAutoreleaseScope pool;
    for (int i = 0; i < kMaxSummaryRows; ++i) {
        const _SummaryKeyTable& row = tables->summary[i];
        if (row.controlID == 0 && !row.labelKey && row.indent == 0)
            break;
        bool rowIndent = indent || row.indent != 0;
        PDEControlDataRef control =
            row.controlID != 0 ? PDEControlDataGetByID(object->mmCTLtableRef, row.controlID) : nullptr;
        NSView* view = PDEControlDataControl(control);
        if (control && row.labelKey && view && !view->isHiddenOrHasHiddenAncestor()) {
            CFOwned<CFStringRef> key(NSStringCreateWithUTF8(row.labelKey));
            // A label without a translation shows nothing; the row stays, so that the pane's
            // own CMSummary still finds its value last.
            CFOwned<CFStringRef> label(cfQVCopyLocalizedString(mBundle, key.get()));
            MakeSummaryLabelWithIndent(labels, label ? label.get() : CFSTR(""), rowIndent ? 4 : 0,
                                       0);
            CFArrayAppendValue(values, cfSummaryValue(control, mBundle));
        }
        object->CMSummary(&row, labels, values, rowIndent);
    }
}
