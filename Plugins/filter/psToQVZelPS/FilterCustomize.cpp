// The filter-customisation reader: FilterCustomize.plist -> the PJL and PS entry tables and the
// encoded-name lists of PsPjlTables.
#include "psToQVZelPS/FilterCustomize.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/JobOptions.h"
#include "common/CFUtility.h"
#include "common/QVConstants.h"

namespace {

// The built-in categories, used when the file has no "Reserve" list.
const char* const stGeneralEntries[] = {
    kQVLoginNameKey,
    "JobNameType",
    kJobNameKey,
};
const char* const stOutputEntries[] = {
    "QVCollate",        "Offset",    "OutputMethod",   "SendEMail",
    "QVAuthentication", "QVSection", "CertServerType", "CertServerNum",
};
const char* const stFinishingEntries[] = {"ImageShift", "Chapter", "DivideOutput", "EdgeMatching"};
const char* const stLeafwiseEntries[] = {
    "PP-Enable_01", "PP-Enable_02", "PP-Enable_03", "PP-Enable_04", "PP-Enable_05",
    "PP-Enable_06", "PP-Enable_07", "PP-Enable_08", "PP-Enable_09", "PP-Enable_10",
    "PP-Enable_11", "PP-Enable_12", "PP-Enable_13", "PP-Enable_14", "PP-Enable_15",
    "PP-Enable_16", "PP-Enable_17", "PP-Enable_18", "PP-Enable_19", "PP-Enable_20",
    "PP-Enable_21", "PP-Enable_22", "PP-Enable_23", "PP-Enable_24", "PP-Enable_25",
    "PP-Enable_26", "PP-Enable_27", "PP-Enable_28", "PP-Enable_29", "PP-Enable_30",
};
const char* const stStampEntries[] = {
    "CopyProtectSet",      "DateTimeSet",          "DtstpColorOption",
    "DtstpDateOption",     "DtstpPageOption",      "DtstpPositionOption",
    "DtstpTimeOption",     "JimonCharacter",       "JimonBackPatternOption",
    "JimonJobIDSet",       "JimonDateTimeSet",     "JimonModeHideOption",
    "JimonNumberingSet",   "JimonPattern",         "JimonTextSet",
    "PageColorOption",     "PageNumberSet",        "PagePositionOption",
    "HeaderFooterSet",     "HFRecallOption",       "HFPrintInHeaderSet",
    "HFPrintInFooterSet",  "HFNumberingOption",    "HFPageOption",
    "HFColorOption",       "HeaderFooterStartNum", "HFNumberingOption_01",
};

struct BuiltInRow
{
    const char* category;
    const char* const* names;
    int32_t count;
};

template <size_t N>
constexpr int32_t iCountOf(const char* const (&)[N])
{
    return static_cast<int32_t>(N);
}

// Tray, Cover and Image have no names of their own; they keep their place in the order.
const BuiltInRow stDictEntries[] = {
    {"GENERAL", stGeneralEntries, iCountOf(stGeneralEntries)},
    {"Output", stOutputEntries, iCountOf(stOutputEntries)},
    {"Finishing", stFinishingEntries, iCountOf(stFinishingEntries)},
    {"Tray", nullptr, 0},
    {"Cover", nullptr, 0},
    {"Leafwise", stLeafwiseEntries, iCountOf(stLeafwiseEntries)},
    {"Image", nullptr, 0},
    {"Stamp", stStampEntries, iCountOf(stStampEntries)},
};

// One category of the active table: its name and its option names in output order. An empty
// name ends the category's list.
struct CategoryRow
{
    CFOwned<CFStringRef> category;
    std::vector<std::string> names;
};

// Syntax, template and name slots are fixed-size records, so a small file that repeats a
// large item under many names could make us allocate without bound. The shipped file needs
// well under a megabyte; a file that asks for more than this is refused as a whole.
constexpr size_t kTableBudgetBytes = size_t{64} << 20;

class TableBudget
{
public:
    // Zeroed memory for count records, or NULL when out of memory or over the budget.
    void* pvAllocate(size_t count, size_t size)
    {
        if (count == 0 || size == 0)
            return nullptr;
        if (count > (kTableBudgetBytes - used_) / size) {
            exceeded_ = true;
            return nullptr;
        }
        void* memory = std::calloc(count, size);
        if (memory == nullptr) {
            exceeded_ = true;
            return nullptr;
        }
        used_ += count * size;
        return memory;
    }
    // Counts bytes that are not allocated; false, and failed, when they do not fit.
    bool bReserve(size_t bytes)
    {
        if (bytes > kTableBudgetBytes - used_) {
            exceeded_ = true;
            return false;
        }
        used_ += bytes;
        return true;
    }
    bool bFailed() const { return exceeded_; }

private:
    size_t used_ = 0;
    bool exceeded_ = false;
};

const size_t kTemplateBufferSize = kPdlTemplateMaxBytes + 1;
// "Value" texts keep at most 1024 bytes, whatever room their record has.
const size_t kValueTextSize = 1025;

// Copies a string object's UTF-8 text with its NUL into out (capacity bytes). A non-string,
// a text that does not convert, or one that does not fit leaves out empty.
bool bCopyUtf8(CFTypeRef object, char* out, size_t capacity)
{
    out[0] = '\0';
    if (!CFTypeIsValid(object, CFStringGetTypeID()))
        return false;
    if (!CFStringGetCString(static_cast<CFStringRef>(object), out,
                            static_cast<CFIndex>(capacity), kCFStringEncodingUTF8)) {
        out[0] = '\0';
        return false;
    }
    return out[0] != '\0';
}

std::string sUtf8Name(CFTypeRef object)
{
    char name[kPdlNameSlotSize];
    bCopyUtf8(object, name, sizeof(name));
    return name;
}

CFStringRef cfCreateStringFromUtf8(const std::string& text)
{
    return CFStringCreateWithCString(kCFAllocatorDefault, text.c_str(), kCFStringEncodingUTF8);
}

CFTypeRef cfGetTyped(CFDictionaryRef dict, CFStringRef key, int typeCode)
{
    return CFDictionaryGetValueWithType(dict, key, typeCode);
}

CFArrayRef cfGetArray(CFDictionaryRef dict, CFStringRef key)
{
    return static_cast<CFArrayRef>(CFDictionaryGetValueWithType(dict, key, kQVTypeArray));
}

CFDictionaryRef cfGetDictionary(CFDictionaryRef dict, CFTypeRef key)
{
    return static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(dict, key, kQVTypeDictionary));
}

