#pragma once
// The texts the line pass looks for, and the one scan of a line that tells which of them the
// line holds. A text is held when it occurs anywhere in the line's text up to its first NUL,
// exactly as strstr would find it; the scan only decides faster.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

enum class LineText : uint8_t {
    // Framing, DSC comments and PostScript lines of the pass itself.
    kPjlEoj,
    kUel,
    kEof,
    kEnterPostScript,
    kPjlJobName,
    kCreator,
    kSuppliedResources,
    kProcset,
    kBannerprint,
    kEspShowpageSave,
    kShowpageNoop,
    kTitle,
    kPages,
    kAtend,
    kShowpageRestore,
    kTranslate,
    kScale,
    kEspRsLf,
    kEspRsCr,
    kBeginPageSetup,
    kCgMdBegin,
    kBeginFeature,
    kEndFeature,
    kBeginSetup,
    kPage,
    kBeginBinary,
    // The upstream filter's N-up framing.
    kEp,
    kEnd,
    kEspSaveRestore,
    kGsave,
    kEspSavePut,
    kRotate,
    kEspRc,
    kEspWl,
    kGrestore,
    kEspShowpage,
    kSetlinewidth,
    kSetgray,
    kNewpath,
    kEspRs,
    kCount
};

using LineTextSet = uint64_t;

constexpr LineTextSet stTextBit(LineText text)
{
    return LineTextSet{1} << static_cast<unsigned>(text);
}

constexpr LineTextSet stLineTexts(std::initializer_list<LineText> texts)
{
    LineTextSet set = 0;
    for (LineText text : texts)
        set |= stTextBit(text);
    return set;
}

constexpr LineTextSet kAllLineTexts =
    (LineTextSet{1} << static_cast<unsigned>(LineText::kCount)) - 1;

// The texts one scan looks for, with the bytes it stops at: every text is found through one
// byte of it (its anchor), chosen to be rare in page content, so most lines are passed over at
// the speed of the C library's strcspn. Built at compile time.
struct LineScanPlan
{
    LineTextSet texts;
    char anchors[24]; // NUL-terminated, each anchor once
};

// The plan for a set of texts.
constexpr LineScanPlan stMakeLineScanPlan(LineTextSet texts);

// What one scan found in one line.
class LineScan
{
public:
    // Scans line, NUL-terminated, once for the texts of plan. line must stay unchanged while
    // the scan is asked.
    LineScan(const char* line, const LineScanPlan& plan);

    // Whether the line holds text. A text outside the plan costs one more scan of the line,
    // for every text at once, the first time one is asked.
    bool bHas(LineText text) const
    {
        const LineTextSet bit = stTextBit(text);
        if ((scanned_ & bit) == 0)
            vScanForEveryText();
        return (found_ & bit) != 0;
    }

    // The length of the line's text up to its first NUL.
    size_t uTextLength() const { return length_; }

private:
    void vScan(const LineScanPlan& plan) const;
    void vScanForEveryText() const;

    const char* line_;
    mutable size_t length_ = 0;
    mutable LineTextSet scanned_ = 0;
    mutable LineTextSet found_ = 0;
};

// ---- compile-time tables ---------------------------------------------------------------------

namespace line_scan_detail {

struct TextEntry
{
    const char* text;
    uint8_t length;
    uint8_t anchorOffset; // the byte of the text the scan stops at
};

constexpr uint8_t uLength(const char* text)
{
    uint8_t n = 0;
    while (text[n] != '\0')
        ++n;
    return n;
}

// Page content is mostly digits, spaces and short lower-case operators: a text is found through
// the escape byte, "@", "%", "/", "_", "(" or "E" where it has one, else through its first byte.
constexpr uint8_t uAnchorOffset(const char* text)
{
    constexpr char kRare[] = "\x1b@%/_(E";
    for (const char* rare = kRare; *rare != '\0'; ++rare) {
        for (uint8_t i = 0; text[i] != '\0'; ++i) {
            if (text[i] == *rare)
                return i;
        }
    }
    return 0;
}

constexpr TextEntry stEntry(const char* text)
{
    return TextEntry{text, uLength(text), uAnchorOffset(text)};
}

// In the order of LineText.
constexpr TextEntry kTexts[] = {
    stEntry("@PJL EOJ"),
    stEntry("\x1b%-12345X"),
    stEntry("%%EOF"),
    stEntry("@PJL ENTER LANGUAGE = POSTSCRIPT"),
    stEntry("@PJL JOB NAME"),
    stEntry("%%Creator:"),
    stEntry("%%DocumentSuppliedResources:"),
    stEntry("procset"),
    stEntry("bannerprint"),
    stEntry("userdict/ESPshowpage/showpage load put\n"),
    stEntry("userdict/showpage{}put\n"),
    stEntry("/Title"),
    stEntry("%%Pages:"),
    stEntry("(atend)"),
    stEntry("userdict/showpage/ESPshowpage load put\n"),
    stEntry("translate"),
    stEntry("scale"),
    stEntry("ESPrs\n"),
    stEntry("ESPrs\r"),
    stEntry("%%BeginPageSetup"),
    stEntry("cg_md begin"),
    stEntry("%%BeginFeature:"),
    stEntry("%%EndFeature"),
    stEntry("%%BeginSetup"),
    stEntry("%%Page:"),
    stEntry("%%BeginBinary"),
    stEntry("ep"),
    stEntry("end"),
    stEntry("userdict /ESPsave get restore"),
    stEntry("gsave"),
    stEntry("userdict/ESPsave save put"),
    stEntry("rotate"),
    stEntry("ESPrc"),
    stEntry("ESPwl"),
    stEntry("grestore"),
    stEntry("ESPshowpage"),
    stEntry("setlinewidth"),
    stEntry("setgray"),
    stEntry("newpath"),
    stEntry("ESPrs"),
};
static_assert(sizeof(kTexts) / sizeof(kTexts[0]) == static_cast<size_t>(LineText::kCount),
              "one entry per LineText, in order");

constexpr unsigned char uAnchorOf(unsigned index)
{
    return static_cast<unsigned char>(kTexts[index].text[kTexts[index].anchorOffset]);
}

// Per byte: the texts found through it.
constexpr std::array<LineTextSet, 256> stTextsByAnchor()
{
    std::array<LineTextSet, 256> table = {};
    for (unsigned i = 0; i < static_cast<unsigned>(LineText::kCount); ++i)
        table[uAnchorOf(i)] |= LineTextSet{1} << i;
    return table;
}

constexpr std::array<LineTextSet, 256> kTextsByAnchor = stTextsByAnchor();

} // namespace line_scan_detail

constexpr LineScanPlan stMakeLineScanPlan(LineTextSet texts)
{
    LineScanPlan plan = {texts, {}};
    size_t used = 0;
    for (unsigned i = 0; i < static_cast<unsigned>(LineText::kCount); ++i) {
        if ((texts & (LineTextSet{1} << i)) == 0)
            continue;
        const char anchor = static_cast<char>(line_scan_detail::uAnchorOf(i));
        bool present = false;
        for (size_t k = 0; k < used; ++k)
            present = present || plan.anchors[k] == anchor;
        if (!present)
            plan.anchors[used++] = anchor;
    }
    plan.anchors[used] = '\0';
    return plan;
}

// Every text at once: the plan of the second scan, which also proves at compile time that any
// plan's anchors fit.
constexpr LineScanPlan kAllLineTextsPlan = stMakeLineScanPlan(kAllLineTexts);
