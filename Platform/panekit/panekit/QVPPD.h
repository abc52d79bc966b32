#pragma once
// The printer's PPD, read with libcups: references, option records with choices and their
// translations, the product name and nickname, and the conflict test of the PPD's
// UIConstraints.

#include <functional>
#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PaneTypes.h"

typedef struct ppd_file_s ppd_file_t;
typedef struct QVPPDReferenceRecord* PPDReference;

// The session's PPD as the file is now (it is read again when it changed since the last
// reference; references share a reading, which nothing changes): 0 with the reference, -50
// for NULL arguments, -43 when the PPD cannot be opened or read. Main thread.
PANEKIT_API OSStatus GetPPDReference(QVSession session, PPDReference* out);
PANEKIT_API void FreePPDReference(PPDReference reference);

// The record of one PPD option (free it with DeletePPDUIOption), NULL when the PPD has no
// such option. With a session, a choice that the dialog's conversion names on the printer (a
// custom paper, MyTicketGetConvertedSetting kind 2) takes that name as its translation, so
// an option created after a printer query shows the printer's paper names; NULL takes the
// PPD's translations. Main thread.
PANEKIT_API _PPDUIOption* CreatePPDUIOptionWithCFKey(PPDReference reference, CFStringRef keyword,
                                                     QVSession session);
PANEKIT_API _PPDUIOption* CreatePPDUIOption(PPDReference reference, const char* keyword,
                                            QVSession session);
PANEKIT_API void DeletePPDUIOption(_PPDUIOption* option);
// A choice list that a pane makes itself, as a pick-one option record (free it with
// DeletePPDUIOption, or hand it to a control with PDEControlDataSetPPDInfo): the keyword, the
// choice keys and their titles in the same order; the first key is the default. NULL for a
// NULL keyword or array, arrays of different lengths or without elements, or an element that
// is not a string. Any thread.
PANEKIT_API _PPDUIOption* CreatePPDUIOptionWithChoices(CFStringRef keyword, CFArrayRef keys,
                                                       CFArrayRef aliases);
// The translation of a choice (borrowed), NULL when the option has no such choice.
PANEKIT_API CFStringRef PPDUIOptionKeyToAlias(_PPDUIOption* option, CFStringRef choice);
// The position of a choice from 0, -1 when there is none.
PANEKIT_API int PPDUIOptionKeyToIndex(_PPDUIOption* option, CFStringRef choice);
PANEKIT_API CFStringRef PPDUIOptionGetSelfAlias(_PPDUIOption* option);
PANEKIT_API CFStringRef PPDUIOptionGetDefaultAlias(_PPDUIOption* option);
// The choice keys of one option and the position of its default choice, without translations:
// what a check that only compares choices needs. Filled by SetupPPDUIOptionTiny, freed by
// FreePPDUIOptionTiny.
struct _PPDUIOptionTiny
{
    CFArrayRef keys;      // owned: choice keys in PPD order
    int32_t defaultIndex; // the default choice's position, -1 when the PPD names none of them
};
// False (the record cleared) for NULL arguments or when the PPD has no such option. Main thread.
PANEKIT_API bool SetupPPDUIOptionTiny(PPDReference reference, const char* keyword,
                                      _PPDUIOptionTiny* out);
// Frees what the record holds and clears it; NULL is accepted.
PANEKIT_API void FreePPDUIOptionTiny(_PPDUIOptionTiny* option);
// An option's default choice key (+1), NULL when the PPD has no such option or default.
PANEKIT_API CFStringRef PDECustomGetPPDDefaultItem(PPDReference reference, CFStringRef key);
// The same for the session's PPD (+1), NULL also when the PPD cannot be opened. Main thread.
PANEKIT_API CFStringRef CopyPPDDefaultItem(QVSession session, CFStringRef key);
// A choice's translation (+1), NULL when the option or choice is unknown.
PANEKIT_API CFStringRef PDECustomGetPPDAliasItem(CFStringRef key, CFStringRef choice,
                                                 PPDReference reference, QVSession session);

// ---- Inside panekit ----
// Opens and marks the defaults; NULL for an empty path or an unreadable file.
ppd_file_t* pQVOpenPPD(const std::string& path);
void vQVClosePPD(ppd_file_t* ppd);
// The PPD a reference holds (borrowed), NULL for NULL.
ppd_file_t* pQVReferencePPD(PPDReference reference);
_PPDUIOption* pQVCreateUIOption(ppd_file_t* ppd, const char* keyword);
// The names the dialog's conversion gives the option's choices on the printer (custom
// papers) in place of their translations; nothing without a session or a conversion.
void vQVApplyConvertedNames(_PPDUIOption* option, QVSession session);
// +1 or NULL.
CFStringRef cfQVCopyPPDProductName(ppd_file_t* ppd);
CFStringRef cfQVCopyPPDNickName(ppd_file_t* ppd);
// The default choice of an option ("" when the PPD has no such option).
std::string sQVPPDDefaultChoice(ppd_file_t* ppd, const std::string& keyword);

// "None", "Off" and "False" in any case: the choices a constraint without a choice spares.
bool bQVIsOffChoice(const std::string& choice);

// Answers the current choice of another option (false: none, the PPD default is taken).
using QVPPDCurrentChoice = std::function<bool(const std::string& keyword, std::string* choice)>;
// Whether choosing the choice of the option conflicts with the current choices of the other
// options under the PPD's UIConstraints. A constraint without a choice stands for every
// choice but "None", "Off" and "False".
bool bQVPPDChoiceConflicts(ppd_file_t* ppd, const std::string& keyword, const std::string& choice,
                           const QVPPDCurrentChoice& current);
// Whether a UIConstraints line of the PPD forbids the two choices together (either order).
bool bQVPPDPairConflicts(ppd_file_t* ppd, const std::string& keyword, const std::string& choice,
                         const std::string& otherKeyword, const std::string& otherChoice);
