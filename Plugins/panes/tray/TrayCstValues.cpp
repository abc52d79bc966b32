// What one pass of the constraint engine keeps: condition values, PPD options, the warning
// image; and the helpers that compare fields.

#include "TrayCst_private.h"

#include <cstring>

#include "AppKit/NSImage.h"
#include "AppKit/NSObject.h"
#include "AppKit/NSString.h"
#include "TrUtil.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVCoreContext.h"
#include "panekit/QVIcons.h"

namespace {

// The end row is recognised by its kind before its keyword is compared, so an empty key finds no
// row instead of matching the end row's empty keyword.
const TrayPPDinDBRow* pTrayPPDinDBRow(std::string_view key)
{
    for (const TrayPPDinDBRow* row = gstPPDinDB; row->kind != kTrayPPDinDBEnd; ++row) {
        // The length is bounded by the field, so a keyword that fills it without a NUL is still
        // compared correctly.
        if (std::string_view(row->keyword, strnlen(row->keyword, sizeof row->keyword)) == key)
            return row;
    }
    return nullptr;
}

// The tray property a gstPPDinDB row reads from the tray context; 0 for the keys read from
// the print settings.
FourCharCode iTrayPropertyOfKey(std::string_view key)
{
    const TrayPPDinDBRow* row = pTrayPPDinDBRow(key);
    if (!row)
        return 0;
    if (row->kind == kTrayPPDinDBInputSlot)
        return kTrPropertyInputSlot;
    if (row->kind == kTrayPPDinDBMediaType)
        return kTrPropertyMediaType;
    // Rows of the other kinds, such as "Prepunched", end up here and are treated like keys without
    // a row.
    return 0;
}

// The UTF-8 of a text without copying when the string lends it, else through scratch.
std::string_view sUTF8View(CFStringRef text, std::string* scratch)
{
    // CFStringGetCStringPtr may return NULL for any string, so the copy is a normal path. The view
    // borrows from text or from scratch and lasts only while that one is alive and unchanged.
    if (const char* bytes = CFStringGetCStringPtr(text, kCFStringEncodingUTF8))
        return bytes;
    *scratch = NSStringToUTF8(text);
    return *scratch;
}

} // namespace

const TrayPPDinDBRow gstPPDinDB[] = {
    {"QVInputSlot", kTrayPPDinDBInputSlot},   {"MediaType", kTrayPPDinDBMediaType},
    {"QVMediaColor", kTrayPPDinDBMediaColor}, {"Prepunched", kTrayPPDinDBPrepunched},
    {"QVMediaWeight", kTrayPPDinDBMediaWeight}, {"", kTrayPPDinDBEnd},
};

// Looks in up to three places: the tray selected in the block, the print settings, and for
// "PageSize" alone the ticket's paper name. The caller never owns the result and must not release
// it.
CFStringRef TrayList1MGetJobTicketPPDDict(_TrayPluginContextBlock* block, const char* key,
                                          QVSession session)
{
    if (!block || !key)
        return nullptr;
    // A tray property is final even when NULL; the print settings are not asked instead.
    if (FourCharCode property = iTrayPropertyOfKey(key))
        return TrUtilGetTrayOption(&block->trayContext, block->selectedItem, property);
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFStringRef value = nullptr;
    if (cfKey && PDECustomGetJobTicketPPDDict(session, cfKey.get(), &value) == 0 && value)
        return value;
    if (std::strcmp(key, "PageSize") != 0)
        return nullptr;
    bool owned = false;
    CFStringRef paper = GetPaperNameByStandardTicketArgument(&owned, session);
    // An owned name is autoreleased, so both cases hand back a reference the caller does not own.
    return paper && owned ? static_cast<CFStringRef>(CFAutorelease(paper)) : paper;
}

TrayCstValues::TrayCstValues(_TrayPluginContextBlock* block, QVSession session)
    : mBlock(block), mSession(session)
{
    mEntries.reserve(16);
}

// Finds the key's entry or adds an unread one. Text and integer share the entry but have separate
// read flags. Adding a key can move the entries, so a reference should not be held across a call
// with another key.
TrayCstValues::Entry& TrayCstValues::entry(const char* key)
{
    for (Entry& e : mEntries) {
        if (e.key == key)
            return e;
    }
    mEntries.emplace_back();
    mEntries.back().key = key;
    return mEntries.back();
}

// Tray properties are read afresh on each call, other keys through the kept entry. The view
// borrows from the tray's string, mTrayText or the entry, so use it before the next read or copy
// it with bGetTextValue.
bool TrayCstValues::bGetTextView(const char* key, std::string_view* out)
{
    if (!mBlock || !key)
        return false;
    // The tray's values change with selectedItem from one evaluation to the next.
    if (FourCharCode property = iTrayPropertyOfKey(key)) {
        CFStringRef value =
            TrUtilGetTrayOption(&mBlock->trayContext, mBlock->selectedItem, property);
        if (!value)
            return false;
        *out = sUTF8View(value, &mTrayText);
        return true;
    }
    Entry& e = entry(key);
    if (!e.textRead) {
        CFStringRef value = TrayList1MGetJobTicketPPDDict(mBlock, key, mSession);
        e.hasText = value != nullptr;
        if (value) {
            std::string scratch;
            std::string_view text = sUTF8View(value, &scratch);
            // The bytes must be copied: the view may point into the local scratch or into a string
            // this object does not retain.
            e.text.assign(text.data(), text.size());
        }
        // Set for a missing value too, so an absent key is looked up once and then answered from
        // hasText until vForget.
        e.textRead = true;
    }
    if (!e.hasText)
        return false;
    *out = e.text;
    return true;
}

