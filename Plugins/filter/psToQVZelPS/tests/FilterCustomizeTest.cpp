// The customisation reader: which files load, and what the tables hold for odd entries.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "psToQVZelPS/FilterCustomize.h"
#include "psToQVZelPS/tests/CustomizeRoot.h"

namespace {

// Feeds customisation property lists to the reader and checks the tables it builds for PJL and PS
// options. Each test composes the XML text or takes a fixture, installs it under a CustomizeRoot
// for a model, loads it with ossFilterCreatePsPjlTables or its job variant, compares counts, names
// and syntax entries, and frees the tables. The file must be installed before the load. The cases
// centre on odd input: wrong types, texts just past a size limit, non-ASCII names, and files that
// would need too much memory.
const char kPlistHead[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\"><dict>\n";
const char kPlistTail[] = "</dict></plist>\n";

// The body goes in as it is, without XML escaping, so it must already be valid key and value pairs
// for the top dictionary.
std::string sPlist(const std::string& body)
{
    return kPlistHead + body + kPlistTail;
}

// One Output item "QVCollate" of type PJL with the given Syntax array body.
std::string sCollateItem(const std::string& syntax)
{
    // Supplies the whole PDL_Compornents entry, so a body using this must not add that key again.
    // Without a Reserve entry the item is still found, as the tests that expect one PJL entry
    // show.
    return "<key>PDL_Compornents</key><dict><key>Output</key><dict><key>QVCollate</key><dict>"
           "<key>PDL_Type</key><string>PJL</string><key>Serial</key><integer>1</integer>"
           "<key>Syntax</key><array>" +
           syntax + "</array></dict></dict></dict>";
}

struct LoadCase
{
    const char* name;
    bool install;
    std::string text;
    // Used both as the folder to install into and as the name to load. The non-ASCII row therefore
    // fails because of the name, not because its file is absent.
    const char* model;
    int result;
};

const LoadCase kLoadCases[] = {
    {"no file", false, "", "V4620", -1},
    {"not a property list", true, "this is not a plist\n", "V4620", -1},
    {"no PDL_Compornents", true, sPlist("<key>Reserve</key><dict/>"), "V4620", -1},
    {"PDL_Compornents of the wrong type", true,
     sPlist("<key>PDL_Compornents</key><array/>"), "V4620", -1},
    {"a model folder that is no ASCII", true, sPlist("<key>PDL_Compornents</key><dict/>"),
     "V4620\xC3\xA9", -1},
    {"empty PDL_Compornents loads", true, sPlist("<key>PDL_Compornents</key><dict/>"), "V4620",
     0},
};

TEST(FilterCustomize, LoadsOnlyFilesWithComponents)
{
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.name);
        CustomizeRoot root;
        if (c.install)
            root.vInstallText(c.text, c.model);
        PsPjlTables tables;
        // Filling the struct with junk proves that a failed load itself sets the pointer to null
        // and the count to 0. With a zeroed struct those checks would pass even if the load
        // touched nothing.
        std::memset(&tables, 0xA5, sizeof(tables));
        EXPECT_EQ(ossFilterCreatePsPjlTables(&tables, c.model), c.result);
        if (c.result != 0) {
            EXPECT_EQ(tables.pjlEntries, nullptr);
            EXPECT_EQ(tables.pjlCount, 0);
        }
        EXPECT_EQ(ossFilterFreePsPjlTables(&tables), 0);
        // The second call shows that freeing leaves the tables in a state that can be freed again,
        // after a failed load as well as a good one.
        EXPECT_EQ(ossFilterFreePsPjlTables(&tables), 0);
    }
}

