#pragma once
// The job ticket: the job's print settings as the panes read and write them. Choices and
// driver values are strings; edit-text values go through the value encoder. Main thread.

#include "PrintCore/PrintCore.h"
#include "panekit/PDEControlData.h"

// 0 with the key's string value (borrowed), -30897 when the print settings hold no string
// under it, -50 for NULL arguments.
PANEKIT_API OSStatus PDECustomGetJobTicketPPDDict(QVSession session, CFStringRef key,
                                                  CFStringRef* out);
// Stores the choice under the key (NULL removes it); 0, or -50 for NULL arguments.
PANEKIT_API OSStatus PDECustomSetJobTicketPPDDict(QVSession session, CFStringRef key,
                                                  CFStringRef choice);
// 0 with the integer of a number, or of a decimal string, under the key; -30897 otherwise.
PANEKIT_API OSStatus PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(QVSession session,
                                                                       const char* key,
                                                                       SInt32* out);
// The same in the page format, which panekit keeps with the print settings under keys that
// begin with "com.apple.print.PageFormat.".
PANEKIT_API OSStatus PDECustomGetJobTicketSInt32DictPMPageFormatRef(QVSession session,
                                                                    const char* key, SInt32* out);
// Writes the control's value into the print settings, also for a dialog's control (whose
// values otherwise wait for its OK); 0, or -50 for NULL arguments and for a value that cannot
// be encoded (its key is then removed).
PANEKIT_API OSStatus PDECustomSetJobTicketWithArgument(PDEControlDataRef control, QVSession session);
// The same, under the name the tray and per-page panes use.
PANEKIT_API OSStatus UpdateTicketWithPDEControl(PDEControlDataRef control, QVSession session);
// Whether the print settings hold exactly that choice for the key.
PANEKIT_API bool CoreJobTicketValueCompareArgument(CFStringRef key, CFStringRef choice,
                                                   QVSession session);
// The translation of the key's current choice in the PPD (borrowed), else the choice itself;
// NULL when the print settings hold none.
PANEKIT_API CFStringRef CoreJobTicketGetPpdAliasArgument(CFStringRef key, QVSession session);
// The print settings' "PageSize", else the PPD's default page size (borrowed; *owned is set
// to false, the platform's flag for a result the caller would release); NULL without either.
PANEKIT_API CFStringRef GetPaperNameByStandardTicketArgument(bool* owned, QVSession session);
// "SupportPageSize" follows the paper size: the print settings get the choice of that option
// named like the paper size (GetPaperNameByStandardTicketArgument), else "Off". Nothing when
// the PPD has no such option or cannot be read.
PANEKIT_API void UpdateSupportPageSize(QVSession session);
// The document's paper as the user knows it (+1): the translation of that paper name in the
// PPD, else the name itself (a custom size); NULL when there is none.
PANEKIT_API CFStringRef CopyDocumentPaperNameArgument(QVSession session);
// Stores value under key in the container (print settings or user file). With editText 1 the
// value is stored encoded (QVValueEncoder.h) under the administrator password in force; NULL
// removes the key. 0, or -50 for NULL arguments and for a value that cannot be encoded (the
// key is then removed, so that an earlier value never stands in for the new one).
PANEKIT_API OSStatus MyTicketSetKeyValueArgument(PMPrintSettings container, int containerType,
                                                 CFStringRef key, CFStringRef value, int editText,
                                                 QVSession session);
