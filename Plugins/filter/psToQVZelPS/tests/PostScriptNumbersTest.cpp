// The numbers of the cells the filter lays out itself (N-up, booklet and poster scales, cell
// borders and cut lines) while the process's locale writes a decimal comma: "0,686 scale"
// would be a syntax error on the printer.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <cups/cups.h>

#include "ScopedLocale.h"
#include "psToQVZelPS/BookletSheets.h"
#include "psToQVZelPS/NupCell.h"
#include "psToQVZelPS/PosterSheets.h"

namespace {

// Calls the functions that write N-up, booklet and poster cells directly in the test process,
// because a numeric locale acts on the process that formats the numbers. Each block builds its own
// Cells, sets the layout fields that kind of sheet needs, runs one writing function and looks for
// the expected PostScript in what was collected. The locale is set and proven to write a comma
// before the first block; otherwise the test could pass without showing anything.
const char kDocument[] = "%!PS-Adobe-3.0\n%%Pages: 2\n%%EndComments\n"
                         "%%Page: 1 1\n(A) show\n%%Page: 2 2\n(B) show\n%%Trailer\n%%EOF\n";

// A two-page spooled document on A4 (margins of 12 points) and a stream that collects what
// the cells write.
class Cells
{
public:
    // Order matters here: the document is written and flushed before vSearchPositions looks for
    // its pages, and pageCount is copied after that. The layout borrows the stream, options and
    // document, so it must not be used after this object is gone.
    explicit Cells(const char* optionText) : input_(std::tmpfile()), document_(input_)
    {
        std::fputs(kDocument, input_);
        std::fflush(input_);
        vSearchPositions(&document_, 2);
        output_ = open_memstream(&buffer_, &size_);
        count_ = cupsParseOptions(optionText, 0, &options_);
        layout.num_options = count_;
        layout.options = options_;
        layout.output = output_;
        layout.document = &document_;
        layout.pageCount = document_.pageCount;
        layout.totalPages = 2;
        layout.bodyPages = 2;
        layout.width = 595;
        layout.height = 842;
        layout.marginX = 12;
        layout.marginY = 12;
    }
    ~Cells()
    {
        std::fclose(output_);
        std::free(buffer_);
        std::fclose(input_);
        cupsFreeOptions(count_, options_);
    }
    std::string sWritten()
    {
        // open_memstream brings buffer_ and size_ up to date only on a flush or close.
        std::fflush(output_);
        return std::string(buffer_, size_);
    }

    NupLayout layout;
    NupCounters counters;

private:
    FILE* input_;
    DscDocument document_;
    FILE* output_ = nullptr;
    char* buffer_ = nullptr;
    size_t size_ = 0;
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

// Each line must be in the text, in this order.
void vExpectLinesInOrder(const std::string& text, std::initializer_list<const char*> lines)
{
    size_t at = 0;
    for (const char* line : lines) {
        // The search starts at the previous match's first character, not behind it, because
        // neighbouring fragments can share a newline: one ends with it and the next begins with
        // it.
        const size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n"
                                            << text;
        if (found != std::string::npos)
            at = found;
    }
}

}  // namespace

TEST(PostScriptNumbers, CellsKeepTheDecimalPointInACommaLocale)
{
    ScopedLocale comma(LC_NUMERIC, "de_DE.UTF-8");
    ASSERT_TRUE(comma) << "de_DE.UTF-8 is not installed: run scripts/setup";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the C library does not write the locale's comma";

    {
        SCOPED_TRACE("2-up cell with a double border");
        Cells cells("");
        cells.layout.nupFaces = 2;
        cells.layout.cells = 2;
        cells.layout.borderType = 2;
        PagePlacement placement{};
        placement.flags = kPlacementScaled;
        vPrintLogicalPage(&placement, 0, 2, 1, cells.layout, &cells.counters);
        // The sheet less its margins is 571 by 818. A page turned sideways must fit its 842 into
        // 571, which gives 571 / 842 = 0.678. The border insets are even: 6.30 + 582.40 + 6.30 =
        // 595.
        vExpectLinesInOrder(cells.sWritten(),
                            {"\n12.0 12.0 translate\n0.0 818.0 translate -90 rotate\n",
                             "\n0.0 1.1 translate 0.678 0.678 scale\n0 0 595.0 842.0 ESPrc\n",
                             "\n0.35 setlinewidth 0 setgray newpath\n"
                             "6.30 6.30 582.40 829.40 ESPrs\n",
                             "\n0.354 setlinewidth 0 setgray newpath\n"
                             "3.30 3.30 588.40 835.40 ESPrs\n"});
    }
    {
        SCOPED_TRACE("booklet side");
        Cells cells("");
        cells.layout.nupFaces = 2;
        cells.layout.cells = 2;
        cells.layout.booklet = true;
        PagePlacement second{};
        second.pageNumber = 1;
        PagePlacement first{};
        first.next = &second;
        vRearrange2upWithBookletEveryCirculation(cells.layout, 1, &first);
        // The second page starts at 413.7, about one scaled page width, 595 * 0.695, along from
        // the first.
        vExpectLinesInOrder(cells.sWritten(),
                            {"\n0.0 1.1 translate 0.695 0.695 scale\n0 0 595.0 842.0 ESPrc\n",
                             "\n413.7 1.1 translate 0.695 0.695 scale\n",
                             "\n0.0 842.0 translate -90 rotate\nESPwl\n"});
    }
    {
        SCOPED_TRACE("2x2 poster tile with cut lines");
        Cells cells("QVBorderLine=True");
        cells.layout.cells = 1;
        vPrintPosterPage(0, 2, cells.layout, &cells.counters);
        // The first fragment starts at the space before translate, so the tile's offset is left
        // open while its scale is checked.
        vExpectLinesInOrder(cells.sWritten(),
                            {" translate 1.922 1.945 scale\n0 0 595.0 842.0 ESPrc\n",
                             "\n595.0 842.0 translate 180 rotate\n",
                             "\n0.12 setlinewidth 0 setgray newpath\n"
                             "12.24 12.24 570.52 817.52 ESPrs\n"});
    }
}
