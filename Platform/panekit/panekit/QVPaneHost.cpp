// The pane host: loading a plug-in, choosing the active variants, initialising its objects
// and ending it again.

#include "panekit/QVPaneHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "AppKit/NSButton.h"
#include "AppKit/NSString.h"
#include "panekit/CorePDE_private.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVBundle.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVNibLoader.h"
#include "panekit/QVSession_private.h"

// Loads a plug-in bundle into a QVPaneHost, picks the active object of each role, sets those
// objects up and ends it all again. pLoad runs bLoadObjects, bChooseActive and vInitializeObjects
// in that order, because each builds on what the one before stored: the pane table, then mObjects
// and mSubWindows, then mTables, whose indexes run parallel to mObjects. The session holds a plain
// pointer to the bundle from the load until the destructor clears it. The destructor runs
// terminate before it releases the plug-in and, last, the bundle.
void vQVSessionSetBundle(QVSession session, QVBundle* bundle)
{
    if (session)
        session->bundle = bundle;
}

namespace {

// Makes an object of a class known only by its name and hands it out only when it really is a T.
// An object of another type is released here, so the caller gets either a T to release or null.
template <typename T>
T* pCreate(const std::string& name)
{
    NSObject* object = QVCreateObjectOfClass(name.c_str());
    T* typed = dynamic_cast<T*>(object);
    if (!typed && object)
        object->release();
    return typed;
}

// Returns false in every case, so that a failing step can store its reason and leave in one
// statement. A null error pointer just drops the reason.
bool bFail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

// A key table longer than this is one without its terminator row.
constexpr int kMaxKeyRows = 4096;

// Searches depth first, a view before its subviews and the subviews in their order, so the first
// match in that order wins when several buttons share a key.
NSButton* pKeyButton(NSView* view, const std::string& key)
{
    if (!view)
        return nullptr;
    // A tag that is no control ID (0, or beyond 16 bits) names no control.
    NSButton* button = dynamic_cast<NSButton*>(view);
    // The upper bound keeps the int16_t cast in vInitCodelessWindow exact: a tag of 40000 would
    // come out of it as -25536.
    if (button && button->tag() > 0 && button->tag() <= INT16_MAX && button->keyEquivalent() == key)
        return button;
    for (NSView* sub : view->subviews()) {
        if (NSButton* found = pKeyButton(sub, key))
            return found;
    }
    return nullptr;
}

// A dialog without code of its own: its Return and Escape buttons become its control table.
void vInitCodelessWindow(QVSubWindow* window, int* okID, int* cancelID)
{
    // Each button may be missing on its own. With neither, the function leaves before it touches
    // the IDs or registers a table, and the caller's zeros stand for "none".
    NSButton* ok = pKeyButton(window->mmControlRoot(), "\r");
    NSButton* cancel = pKeyButton(window->mmControlRoot(), "\x1b");
    if (!ok && !cancel)
        return;
    *okID = ok ? ok->tag() : 0;
    *cancelID = cancel ? cancel->tag() : 0;
    // SpInitControls gets no row count, so a zeroed row has to follow the buttons. With only a
    // Cancel button, it lands in row 0 and rows 1 and 2 stay zero; with both, row 2 is the one
    // left.
    _CTLTableEntry table[3] = {};
    int rows = 0;
    for (NSButton* button : {ok, cancel}) {
        if (button)
            table[rows++] = {static_cast<int16_t>(button->tag()), button, kQVControlPushButton,
                             nullptr};
    }
    window->SpInitControls(table, *okID, *cancelID);
}

} // namespace

// The caller owns the returned host and ends the plug-in by deleting it. Null means a failed step,
// no session or the wrong thread; on the wrong thread no reason is stored.
QVPaneHost* QVPaneHost::pLoad(QVSession session, const std::string& bundlePath, std::string* error)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    if (!session) {
        bFail(error, "no session");
        return nullptr;
    }
    NSAutoreleaseScope pool;
    QVPaneHost* host = new QVPaneHost();
    host->mData.session = session;
    host->mData.host = host;
    if (!host->bLoadObjects(bundlePath, error)) {
        // The destructor also serves a half-loaded host: terminate checks how far the load came
        // before it calls the plug-in's end hooks.
        delete host;
        return nullptr;
    }
    // An inactive plug-in is a successful load. Its pane table is not evaluated, so mObjects stays
    // empty and there is no main pane.
    if (!host->mActive)
        return host;
    if (!host->bChooseActive(error)) {
        delete host;
        return nullptr;
    }
    // The order matters: loading values looks up the save and do-not-show IDs in the tables
    // collected here, and the detail view comes last so that it lists the loaded values.
    host->vInitializeObjects();
    host->vLoadValues();
    host->vReloadDetailView();
    return host;
}

