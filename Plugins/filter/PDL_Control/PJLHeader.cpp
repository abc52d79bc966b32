// The PJL job-header generator: header order, syntax choice, template conversion and fill,
// and the replacement of %%BeginFeature blocks by PS entries.
#include "PDL_Control/PJLHeader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "PDL_Control/DebugMessage.h"
#include "PDL_Control/JobOptions.h"
#include "PDL_Control/WrappedWrite.h"
#include "common/QVConstants.h"

namespace {

constexpr int kFirstSerial = 0;
constexpr int kLastSerial = 999;

// Syntax values are matched with "True"/"False" as the file spells them: "true"/"false".
const char* pcNormalizedValue(const char* value)
{
    if (std::strcmp(value, "True") == 0)
        return "true";
    if (std::strcmp(value, "False") == 0)
        return "false";
    return value;
}

bool bValueMatches(const char* optionValue, const char* entryValue)
{
    return std::strcmp(pcNormalizedValue(optionValue), entryValue) == 0;
}

// The login-name key or a leading part of it: that argument falls back to the job owner,
// which is who cupsd says submitted the job. An empty name is no part of anything.
bool bIsLoginNameArgument(const char* name)
{
    const size_t length = std::strlen(name);
    return length > 0 && std::strncmp(name, kQVLoginNameKey, length) == 0;
}

// The next "%s" from position from that no backslash precedes, or npos.
size_t iFindPlaceholder(const std::string& text, size_t from)
{
    for (size_t at = text.find("%s", from); at != std::string::npos; at = text.find("%s", at + 1)) {
        if (at == 0 || text[at - 1] != '\\')
            return at;
    }
    return std::string::npos;
}

// Whether the placeholder at position at lies in a PJL command line: "@PJL" comes before it
// in its line (a UEL may stand in front).
bool bInPjlLine(const std::string& text, size_t at)
{
    const size_t lineFeed = text.rfind('\n', at);
    const size_t start = lineFeed == std::string::npos ? 0 : lineFeed + 1;
    const size_t command = text.find("@PJL", start);
    return command != std::string::npos && command < at;
}

// A value in a PJL line loses CR, LF and '"': the printer's PJL has no escape for them, and
// with them a job name or option could end its string and line and add commands of the
// sender's choice. Every other byte is kept as it is.
void vAppendPjlValue(std::string* line, const char* data, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (data[i] != '\r' && data[i] != '\n' && data[i] != '"')
            line->push_back(data[i]);
    }
}

// The template and argument names of one syntax entry or Complex sub-entry.
struct FillRequest
{
    const PdlNameSlot* names;
    int argumentCount;
    const char* templateText;
    bool ownerFallback;
};

// Reads the argument values into records; false when one is missing.
bool bReadArguments(const PsPjlTables* tables, const FillRequest& request, int num_options,
                    cups_option_t* options, std::vector<JobOptionValue>* records)
{
    if (request.names == nullptr || request.argumentCount < 1)
        return true;
    const int count = std::min(request.argumentCount, static_cast<int>(kPjlMaxArguments));
    records->resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const char* name = request.names[i];
        JobOptionValue* record = &(*records)[static_cast<size_t>(i)];
        if (bWrappedCupsGetOption(tables, name, num_options, options, record))
            continue;
        if (!request.ownerFallback || !bIsLoginNameArgument(name) ||
            !bWrappedCupsGetOption(tables, kJobOwnerKey, num_options, options, record))
            return false;
    }
    return true;
}

// Template data and values never go through a printf format: a "%n" in the file or in a
// user's job name is plain text here. The line grows to what the values need, so a long
// value is written whole instead of running past a fixed buffer.
int iFillAndWrite(const PsPjlTables* tables, const FillRequest& request, int num_options,
                  cups_option_t* options, FILE* output)
{
    try {
        std::vector<JobOptionValue> records;
        if (!bReadArguments(tables, request, num_options, options, &records))
            return -1;
        if (request.templateText == nullptr || request.templateText[0] == '\0')
            return -1;

        const size_t templateLength = std::strlen(request.templateText);
        std::vector<char> convertedBuffer(templateLength + 1);
        vSwapArgument(request.templateText, convertedBuffer.data(), templateLength);
        const std::string converted(convertedBuffer.data());

        std::string line;
        size_t position = 0;
        for (const JobOptionValue& record : records) {
            const size_t at = iFindPlaceholder(converted, position);
            if (at == std::string::npos)
                return -1;
            line.append(converted, position, at - position);
            if (bInPjlLine(converted, at))
                vAppendPjlValue(&line, record.data, static_cast<size_t>(record.length));
            else
                line.append(record.data, static_cast<size_t>(record.length));
            position = at + 2;
        }
        line.append(converted, position, std::string::npos);

        // By length: raw key bytes may hold NULs.
        vWrappedFwrite(line.data(), 1, line.size(), output, bSpoolSetting(num_options, options));
        return 0;
    } catch (const std::bad_alloc&) {
        vDebugMessage("[Filter] - out of memory filling a PJL template\n");
        return -1;
    }
}

// The first sub-entry whose "Item" option has its "Value" fills its template.
void vFillComplex(const PsPjlTables* tables, const SyntaxEntry* entry, int num_options,
                  cups_option_t* options, FILE* output, int* result)
{
    for (int32_t i = 0; i < entry->count; ++i) {
        const ComplexEntry* sub = &entry->complex[i];
        const char* value = cupsGetOption(sub->item, num_options, options);
        if (value != nullptr && bValueMatches(value, sub->value)) {
            *result = iCreateComplexPjlGeneral(tables, sub, num_options, options, output,
                                               sub->argumentCount);
            return;
        }
    }
}

} // namespace

