#pragma once
// The session: what panekit knows about one print dialog for one plug-in: the job's print
// settings (shared by every plug-in of the dialog), the printer's PPD, product and queue
// names, the login name, the printed mark, which variant of each role is active, and the
// device backend. The print dialog (the harness in tests) makes the sessions; panes receive
// the handle through SpQVSession and pass it back to panekit's functions.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PrintCore/PrintCore.h"
#include "panekit/PanekitDefines.h"

class QVDeviceBackend;
class QVSubWindow;

// How the device functions reach the printer (QVDeviceFunctions.h).
struct QVDeviceSettings
{
    // The printer's host when CUPS knows no device URI for the queue ("" none).
    std::string printerAddress;
    int snmpPort = 161;
    // The SNMP community the printer answers to.
    std::string community = "public";
    // Per GET: the wait for each try and the tries after the first. A cancel takes effect
    // when the current try's wait ends, so the wait is kept short.
    int snmpTimeoutMs = 1000;
    int snmpRetries = 2;
    // The identifier whose text names the printer's model (hrDeviceDescr of the first
    // device); the wake-up read asks it too.
    std::string modelOid = "1.3.6.1.2.1.25.3.2.1.3.1";
    // After the magic packet: echoes of echoTimeoutMs each until one is answered.
    int echoTries = 20;
    int echoTimeoutMs = 1000;
    // The port on which the printer's web service describes itself (its device description);
    // 80 on every printer, another one for a stand-in printer in tests.
    int webServicePort = 80;
};

struct QVSessionConfiguration
{
    std::string ppdPath;   // the printer's PPD file
    std::string queueName; // the print queue
    std::string loginName; // "" takes the process's user name
    // Active variant per role ("SecurePrint" -> "2M"); a role not named takes its first row.
    std::map<std::string, std::string> activeVariants;
    // Where device functions go (borrowed); NULL takes the device service at
    // XPCServiceSocketPath().
    QVDeviceBackend* device = nullptr;
    QVDeviceSettings deviceSettings;
    // The queue's options as CUPS reports them ("device-uri", "WoLEnable", "DestMacAddr");
    // unset: asked from CUPS once, when a device function first needs them.
    std::optional<std::map<std::string, std::string>> queueOptions;
    // Sub-windows put into roles that the plug-in's pane table does not fill (borrowed; they
    // outlive the plug-in): stand-ins for dialogs a plug-in does not have yet, in tests.
    std::vector<std::pair<std::string, QVSubWindow*>> standInSubWindows;
};

// What one print dialog shares among its plug-ins: the job's print settings and printed mark.
struct QVPrintDialogState;

// A new dialog state with empty print settings; released with QVPrintDialogStateRelease.
PANEKIT_API QVPrintDialogState* QVPrintDialogStateCreate();
PANEKIT_API void QVPrintDialogStateRelease(QVPrintDialogState* state);
PANEKIT_API PMPrintSettings QVPrintDialogStateGetPrintSettings(QVPrintDialogState* state);
// The print dialog marks a job that it prints without having been shown (the core context's
// flag byte, QVCoreContext.h); unmarked until it says so.
PANEKIT_API void QVPrintDialogStateSetPrintWithoutDialog(QVPrintDialogState* state,
                                                         bool withoutDialog);

// A session of one plug-in in the dialog (the state is retained). Destroyed with
// QVSessionDispose after the plug-in was unloaded.
PANEKIT_API QVSession QVSessionCreate(QVPrintDialogState* state,
                                      const QVSessionConfiguration& configuration);
PANEKIT_API void QVSessionDispose(QVSession session);
PANEKIT_API const QVSessionConfiguration* QVSessionGetConfiguration(QVSession session);
// The plug-in's name (its nib name), set when the plug-in is loaded.
PANEKIT_API void QVSessionSetPluginName(QVSession session, CFStringRef name);

// ---- What the panes call (main thread; results borrowed unless +1) ----
// The job's print settings, NULL for a NULL session.
PANEKIT_API PMPrintSettings PDECoreGetPrintSettingQVDictionary(QVSession session);
// The PPD's product name without its parentheses ("(V4620)" -> "V4620"), else its model
// name; NULL without a readable PPD.
PANEKIT_API CFStringRef PDECoreGetPPDProductNameArgument(QVSession session);
PANEKIT_API CFStringRef PDECoreGetPrintQueueNameArgument(QVSession session);
PANEKIT_API CFStringRef PDECoreGetPluginNameArgument(QVSession session);
// The login name (NSUserName).
PANEKIT_API CFStringRef PDECoreGetLoginNameArgument(QVSession session);
// The job's printed mark: set at print time by the plug-ins; reads back the last value set.
PANEKIT_API void PDECoreSetPrintedArgument(QVSession session, bool printed);
PANEKIT_API bool PDECoreIsPrintedArgument(QVSession session);
// The print dialog's model dictionary, shared by the sessions of its plug-ins (borrowed; an
// empty dictionary when the dialog starts, NULL only once it was set to NULL), and its
// replacement (retained).
PANEKIT_API CFDictionaryRef PDECoreGetModelDictionary(QVSession session);
PANEKIT_API void PDECoreSetModelDictionary(QVSession session, CFDictionaryRef dictionary);
// The PPD's nickname (+1), NULL when the PPD has none.
PANEKIT_API CFStringRef CreateNickNameCFStringFromPPDArgument(QVSession session);