// On failure, what was created so far stays in the members for the destructor to release. True
// means only that the plug-in loaded; whether it takes part is in mActive.
bool QVPaneHost::bLoadObjects(const std::string& bundlePath, std::string* error)
{
    mBundle = QVBundle::pLoad(bundlePath, error);
    if (!mBundle)
        return false;
    mData.bundle = mBundle;
    vQVSessionSetBundle(mData.session, mBundle);

    std::string principalName = mBundle->principalClassName();
    mPrincipal = pCreate<QVMainPlugIn>(principalName);
    if (!mPrincipal)
        return bFail(error, bundlePath + ": principal class \"" + principalName +
                                "\" is not a registered QVMainPlugIn");
    // The principal object only supplies names: it tells which classes to create for the plug-in
    // and the common view.
    std::string pluginName = NSStringToUTF8(mPrincipal->CMPluginName());
    std::string viewName = NSStringToUTF8(mPrincipal->CMCommViewName());
    mPlugin = pCreate<QVPlugin>(pluginName);
    mCommonView = pCreate<CorePDE>(viewName);
    if (!mPlugin || !mCommonView)
        return bFail(error, bundlePath + ": plug-in \"" + pluginName + "\" or common view \"" +
                                viewName + "\" is not registered with its base class");
    // The plug-in gets its data and bundle before the nib is loaded and before its setup hooks
    // run, so these can already use them.
    mPlugin->mmPluginData = &mData;
    mPlugin->mmPluginBundle = mBundle;
    mCommonView->mmHost = this;
    mData.commonView = mCommonView;

    mData.waitingWindow = new QVWaitingWindow();

    std::string nibName = NSStringToUTF8(mPlugin->CMNibName());
    if (!bQVLoadNib(mBundle, nibName, mPlugin, error))
        return false;
    // Set before the next step that can fail, so that terminate has the outlets released even when
    // the pane table is rejected below.
    mNibLoaded = true;
    QVSessionSetPluginName(mData.session, mPlugin->CMPluginName());

    mPlugin->CMDefinePaneKind();
    if (!mPlugin->mmPaneTableValid)
        return bFail(error, nibName + ": SpSetPaneTable got a size that is not whole rows");
    // Both are retained because the host hands them out through its accessors long after these
    // calls. The destructor drops them before the bundle goes.
    mSupportedKeys = CFOwned<CFArrayRef>::retain(mPlugin->CMSupportedPPDOptionKeys());
    mPanelKind = CFOwned<CFStringRef>::retain(mPlugin->CMPanelKind());
    mPlugin->mmCoreContext = PDECoreGetContextArgument(mData.session);
    mData.pluginContext = mPlugin->CMInitialize();
    // Noted even when CMInitialize returned null, so an inactive plug-in still gets its
    // CMTerminate.
    mInitializeCalled = true;
    mActive = mData.pluginContext != nullptr;
    return true;
}

