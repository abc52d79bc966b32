// PPD access on libcups.

#include "panekit/QVPPD.h"

// libcups marks its PPD functions deprecated, yet they are its only reader of PPD files.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <cstring>
#include <memory>
#include <strings.h>
#include <sys/stat.h>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVSession_private.h"

// Reads the session's PPD through libcups and turns its options into CoreFoundation records that
// panes can keep after the reference is gone. GetPPDReference keeps one parsed file in the session
// and hands out references that share it by shared_ptr, so a reference obtained before the file
// changed stays valid until FreePPDReference. Option records copy their texts out of the PPD and
// are looked up by choice key, with keys and translations held in parallel arrays. The conflict
// tests walk the PPD's constraint list directly and work on plain strings. Functions with Create,
// Copy or PDECustomGet in their names return objects that the caller must free or release.
struct QVPPDReferenceRecord
{
    std::shared_ptr<ppd_file_t> ppd;
};

namespace {

// Returns a new string (+1) even for NULL, which becomes an empty string, so callers can put the
// result into an array unchecked. A lone byte 0xE9, for instance, is not valid UTF-8, so the first
// attempt gives NULL and the Latin 1 reading yields "é".
CFStringRef cfCreateFromPPDText(const char* text)
{
    // PPD texts are ISO Latin 1 unless they are valid UTF-8 (LanguageEncoding varies).
    if (!text)
        return CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
    CFStringRef result = CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
    return result ? result : CFStringCreateWithCString(nullptr, text, kCFStringEncodingISOLatin1);
}

// Device and inode reveal a file that was swapped in by renaming; size and both times reveal one
// rewritten in place. The change time also catches a rewrite whose modification time was set back
// afterwards.
bool bSameFileState(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Tests one side of a constraint. An empty spec matches "A4" but neither "none" nor an empty
// choice; a given spec must match exactly, including case.
bool bChoiceMatches(const char* spec, const std::string& choice)
{
    if (!spec || !*spec)
        return !choice.empty() && !bQVIsOffChoice(choice);
    return choice == spec;
}

// The callback may be empty or decline by returning false; both lead to the PPD default. If it
// returns true with an empty choice, that empty choice stands and matches no constraint.
std::string sCurrentChoice(ppd_file_t* ppd, const char* keyword, const QVPPDCurrentChoice& current)
{
    std::string choice;
    if (current && current(keyword, &choice))
        return choice;
    return sQVPPDDefaultChoice(ppd, keyword);
}

} // namespace

bool bQVIsOffChoice(const std::string& choice)
{
    return strcasecmp(choice.c_str(), "None") == 0 || strcasecmp(choice.c_str(), "Off") == 0 ||
           strcasecmp(choice.c_str(), "False") == 0;
}

// The caller owns the result and closes it with vQVClosePPD.
ppd_file_t* pQVOpenPPD(const std::string& path)
{
    if (path.empty())
        return nullptr;
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    if (ppd)
        ppdMarkDefaults(ppd);
    return ppd;
}

void vQVClosePPD(ppd_file_t* ppd)
{
    if (ppd)
        ppdClose(ppd);
}

// Each successful call allocates a record that the caller frees with FreePPDReference. On -43 *out
// is NULL and there is nothing to free.
OSStatus GetPPDReference(QVSession session, PPDReference* out)
{
    QV_REQUIRE_MAIN_THREAD(-50);
    if (!session || !out)
        return -50;
    *out = nullptr;
    // The file is read again only when it has changed since the last reading: a PPD the
    // administrator replaced shows at the next question, and asking often costs no parsing.
    const std::string& path = session->configuration.ppdPath;
    // The state is taken before the file is opened. If the file is replaced between the two steps,
    // the stored state is the older one, so the next call sees a difference and reads again.
    struct stat now = {};
    if (path.empty() || stat(path.c_str(), &now) != 0) {
        // Drops only the session's share. References already handed out keep their reading alive.
        session->referencePPD.reset();
        return -43;
    }
    if (!session->referencePPD || !bSameFileState(now, session->referenceStat)) {
        ppd_file_t* ppd = pQVOpenPPD(path);
        // The old reading goes even when the new one failed, so that a broken file is not answered
        // with outdated contents and the next call tries to open it again.
        session->referencePPD.reset();
        if (!ppd)
            return -43;
        // vQVClosePPD is the deleter, so the PPD is closed when the session and the last reference
        // have both let go of it.
        session->referencePPD = std::shared_ptr<ppd_file_t>(ppd, vQVClosePPD);
        session->referenceStat = now;
    }
    *out = new QVPPDReferenceRecord{session->referencePPD};
    return 0;
}

ppd_file_t* pQVReferencePPD(PPDReference reference)
{
    return reference ? reference->ppd.get() : nullptr;
}

void FreePPDReference(PPDReference reference)
{
    delete reference;
}

// Needs no session and gives the PPD's own translations. The caller owns the record and frees it
// with DeletePPDUIOption.
_PPDUIOption* pQVCreateUIOption(ppd_file_t* ppd, const char* keyword)
{
    if (!ppd || !keyword)
        return nullptr;
    ppd_option_t* option = ppdFindOption(ppd, keyword);
    if (!option)
        return nullptr;
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    CFMutableArrayRef aliases = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    // Both arrays grow by one in each round, so index i means the same choice in both;
    // PPDUIOptionKeyToAlias depends on this.
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t& choice = option->choices[i];
        CFOwned<CFStringRef> key(cfCreateFromPPDText(choice.choice));
        // A choice without a translation shows its key, so no title is empty unless the key is.
        CFOwned<CFStringRef> alias(cfCreateFromPPDText(choice.text[0] ? choice.text : choice.choice));
        CFArrayAppendValue(keys, key.get());
        CFArrayAppendValue(aliases, alias.get());
    }
    _PPDUIOption* record = new _PPDUIOption();
    record->keyword = cfCreateFromPPDText(option->keyword);
    record->alias = cfCreateFromPPDText(option->text[0] ? option->text : option->keyword);
    // NULL rather than an empty string marks an option without a default;
    // PPDUIOptionGetDefaultAlias then returns NULL.
    record->defaultChoice = option->defchoice[0] ? cfCreateFromPPDText(option->defchoice) : nullptr;
    record->keys = keys;
    record->aliases = aliases;
    // 0 is an on/off option, 2 allows several choices, and everything else counts as pick-one, 1.
    record->uiType = option->ui == PPD_UI_BOOLEAN ? 0 : (option->ui == PPD_UI_PICKMANY ? 2 : 1);
    return record;
}

