#pragma once
// panekit's paths: the data files shipped with the driver and the settings roots. The maker
// constants (prefix, maker and model folders, class-name suffix) come from common/QVConstants.h.
//
// Roots: the printers root is the compiled-in QV_PRINTERS_ROOT unless the environment
// variable of the same name is set. The user settings root is QV_USER_SETTINGS_ROOT, else
// $XDG_CONFIG_HOME/QUARVOVELSTIN/V4620, else <home>/.config/QUARVOVELSTIN/V4620 with $HOME
// or, without it, the user's home in the password database; a relative XDG_CONFIG_HOME or
// HOME is ignored, and without any home there is no user settings root (""). The
// administrator settings root is QV_ADMIN_SETTINGS_ROOT, else <printers root>/QUARVOVELSTIN/
// V4620/Settings. The print dialog (or a test) may set the roots and the files' writability
// for the whole process through QVPanekitSettings(); an empty root takes the default.

#include <functional>
#include <string>

#include "common/QVConstants.h"
#include "panekit/PanekitDefines.h"

// Data files in <printers root>/QUARVOVELSTIN/V4620/Plist/: the custom-information file (one
// section per plug-in), the filter-customisation file, whose root is also the product's entry
// dictionary, and the PDE property list.
#define kQVCustomInfoFileName "CustomInfo.plist"
#define kQVFilterCustomizeFileName "FilterCustomize.plist"
#define kQVPDEPlistFileName "PDE.plist"

struct QVPanekitConfiguration
{
    std::string printersRoot;
    std::string userSettingsRoot;
    std::string adminSettingsRoot;
    // -1: ask the file system; 0 or 1: answer that (tests run as root, who may write anywhere).
    int userFileWritable = -1;
    int adminFileWritable = -1;
    // Shows an item in the file manager in place of panekit's own way (MyShowFileInFilder),
    // answering whether it was shown; empty: panekit's own.
    std::function<bool(const std::string& path)> showInFileManager;
};

// The process's configuration (main thread).
PANEKIT_API QVPanekitConfiguration& QVPanekitSettings();

PANEKIT_API std::string sQVPrintersRoot();
PANEKIT_API std::string sQVUserSettingsRoot();
PANEKIT_API std::string sQVAdminSettingsRoot();
// <printers root>/QUARVOVELSTIN/V4620/Plist/<file>
PANEKIT_API std::string sQVModelPlistPath(const char* fileName);
// The folders a pane's pictures and icons are looked up in:
// <printers root>/QUARVOVELSTIN/V4620/Resources/
PANEKIT_API std::string sQVModelResourcesPath();