// Works by marking: the chosen row's role and variant are written into its object, and a later
// pass over the table collects the objects that carry their own row's marks. That keeps mObjects
// in table order, whatever order the roles were settled in.
bool QVPaneHost::bChooseActive(std::string* error)
{
    const std::vector<_PaneTableEntry>& rows = mPlugin->mmPaneTable;
    if (rows.empty())
        return bFail(error, "the plug-in registered no pane table");
    const QVSessionConfiguration* configuration = QVSessionGetConfiguration(mData.session);
    std::vector<std::string> roles;
    for (const _PaneTableEntry& row : rows) {
        // Every row is checked, chosen or not, before an object is marked. The casts further down
        // rely on it and do not test their results again.
        bool typed = (row.kind == kQVPaneKindMain && dynamic_cast<QVPaneView*>(row.object)) ||
                     (row.kind == kQVPaneKindSubWindow && dynamic_cast<QVSubWindow*>(row.object)) ||
                     (row.kind == kQVPaneKindDetailView && dynamic_cast<QVDetailView*>(row.object));
        if (!typed)
            return bFail(error, "pane table row " + NSStringToUTF8(row.role) + "/" +
                                    NSStringToUTF8(row.variant) + " holds no object of its kind");
        std::string role = NSStringToUTF8(row.role);
        if (std::find(roles.begin(), roles.end(), role) == roles.end())
            roles.push_back(role);
    }
    for (const std::string& role : roles) {
        const _PaneTableEntry* chosen = nullptr;
        auto wanted = configuration->activeVariants.find(role);
        for (const _PaneTableEntry& row : rows) {
            if (NSStringToUTF8(row.role) != role)
                continue;
            // Without a choice by the session the role's first row wins.
            if (wanted == configuration->activeVariants.end()) {
                chosen = &row;
                break;
            }
            // The search goes on after a match, so with rows x, y, x and x wanted, the third row
            // is taken.
            if (NSStringToUTF8(row.variant) == wanted->second)
                chosen = &row;
        }
        // This can happen only when the session named a variant, since each role came from a row
        // and would otherwise have got its first one. So wanted is a valid iterator in the
        // message.
        if (!chosen)
            return bFail(error, "role " + role + " has no variant " + wanted->second);
        QVPaneObject* object = dynamic_cast<QVPaneObject*>(chosen->object);
        object->mmPluginData = &mData;
        object->mmPluginBundle = mBundle;
        object->mmRole = chosen->role;
        object->mmVariant = chosen->variant;
        object->mmKind = chosen->kind;
    }
    // Stand-ins fill the roles the table leaves empty, after the table's own objects.
    std::vector<QVPaneObject*> standIns;
    for (const auto& standIn : configuration->standInSubWindows) {
        if (!standIn.second || std::find(roles.begin(), roles.end(), standIn.first) != roles.end())
            continue;
        CFOwned<CFStringRef> role(NSStringCreateWithUTF8(standIn.first));
        standIn.second->mmPluginData = &mData;
        standIn.second->mmPluginBundle = mBundle;
        standIn.second->mmRole = role.get();
        standIn.second->mmVariant = nullptr;
        standIn.second->mmKind = kQVPaneKindSubWindow;
        mStandInRoles.push_back(std::move(role));
        standIns.push_back(standIn.second);
        roles.push_back(standIn.first);
    }
    // Active objects in pane-table order.
    for (const _PaneTableEntry& row : rows) {
        QVPaneObject* object = dynamic_cast<QVPaneObject*>(row.object);
        // Roles and variants are compared by address, as the marks were copied from the row
        // itself. An object listed in several matching rows is added once.
        if (object->mmRole != row.role || object->mmVariant != row.variant ||
            std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end())
            continue;
        mObjects.push_back(object);
        // The first active main pane and detail view in table order fill the members; further ones
        // stay in mObjects only.
        if (row.kind == kQVPaneKindMain && !mMainPane)
            mMainPane = dynamic_cast<QVPaneView*>(object);
        else if (row.kind == kQVPaneKindDetailView && !mDetailView)
            mDetailView = dynamic_cast<QVDetailView*>(object);
        else if (row.kind == kQVPaneKindSubWindow)
            mSubWindows.emplace_back(NSStringToUTF8(row.role), dynamic_cast<QVSubWindow*>(object));
    }
    mStandIns = standIns;
    for (QVPaneObject* object : standIns) {
        mObjects.push_back(object);
        mSubWindows.emplace_back(NSStringToUTF8(object->mmRole), dynamic_cast<QVSubWindow*>(object));
    }
    return true;
}

// Each stage finishes for all objects before the next begins, so an object is handed the
// sub-windows only after every one of them has been initialised.
void QVPaneHost::vInitializeObjects()
{
    // The tables are collected once every object is set up.
    std::vector<std::pair<int, int>> closeIDs(mObjects.size());
    for (size_t i = 0; i < mObjects.size(); ++i) {
        QVPaneObject* object = mObjects[i];
        object->CMMakeCTLtable();
        QVSubWindow* window = dynamic_cast<QVSubWindow*>(object);
        // The IDs are parked in closeIDs by object index, because mTables has no entries yet.
        if (window && !object->mmCTLtableRef)
            vInitCodelessWindow(window, &closeIDs[i].first, &closeIDs[i].second);
        object->CMInitialize(mData.pluginContext);
    }
    for (QVPaneObject* object : mObjects) {
        // Every object gets every active sub-window, a sub-window itself included.
        for (const auto& sub : mSubWindows)
            object->CMSetSubWindow(sub.second->mmRole, sub.second);
    }
    for (const auto& sub : mSubWindows) {
        if (CFStringRef title = sub.second->CMWindowTitle())
            sub.second->setTitle(title);
    }
    // Until this point tablesOf finds nothing, so an update cycle or user action set off from an
    // object's CMInitialize returns without effect.
    mTables.resize(mObjects.size());
    for (size_t i = 0; i < mObjects.size(); ++i) {
        Tables& tables = mTables[i];
        tables.closeOKID = closeIDs[i].first;
        tables.closeCancelID = closeIDs[i].second;
        int count = 0;
        tables.keyTable = mObjects[i]->CMPPDKeyTable(&count);
        // The count comes from the plug-in and is kept within 0 to kMaxKeyRows: -1 becomes 0 and
        // 5000 becomes 4096. A null table counts as empty, whatever count says.
        tables.keyCount = tables.keyTable ? std::clamp(count, 0, kMaxKeyRows) : 0;
        tables.constraints = mObjects[i]->CMCstTableSOLID();
        tables.summary = mObjects[i]->CMSummaryTable();
        mObjects[i]->CMSetSaveControlID(&tables.saveID, &tables.dontShowID);
    }
    // A control the PPD leaves no choice takes its labels (the key table's related IDs) along.
    for (QVPaneObject* object : mObjects) {
        PDEControlTableRef table = object->mmCTLtableRef;
        for (int i = 0; i < PDEControlDataTblGetCount(table); ++i) {
            PDEControlDataRef control = PDEControlDataGetByIndex(table, i);
            if (PDEControlDataInitEnable(control) || !PDEControlDataKey(control))
                continue;
            for (const _ST_RELATED_ID* related : relatedIDs(object, control)) {
                // Bounded by the array size as well as by the row's own count, so a count that is
                // too large does not read past ids.
                for (int r = 0; r < related->count && r < kQVMaxRelatedIDs; ++r) {
                    PDEControlDataRef label = PDEControlDataGetByID(table, related->ids[r]);
                    if (related->ids[r] != 0 && label) {
                        // Clearing initEnable too makes a keyed label later in the table pass the
                        // test above, so that it takes its own related IDs along.
                        label->initEnable = false;
                        PDEControlDataSetEnabled(label, false);
                    }
                }
            }
        }
    }
}