// Accepts a NULL option, so CreatePPDUIOption can pass on a failed lookup unchecked. Only titles
// change: the keys stay those of the PPD, and lookups by key work as before.
void vQVApplyConvertedNames(_PPDUIOption* option, QVSession session)
{
    if (!option || !session || !MyTicketIsConvertedKey(session, option->keyword))
        return;
    // The new names go into a copy that then replaces the old array. Titles borrowed from the old
    // array may not outlive this step, so it must run before anyone asks the record for them.
    CFMutableArrayRef aliases = CFArrayCreateMutableCopy(nullptr, 0, option->aliases);
    for (CFIndex i = 0; i < CFArrayGetCount(option->keys); ++i) {
        CFStringRef choice = static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->keys, i));
        if (CFStringRef name = MyTicketGetConvertedSetting(session, option->keyword, choice, 2))
            CFArraySetValueAtIndex(aliases, i, name);
    }
    CFRelease(option->aliases);
    option->aliases = aliases;
}

_PPDUIOption* CreatePPDUIOption(PPDReference reference, const char* keyword, QVSession session)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    _PPDUIOption* option = reference ? pQVCreateUIOption(reference->ppd.get(), keyword) : nullptr;
    vQVApplyConvertedNames(option, session);
    return option;
}

_PPDUIOption* CreatePPDUIOptionWithCFKey(PPDReference reference, CFStringRef keyword,
                                         QVSession session)
{
    if (!keyword)
        return nullptr;
    return CreatePPDUIOption(reference, NSStringToUTF8(keyword).c_str(), session);
}