TEST(FilterCustomize, NameListsHoldWholeNamesOnly)
{
    CustomizeRoot root;
    // One byte over the limit of 1024, while the next string is exactly at it.
    const std::string longName(1025, 'n');
    const std::string fits(1024, 'f');
    root.vInstallText(sPlist(
        "<key>PDL_Compornents</key><dict/>"
        "<key>JobTicketEncodeType</key><array><string>SecureKey</string><integer>7</integer>"
        "<string>" + longName + "</string><string>" + fits + "</string>"
        "<string>Schl\xC3\xBC" "ssel</string></array>"
        "<key>JobTicketDesType</key><array/>"
        "<key>JobTicketAesType</key><string>SecureKey</string>"
        "<key>PJLEmbedEnable</key><true/>"));
    PsPjlTables tables{};
    ASSERT_EQ(ossFilterCreatePsPjlTables(&tables, "V4620"), 0);
    // The number and the overlong name keep their places as empty strings, so later names do not
    // shift: the 1024-byte name is still at index 3.
    ASSERT_EQ(tables.encodeCount, 5);
    EXPECT_STREQ(tables.encodeNames[0], "SecureKey");
    EXPECT_STREQ(tables.encodeNames[1], "") << "a number is an empty name";
    EXPECT_STREQ(tables.encodeNames[2], "") << "a name past 1024 bytes is left empty, not cut";
    EXPECT_EQ(std::string(tables.encodeNames[3]), fits);
    EXPECT_STREQ(tables.encodeNames[4], "Schl\xC3\xBCssel") << "non-ASCII names stay whole";
    EXPECT_EQ(tables.desCount, 0);
    // An empty array gives no allocation, just a null pointer with count 0.
    EXPECT_EQ(tables.desNames, nullptr);
    EXPECT_EQ(tables.aesCount, 0) << "a list that is no array is empty";
    EXPECT_EQ(tables.embedFlag, 1);
    ossFilterFreePsPjlTables(&tables);
}

TEST(FilterCustomize, CountsEqualTheEntriesStored)
{
    // Reserve names A, a number, B: the number is an empty name and ends the list, so only
    // A is stored and counted.
    CustomizeRoot root;
    // Builds an item whose Syntax array holds a string where a dictionary belongs, to see how such
    // an element is stored.
    auto item = [](const char* type) {
        return std::string("<dict><key>PDL_Type</key><string>") + type +
               "</string><key>Syntax</key><array><string>not a dict</string></array></dict>";
    };
    // Reserve names the group Output and then lists the items wanted from it, in order. The items
    // themselves are in PDL_Compornents, where A, B and P all exist, so only the broken name list
    // can keep B and P out.
    root.vInstallText(sPlist(
        "<key>Reserve</key><dict><key>PDEName</key><array><string>Output</string></array>"
        "<key>JobTicketName</key><dict><key>Output</key><array><string>A</string>"
        "<integer>5</integer><string>B</string><string>P</string></array></dict></dict>"
        "<key>PDL_Compornents</key><dict><key>Output</key><dict>"
        "<key>A</key>" + item("PJL") + "<key>B</key>" + item("PJL") + "<key>P</key>" +
        item("PS") + "</dict></dict>"));
    PsPjlTables tables{};
    ASSERT_EQ(ossFilterCreatePsPjlTables(&tables, "V4620"), 0);
    ASSERT_EQ(tables.pjlCount, 1);
    EXPECT_STREQ(tables.pjlEntries[0].optionName, "A");
    EXPECT_EQ(tables.pjlEntries[0].serial, 0) << "a missing serial is 0";
    ASSERT_EQ(tables.pjlEntries[0].syntaxCount, 1) << "an element that is no dictionary counts";
    const SyntaxEntry* entry = tables.pjlEntries[0].syntax;
    // Even an entry made from a wrong element gets its link to itself, while its template stays
    // null.
    EXPECT_EQ(entry->self, entry);
    EXPECT_EQ(entry->templateText, nullptr);
    // P is a proper PS item, but its name comes after the number that ends the list.
    EXPECT_EQ(tables.psCount, 0);
    ossFilterFreePsPjlTables(&tables);
}

struct TemplateCase
{
    const char* name;
    std::string text;
    bool kept;
};