void vSwapArgument(const char* templateText, char* output, size_t templateLength)
{
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    size_t out = 0;
    size_t i = 0;
    while (i < templateLength) {
        const char c = templateText[i];
        const bool hasNext = i + 1 < templateLength;
        if (c == '\\' && hasNext && templateText[i + 1] == 'n') {
            output[out++] = '\n';
            i += 2;
        } else if (c == '%' && i > 0 && templateText[i - 1] == '%') {
            output[out++] = '%';
            i += 1;
        } else if (c == '%' && hasNext && isDigit(templateText[i + 1])) {
            // The number is not used: placeholders are filled in order of appearance.
            output[out++] = '%';
            output[out++] = 's';
            i += 2;
            if (i < templateLength && isDigit(templateText[i]))
                i += 1;
        } else {
            output[out++] = c;
            i += 1;
        }
    }
    output[out] = '\0';
}

int iCreatePjlGeneral(const PsPjlTables* tables, const SyntaxEntry* entry, int num_options,
                      cups_option_t* options, FILE* output, int argumentCount)
{
    if (entry == nullptr)
        return -1;
    const FillRequest request{entry->arguments, argumentCount, entry->templateText, true};
    return iFillAndWrite(tables, request, num_options, options, output);
}

int iCreateComplexPjlGeneral(const PsPjlTables* tables, const ComplexEntry* entry,
                             int num_options, cups_option_t* options, FILE* output,
                             int argumentCount)
{
    if (entry == nullptr)
        return -1;
    const FillRequest request{entry->arguments, argumentCount, entry->templateText, false};
    return iFillAndWrite(tables, request, num_options, options, output);
}

int iCreatePjlDetail(const PsPjlTables* tables, int syntaxCount, const char* value,
                     const SyntaxEntry* first, int num_options, cups_option_t* options,
                     FILE* output)
{
    if (syntaxCount < 1 || first == nullptr || value == nullptr)
        return -1;
    if (syntaxCount == 1)
        return iCreatePjlGeneral(tables, first, num_options, options, output, first->count);

    // Every matching entry writes, so two entries with the same value give two lines.
    int result = -1;
    const SyntaxEntry* entry = first;
    for (int i = 0; i < syntaxCount && entry != nullptr; ++i, entry = entry->next) {
        if (!bValueMatches(value, entry->value))
            continue;
        if (entry->templateText != nullptr)
            result = iCreatePjlGeneral(tables, entry, num_options, options, output, entry->count);
        else if (entry->complex != nullptr)
            vFillComplex(tables, entry, num_options, options, output, &result);
    }
    return result;
}

void WritePJLHeader_TypeGeneral(int num_options, cups_option_t* options, FILE* output,
                                const PsPjlTables* tables)
{
    if (tables == nullptr || tables->pjlEntries == nullptr)
        return;
    try {
        // Serial order, table order within a serial; serials outside 0..999 are never written.
        std::vector<const PdlEntry*> ordered;
        for (int32_t i = 0; i < tables->pjlCount; ++i) {
            const PdlEntry* entry = &tables->pjlEntries[i];
            if (entry->serial >= kFirstSerial && entry->serial <= kLastSerial)
                ordered.push_back(entry);
        }
        auto bySerial = [](const PdlEntry* a, const PdlEntry* b) { return a->serial < b->serial; };
        std::stable_sort(ordered.begin(), ordered.end(), bySerial);
        for (const PdlEntry* entry : ordered) {
            const char* value = cupsGetOption(entry->optionName, num_options, options);
            if (value != nullptr)
                iCreatePjlDetail(tables, entry->syntaxCount, value, entry->syntax, num_options,
                                 options, output);
        }
    } catch (const std::bad_alloc&) {
        vDebugMessage("[Filter] - out of memory ordering the job header\n");
    }
}

bool bJudgementPsDscEntries(const char* line, char* keywordBuffer, const PsPjlTables* tables)
{
    if (line == nullptr || keywordBuffer == nullptr || tables == nullptr)
        return false;
    for (int32_t i = 0; i < tables->psCount; ++i) {
        const PdlEntry& entry = tables->psEntries[i];
        const size_t keywordLength = strnlen(entry.psKeyword, sizeof(entry.psKeyword) - 1);
        // "*<keyword> " so that a keyword never matches the start of a longer one.
        char pattern[kPdlNameSlotSize + 2];
        pattern[0] = '*';
        std::memcpy(pattern + 1, entry.psKeyword, keywordLength);
        pattern[keywordLength + 1] = ' ';
        pattern[keywordLength + 2] = '\0';
        if (std::strstr(line, pattern) != nullptr) {
            std::memcpy(keywordBuffer, entry.psKeyword, keywordLength);
            keywordBuffer[keywordLength] = '\0';
            return true;
        }
    }
    return false;
}

int iWritePS_DscEntry(int num_options, cups_option_t* options, FILE* output,
                      const char* keywordBuffer, const PsPjlTables* tables)
{
    if (keywordBuffer == nullptr || tables == nullptr)
        return -1;
    int result = -1;
    for (int32_t i = 0; i < tables->psCount; ++i) {
        const PdlEntry& entry = tables->psEntries[i];
        if (std::strcmp(entry.psKeyword, keywordBuffer) != 0)
            continue;
        const char* value = cupsGetOption(entry.optionName, num_options, options);
        if (value == nullptr)
            break;
        result = iCreatePjlDetail(tables, entry.syntaxCount, value, entry.syntax, num_options,
                                  options, output);
    }
    return result;
}