bool TrayCstValues::bGetTextValue(const char* key, std::string* out)
{
    std::string_view text;
    if (!bGetTextView(key, &text))
        return false;
    out->assign(text.data(), text.size());
    return true;
}

int32_t TrayCstValues::iGetIntegerValue(const char* key)
{
    if (!key)
        return 0;
    Entry& e = entry(key);
    if (!e.integerRead) {
        SInt32 number = 0;
        // The page format is asked only when the print settings fail. A result of 0 can therefore
        // be a stored 0 or a value found in neither.
        if (PDECustomGetJobTicketSInt32DictPMPrintSettingsRef(mSession, key, &number) != 0 &&
            PDECustomGetJobTicketSInt32DictPMPageFormatRef(mSession, key, &number) != 0)
            number = 0;
        e.integer = number;
        e.integerRead = true;
    }
    return e.integer;
}

void TrayCstValues::vForget()
{
    // Entries and their text stay in place; clearing the flags alone makes the next read fetch
    // again and overwrite them.
    for (Entry& e : mEntries) {
        e.textRead = false;
        e.integerRead = false;
    }
}

TrayCstPass::TrayCstPass(QVSession session, _TrayPluginContextBlock* block)
    : mSession(session), mBlock(block), mValues(block, session)
{
}

TrayCstPass::~TrayCstPass()
{
    // Options are deleted before the PPD reference they were created with is freed.
    for (auto& option : mOptions)
        DeletePPDUIOption(option.second.ppd);
    FreePPDReference(mPPD);
    NSReleaseAndClear(mWarning);
}

const TrayCstOption* TrayCstPass::option(std::string_view keyword)
{
    for (const auto& option : mOptions) {
        // An entry without a ppd records that creating the option failed earlier, so it is not
        // tried again in this pass.
        if (option.first == keyword)
            return option.second.ppd ? &option.second : nullptr;
    }
    // The PPD is opened at the first option asked for. A failure is remembered, and every later
    // new keyword gets NULL without another attempt.
    if (!mPPD && !mPPDFailed && GetPPDReference(mSession, &mPPD) != 0) {
        mPPD = nullptr;
        mPPDFailed = true;
    }
    if (mPPDFailed)
        return nullptr;
    mOptions.emplace_back(std::string(keyword), TrayCstOption());
    TrayCstOption& option = mOptions.back().second;
    // The stored copy of the keyword is passed because a string_view need not end in a NUL.
    option.ppd = CreatePPDUIOption(mPPD, mOptions.back().first.c_str(), mSession);
    if (!option.ppd)
        return nullptr;
    option.converted = MyTicketIsConvertedKey(mSession, option.ppd->keyword);
    std::string scratch;
    // Candidate i must belong to choice i, since marking uses the candidate's index to fetch the
    // choice from ppd->keys. A choice without a converted form therefore adds its own text and is
    // not skipped.
    for (CFIndex i = 0; i < CFArrayGetCount(option.ppd->keys); ++i) {
        CFStringRef choice = static_cast<CFStringRef>(CFArrayGetValueAtIndex(option.ppd->keys, i));
        CFStringRef candidate =
            option.converted ? MyTicketGetConvertedSetting(mSession, option.ppd->keyword, choice, 1)
                             : nullptr;
        option.candidates.emplace_back(sUTF8View(candidate ? candidate : choice, &scratch));
    }
    return &option;
}

NSImage* TrayCstPass::warningImage()
{
    if (!mWarning)
        mWarning = GetIconRefArgument(CFSTR("Warning"), nullptr, nullptr, QVFourCharCode("ICNC"));
    return mWarning;
}

void TrayCstPass::vWriteSetting(PDEControlDataRef control)
{
    PDECustomSetJobTicketWithArgument(control, mSession);
    mValues.vForget();
}

TrayFieldText::TrayFieldText(const char (&field)[64])
{
    std::string_view view = sCstFieldView(field);
    // A field using all 64 characters still fits: its NUL goes to text[64], the last of the 65.
    std::memcpy(text, view.data(), view.size());
    text[view.size()] = '\0';
}

bool bTrayRowIsKey(const _KEYTABLE_UICST_PPD& row, const char (&key)[64])
{
    return sQVKeyTableKeyword(row) == sCstFieldView(key);
}

bool bTrayTextIsField(CFStringRef text, const char (&field)[64])
{
    // NULL matches no field, not even an empty one.
    if (!text)
        return false;
    std::string scratch;
    return sUTF8View(text, &scratch) == sCstFieldView(field);
}

int iTrayCstOptionCount(const CstDefinition& record)
{
    return record.options && record.optionCount > 0 ? record.optionCount : 0;
}