// At 2000 bytes the text is within the 2048-byte limit, but a buffer sized for 1000 characters
// would be too small for it. It must stay above kTemplateCases, which copies it during start-up in
// the order of definition.
const std::string kNonAscii = [] {
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += "\xC3\xA9";   // 1000 characters, 2000 bytes
    return text;
}();

// The limit counts bytes: 2048 are kept and 2049 are not. The last row has only 1200 characters,
// but at 3 bytes each they make 3600 bytes, so it is dropped as well.
const TemplateCase kTemplateCases[] = {
    {"non-ASCII: sized by its UTF-8 bytes, not its characters", kNonAscii, true},
    {"exactly 2048 bytes", std::string(2048, 't'), true},
    {"2049 bytes stays empty", std::string(2049, 't'), false},
    {"1200 characters of 3 bytes stays empty", [] {
         std::string text;
         for (int i = 0; i < 1200; ++i)
             text += "\xE2\x82\xAC";
         return text;
     }(),
     false},
};

TEST(FilterCustomize, TemplatesAreKeptWholeOrLeftEmpty)
{
    for (const TemplateCase& c : kTemplateCases) {
        SCOPED_TRACE(c.name);
        CustomizeRoot root;
        root.vInstallText(sPlist(sCollateItem(
            "<dict><key>Value</key><string>v</string><key>Argument</key><array/>"
            "<key>String</key><string>" + c.text + "</string></dict>")));
        PsPjlTables tables{};
        ASSERT_EQ(ossFilterCreatePsPjlTables(&tables, "V4620"), 0);
        ASSERT_EQ(tables.pjlCount, 1);
        const SyntaxEntry* entry = tables.pjlEntries[0].syntax;
        // The syntax entry exists in both outcomes; an oversized template costs only its own text.
        ASSERT_NE(entry, nullptr);
        if (c.kept) {
            ASSERT_NE(entry->templateText, nullptr);
            EXPECT_EQ(std::string(entry->templateText), c.text);
        } else {
            EXPECT_EQ(entry->templateText, nullptr);
        }
        ossFilterFreePsPjlTables(&tables);
    }
}

TEST(FilterCustomize, SyntaxEntriesKeepValuesArgumentsAndComplexParts)
{
    CustomizeRoot root;
    const std::string longValue(1025, 'v');
    // The first syntax element is a simple one with arguments and a template; the second has a
    // Complex array instead, with one proper part and one stray string.
    root.vInstallText(sPlist(sCollateItem(
        "<dict><key>Value</key><string>" + longValue + "</string>"
        "<key>Argument</key><array><string>X</string><true/></array>"
        "<key>String</key><string>T</string></dict>"
        "<dict><key>Value</key><string>c</string><key>Complex</key><array>"
        "<dict><key>Item</key><string>I</string><key>Value</key><string>iv</string>"
        "<key>Argument</key><array><string>Y</string></array>"
        "<key>String</key><string>S</string></dict><string>odd</string></array></dict>")));
    PsPjlTables tables{};
    ASSERT_EQ(ossFilterCreatePsPjlTables(&tables, "V4620"), 0);
    ASSERT_EQ(tables.pjlCount, 1);
    ASSERT_EQ(tables.pjlEntries[0].syntaxCount, 2);
    const SyntaxEntry* simple = tables.pjlEntries[0].syntax;
    EXPECT_STREQ(simple->value, "") << "a value past 1024 bytes is left empty";
    // For a simple entry this counts arguments. The boolean is counted too and becomes an empty
    // string.
    ASSERT_EQ(simple->count, 2);
    EXPECT_STREQ(simple->arguments[0], "X");
    EXPECT_STREQ(simple->arguments[1], "");
    EXPECT_STREQ(simple->templateText, "T");
    EXPECT_EQ(simple->complex, nullptr);

    // Syntax entries form a doubly linked list in the order of the array, and the table entry
    // points at its head.
    const SyntaxEntry* complex = simple->next;
    ASSERT_NE(complex, nullptr);
    EXPECT_EQ(complex->previous, simple);
    EXPECT_EQ(complex->next, nullptr);
    EXPECT_STREQ(complex->value, "c");
    EXPECT_EQ(complex->templateText, nullptr);
    // For a complex entry the same field counts the sub-entries, including the stray string, and
    // each sub-entry carries its own argument count.
    ASSERT_EQ(complex->count, 2);
    EXPECT_STREQ(complex->complex[0].item, "I");
    EXPECT_STREQ(complex->complex[0].value, "iv");
    ASSERT_EQ(complex->complex[0].argumentCount, 1);
    EXPECT_STREQ(complex->complex[0].arguments[0], "Y");
    EXPECT_STREQ(complex->complex[0].templateText, "S");
    EXPECT_STREQ(complex->complex[1].item, "") << "a sub-entry that is no dictionary stays empty";
    ossFilterFreePsPjlTables(&tables);
}

