// Device indexes picked by conditions on the print settings and the installed options.

#include <gtest/gtest.h>

#include "HarnessFixture.h"
#include "panekit/QVTrayIndexConditions.h"

namespace {

// Checks how a device index is picked from a property list array: the first item whose conditions
// all hold gives the index. Each case holds the inside of such an array with the status and index
// expected, and one session with a fixed PPD and print setting serves them all. Bad arguments are
// tried after the loop, since they behave differently from an array without a match.
struct IndexCase
{
    const char* name;
    const char* items; // the array's inside
    OSStatus status;
    int64_t index;
};

// In this session PaperFeedUnit is None and MediaType is Custom1. In the third case the first item
// meets None but wants Plain, so it fails as a whole and the second item gives 8. An array with no
// match answers -30897 and index -1, while index 0 is a valid result with status 0.
const IndexCase kIndexCases[] = {
    {"an item whose condition on the installed options fails, then one without conditions",
     "<dict><key>Conditions</key><dict><key>PaperFeedUnit</key><string>Installed</string></dict>"
     "<key>Index</key><integer>3</integer></dict>"
     "<dict><key>Index</key><integer>1</integer></dict>",
     0, 1},
    {"the installed options' state as the PPD gives it",
     "<dict><key>Conditions</key><dict><key>PaperFeedUnit</key><string>None</string></dict>"
     "<key>Index</key><integer>6</integer></dict>",
     0, 6},
    {"every condition of an item must hold; the print settings count first",
     "<dict><key>Conditions</key><dict><key>PaperFeedUnit</key><string>None</string>"
     "<key>MediaType</key><string>Plain</string></dict><key>Index</key><integer>2</integer></dict>"
     "<dict><key>Conditions</key><dict><key>MediaType</key><string>Custom1</string></dict>"
     "<key>Index</key><integer>8</integer></dict>",
     0, 8},
    {"no item holds",
     "<dict><key>Conditions</key><dict><key>PaperFeedUnit</key><string>Installed</string></dict>"
     "<key>Index</key><integer>3</integer></dict>",
     -30897, -1},
    {"items that are no dictionary or lack an index are passed over",
     "<string>Tray1</string><dict><key>Conditions</key><dict/></dict>"
     "<dict><key>Index</key><string>4</string></dict><dict><key>Index</key><integer>5</integer></dict>",
     0, 5},
    {"a condition that is no text never holds",
     "<dict><key>Conditions</key><dict><key>PaperFeedUnit</key><integer>0</integer></dict>"
     "<key>Index</key><integer>2</integer></dict>"
     "<dict><key>Conditions</key><string>PaperFeedUnit</string><key>Index</key><integer>3</integer></dict>",
     -30897, -1},
    {"an item may say the paper is not in the printer's tables",
     "<dict><key>Index</key><integer>0</integer></dict>", 0, 0},
    {"an empty array", "", -30897, -1},
};

} // namespace

// The Tray pane's custom papers: MediaType Custom1 is in the print settings.
TEST(TrayIndexConditions, PicksTheFirstItemWhoseConditionsHold)
{
    QVTestSession dialog(PaneFixtureSession("TrayPaper.ppd"));
    QVSession session = dialog.session();
    // The cases that ask for a MediaType depend on this setting, so it must be in place before the
    // loop.
    dialog.setPrintSetting("MediaType", "Custom1");
    for (const IndexCase& c : kIndexCases) {
        SCOPED_TRACE(c.name);
        // The array tags are added here, so the empty case becomes an array without items rather
        // than an empty text.
        CFOwned<CFArrayRef> items(static_cast<CFArrayRef>(cfCreatePlist(std::string("<array>") + c.items + "</array>")));
        ASSERT_TRUE(items);
        // 99 is no case's expected index, so a match shows that the function wrote the value
        // itself.
        int64_t index = 99;
        EXPECT_EQ(MyCSTItemConditionsArrayGetTrayIndex(items.get(), session, 0, &index), c.status);
        EXPECT_EQ(index, c.index);
    }
    // Bad arguments leave the index as it was, unlike a search without a match, which sets it to
    // -1. One variable serves both calls and is checked once at the end.
    int64_t untouched = 99;
    EXPECT_EQ(MyCSTItemConditionsArrayGetTrayIndex(nullptr, session, 0, &untouched), -50);
    // The cast gets a dictionary past the compiler, so the function has to notice the wrong type
    // at run time.
    CFOwned<CFDictionaryRef> notAnArray(static_cast<CFDictionaryRef>(cfCreatePlist("<dict/>")));
    EXPECT_EQ(MyCSTItemConditionsArrayGetTrayIndex(reinterpret_cast<CFArrayRef>(notAnArray.get()),
                                                   session, 0, &untouched),
              -50);
    EXPECT_EQ(untouched, 99);
}
