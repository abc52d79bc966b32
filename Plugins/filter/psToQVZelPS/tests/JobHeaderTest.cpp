// Customisation files -> the exact bytes of the job header and of feature replacements.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include "PDL_Control/PJLHeader.h"
#include "psToQVZelPS/FilterCustomize.h"
#include "psToQVZelPS/tests/CustomizeRoot.h"

namespace {

// Job options parsed as cupsd hands them to the filter, freed on scope exit.
class JobOptions
{
public:
    // The array starts empty: options_ is still null and the count passed in is 0, because the
    // member initialisers run before this body. cupsParseOptions allocates the array, and the
    // count it returns is needed again to free it.
    explicit JobOptions(const char* text) { count_ = cupsParseOptions(text, 0, &options_); }
    // The count and the array must be the pair that the constructor obtained. Copying is deleted
    // because two objects holding the same array would free it twice.
    ~JobOptions() { cupsFreeOptions(count_, options_); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;
    int count() const { return count_; }
    cups_option_t* options() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// Captures what a writer puts on a stream.
class Capture
{
public:
    // open_memstream keeps the addresses of buffer_ and size_ and updates them on a flush or
    // close. The object therefore has to stay where it was built, which the deleted copy
    // operations ensure.
    Capture() { stream_ = open_memstream(&buffer_, &size_); }
    ~Capture()
    {
        // The stream is closed before the buffer is freed, since closing flushes and may still
        // write to or reallocate the buffer. The buffer belongs to the caller, so fclose does not
        // release it.
        if (stream_ != nullptr)
            std::fclose(stream_);
        std::free(buffer_);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    FILE* stream() const { return stream_; }
    // May be called while the stream is still open, and later writes show up in a later call.
    std::string sBytes()
    {
        // Without the flush, buffer_ and size_ could still describe an earlier state, or nothing
        // at all.
        std::fflush(stream_);
        // The length comes from size_ and not from a terminator, so a NUL in the output, as in
        // "R=A\0B\n", is compared instead of ending the string early.
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    FILE* stream_ = nullptr;
};

// Customisation tables built from one fixture for the model name V4620. A constructor cannot use
// the fatal gtest assertions, so the outcome is stored and each user checks result() before
// relying on get().
class Tables
{
public:
    explicit Tables(const char* fixture)
    {
        // The fixture has to be in place before the tables are created, because the next call gets
        // only the model name and not a path.
        root_.vInstallFixture(fixture);
        result_ = ossFilterCreatePsPjlTables(&tables_, "V4620");
    }
    // Runs before the members are destroyed, so the tables are released while root_ still exists.
    ~Tables() { ossFilterFreePsPjlTables(&tables_); }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    int result() const { return result_; }
    const PsPjlTables* get() const { return &tables_; }

private:
    // Declared first, hence constructed before the tables are filled and destroyed after they are
    // freed.
    CustomizeRoot root_;
    PsPjlTables tables_{};
    // Nonzero until the constructor has run the load, so that an unset result cannot pass for
    // success, which is 0.
    int result_ = -1;
};

// Runs the full path for one case: install the fixture, build the tables, parse the options, write
// the header into memory and return its bytes. Nothing is kept between calls, so cases cannot
// influence each other.
std::string sHeader(const char* fixture, const char* optionText)
{
    Tables tables(fixture);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so needs a void
    // function. After a failed load the run goes on, and the fixture name in the message tells
    // which file was at fault.
    EXPECT_EQ(tables.result(), 0) << fixture;
    JobOptions options(optionText);
    Capture out;
    // The writer gets the options as count and array, in that order, just as the CUPS calls
    // produce them.
    WritePJLHeader_TypeGeneral(options.count(), options.options(), out.stream(), tables.get());
    return out.sBytes();
}

// One job: the fixture to load, the option text as a filter would receive it, and the header bytes
// it must give.
struct HeaderCase
{
    const char* name;
    const char* fixture;
    const char* options;
    // A std::string, unlike the other members, because one expectation contains a NUL that a plain
    // C string could not hold.
    std::string expect;
};

// Hexadecimal values can be checked by hand: 414243 is A, B, C, and 410042 is A, NUL, B, so that
// expected line has six bytes with its "R=" and line feed. For the joined value, pieces 01 and 02
// give ABCD, and piece 04 is left out because 03 is absent. An empty expectation means that the
// writer must leave the stream untouched.
const HeaderCase kHeaderCases[] = {
    {"serials in order, ties in table order, 0..999 only, lower-case pjl ignored",
     "serial-order.plist",
     "QVCollate=1 Offset=1 OutputMethod=1 SendEMail=1 QVAuthentication=1 QVSection=1 "
     "CertServerType=1 CertServerNum=1 NotListed=1",
     "@PJL COMMENT NOSERIAL\n@PJL COMMENT B\n@PJL COMMENT C\n@PJL COMMENT A\n"
     "@PJL COMMENT LAST\n"},
    {"an entry whose option is absent writes nothing", "serial-order.plist", "Offset=1",
     "@PJL COMMENT B\n"},
    {"reserve order; a category without names ends the table; an empty name ends a list",
     "reserve.plist", "PP-Enable_31=true PP-Enable_32=true Offset=1 QVCollate=1 ImageShift=1",
     "P31\nP32\nOFFSET\n"},
    {"empty PDEName: no category, no header", "reserve-empty-pdename.plist", "QVCollate=1", ""},
    {"True is matched as true", "syntax-choice.plist", "QVCollate=True",
     "@PJL SET COLLATE=ON\n"},
    {"false matches itself", "syntax-choice.plist", "QVCollate=false", "@PJL SET COLLATE=OFF\n"},
    {"TRUE matches neither entry", "syntax-choice.plist", "QVCollate=TRUE", ""},
    {"two entries with one value both write", "syntax-choice.plist", "Offset=On",
     "@PJL SET OFFSET=ON\n@PJL SET OFFSETMODE=JOB\n"},
    {"a lone entry is used whatever the value", "syntax-choice.plist", "OutputMethod=Secure",
     "@PJL SET HOLD=OFF\n"},
    {"a lone Complex entry and an item without Syntax write nothing", "syntax-choice.plist",
     "SendEMail=True EmailAddress=x QVAuthentication=True", ""},
    {"one placeholder filled", "placeholders.plist", "QVCollate=1 Copies=3",
     "@PJL SET QTY=3\n"},
    {"missing argument drops the line", "placeholders.plist", "QVCollate=1", ""},
    {"a value in a PJL line loses CR, LF and quotes", "placeholders.plist",
     "QVCollate=1 Copies='3\"\r\n@PJL ECHO'", "@PJL SET QTY=3@PJL ECHO\n"},
    {"a value in a line that is no PJL command keeps them", "placeholders.plist",
     "Offset=1 A='a\"b\r\nc'", "a\"b\r\nc FIRST\n"},
    {"a placeholder at the start", "placeholders.plist", "Offset=1 A=x", "x FIRST\n"},
    {"surplus placeholder kept as %s", "placeholders.plist", "OutputMethod=1 A=x",
     "A=x,B=%s\n"},
    {"more arguments than placeholders drops the line", "placeholders.plist",
     "SendEMail=1 A=x B=y", ""},
    {"%% is literal, two digits are one placeholder, a third digit is text",
     "placeholders.plist", "QVAuthentication=1 A=x B=y", "P=%%1 Q=x R=y3\n"},
    {"a backslash before a placeholder keeps it", "placeholders.plist", "QVSection=1 A=x",
     "\\%s x\n"},
    {"printf directives in template and value are plain text", "placeholders.plist",
     "CertServerType=1 A=%s%n", "%n%x %s%n\n"},
    {"no arguments: the converted template as it stands", "placeholders.plist",
     "CertServerNum=1", "NOARGS=%s\n"},
    {"kind 1: hexadecimal decoded as text", "argument-kinds.plist",
     "QVCollate=1 EncText=414243", "T=ABC\n"},
    {"kind 2: raw bytes, NUL included", "argument-kinds.plist", "Offset=1 EncRaw=410042",
     std::string("R=A\0B\n", 6)},
    {"kind 3: decoded and written again as upper-case hexadecimal", "argument-kinds.plist",
     "OutputMethod=1 EncHex=414243", "H=414243\n"},
    {"kind 0: an AES-only key is used as it arrives", "argument-kinds.plist",
     "SendEMail=1 HexOnly=414243", "O=414243\n"},
    {"a value joined from numbered pieces", "argument-kinds.plist",
     "QVAuthentication=1 Joined#01=AB Joined#02=CD Joined#04=EF", "J=ABCD\n"},
    {"login name present", "argument-kinds.plist",
     "JobNameType=1 com.quarvovelstin.printers.loginName=alice "
     "com.apple.print.JobInfo.PMJobOwner=owner01",
     "@PJL SET USERNAME=\"alice\"\n"},
    {"login name missing: the job owner", "argument-kinds.plist",
     "JobNameType=1 com.apple.print.JobInfo.PMJobOwner=owner01",
     "@PJL SET USERNAME=\"owner01\"\n"},
    {"a leading part of the login-name key falls back too", "argument-kinds.plist",
     "com.apple.print.JobInfo.PMJobName=x com.apple.print.JobInfo.PMJobOwner=owner01",
     "@PJL SET USERPART=\"owner01\"\n"},
    {"login name and job owner both missing: no line", "argument-kinds.plist",
     "JobNameType=1", ""},
    {"complex: first sub-entry whose item has its value", "complex.plist",
     "OutputMethod=Secure SecureHidePass=False SecureName=bob",
     "@PJL SET HOLD=PUBLIC NAME=\"bob\"\n"},
    {"complex: item value True matched as true", "complex.plist",
     "OutputMethod=Secure SecureHidePass=True SecureName=bob",
     "@PJL SET HOLD=PRIVATE NAME=\"bob\"\n"},
    {"complex: no sub-entry matches", "complex.plist",
     "OutputMethod=Secure SecureHidePass=maybe SecureName=other", ""},
    {"Argument and Complex together: the entry's own template", "complex.plist",
     "OutputMethod=Store BoxNumber=1", "@PJL SET HOLD=STORE BOX=1\n"},
    {"complex: no job-owner fallback for the login name", "complex.plist",
     "OutputMethod=Owner SecureHidePass=true com.apple.print.JobInfo.PMJobOwner=owner01", ""},
};

TEST(JobHeader, FixtureFilesGiveExactHeaderBytes)
{
    for (const HeaderCase& c : kHeaderCases) {
        // Adds the case name to a failure message, since the failing line is the same for the
        // whole table.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sHeader(c.fixture, c.options), c.expect);
    }
}

// Sets each listed option to 1 and expects one line per option, holding its name, in the order of
// the list. A category that is missing, doubled or moved changes the string.
TEST(JobHeader, BuiltInCategoriesInTheirOrder)
{
    // Serves as both input and expectation. Adding or reordering a built-in category means
    // changing this array at the same place.
    const char* const kExpected[] = {
        "com.quarvovelstin.printers.loginName", "JobNameType",
        "com.apple.print.JobInfo.PMJobName", "QVCollate", "Offset", "OutputMethod", "SendEMail",
        "QVAuthentication", "QVSection", "CertServerType", "CertServerNum", "ImageShift",
        "Chapter", "DivideOutput", "EdgeMatching", "PP-Enable_01", "PP-Enable_02",
        "PP-Enable_03", "PP-Enable_04", "PP-Enable_05", "PP-Enable_06", "PP-Enable_07",
        "PP-Enable_08", "PP-Enable_09", "PP-Enable_10", "PP-Enable_11", "PP-Enable_12",
        "PP-Enable_13", "PP-Enable_14", "PP-Enable_15", "PP-Enable_16", "PP-Enable_17",
        "PP-Enable_18", "PP-Enable_19", "PP-Enable_20", "PP-Enable_21", "PP-Enable_22",
        "PP-Enable_23", "PP-Enable_24", "PP-Enable_25", "PP-Enable_26", "PP-Enable_27",
        "PP-Enable_28", "PP-Enable_29", "PP-Enable_30", "CopyProtectSet", "DateTimeSet",
        "DtstpColorOption", "DtstpDateOption", "DtstpPageOption", "DtstpPositionOption",
        "DtstpTimeOption", "JimonCharacter", "JimonBackPatternOption", "JimonJobIDSet",
        "JimonDateTimeSet", "JimonModeHideOption", "JimonNumberingSet", "JimonPattern",
        "JimonTextSet", "PageColorOption", "PageNumberSet", "PagePositionOption",
        "HeaderFooterSet", "HFRecallOption", "HFPrintInHeaderSet", "HFPrintInFooterSet",
        "HFNumberingOption", "HFPageOption", "HFColorOption", "HeaderFooterStartNum",
        "HFNumberingOption_01"};
    std::string options;
    std::string expected;
    for (const char* name : kExpected) {
        // For "Offset" this appends "Offset=1 " to the options, and the next statement appends
        // "Offset\n" to the expected header.
        options += std::string(name) + "=1 ";
        expected += std::string(name) + "\n";
    }
    // Options of the file that the built-in lists do not name.
    options += "PP-Enable_31=true PP-Enable_32=true QVInputSlot=1 FrontCoverPage=1 ColorMode=1";
    // The five options added last have no counterpart in the expected text, so a line written for
    // one of them fails the comparison.
    EXPECT_EQ(sHeader("builtin-categories.plist", options.c_str()), expected);
}

// Covers values given in numbered pieces as well as one given whole.
TEST(JobHeader, LongValuesAreWrittenWhole)
{
    // Values of 4000 bytes: the line is far longer than any template, and must
    // arrive whole rather than cut or overrun.
    const std::string piece(2000, 'v');
    // Two pieces of 2000 bytes are joined to 4000. With "A=" in front and the six bytes ",B=%s\n"
    // behind, the line is 4008 bytes long.
    std::string options = "OutputMethod=1 A#01=" + piece + " A#02=" + piece;
    EXPECT_EQ(sHeader("placeholders.plist", options.c_str()), "A=" + piece + piece + ",B=%s\n");
    // Two long values in one line: 8 bytes up to "Q=", 4000 for A, 3 for " R=", 4000 for B and 2
    // for the final "3\n", 8013 in total. The text after the second value shows that the template
    // goes on behind a long insertion.
    options = "QVAuthentication=1 A#01=" + piece + " A#02=" + piece + " B=" + piece + piece;
    EXPECT_EQ(sHeader("placeholders.plist", options.c_str()),
              "P=%%1 Q=" + piece + piece + " R=" + piece + piece + "3\n");
}

// One DSC line and what the two calls must make of it. When matches is false the test stops after
// the first call, so the remaining members are then not looked at.
struct FeatureCase
{
    const char* name;
    const char* line;
    bool matches;
    const char* keyword;
    const char* options;
    // 0 when a replacement was written, -1 when there is none and the block in the document has to
    // stand.
    int result;
    const char* expect;
};

// The second case sets both QVDuplex and Duplex, whose names share an ending. The line names
// QVDuplex, so its value Single must decide and give "/Duplex false"; picking the shorter keyword
// would give DUPLEX-NONE instead. In the first case the line says DuplexOff but the job says
// Double, and the job wins.
const FeatureCase kFeatureCases[] = {
    {"matched: the job's current value chooses the code",
     "%%BeginFeature: *QVDuplex DuplexOff\n", true, "QVDuplex", "QVDuplex=Double", 0,
     "<< /Duplex true >> setpagedevice\n"},
    {"a keyword does not match the end of a longer one", "%%BeginFeature: *QVDuplex Single\n",
     true, "QVDuplex", "QVDuplex=Single Duplex=None", 0, "<< /Duplex false >> setpagedevice\n"},
    {"the shorter keyword matches its own block", "%%BeginFeature: *Duplex None\n", true,
     "Duplex", "Duplex=None", 0, "DUPLEX-NONE\n"},
    {"unmatched keyword", "%%BeginFeature: *PageSize A4\n", false, "", "", -1, ""},
    {"a PJL entry never replaces a feature", "%%BeginFeature: *Binding LongEdge\n", false, "",
     "Binding=LongEdge", -1, ""},
    {"missing value keeps the document's block", "%%BeginFeature: *QVDuplex DuplexOff\n", true,
     "QVDuplex", "Binding=LongEdge", -1, ""},
    {"a value no entry names keeps the document's block",
     "%%BeginFeature: *QVDuplex DuplexOff\n", true, "QVDuplex", "QVDuplex=Triple", -1, ""},
};

TEST(JobHeader, FeatureBlocksAreReplacedByTheCurrentValue)
{
    // One set of tables serves the whole loop, as get() hands it out as const.
    Tables tables("features.plist");
    // Fatal here, because the cases below have no meaning without loaded tables.
    ASSERT_EQ(tables.result(), 0);
    for (const FeatureCase& c : kFeatureCases) {
        SCOPED_TRACE(c.name);
        // Filled with a wrong word, so a match that failed to store its keyword would be noticed
        // by the comparison below.
        char keyword[kPdlNameSlotSize] = "stale";
        EXPECT_EQ(bJudgementPsDscEntries(c.line, keyword, tables.get()), c.matches);
        // Without a match there is no keyword to pass on, so the second call is skipped.
        if (!c.matches)
            continue;
        EXPECT_STREQ(keyword, c.keyword);
        JobOptions options(c.options);
        Capture out;
        // Takes the keyword that the first call stored, not the one from the case, so the two
        // functions are tested as a pair.
        EXPECT_EQ(iWritePS_DscEntry(options.count(), options.options(), out.stream(), keyword,
                                    tables.get()),
                  c.result);
        // Compared after a -1 too: a refused replacement must not leave partial output, or it
        // would appear in front of the block that is kept.
        EXPECT_EQ(out.sBytes(), c.expect);
    }
}

} // namespace
