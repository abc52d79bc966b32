#pragma once
// The tray list dialogs' base: what every variant keeps.

#include <atomic>

#include "AppKit/AppKit.h"
#include "TrayPluginContext.h"
#include "panekit/QVSubWindow.h"

class TrayListDlg : public QVSubWindow
{
public:
    _TrayPluginContextBlock* mPluginContext = nullptr; // the plug-in's block (borrowed)
    PDEControlTableRef mCTLtableRef = nullptr;
    TrContext* mTrayContext = nullptr; // the block's tray context (borrowed)
    // Copies of the tray values the variant edits, with tray arrays of their own: taken when
    // the dialog shows (for Cancel) and before a query reads the printer (for its Cancel).
    TrContext mTrayContextBK{};
    TrContext mTrayContextMibBK{};
    // Whether the printer can be reached: taken when the dialog shows, cleared by a query
    // that finds it unreachable.
    UInt8 mibConnected = 0;
    int32_t mDefSaveSettingCheckBox = 0; // the save box's default
    NSObject* outlet = nullptr;          // kept for the record's layout; no code reads it
    // The query's cancel flag, shared with its worker: 0 running, 1 cancel requested, 2
    // finished.
    std::atomic<int> mCancelFlag{0};
    UInt8 mIsCenceled = 0;  // the user cancelled the query
    UInt8 mIsValidTray = 0; // every enabled tray's values were taken over
    // The dialog's conversion of custom paper names as it was at the first showing (+1).
    CFDictionaryRef mTmpConvDict = nullptr;
};