// The pointers lead into the plug-in's own key table and must not be kept beyond the plug-in. Null
// or unmatched input gives an empty list.
std::vector<const _ST_RELATED_ID*> QVPaneHost::relatedIDs(QVPaneObject* object,
                                                          PDEControlDataRef control) const
{
    std::vector<const _ST_RELATED_ID*> result;
    const Tables* own = tablesOf(object);
    const Tables* main = mMainPane ? tablesOf(mMainPane) : nullptr;
    // One table or the other is used, never both: the main pane's counts only when the object has
    // no key table itself.
    const Tables* tables = own && own->keyTable ? own : main;
    if (!tables || !tables->keyTable || !control)
        return result;
    std::string key = NSStringToUTF8(PDEControlDataKey(control));
    for (int i = 0; i < tables->keyCount; ++i) {
        const _KEYTABLE_UICST_PPD& row = tables->keyTable[i];
        // Both ID and keyword must match, since one control ID can have rows under different
        // keywords.
        if (row.controlID == PDEControlDataID(control) &&
            key == sQVKeyTableKeyword(row))
            result.push_back(&row.related);
    }
    return result;
}

// Relies on mObjects and mTables sharing their indexes. Null means the object is not active here,
// its tables are not collected yet, or terminate has run; callers take that as a sign to do
// nothing.
const QVPaneHost::Tables* QVPaneHost::tablesOf(QVPaneObject* object) const
{
    for (size_t i = 0; i < mObjects.size() && i < mTables.size(); ++i) {
        if (mObjects[i] == object)
            return &mTables[i];
    }
    return nullptr;
}

QVSubWindow* QVPaneHost::subWindow(const std::string& role) const
{
    for (const auto& sub : mSubWindows) {
        if (sub.first == role)
            return sub.second;
    }
    return nullptr;
}

void QVPaneHost::terminate()
{
    QV_REQUIRE_MAIN_THREAD();
    if (mTerminated)
        return;
    // Set before the hooks run, so that a hook leading back here, and later the destructor, finds
    // the work done.
    mTerminated = true;
    NSAutoreleaseScope pool;
    for (QVPaneObject* object : mObjects)
        object->CMTerminate();
    // The two flags are separate because a load can fail between the nib and CMInitialize: then
    // the outlets are released without a CMTerminate.
    if (mPlugin && mInitializeCalled)
        mPlugin->CMTerminate();
    if (mPlugin && mNibLoaded)
        mPlugin->CMReleasePluginOutlet();
    // The objects went with the plug-in's outlets; nothing of them may be touched now. The
    // stand-ins outlive the plug-in and forget it.
    for (QVPaneObject* object : mStandIns) {
        object->mmPluginData = nullptr;
        object->mmPluginBundle = nullptr;
        object->mmRole = nullptr;
    }
    mStandIns.clear();
    mObjects.clear();
    mTables.clear();
    mSubWindows.clear();
    mMainPane = nullptr;
    mDetailView = nullptr;
}

QVPaneHost::~QVPaneHost()
{
    terminate();
    {
        // Their code lives in the bundle: release them before it is closed.
        NSAutoreleaseScope pool;
        NSReleaseAndClear(mPlugin);
        NSReleaseAndClear(mCommonView);
        NSReleaseAndClear(mPrincipal);
        NSReleaseAndClear(mData.waitingWindow);
        mSupportedKeys.reset();
        mPanelKind.reset();
    }
    // The session must let go of the bundle before it is released, or it would keep a dangling
    // pointer.
    vQVSessionSetBundle(mData.session, nullptr);
    QVBundle::vRelease(mBundle);
}