// The keyword doubles as the option's own title, since the caller supplies no other.
_PPDUIOption* CreatePPDUIOptionWithChoices(CFStringRef keyword, CFArrayRef keys,
                                           CFArrayRef aliases)
{
    if (!CFTypeIsValid(keyword, CFStringGetTypeID()) || !CFTypeIsValid(keys, CFArrayGetTypeID()) ||
        !CFTypeIsValid(aliases, CFArrayGetTypeID()))
        return nullptr;
    CFIndex count = CFArrayGetCount(keys);
    if (count == 0 || CFArrayGetCount(aliases) != count)
        return nullptr;
    // Every element is checked before anything is allocated, so a bad one leaves nothing to
    // release.
    for (CFIndex i = 0; i < count; ++i) {
        if (!CFTypeIsValid(CFArrayGetValueAtIndex(keys, i), CFStringGetTypeID()) ||
            !CFTypeIsValid(CFArrayGetValueAtIndex(aliases, i), CFStringGetTypeID()))
            return nullptr;
    }
    _PPDUIOption* record = new _PPDUIOption();
    record->keyword = CFStringCreateCopy(nullptr, keyword);
    record->alias = CFStringCreateCopy(nullptr, keyword);
    record->defaultChoice =
        CFStringCreateCopy(nullptr, static_cast<CFStringRef>(CFArrayGetValueAtIndex(keys, 0)));
    record->keys = CFArrayCreateCopy(nullptr, keys);
    record->aliases = CFArrayCreateCopy(nullptr, aliases);
    record->uiType = 1;
    return record;
}

// The record owns all five objects. The check in the loop is needed because defaultChoice may be
// NULL and CFRelease does not accept NULL.
void DeletePPDUIOption(_PPDUIOption* option)
{
    if (!option)
        return;
    for (CFTypeRef object : {static_cast<CFTypeRef>(option->keyword),
                             static_cast<CFTypeRef>(option->alias),
                             static_cast<CFTypeRef>(option->defaultChoice),
                             static_cast<CFTypeRef>(option->keys),
                             static_cast<CFTypeRef>(option->aliases)}) {
        if (object)
            CFRelease(object);
    }
    delete option;
}

// Compares by content, so any equal string will do as the choice. If a key occurs twice, the first
// position wins.
int PPDUIOptionKeyToIndex(_PPDUIOption* option, CFStringRef choice)
{
    if (!option || !choice)
        return -1;
    CFIndex count = CFArrayGetCount(option->keys);
    for (CFIndex i = 0; i < count; ++i) {
        if (CFEqual(CFArrayGetValueAtIndex(option->keys, i), choice))
            return static_cast<int>(i);
    }
    return -1;
}

CFStringRef PPDUIOptionKeyToAlias(_PPDUIOption* option, CFStringRef choice)
{
    int index = PPDUIOptionKeyToIndex(option, choice);
    if (index < 0)
        return nullptr;
    return static_cast<CFStringRef>(CFArrayGetValueAtIndex(option->aliases, index));
}

CFStringRef PPDUIOptionGetSelfAlias(_PPDUIOption* option)
{
    return option ? option->alias : nullptr;
}

// The default passes through the key lookup, so a default that is not among the choices also gives
// NULL.
CFStringRef PPDUIOptionGetDefaultAlias(_PPDUIOption* option)
{
    return option ? PPDUIOptionKeyToAlias(option, option->defaultChoice) : nullptr;
}

// The product text usually stands in parentheses: "(Printer 100)" becomes "Printer 100". For "()"
// nothing is left after stripping, and the model name is taken instead.
CFStringRef cfQVCopyPPDProductName(ppd_file_t* ppd)
{
    if (!ppd)
        return nullptr;
    std::string product = ppd->product ? ppd->product : "";
    if (product.size() >= 2 && product.front() == '(' && product.back() == ')')
        product = product.substr(1, product.size() - 2);
    if (product.empty())
        product = ppd->modelname ? ppd->modelname : "";
    return product.empty() ? nullptr : cfCreateFromPPDText(product.c_str());
}

CFStringRef cfQVCopyPPDNickName(ppd_file_t* ppd)
{
    if (!ppd || !ppd->nickname || !*ppd->nickname)
        return nullptr;
    return cfCreateFromPPDText(ppd->nickname);
}

std::string sQVPPDDefaultChoice(ppd_file_t* ppd, const std::string& keyword)
{
    ppd_option_t* option = ppd ? ppdFindOption(ppd, keyword.c_str()) : nullptr;
    return option ? option->defchoice : "";
}