std::vector<CategoryRow> vBuiltInRows()
{
    std::vector<CategoryRow> rows;
    for (const BuiltInRow& builtIn : stDictEntries) {
        CategoryRow row;
        row.category.reset(CFStringCreateWithCString(kCFAllocatorDefault, builtIn.category,
                                                     kCFStringEncodingUTF8));
        for (int32_t i = 0; i < builtIn.count; ++i)
            row.names.emplace_back(builtIn.names[i]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Rows from "Reserve": one per "PDEName" entry, up to the first category that has no names
// under "JobTicketName" (that one ends the table). False when there is no usable "Reserve".
bool bReserveRows(CFDictionaryRef reserve, std::vector<CategoryRow>* rows)
{
    CFArrayRef pdeNames = cfGetArray(reserve, CFSTR("PDEName"));
    if (pdeNames == nullptr)
        return false;
    CFDictionaryRef ticketNames =
        cfGetDictionary(reserve, CFSTR("JobTicketName"));
    const CFIndex count = CFArrayGetCount(pdeNames);
    for (CFIndex i = 0; i < count; ++i) {
        CFStringRef category =
            static_cast<CFStringRef>(CFArrayGetValueAtIndexWithType(pdeNames, i, kQVTypeString));
        if (category == nullptr || ticketNames == nullptr)
            break;
        CFArrayRef names = static_cast<CFArrayRef>(
            CFDictionaryGetValueWithType(ticketNames, category, kQVTypeArray));
        if (names == nullptr || CFArrayGetCount(names) < 1)
            break;
        CategoryRow row;
        row.category = CFOwned<CFStringRef>::retain(category);
        for (CFIndex n = 0; n < CFArrayGetCount(names); ++n)
            row.names.push_back(sUtf8Name(CFArrayGetValueAtIndex(names, n)));
        rows->push_back(std::move(row));
    }
    return true;
}

enum class ItemKind { kNone, kPjl, kPs };

ItemKind eItemKind(CFDictionaryRef item)
{
    CFStringRef type = static_cast<CFStringRef>(cfGetTyped(item, CFSTR("PDL_Type"), kQVTypeString));
    if (type == nullptr)
        return ItemKind::kNone;
    if (CFStringCompare(type, CFSTR("PJL"), 0) == kCFCompareEqualTo)
        return ItemKind::kPjl;
    if (CFStringCompare(type, CFSTR("PS"), 0) == kCFCompareEqualTo)
        return ItemKind::kPs;
    return ItemKind::kNone;
}

struct FoundItem
{
    std::string name;
    CFDictionaryRef item;   // borrowed from "PDL_Compornents"
};

// One walk over the active table: every option whose item says "PJL" or "PS", in category
// order, then name order. The tables are sized from exactly these lists.
void vCollectItems(CFDictionaryRef components, const std::vector<CategoryRow>& rows,
                   std::vector<FoundItem>* pjl, std::vector<FoundItem>* ps)
{
    for (const CategoryRow& row : rows) {
        CFDictionaryRef category = cfGetDictionary(components, row.category.get());
        for (const std::string& name : row.names) {
            if (name.empty())
                break;
            if (category == nullptr)
                continue;
            CFOwned<CFStringRef> key(cfCreateStringFromUtf8(name));
            CFDictionaryRef item = cfGetDictionary(category, key.get());
            if (item == nullptr)
                continue;
            switch (eItemKind(item)) {
            case ItemKind::kPjl:
                pjl->push_back({name, item});
                break;
            case ItemKind::kPs:
                ps->push_back({name, item});
                break;
            case ItemKind::kNone:
                break;
            }
        }
    }
}

// A template sized by its UTF-8 length; one over the template limit, or not a string, stays
// empty (NULL). False only when memory ran out.
bool bStoreTemplate(CFTypeRef text, TableBudget* budget, char** out)
{
    *out = nullptr;
    if (!CFTypeIsValid(text, CFStringGetTypeID()))
        return true;
    std::vector<char> converted(kTemplateBufferSize);
    if (!bCopyUtf8(text, converted.data(), converted.size()))
        return true;
    const size_t length = std::strlen(converted.data());
    char* stored = static_cast<char*>(budget->pvAllocate(length + 1, 1));
    if (stored == nullptr)
        return false;
    std::memcpy(stored, converted.data(), length + 1);
    *out = stored;
    return true;
}

// Argument names into slots; a non-string or overlong element stays an empty name.
bool bStoreArguments(CFArrayRef arguments, TableBudget* budget, PdlNameSlot** slots,
                     int32_t* count)
{
    *slots = nullptr;
    *count = 0;
    const CFIndex total = CFArrayGetCount(arguments);
    if (total == 0)
        return true;
    if (total > std::numeric_limits<int32_t>::max())
        return false;
    PdlNameSlot* stored =
        static_cast<PdlNameSlot*>(budget->pvAllocate(static_cast<size_t>(total),
                                                     sizeof(PdlNameSlot)));
    if (stored == nullptr)
        return false;
    for (CFIndex i = 0; i < total; ++i)
        bCopyUtf8(CFArrayGetValueAtIndex(arguments, i), stored[i], kPdlNameSlotSize);
    *slots = stored;
    *count = static_cast<int32_t>(total);
    return true;
}

bool bStoreComplexEntry(CFDictionaryRef element, TableBudget* budget, ComplexEntry* entry)
{
    if (!CFTypeIsValid(element, CFDictionaryGetTypeID()))
        return true;
    bCopyUtf8(cfGetTyped(element, CFSTR("Item"), 0), entry->item, sizeof(entry->item));
    bCopyUtf8(cfGetTyped(element, CFSTR("Value"), 0), entry->value, kValueTextSize);
    CFArrayRef arguments = cfGetArray(element, CFSTR("Argument"));
    if (arguments == nullptr)
        return true;
    return bStoreTemplate(cfGetTyped(element, CFSTR("String"), 0), budget, &entry->templateText) &&
           bStoreArguments(arguments, budget, &entry->arguments, &entry->argumentCount);
}

bool bStoreSyntaxEntry(CFTypeRef element, TableBudget* budget, SyntaxEntry* entry)
{
    if (!CFTypeIsValid(element, CFDictionaryGetTypeID()))
        return true;
    CFDictionaryRef dict = static_cast<CFDictionaryRef>(element);
    bCopyUtf8(cfGetTyped(dict, CFSTR("Value"), 0), entry->value, kValueTextSize);

    CFArrayRef arguments = cfGetArray(dict, CFSTR("Argument"));
    if (arguments != nullptr) {
        return bStoreTemplate(cfGetTyped(dict, CFSTR("String"), 0), budget, &entry->templateText) &&
               bStoreArguments(arguments, budget, &entry->arguments, &entry->count);
    }
    CFArrayRef complex = cfGetArray(dict, CFSTR("Complex"));
    if (complex == nullptr || CFArrayGetCount(complex) == 0)
        return true;
    const CFIndex total = CFArrayGetCount(complex);
    if (total > std::numeric_limits<int32_t>::max())
        return false;
    entry->complex = static_cast<ComplexEntry*>(
        budget->pvAllocate(static_cast<size_t>(total), sizeof(ComplexEntry)));
    if (entry->complex == nullptr)
        return false;
    entry->count = static_cast<int32_t>(total);
    for (CFIndex i = 0; i < total; ++i) {
        CFDictionaryRef sub = static_cast<CFDictionaryRef>(CFArrayGetValueAtIndex(complex, i));
        if (!bStoreComplexEntry(sub, budget, &entry->complex[i]))
            return false;
    }
    return true;
}

// One SyntaxEntry per element of "Syntax", linked in array order; elements that are no
// dictionary stay empty entries.
bool bStoreSyntaxList(CFDictionaryRef item, TableBudget* budget, PdlEntry* entry)
{
    CFArrayRef syntax = cfGetArray(item, CFSTR("Syntax"));
    if (syntax == nullptr)
        return true;
    const CFIndex total = CFArrayGetCount(syntax);
    SyntaxEntry* last = nullptr;
    for (CFIndex i = 0; i < total; ++i) {
        SyntaxEntry* current =
            static_cast<SyntaxEntry*>(budget->pvAllocate(1, sizeof(SyntaxEntry)));
        if (current == nullptr)
            return false;
        current->self = current;
        current->previous = last;
        if (last != nullptr)
            last->next = current;
        else
            entry->syntax = current;
        last = current;
        entry->syntaxCount = static_cast<int32_t>(i + 1);
        if (!bStoreSyntaxEntry(CFArrayGetValueAtIndex(syntax, i), budget, current))
            return false;
    }
    return true;
}

// Serials beyond 32 bits saturate, so they stay out of the header instead of wrapping into it.
int32_t iReadSerial(CFDictionaryRef item)
{
    CFNumberRef number = static_cast<CFNumberRef>(cfGetTyped(item, CFSTR("Serial"), kQVTypeNumber));
    SInt64 serial = 0;
    if (number == nullptr)
        return 0;
    CFNumberGetValue(number, kCFNumberSInt64Type, &serial);
    if (serial > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (serial < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(serial);
}

// An entry's name, serial and keyword; its syntax list is stored apart.
void vStoreEntryHead(const FoundItem& found, bool isPs, PdlEntry* entry)
{
    std::memcpy(entry->optionName, found.name.c_str(), found.name.size() + 1);
    entry->serial = iReadSerial(found.item);
    if (isPs)
        bCopyUtf8(cfGetTyped(found.item, CFSTR("PS_DSC"), 0), entry->psKeyword,
                  sizeof(entry->psKeyword));
}

// No less than bStoreSyntaxList allocates for an item (every template counted at its limit),
// without reading a text; saturates at the budget.
size_t uArgumentsBound(CFDictionaryRef dict)
{
    CFArrayRef arguments = cfGetArray(dict, CFSTR("Argument"));
    if (arguments == nullptr)
        return 0;
    return kTemplateBufferSize +
           static_cast<size_t>(CFArrayGetCount(arguments)) * sizeof(PdlNameSlot);
}

size_t uSyntaxListBound(CFDictionaryRef item)
{
    CFArrayRef syntax = cfGetArray(item, CFSTR("Syntax"));
    if (syntax == nullptr)
        return 0;
    size_t bytes = 0;
    for (CFIndex i = 0; i < CFArrayGetCount(syntax) && bytes <= kTableBudgetBytes; ++i) {
        bytes += sizeof(SyntaxEntry);
        CFTypeRef element = CFArrayGetValueAtIndex(syntax, i);
        if (!CFTypeIsValid(element, CFDictionaryGetTypeID()))
            continue;
        CFDictionaryRef dict = static_cast<CFDictionaryRef>(element);
        if (cfGetArray(dict, CFSTR("Argument")) != nullptr) {
            bytes += uArgumentsBound(dict);
            continue;
        }
        CFArrayRef complex = cfGetArray(dict, CFSTR("Complex"));
        for (CFIndex k = 0; complex != nullptr && k < CFArrayGetCount(complex); ++k) {
            bytes += sizeof(ComplexEntry);
            CFTypeRef sub = CFArrayGetValueAtIndex(complex, k);
            if (CFTypeIsValid(sub, CFDictionaryGetTypeID()))
                bytes += uArgumentsBound(static_cast<CFDictionaryRef>(sub));
        }
    }
    return bytes < kTableBudgetBytes ? bytes : kTableBudgetBytes + 1;
}

void vFreeSyntaxList(SyntaxEntry* entry)
{
    while (entry != nullptr) {
        SyntaxEntry* next = entry->next;
        std::free(entry->arguments);
        std::free(entry->templateText);
        if (entry->complex != nullptr) {
            for (int32_t i = 0; i < entry->count; ++i) {
                std::free(entry->complex[i].arguments);
                std::free(entry->complex[i].templateText);
            }
            std::free(entry->complex);
        }
        std::free(entry);
        entry = next;
    }
}

// The options whose syntax lists a job keeps: all of them, or those the job sets. The others
// are not read by anything: the header and the feature replacement only read the entries of
// options that are set.
struct JobOptionsInUse
{
    bool all;
    int num_options;
    cups_option_t* options;
    // How the lists a job does not keep are weighed against the budget: at no less than their
    // size, without building them (the tables are then the same whenever they fit), or, when
    // that does not fit, exactly, by building and dropping each.
    bool exact;

    bool bKeeps(const char* name) const
    {
        return all || cupsGetOption(name, num_options, options) != nullptr;
    }
};

bool bStoreEntries(const std::vector<FoundItem>& found, bool isPs, const JobOptionsInUse& inUse,
                   TableBudget* budget, PdlEntry** entries, int32_t* count)
{
    if (found.empty())
        return true;
    if (found.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        return false;
    *entries = static_cast<PdlEntry*>(budget->pvAllocate(found.size(), sizeof(PdlEntry)));
    if (*entries == nullptr)
        return false;
    *count = static_cast<int32_t>(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        PdlEntry* entry = &(*entries)[i];
        vStoreEntryHead(found[i], isPs, entry);
        const bool keep = inUse.bKeeps(entry->optionName);
        if (!keep && !inUse.exact) {
            if (!budget->bReserve(uSyntaxListBound(found[i].item)))
                return false;
            continue;
        }
        if (!bStoreSyntaxList(found[i].item, budget, entry))
            return false;
        if (!keep) {
            vFreeSyntaxList(entry->syntax);
            entry->syntax = nullptr;
            entry->syntaxCount = 0;
        }
    }
    return true;
}

// One of the name lists ("JobTicketEncodeType", ...): a slot per element, whole names only.
bool bStoreNameList(CFDictionaryRef file, CFStringRef rootKey, TableBudget* budget,
                    PdlNameSlot** names, int32_t* count)
{
    CFTypeRef list = CFDictionaryGetValue(file, rootKey);
    if (!CFTypeIsValid(list, CFArrayGetTypeID()))
        return true;
    return bStoreArguments(static_cast<CFArrayRef>(list), budget, names, count);
}

enum class BuildResult { kBuilt, kNoComponents, kOverBudget };

// Every table comes from the one parsed file.
BuildResult eBuildTables(PsPjlTables* tables, CFDictionaryRef file, const JobOptionsInUse& inUse)
{
    CFDictionaryRef components = cfGetDictionary(file, CFSTR("PDL_Compornents"));
    if (components == nullptr)
        return BuildResult::kNoComponents;

    std::vector<CategoryRow> rows;
    CFDictionaryRef reserve = cfGetDictionary(file, CFSTR("Reserve"));
    if (reserve == nullptr || !bReserveRows(reserve, &rows))
        rows = vBuiltInRows();

    std::vector<FoundItem> pjl;
    std::vector<FoundItem> ps;
    vCollectItems(components, rows, &pjl, &ps);

    TableBudget budget;
    const bool stored =
        bStoreEntries(ps, true, inUse, &budget, &tables->psEntries, &tables->psCount) &&
        bStoreEntries(pjl, false, inUse, &budget, &tables->pjlEntries, &tables->pjlCount) &&
        bStoreNameList(file, CFSTR("JobTicketEncodeType"), &budget, &tables->encodeNames,
                       &tables->encodeCount) &&
        bStoreNameList(file, CFSTR("JobTicketDesType"), &budget, &tables->desNames,
                       &tables->desCount) &&
        bStoreNameList(file, CFSTR("JobTicketAesType"), &budget, &tables->aesNames,
                       &tables->aesCount);
    if (!stored)
        return BuildResult::kOverBudget;

    CFTypeRef embed = CFDictionaryGetValue(file, CFSTR("PJLEmbedEnable"));
    tables->embedFlag = CFTypeIsValid(embed, CFBooleanGetTypeID()) &&
                        CFBooleanGetValue(static_cast<CFBooleanRef>(embed));
    return BuildResult::kBuilt;
}

// The tables from the parsed file; a job's tables that do not fit when their dropped lists are
// weighed at their bound are built again, weighing them exactly.
int iBuildTables(PsPjlTables* tables, CFDictionaryRef file, JobOptionsInUse inUse)
{
    BuildResult result = eBuildTables(tables, file, inUse);
    if (result == BuildResult::kOverBudget && !inUse.all && !inUse.exact) {
        ossFilterFreePsPjlTables(tables);
        inUse.exact = true;
        result = eBuildTables(tables, file, inUse);
    }
    if (result == BuildResult::kOverBudget)
        vDebugMessage("[Filter] - FilterCustomize.plist: tables exceed %zu bytes or memory ran "
                      "out; no job header\n",
                      kTableBudgetBytes);
    return result == BuildResult::kBuilt ? 0 : -1;
}

void vFreeNames(PdlNameSlot** names, int32_t* count)
{
    std::free(*names);
    *names = nullptr;
    *count = 0;
}

void vFreeEntries(PdlEntry** entries, int32_t* count)
{
    if (*entries != nullptr) {
        for (int32_t i = 0; i < *count; ++i)
            vFreeSyntaxList((*entries)[i].syntax);
        std::free(*entries);
    }
    *entries = nullptr;
    *count = 0;
}

} // namespace

CFDictionaryRef cfCreateFilterCustomizeFile(const char* modelFolder)
{
    if (modelFolder == nullptr)
        return nullptr;
    CFOwned<CFStringRef> folder(
        CFStringCreateWithCString(kCFAllocatorDefault, modelFolder, kCFStringEncodingASCII));
    CFOwned<CFStringRef> path;
    if (folder)
        path.reset(cfCreateStringFromUtf8(QVFilterCustomizePath(modelFolder)));
    if (!path) {
        vDebugMessage("EntryPList: entryPListPath is invalid\n");
        return nullptr;
    }
    CFOwned<CFPropertyListRef> file(MyPListCreateDictionaryFromPath(path.get()));
    if (!CFTypeIsValid(file.get(), CFDictionaryGetTypeID()))
        return nullptr;
    return static_cast<CFDictionaryRef>(file.release());
}

CFTypeRef MyEntryPListCreateCustomDictionary(const char* modelFolder, CFStringRef rootKey)
{
    if (rootKey == nullptr)
        return nullptr;
    CFOwned<CFDictionaryRef> file(cfCreateFilterCustomizeFile(modelFolder));
    if (!file)
        return nullptr;
    CFTypeRef value = CFDictionaryGetValue(file.get(), rootKey);
    return value != nullptr ? CFRetain(value) : nullptr;
}

namespace {

int iCreateTables(PsPjlTables* tables, const char* modelFolder, JobOptionsInUse inUse)
{
    if (tables == nullptr)
        return -1;
    std::memset(tables, 0, sizeof(*tables));
    if (modelFolder == nullptr)
        return -1;
    CFOwned<CFStringRef> folder(
        CFStringCreateWithCString(kCFAllocatorDefault, modelFolder, kCFStringEncodingASCII));
    if (!folder)
        return -1;

    int result = -1;
    try {
        CFOwned<CFDictionaryRef> file(cfCreateFilterCustomizeFile(modelFolder));
        result = file ? iBuildTables(tables, file.get(), inUse) : -1;
    } catch (const std::bad_alloc&) {
        vDebugMessage("[Filter] - FilterCustomize.plist: out of memory\n");
        result = -1;
    }
    if (result != 0)
        ossFilterFreePsPjlTables(tables);
    return result;
}

} // namespace

int ossFilterCreatePsPjlTables(PsPjlTables* tables, const char* modelFolder)
{
    return iCreateTables(tables, modelFolder, JobOptionsInUse{true, 0, nullptr, true});
}

int ossFilterCreatePsPjlTablesForJob(PsPjlTables* tables, const char* modelFolder,
                                     int num_options, cups_option_t* options)
{
    return iCreateTables(tables, modelFolder, JobOptionsInUse{false, num_options, options, false});
}

int ossFilterFreePsPjlTables(PsPjlTables* tables)
{
    if (tables == nullptr)
        return 0;
    vFreeEntries(&tables->psEntries, &tables->psCount);
    vFreeEntries(&tables->pjlEntries, &tables->pjlCount);
    vFreeNames(&tables->encodeNames, &tables->encodeCount);
    vFreeNames(&tables->desNames, &tables->desCount);
    vFreeNames(&tables->aesNames, &tables->aesCount);
    tables->embedFlag = 0;
    return 0;
}