TEST(FilterCustomize, SerialsAndKeywordsAreRead)
{
    CustomizeRoot root;
    // There is no Reserve entry here, and PDL_Type alone decides the table: one item goes to the
    // PJL entries and two to the PS entries.
    root.vInstallText(sPlist(
        "<key>PDL_Compornents</key><dict><key>Output</key><dict>"
        "<key>QVCollate</key><dict><key>PDL_Type</key><string>PJL</string>"
        "<key>Serial</key><integer>4294967301</integer></dict>"
        "<key>Offset</key><dict><key>PDL_Type</key><string>PS</string>"
        "<key>Serial</key><integer>7</integer><key>PS_DSC</key><string>QVOffset</string></dict>"
        "<key>OutputMethod</key><dict><key>PDL_Type</key><string>PS</string>"
        "<key>PS_DSC</key><string>" + std::string(1025, 'k') + "</string></dict>"
        "</dict></dict>"));
    PsPjlTables tables{};
    ASSERT_EQ(ossFilterCreatePsPjlTables(&tables, "V4620"), 0);
    ASSERT_EQ(tables.pjlCount, 1);
    // 4294967301 is 2 to the power 32 plus 5, so cutting it to 32 bits would give 5, which looks
    // like an ordinary serial.
    EXPECT_GT(tables.pjlEntries[0].serial, 999) << "a serial past 32 bits must not wrap into range";
    ASSERT_EQ(tables.psCount, 2);
    EXPECT_STREQ(tables.psEntries[0].optionName, "Offset");
    EXPECT_EQ(tables.psEntries[0].serial, 7);
    EXPECT_STREQ(tables.psEntries[0].psKeyword, "QVOffset");
    // Only the keyword is lost; the entry itself is still counted and keeps its name.
    EXPECT_STREQ(tables.psEntries[1].psKeyword, "") << "a keyword past 1024 is ignored";
    EXPECT_EQ(tables.psEntries[1].syntaxCount, 0);
    ossFilterFreePsPjlTables(&tables);
}

TEST(FilterCustomize, RefusesFilesThatAskForTooMuchMemory)
{
    // One item with 2000 argument names (2 MB of slots), named 100 times by Reserve: 200 MB
    // of tables from a file of a few hundred kilobytes.
    std::string arguments;
    for (int i = 0; i < 2000; ++i)
        arguments += "<string>a</string>";
    // The same name is repeated on purpose: a small file can ask for the same large item many
    // times, and each mention has to count towards the memory total.
    std::string names;
    for (int i = 0; i < 100; ++i)
        names += "<string>QVCollate</string>";
    CustomizeRoot root;
    root.vInstallText(sPlist(
        "<key>Reserve</key><dict><key>PDEName</key><array><string>Output</string></array>"
        "<key>JobTicketName</key><dict><key>Output</key><array>" + names + "</array></dict>"
        "</dict>" +
        sCollateItem("<dict><key>Argument</key><array>" + arguments +
                     "</array><key>String</key><string>T</string></dict>")));
    PsPjlTables tables{};
    EXPECT_EQ(ossFilterCreatePsPjlTables(&tables, "V4620"), -1);
    // A refused load leaves no partial table behind, so the same struct can be freed and used for
    // the next load.
    EXPECT_EQ(tables.pjlEntries, nullptr);
    ossFilterFreePsPjlTables(&tables);
    // A job that sets none of the options keeps none of the lists, but the file is weighed
    // whole all the same.
    EXPECT_EQ(ossFilterCreatePsPjlTablesForJob(&tables, "V4620", 0, nullptr), -1);
    EXPECT_EQ(tables.pjlEntries, nullptr);
    ossFilterFreePsPjlTables(&tables);
}