// Looks for constraints that name this choice on one side, then asks for the other option's
// current choice. With a constraint between MediaType "Film" and Duplex without a choice, choosing
// "Film" conflicts while Duplex is "DuplexTumble" but not while it is "None".
bool bQVPPDChoiceConflicts(ppd_file_t* ppd, const std::string& keyword, const std::string& choice,
                           const QVPPDCurrentChoice& current)
{
    if (!ppd)
        return false;
    for (int i = 0; i < ppd->num_consts; ++i) {
        const ppd_const_t& c = ppd->consts[i];
        // A constraint names two option/choice pairs; ours may be either side.
        const char* otherOption = nullptr;
        const char* otherChoice = nullptr;
        if (keyword == c.option1 && bChoiceMatches(c.choice1, choice)) {
            otherOption = c.option2;
            otherChoice = c.choice2;
        } else if (keyword == c.option2 && bChoiceMatches(c.choice2, choice)) {
            otherOption = c.option1;
            otherChoice = c.choice1;
        } else {
            continue;
        }
        // An option has one current choice, which the new one would replace, so a constraint of an
        // option with itself is no conflict.
        if (keyword == otherOption)
            continue;
        if (bChoiceMatches(otherChoice, sCurrentChoice(ppd, otherOption, current)))
            return true;
    }
    return false;
}

// Unlike bQVPPDChoiceConflicts, this takes both choices from the caller and ignores current
// settings and defaults.
bool bQVPPDPairConflicts(ppd_file_t* ppd, const std::string& keyword, const std::string& choice,
                         const std::string& otherKeyword, const std::string& otherChoice)
{
    if (!ppd || keyword == otherKeyword)
        return false;
    for (int i = 0; i < ppd->num_consts; ++i) {
        const ppd_const_t& c = ppd->consts[i];
        if ((keyword == c.option1 && otherKeyword == c.option2 &&
             bChoiceMatches(c.choice1, choice) && bChoiceMatches(c.choice2, otherChoice)) ||
            (keyword == c.option2 && otherKeyword == c.option1 &&
             bChoiceMatches(c.choice2, choice) && bChoiceMatches(c.choice1, otherChoice)))
            return true;
    }
    return false;
}

// Overwrites *out without releasing it, so a record that still holds keys must go through
// FreePPDUIOptionTiny first.
bool SetupPPDUIOptionTiny(PPDReference reference, const char* keyword, _PPDUIOptionTiny* out)
{
    QV_REQUIRE_MAIN_THREAD(false);
    if (!out)
        return false;
    *out = _PPDUIOptionTiny{nullptr, -1};
    ppd_file_t* ppd = pQVReferencePPD(reference);
    ppd_option_t* option = ppd && keyword ? ppdFindOption(ppd, keyword) : nullptr;
    if (!option)
        return false;
    CFMutableArrayRef keys = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
    for (int i = 0; i < option->num_choices; ++i) {
        CFOwned<CFStringRef> key(cfCreateFromPPDText(option->choices[i].choice));
        CFArrayAppendValue(keys, key.get());
        // The check for a negative index keeps the first match if the default's key is listed
        // twice.
        if (out->defaultIndex < 0 && std::strcmp(option->choices[i].choice, option->defchoice) == 0)
            out->defaultIndex = i;
    }
    out->keys = keys;
    return true;
}

// Clearing the record makes a second call harmless.
void FreePPDUIOptionTiny(_PPDUIOptionTiny* option)
{
    if (!option)
        return;
    if (option->keys)
        CFRelease(option->keys);
    *option = _PPDUIOptionTiny{nullptr, -1};
}

CFStringRef PDECustomGetPPDDefaultItem(PPDReference reference, CFStringRef key)
{
    if (!reference || !key)
        return nullptr;
    std::string choice = sQVPPDDefaultChoice(reference->ppd.get(), NSStringToUTF8(key));
    return choice.empty() ? nullptr : cfCreateFromPPDText(choice.c_str());
}

// The returned string is a copy of the PPD text, so it outlives the reference freed here.
CFStringRef CopyPPDDefaultItem(QVSession session, CFStringRef key)
{
    PPDReference reference = nullptr;
    if (!key || GetPPDReference(session, &reference) != 0)
        return nullptr;
    CFStringRef choice = PDECustomGetPPDDefaultItem(reference, key);
    FreePPDReference(reference);
    return choice;
}

CFStringRef PDECustomGetPPDAliasItem(CFStringRef key, CFStringRef choice, PPDReference reference,
                                     QVSession session)
{
    _PPDUIOption* option = CreatePPDUIOptionWithCFKey(reference, key, session);
    CFStringRef alias = PPDUIOptionKeyToAlias(option, choice);
    // The alias belongs to the option record, so it must be retained before the record is deleted.
    // An unknown option or choice passes through these calls as NULL.
    CFStringRef result = alias ? static_cast<CFStringRef>(CFRetain(alias)) : nullptr;
    DeletePPDUIOption(option);
    return result;
}
