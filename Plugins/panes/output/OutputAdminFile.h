#pragma once
// The administrator settings file and what follows from it: the administrator dialog's save
// (only while panekit reports the file writable), the credential copies that
// "CertSimpleAuthReq" keeps in the file, the dialog's load, clearing the name-server
// credentials while the name server is off, resetting the name-server keys to the PPD's
// defaults while the name server and the authentication pop-up are on, and re-encoding the
// encoded values when the encryption password changes. Every call reads the files afresh and
// releases what it read. S is the session; a NULL session, table or container does nothing.
// Main thread.

#include <cstdint>

#include "PrintCore/PrintCore.h"
#include "panekit/PDEControlData.h"

class AdminDlg1M;

// The administrator file as a mutable dictionary to change and write back (+1): its content,
// an empty dictionary when no file exists at its path yet, NULL when a file is there but
// cannot be read as a dictionary (it is then left alone) or there is no path.
CFMutableDictionaryRef cfOutputCopyAdminForUpdate(QVSession S);

// The administrator dialog's OK. Nothing at all while the file is not writable. Otherwise,
// when the file can be read (or is missing): the credential copies move when the dialog's
// "CertSimpleAuthReq" box changed (on: the print settings' "UserName", "UserKey",
// "NameServerUserName", "NameServerPassword" into the file; off: the file's copies back
// into the print settings and out of the file), the dialog stores its keys, the copies that
// stay follow a change of the encryption password, and the file is written once. Then, when
// the name server and the authentication pop-up are both on, the name-server reset runs.
// Answers whether the file was written.
bool UtilOutput_AdminSaveToAdminPlist(AdminDlg1M* dialog, QVSession S);

// Stores the listed controls' values into the container of type T: first every listed key is
// removed, then a check box stores "True"/"False", an edit text its text encoded, any other
// control its choice (nothing for none). "CustomAESKeyInfo" never goes into the print
// settings (type 1). Saving into the administrator file (type 3) with the name server off
// clears the name-server credentials. 0, or -50 when a value could not be stored.
OSStatus UtilOutput_AdminSaveValues(PMPrintSettings C, int T, PDEControlTableRef R,
                                    const int32_t* L, int N, QVSession S);

// 1 when the container holds "NameServerEnable" as exactly "False" or "None", else 0.
int UtilOutput_IsIntermediateServerOn2Off(PMPrintSettings C);

// The name server is off: its five credential keys (and their "_2" forms) leave the print
// settings, the five leave the user settings file, and both get "NameServerPublic" as the
// PPD's default, "True" without one.
void UtilOutput_AdminIntermediatePublicSet2OnArgument(QVSession S);

// The listed controls from the administrator file: a missing key or empty text gives the
// control its default, a check box is on for "True" (any case), an edit text gets the
// decoded value, any other control the stored choice. Controls stay as they are when the
// file is missing, unreadable or empty.
void UtilOutput_AdminLoadFromAdminPlist(PDEControlTableRef R, const int32_t* L, int N,
                                        QVSession S);

// The seven name-server keys of the print settings and the user settings file take the PPD's
// defaults (keys without one are removed); nothing without both.
void UtilOutput_NameServerSetDefault(QVSession S);

// After the administrator dialog's OK wrote the file: when the password in force now differs
// from old (the one in force when the dialog was shown), the encoded values follow it.
void UtilOutput_AdminReencodeAfterSave(QVSession S, CFStringRef old);

// Re-encodes every encoded value (panekit's encoded-key list) of the print settings and the
// user settings file from password O to W (NULL or empty: plain hexadecimal).
void UtilOutput_AdminReplaceCustomAESTicket(QVSession S, CFStringRef O, CFStringRef W);
void UtilOutput_AdminReplaceCustomAESTicketDict(PMPrintSettings C, CFStringRef O, CFStringRef W,
                                                QVSession S);
