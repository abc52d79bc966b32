// Any bytes as the user settings file of a queue: the per-page lists load, are checked,
// encoded as per-page keys, saved and reordered, and nothing reads or writes outside the row
// tables, whatever the file holds (wrong types, too many lists or rows, pages out of range,
// texts no UTF-8 can hold).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "LeafwiseJobTicket.h"
#include "LeafwiseListStore.h"
#include "LeafwiseRows.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSession.h"
#include "panekit/QVSettingsFiles.h"
#include "panekit/QVTrayViewInfo.h"

namespace {

QVSession sessionForFuzzing()
{
    static QVSession session = [] {
        char pattern[] = "/tmp/LeafwiseListsFuzz.XXXXXX";
        std::string root = mkdtemp(pattern);
        QVPanekitConfiguration& settings = QVPanekitSettings();
        settings.printersRoot = root + "/printers";
        settings.userSettingsRoot = root + "/user";
        settings.adminSettingsRoot = root + "/admin";
        settings.userFileWritable = 1;
        QVSessionConfiguration configuration;
        configuration.ppdPath = QV_LEAFWISE_FUZZ_PPD;
        configuration.queueName = "FuzzQueue";
        return QVSessionCreate(QVPrintDialogStateCreate(), configuration);
    }();
    return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFOwned<CFDataRef> bytes(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
    CFOwned<CFPropertyListRef> plist(
        CFPropertyListCreateWithData(nullptr, bytes.get(), 0, nullptr, nullptr));
    if (!plist || CFGetTypeID(plist.get()) != CFDictionaryGetTypeID())
        return 0;
    PMPrintSettings created = nullptr;
    if (PMPrintSettingsCreateWithDictionary(static_cast<CFDictionaryRef>(plist.get()), &created) !=
        kPMNoError)
        return 0;
    PMOwned userFile(created);
    QVSession session = sessionForFuzzing();
    // The file on disk is the input, so that each run starts from it alone.
    WriteUserPlistQVDictionaryArgument(session, userFile.get());

    _LeafWisePluginContextBlock context = {};
    context.QVSession = session;
    // Few rows, so that long stored lists meet the table limit.
    if (!bLeafwiseContextAllocateTables(&context, 3))
        return 0;
    CFStringRef selected = nullptr;
    MyMainBrowserLoadDataArgument(&selected, &context, userFile.get());
    if (selected)
        CFRelease(selected);
    MyListEditBrowserLoadDataAllArgument(&context, userFile.get());
    for (int64_t list = 0; list < kLeafwiseListCount; ++list) {
        context.listEditDialogListIndex = list;
        for (int64_t row = 1; row + 1 < context.listEditDialogDetailListCount[list]; ++row) {
            int64_t rowPlusOne = row + 1;
            ListEditChekPageNumberByUpDownCursorMoveKey(&context, &rowPlusOne, nullptr);
        }
    }
    // Every list as the job's per-page keys, over one tray.
    TrayTicketInfo tray = {1, 1, CFSTR("Tray1"), CFSTR("Plain"), nullptr, nullptr, nullptr};
    TrayViewInfo trays = {};
    trays.trayCount = 1;
    trays.trayList = &tray;
    context.detailView = &trays;
    context.listEditEnableOverall = 1;
    for (int64_t list = 0; list < kLeafwiseListCount; ++list) {
        context.listEditDialogListIndex = list;
        _ListEditSaveDataJobTicket(&context, nullptr, PDECoreGetPrintSettingQVDictionary(session));
    }
    context.listEditDialogListIndex = 0;
    context.listEditDialogListEdit = 1;
    vLeafwiseSetString(&context.listEditDialogListName, context.mainDialogListNameTable[0].listName);
    oLeafwiseSaveCurrentList(&context, CFSTR("Fuzzed"), userFile.get());
    MyBrowserSaveSortedList(&context);
    MyListEditBrowserLoadDataArgument(&context);
    vLeafwiseContextFreeTables(&context);
    return 0;
}
