#pragma once
// The session record, inside panekit only.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include "panekit/QVCoreContext.h"
#include "panekit/QVSession.h"

typedef struct ppd_file_s ppd_file_t;
class QVBundle;
class QVDeviceBackend;
struct QVHelpTableStorage;

// What the plug-ins of one print dialog share.
struct QVPrintDialogState
{
    int references = 1;
    PMPrintSettings printSettings = nullptr;
    bool printed = false;
    QVCoreContext core;
    // The conversion dictionary was taken from the user settings file (or discarded since).
    bool convertTaken = false;
    // The constraint help table behind core.cstHelpTable, once built.
    std::unique_ptr<QVHelpTableStorage> helpTable;
    // Every tray's values, which the Tray pane keeps here for the dialog's other panes.
    CFOwned<CFDictionaryRef> modelDictionary;
};

// The queue as the device functions see it, filled once from whichever thread asks first.
struct QVQueueDevice
{
    std::mutex lock;
    bool optionsRead = false;
    std::map<std::string, std::string> options;
    bool hostKnown = false;
    std::string host; // "" none
};

struct QVSessionRecord
{
    QVPrintDialogState* state = nullptr;
    QVSessionConfiguration configuration;
    CFOwned<CFStringRef> queueName;
    CFOwned<CFStringRef> loginName;
    CFOwned<CFStringRef> pluginName;
    // The PPD, opened on first use and kept for the session's life (NULL: none readable).
    ppd_file_t* ppd = nullptr;
    bool ppdTried = false;
    // What PPD references read (GetPPDReference): the file as it was at the last reading,
    // read again when it has changed since, and kept alive by the references to it.
    std::shared_ptr<ppd_file_t> referencePPD;
    struct stat referenceStat = {};
    CFOwned<CFStringRef> productName;
    // The plug-in's bundle (borrowed), set when the plug-in is loaded.
    QVBundle* bundle = nullptr;
    QVQueueDevice queueDevice;
    // The device service, when the configuration names no other backend.
    std::unique_ptr<QVDeviceBackend> serviceBackend;
};

// The session's device backend (borrowed): the configuration's, else the device service.
// NULL for a NULL session. Any thread.
QVDeviceBackend* QVSessionGetDeviceBackend(QVSession session);

// The session's PPD (borrowed), opened on first use; NULL when there is none.
ppd_file_t* QVSessionGetPPD(QVSession session);
