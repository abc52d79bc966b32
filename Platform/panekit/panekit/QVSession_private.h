#pragma once
// The session record, inside panekit only.

#include <memory>
#include <string>

#include "panekit/QVCoreContext.h"
#include "panekit/QVSession.h"

typedef struct ppd_file_s ppd_file_t;
class QVBundle;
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
    CFOwned<CFStringRef> productName;
    // The plug-in's bundle (borrowed), set when the plug-in is loaded.
    QVBundle* bundle = nullptr;
};

// The session's PPD (borrowed), opened on first use; NULL when there is none.
ppd_file_t* QVSessionGetPPD(QVSession session);
