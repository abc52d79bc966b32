// panekit's base classes: constructors, defaults, registration, and the plug-in's services.

#include "panekit/QVPanekitClasses_private.h"

#include "AppKit/NSString.h"
#include "panekit/CorePDE.h"
#include "panekit/IconedCell.h"
#include "panekit/PDEControlData_private.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVDetailView.h"
#include "panekit/QVMainPlugIn.h"
#include "panekit/QVOutletTable.h"
#include "panekit/QVOutlineView.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

// Registers panekit's base classes under their names with a factory for each, and supplies the
// behaviour a pane or plug-in has until a subclass overrides it. Panes and plug-ins reach the
// session and waiting window through mmPluginData, and get NULL while it is not set. Objects held
// by raw pointer or CF reference are given back in the destructors: a pane deletes its control
// tables, and a plug-in releases the strings of its pane table.
void vQVRegisterPanekitClasses()
{
    bQVRegisterClass("QVMainPlugIn", nullptr, &QVFactory<QVMainPlugIn>, nullptr, 0);
    bQVRegisterClass("QVPlugin", nullptr, &QVFactory<QVPlugin>, nullptr, 0);
    bQVRegisterClass("CorePDE", nullptr, &QVFactory<CorePDE>, nullptr, 0);
    bQVRegisterClass("QVPaneView", nullptr, &QVFactory<QVPaneView>, nullptr, 0);
    bQVRegisterClass("QVSubWindow", nullptr, &QVFactory<QVSubWindow>, nullptr, 0);
    bQVRegisterClass("QVDetailView", nullptr, &QVFactory<QVDetailView>, nullptr, 0);
    bQVRegisterClass("QVOutlineView", nullptr, &QVFactory<QVOutlineView>, nullptr, 0);
    bQVRegisterClass("IconedCell", nullptr, &QVFactory<IconedCell>, nullptr, 0);
}

QVPaneObject::QVPaneObject() = default;

// The pane owns these tables, so nobody else may delete them, and pointers to them end with the
// pane.
QVPaneObject::~QVPaneObject()
{
    for (PDEControlTableRef table : mmOwnedTables)
        delete table;
}

// By default a pane has no key table. The count is cleared too, so a caller that loops over it
// reads nothing.
const _KEYTABLE_UICST_PPD* QVPaneObject::CMPPDKeyTable(int* outCount)
{
    if (outCount)
        *outCount = 0;
    return nullptr;
}

// Zero is the default for both IDs, and either pointer may be NULL.
void QVPaneObject::CMSetSaveControlID(int* outSaveID, int* DontShowControlID)
{
    if (outSaveID)
        *outSaveID = 0;
    if (DontShowControlID)
        *DontShowControlID = 0;
}

void QVPaneObject::CMSetHintInfo(int* outHintID, int* icon)
{
    if (outHintID)
        *outHintID = 0;
    if (icon)
        *icon = 0;
}

QVSession QVPaneObject::SpQVSession()
{
    return mmPluginData ? mmPluginData->session : nullptr;
}

QVWaitingWindow* QVPaneObject::SpWaitingWindow()
{
    return mmPluginData ? mmPluginData->waitingWindow : nullptr;
}

QVPaneView::QVPaneView()
{
    setClassName(std::string("QVPaneView") + kQVClassNameSuffix);
    mmKind = kQVPaneKindMain;
}

QVDetailView::QVDetailView()
{
    setClassName(std::string("QVDetailView") + kQVClassNameSuffix);
    mmKind = kQVPaneKindDetailView;
}

namespace {

// Searches depth first and tests the view itself before its subviews. The cast also accepts
// classes derived from NSTableView.
NSTableView* findTable(NSView* view)
{
    if (!view)
        return nullptr;
    if (NSTableView* table = dynamic_cast<NSTableView*>(view))
        return table;
    for (NSView* sub : view->subviews()) {
        if (NSTableView* table = findTable(sub))
            return table;
    }
    return nullptr;
}

} // namespace

// Searches anew on each call, so the answer follows changes in the view tree. The table is
// borrowed.
NSTableView* QVDetailView::detailTableView()
{
    for (NSView* sub : subviews()) {
        if (NSTableView* table = findTable(sub))
            return table;
    }
    return nullptr;
}

QVPlugin::QVPlugin()
{
    setClassName(std::string("QVPlugin") + kQVClassNameSuffix);
}

QVPlugin::~QVPlugin()
{
    for (const _PaneTableEntry& row : mmPaneTable) {
        if (row.role)
            CFRelease(row.role);
        if (row.variant)
            CFRelease(row.variant);
    }
}

QVSession QVPlugin::SpQVSession()
{
    return mmPluginData ? mmPluginData->session : nullptr;
}

QVWaitingWindow* QVPlugin::SpWaitingWindow()
{
    return mmPluginData ? mmPluginData->waitingWindow : nullptr;
}

// TableSize is in bytes, not rows: three rows are passed as 3 * sizeof(_PaneTableEntry), and a
// size that leaves a remainder is refused whole. Rows are appended, so a second call adds to the
// first. A refused call keeps earlier rows but clears mmPaneTableValid, which this method does not
// set again.
void QVPlugin::SpSetPaneTable(const _PaneTableEntry* rows, size_t TableSize)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!rows || TableSize == 0 || TableSize % sizeof(_PaneTableEntry) != 0) {
        mmPaneTableValid = false;
        return;
    }
    size_t count = TableSize / sizeof(_PaneTableEntry);
    for (size_t i = 0; i < count; ++i) {
        // The row is copied and its strings retained, so the caller may free its array afterwards.
        // The destructor releases them once per stored row.
        _PaneTableEntry row = rows[i];
        if (row.role)
            CFRetain(row.role);
        if (row.variant)
            CFRetain(row.variant);
        mmPaneTable.push_back(row);
    }
}

// Skips NULL on either side, because CFArrayAppendValue needs a real array and a retaining array
// cannot take a NULL element.
void CoArrayAddObject(CFMutableArrayRef array, CFTypeRef object)
{
    if (array && object)
        CFArrayAppendValue(array, object);
}