TEST(FilterCustomize, AJobsTablesFitWheneverTheWholeFileFits)
{
    // 25000 syntax entries with one-letter templates: about 27 MB of tables, within the
    // budget, though counting each template at its 2 KB limit would pass it.
    std::string syntax;
    // Charging 2048 bytes for each template would add 25000 times 2048, about 51 MB, to the total.
    for (int i = 0; i < 25000; ++i)
        syntax += "<dict><key>Argument</key><array/><key>String</key><string>T</string></dict>";
    CustomizeRoot root;
    root.vInstallText(sPlist(sCollateItem(syntax)));
    PsPjlTables tables{};
    EXPECT_EQ(ossFilterCreatePsPjlTablesForJob(&tables, "V4620", 0, nullptr), 0);
    ASSERT_EQ(tables.pjlCount, 1);
    // With no options set the item stays in the table with its name and serial, but its syntax
    // list is left out.
    EXPECT_EQ(tables.pjlEntries[0].syntaxCount, 0);
    ossFilterFreePsPjlTables(&tables);
    EXPECT_EQ(ossFilterCreatePsPjlTables(&tables, "V4620"), 0);
    // The full load of the same file still holds every element, so the job load above was not let
    // through merely because it stores less.
    EXPECT_EQ(tables.pjlEntries[0].syntaxCount, 25000);
    ossFilterFreePsPjlTables(&tables);
}

TEST(FilterCustomize, AJobKeepsTheSyntaxListsOfTheOptionsItSets)
{
    CustomizeRoot root;
    root.vInstallFixture("builtin-categories.plist");
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions("QVCollate=True", 0, &options);
    PsPjlTables all{};
    PsPjlTables job{};
    ASSERT_EQ(ossFilterCreatePsPjlTables(&all, "V4620"), 0);
    ASSERT_EQ(ossFilterCreatePsPjlTablesForJob(&job, "V4620", count, options), 0);
    // More than one entry is needed; with QVCollate alone, the case of an option the job does not
    // set would go untested.
    ASSERT_GT(all.pjlCount, 1);
    // The job tables have the same entries in the same order as the full ones, which is what
    // allows comparing them by index.
    ASSERT_EQ(job.pjlCount, all.pjlCount);
    for (int32_t i = 0; i < all.pjlCount; ++i) {
        SCOPED_TRACE(all.pjlEntries[i].optionName);
        EXPECT_STREQ(job.pjlEntries[i].optionName, all.pjlEntries[i].optionName);
        EXPECT_EQ(job.pjlEntries[i].serial, all.pjlEntries[i].serial);
        const bool set = std::strcmp(all.pjlEntries[i].optionName, "QVCollate") == 0;
        // An option the job sets keeps its full list, while the others get count 0 and, as the
        // next check demands, a null pointer.
        EXPECT_EQ(job.pjlEntries[i].syntaxCount, set ? all.pjlEntries[i].syntaxCount : 0);
        EXPECT_EQ(job.pjlEntries[i].syntax != nullptr, set);
    }
    ossFilterFreePsPjlTables(&all);
    ossFilterFreePsPjlTables(&job);
    cupsFreeOptions(count, options);
}

} // namespace
