#pragma once
// The Output plug-in's policy predicates over the administrator settings file, the
// custom-information file's "Output" section, the product's entry dictionary, the user
// settings file and the print settings. Each call reads its file afresh; a missing file or
// key, or a value of the wrong type, counts as missing. A NULL session answers false (or -1).
// Main thread.

#include "panekit/PanekitDefines.h"

// The administrator file's "NameServerEnable" is "True", "NameServer" or "DeviceName" (any
// case).
bool IsNameServerEnableArgument(QVSession session);

// The administrator file's pop-up key is "True" (any case); when the file lacks the key, the
// "Output" section's Admin -> key -> "Default" boolean decides; without an administrator file,
// false.
bool IsPopupAuthenticationEnableArgument(QVSession session);
bool IsPopupAccountTrackEnableArgument(QVSession session);
bool IsPopupSecurePrintEnableArgument(QVSession session);

// The print settings' "QVAuthentication" / "QVSection" is "True" (any case).
bool IsMainAuthenticationEnableArgument(QVSession session);
bool IsMainAccountTrackEnableArgument(QVSession session);

// The print settings hold the choice "True" for "CertSimpleAuthReq".
bool IsCertSimpleAuthReqEnableArgument(QVSession session);
// The container type is 2 (user settings file) and IsCertSimpleAuthReqEnableArgument.
bool IsKeepUserPassInfoFromUserPlist(QVSession session, int containerType);

// The user settings file holds "SecureSaveConfig" as the boolean true.
bool IsSecurePrintSaveEnableArgument(QVSession session);

// The print settings' "PopupSecureMode" choice: 0 for exactly "ID", 1 for exactly "IDPW",
// -1 otherwise.
int UtilOutput_IsSecurePrintMode(QVSession session);
