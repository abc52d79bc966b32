// Nib descriptions: what a good nib builds and connects, and how each kind of bad nib fails
// loudly without leaving the owner holding anything.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "AppKit/AppKit.h"
#include "panekit/QVNibLoader.h"
#include "panekit/QVOutletTable.h"
#include "panekit/QVPaneView.h"
#include "panekit/QVPlugin.h"
#include "panekit/QVSubWindow.h"

namespace {

// Feeds the nib loader property lists put together from XML text, then checks the objects and
// outlets it builds or the error text it returns. cfParse turns the text into a dictionary,
// bQVLoadNibFromDictionary fills the outlets of a fresh NibOwner from it, and the test releases
// what the owner then holds. The faulty nibs are largely made from the good strings kPane, kDialog
// and kOwner by swapping one piece of text, so that the rest stays valid. Classes are looked up by
// name, so each test calls vRegisterOnce before it loads anything.
class NibPane : public QVPaneView
{
public:
    // Filled by the loader through the entry in kPaneOutlets. The tests do not release it, since
    // the button sits in the pane's view tree and is no top-level object.
    NSButton* oButton = nullptr;
};

// Its nib entry keeps the views under a Window dictionary, where a pane lists them directly under
// Subviews.
class NibDialog : public QVSubWindow
{
public:
    NSButton* oOK = nullptr;
};

// Receives the top-level objects of a nib. A test creates it with new and gives it up with
// release, after releasing what its outlets hold.
class NibOwner : public QVPlugin
{
public:
    // Null until a load succeeds. The tests of bad nibs rely on that to see that a failed load
    // hands nothing over.
    NibPane* oPane = nullptr;
    NibDialog* oDialog = nullptr;
};

// The lengths of these tables are passed as plain numbers in vRegisterOnce, so an outlet added
// here needs its count raised there too.
const QVOutletEntry kPaneOutlets[] = {QV_OUTLET(NibPane, oButton)};
const QVOutletEntry kDialogOutlets[] = {QV_OUTLET(NibDialog, oOK)};
const QVOutletEntry kOwnerOutlets[] = {QV_OUTLET(NibOwner, oPane), QV_OUTLET(NibOwner, oDialog)};

// Safe to repeat: the registrations run on the first call in the process and later calls only look
// at the stored result. A failed ASSERT_TRUE in here returns from this function alone, not from
// the test that called it.
void vRegisterOnce()
{
    // The && chain stops at the first registration that fails, so the classes after it stay
    // unregistered.
    static bool done =
        bQVRegisterClass("NibPane", "QVPaneView", &QVFactory<NibPane>, kPaneOutlets, 1) &&
        bQVRegisterClass("NibDialog", "QVSubWindow", &QVFactory<NibDialog>, kDialogOutlets, 1) &&
        bQVRegisterClass("NibOwner", "QVPlugin", &QVFactory<NibOwner>, kOwnerOutlets, 2);
    ASSERT_TRUE(done);
}

// Wraps the body in a plist element and returns a new reference that the caller must release,
// hence the CFOwned around the calls. The cast checks nothing, so the body must be exactly one
// dict element.
CFDictionaryRef cfParse(const std::string& body)
{
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
    CFOwned<CFDataRef> data(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(xml.data()),
                                         static_cast<CFIndex>(xml.size())));
    // No error pointer is passed, so text that does not parse shows only as a null result. The
    // callers assert on that before they load, which keeps a typing slip in a test string from
    // passing for a refusal by the loader.
    CFPropertyListRef plist = CFPropertyListCreateWithData(nullptr, data.get(), 0, nullptr, nullptr);
    return static_cast<CFDictionaryRef>(plist);
}

// Other tests search this text for exact pieces such as <integer>50</integer> (the frame's height)
// or <integer>11</integer> (the font size). Numbers, tags and their order can only change together
// with those searches, and there is no white space between elements for the same reason.
const std::string kPane =
    "<dict><key>ID</key><string>pane</string><key>Class</key><string>NibPane</string>"
    "<key>Frame</key><array><integer>0</integer><integer>0</integer><integer>100</integer>"
    "<integer>50</integer></array><key>Subviews</key><array>"
    "<dict><key>ID</key><string>button</string><key>Class</key><string>NSButton</string>"
    "<key>Tag</key><integer>7</integer><key>ButtonType</key><string>check</string>"
    "<key>State</key><integer>1</integer><key>FontName</key><string>Lucida Grande</string>"
    "<key>FontSize</key><integer>11</integer></dict></array>"
    "<key>Outlets</key><dict><key>oButton</key><string>button</string></dict></dict>";
// The ID ok stands here twice, once on the button and once as the outlet's value. Renaming the
// button therefore takes sReplaceAll, or the outlet would name an object that is gone.
const std::string kDialog =
    "<dict><key>ID</key><string>dialog</string><key>Class</key><string>NibDialog</string>"
    "<key>Window</key><dict><key>Title</key><string>Box</string><key>Subviews</key><array>"
    "<dict><key>ID</key><string>ok</string><key>Class</key><string>NSButton</string></dict>"
    "</array></dict><key>Outlets</key><dict><key>oOK</key><string>ok</string></dict></dict>";
// A key with its value and no dict around it, because sNib puts it straight into the root
// dictionary.
const std::string kOwner =
    "<key>Owner</key><dict><key>Outlets</key><dict><key>oPane</key><string>pane</string>"
    "<key>oDialog</key><string>dialog</string></dict></dict>";

// The objects are dict elements simply written one after another, as in kPane + kDialog, and
// become the entries of one array in that order.
std::string sNib(const std::string& owner, const std::string& objects)
{
    return "<dict>" + owner + "<key>Objects</key><array>" + objects + "</array></dict>";
}

// Changes the first match only. Text without a match comes back as it was, so a pattern that no
// longer fits yields the unchanged good nib, and the test expecting a refusal then fails.
std::string sReplace(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, because an empty one matches at every position
// and the loop would not end.
std::string sReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A complete pane to be placed inside another one. Its button has an ID of its own and its outlet
// is connected, so neither the check for repeated IDs nor the one for open outlets fires before
// the fault under test.
const std::string kInnerPane =
    "<dict><key>ID</key><string>inner</string><key>Class</key><string>NibPane</string>"
    "<key>Subviews</key><array><dict><key>ID</key><string>innerButton</string><key>Class</key>"
    "<string>NSButton</string></dict></array><key>Outlets</key><dict><key>oButton</key>"
    "<string>innerButton</string></dict></dict>";

// The pane's button on the first of two tabs, the second one shown.
const std::string kTabbedPane = sReplace(
    sReplace(kPane, "<key>Subviews</key><array>",
             "<key>Subviews</key><array><dict><key>ID</key><string>tabs</string><key>Class</key>"
             "<string>NSTabView</string><key>Selected</key><integer>1</integer><key>Subviews</key>"
             "<array><dict><key>Class</key><string>NSView</string><key>Subviews</key><array>"),
    "</dict></array><key>Outlets</key>",
    "</dict></array></dict><dict><key>Class</key><string>NSView</string></dict></array></dict>"
    "</array><key>Outlets</key>");

// A table of two columns with their widths, inside the pane.
const std::string kTableWidths =
    "<key>Columns</key><array><string>page</string><string>posi</string></array>"
    "<key>ColumnWidths</key><array><integer>80</integer><real>0</real></array>";
// Puts a table in front of the pane's button and leaves the button in place, so the pane's own
// outlet still connects. The attributes are inserted as raw key and value elements, and tag 9 lets
// a test find the table, which has no ID.
std::string sPaneWithTable(const std::string& attributes)
{
    return sReplace(kPane, "<key>Subviews</key><array>",
                    "<key>Subviews</key><array><dict><key>Class</key><string>NSTableView</string>"
                    "<key>Tag</key><integer>9</integer>" +
                        attributes + "</dict>");
}

// Serves both the loader's bad nibs and the bad includes, which differ in the function that has to
// refuse them.
struct BadNib
{
    const char* name;
    std::string nib;
    // A piece of the expected message, not the whole of it. It should be particular enough that a
    // refusal for another reason does not match.
    const char* reason;
};

} // namespace

TEST(NibLoader, BuildsAndConnectsAGoodNib)
{
    vRegisterOnce();
    CFOwned<CFDictionaryRef> nib(cfParse(sNib(kOwner, kPane + kDialog)));
    ASSERT_TRUE(nib);
    NibOwner* owner = new NibOwner();
    // The nib texts name plain classes such as NibPane, yet a message expected in
    // BadNibsFailLoudly shows NibPane with the same tail as this name. The tail given to the owner
    // here thus has to agree with the one in that message.
    owner->setClassName("NibOwner7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    std::string error;
    // Streams the loader's message, so a failed load says which part of the nib was refused.
    ASSERT_TRUE(bQVLoadNibFromDictionary(nib.get(), "Good", owner, &error)) << error;
    ASSERT_NE(owner->oPane, nullptr);
    ASSERT_NE(owner->oPane->oButton, nullptr);
    EXPECT_EQ(owner->oPane->oButton->tag(), 7);
    EXPECT_EQ(owner->oPane->oButton->state(), 1);
    EXPECT_EQ(owner->oPane->oButton->superview(), owner->oPane);
    ASSERT_NE(owner->oPane->oButton->font(), nullptr);
    EXPECT_EQ(owner->oPane->oButton->font()->fontName(), "Lucida Grande");
    EXPECT_EQ(owner->oPane->oButton->font()->pointSize(), 11);
    ASSERT_NE(owner->oDialog, nullptr);
    // The button was listed under the dialog's Window dictionary, so it must have landed in that
    // dialog's window and not merely be connected to the outlet.
    EXPECT_EQ(owner->oDialog->oOK->window(), owner->oDialog->window());
    EXPECT_EQ(owner->oPane->frame().size.width, 100);
    // The top-level objects came with one reference each, for the owner to release.
    EXPECT_EQ(owner->oPane->retainCount(), 1);
    // The outlets are reached through the owner, so both objects go before the owner's own
    // reference is given up.
    NSReleaseAndClear(owner->oPane);
    NSReleaseAndClear(owner->oDialog);
    owner->release();
}

TEST(NibLoader, TabViewShowsTheTabItsNibSelects)
{
    vRegisterOnce();
    // kTabbedPane wraps the button in a plain view, makes that view the first child of a tab view
    // and adds an empty second view. The pane's only direct subview is then the tab view.
    CFOwned<CFDictionaryRef> nib(cfParse(sNib(kOwner, kTabbedPane + kDialog)));
    ASSERT_TRUE(nib);
    NibOwner* owner = new NibOwner();
    owner->setClassName("NibOwner7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    std::string error;
    ASSERT_TRUE(bQVLoadNibFromDictionary(nib.get(), "Tabs", owner, &error)) << error;
    // A subview of another class makes the cast give null, which the next assertion reports.
    NSTabView* tabs = dynamic_cast<NSTabView*>(owner->oPane->subviews().at(0));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->numberOfTabViewItems(), 2);
    // Selected counts from 0: the nib says 1, which is the second of the two tabs.
    EXPECT_EQ(tabs->indexOfSelectedTabViewItem(), 1);
    // The button lies on the tab that is not shown. Both the search by tag and the outlet must
    // still reach it, so views on hidden tabs have to stay part of the tree.
    EXPECT_EQ(owner->oPane->viewWithTag(7), owner->oPane->oButton);
    NSReleaseAndClear(owner->oPane);
    NSReleaseAndClear(owner->oDialog);
    owner->release();
}

TEST(NibLoader, TableColumnsTakeTheirWidths)
{
    vRegisterOnce();
    CFOwned<CFDictionaryRef> nib(cfParse(sNib(kOwner, sPaneWithTable(kTableWidths) + kDialog)));
    ASSERT_TRUE(nib);
    NibOwner* owner = new NibOwner();
    owner->setClassName("NibOwner7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    std::string error;
    ASSERT_TRUE(bQVLoadNibFromDictionary(nib.get(), "Table", owner, &error)) << error;
    NSTableView* table = dynamic_cast<NSTableView*>(owner->oPane->viewWithTag(9));
    ASSERT_NE(table, nullptr);
    // The widths pair with the columns by position: page takes the first, 80, and posi the second,
    // 0. One is written as an integer and the other as a real, and both forms count.
    EXPECT_EQ(table->tableColumnWithIdentifier("page")->width(), 80);
    // Zero is the smallest width accepted; the table of bad nibs has -1 refused.
    EXPECT_EQ(table->tableColumnWithIdentifier("posi")->width(), 0);
    NSReleaseAndClear(owner->oPane);
    NSReleaseAndClear(owner->oDialog);
    owner->release();
}

TEST(NibLoader, BadNibsFailLoudly)
{
    vRegisterOnce();
    // Each entry keeps everything but its fault in order. For the repeated ID both uses of ok
    // become button, so the dialog's outlet still names an existing object. The spare dialog gets
    // new IDs for itself and its button, so that only the missing outlet is left to complain
    // about. Dropping <integer>50</integer> leaves a frame of 0, 0, 100. In the tabbed pane the
    // first <integer>1</integer> is Selected, ahead of the button's State; it becomes 2 where only
    // 0 and 1 exist.
    const BadNib cases[] = {
        {"unknown class", sNib(kOwner, sReplace(kPane, "NibPane", "NoPane") + kDialog), "no class named \"NoPane\""},
        {"outlet the class lacks", sNib(kOwner, sReplace(kPane, "oButton", "oKnob") + kDialog), "has no outlet oKnob"},
        {"outlet naming no object", sNib(kOwner, sReplace(kPane, "<string>button</string></dict></dict>",
                                                          "<string>nothing</string></dict></dict>") + kDialog),
         "names no object"},
        {"object of the wrong class", sNib(kOwner, sReplace(kPane, "<string>NSButton</string>",
                                                            "<string>NSPopUpButton</string>") + kDialog),
         "cannot hold"},
        {"outlet left unconnected", sNib(kOwner, sReplace(kPane, "<key>oButton</key><string>button</string>", "") + kDialog),
         "oButton of NibPane7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4 is not connected"},
        {"owner outlet left unconnected", sNib(sReplace(kOwner, "<key>oDialog</key><string>dialog</string>", ""), kPane),
         "oDialog"},
        {"an ID used twice", sNib(kOwner, kPane + sReplaceAll(kDialog, "<string>ok</string>",
                                                              "<string>button</string>")),
         "used twice"},
        {"top-level object nobody holds",
         sNib(kOwner, kPane + kDialog +
                          sReplaceAll(sReplaceAll(kDialog, "<string>dialog</string>", "<string>spare</string>"),
                                      "<string>ok</string>", "<string>spareOK</string>")),
         "held by no outlet"},
        {"owner outlet to an inner object",
         sNib(sReplace(kOwner, "<string>pane</string>", "<string>inner</string>"),
              sReplace(kPane, "<key>Subviews</key><array>", "<key>Subviews</key><array>" + kInnerPane) + kDialog),
         "not a top-level object"},
        {"frame of three numbers", sNib(kOwner, sReplace(kPane, "<integer>50</integer>", "") + kDialog), "Frame"},
        {"subviews that are no array", sNib(kOwner, sReplace(sReplace(kPane, "<array><dict><key>ID", "<dict><key>ID"),
                                                             "</dict></array><key>Outlets", "</dict><key>Outlets") + kDialog),
         "Subviews"},
        {"a window on a pane", sNib(kOwner, sReplace(kPane, "<key>Subviews</key>", "<key>Window</key><dict/><key>Subviews</key>") + kDialog),
         "Window belongs to a sub-window"},
        {"a tab the tab view does not have",
         sNib(kOwner, sReplace(kTabbedPane, "<integer>1</integer>", "<integer>2</integer>") + kDialog),
         "Selected names no tab"},
        {"a font of no size", sNib(kOwner, sReplace(kPane, "<integer>11</integer>", "<integer>0</integer>") + kDialog),
         "FontSize is out of range"},
        {"a font name that is no text",
         sNib(kOwner, sReplace(kPane, "<string>Lucida Grande</string>", "<integer>3</integer>") + kDialog),
         "FontName has the wrong type"},
        {"no objects", "<dict/>", "Objects must be an array"},
        {"a width missing", sNib(kOwner, sPaneWithTable(sReplace(kTableWidths, "<real>0</real>", "")) + kDialog),
         "one number per column"},
        {"a negative width", sNib(kOwner, sPaneWithTable(sReplace(kTableWidths, "<real>0</real>", "<real>-1</real>")) + kDialog),
         "numbers from 0"},
    };
    for (const BadNib& c : cases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFDictionaryRef> nib(cfParse(c.nib));
        ASSERT_TRUE(nib);
        // A new owner for each case, so that no outlet or class name carries over from the one
        // before.
        NibOwner* owner = new NibOwner();
        owner->setClassName("NibOwner7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
        std::string error;
        EXPECT_FALSE(bQVLoadNibFromDictionary(nib.get(), "Bad", owner, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // rfind with position 0 can match only at the start, so this checks a prefix. The word Bad
        // is the nib name passed to the loader.
        EXPECT_EQ(error.rfind("nib Bad: ", 0), 0u) << error;
        // Some of these nibs have a valid pane and fail elsewhere, for example on the missing
        // oDialog. Even then the owner gets neither object, so the test has only the owner to
        // release.
        EXPECT_EQ(owner->oPane, nullptr);
        EXPECT_EQ(owner->oDialog, nullptr);
        owner->release();
    }
}

TEST(NibLoader, DeepNestingIsRefused)
{
    vRegisterOnce();
    std::string view = "<dict><key>Class</key><string>NSView</string></dict>";
    // Each round puts the view so far inside a new one: the innermost view and 40 wrappers make 41
    // levels below the pane. The test shows that this depth is refused, not where the limit lies.
    for (int i = 0; i < 40; ++i)
        view = "<dict><key>Class</key><string>NSView</string><key>Subviews</key><array>" + view + "</array></dict>";
    // The chain goes in front of the button in an otherwise good pane, which leaves the depth as
    // the one thing to refuse.
    std::string pane = sReplace(kPane, "<key>Subviews</key><array>", "<key>Subviews</key><array>" + view);
    CFOwned<CFDictionaryRef> nib(cfParse(sNib(kOwner, pane + kDialog)));
    ASSERT_TRUE(nib);
    NibOwner* owner = new NibOwner();
    owner->setClassName("NibOwner7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    std::string error;
    EXPECT_FALSE(bQVLoadNibFromDictionary(nib.get(), "Deep", owner, &error));
    EXPECT_NE(error.find("too deeply"), std::string::npos) << error;
    owner->release();
}

TEST(NibLoader, IncludedNibsJoinTheirObjectsAndOwnerOutlets)
{
    vRegisterOnce();
    // The included nib brings its own owner outlet along with its object. Without that outlet the
    // joined nib would have a top-level object that nothing holds.
    const std::string dialogNib = "<dict><key>Owner</key><dict><key>Outlets</key><dict>"
                                  "<key>oDialog</key><string>dialog</string></dict></dict>"
                                  "<key>Objects</key><array>" +
                                  kDialog + "</array></dict>";
    // oDialog is taken out here, so it can be filled only by way of the included nib.
    const std::string paneOnly = sReplace(kOwner, "<key>oDialog</key><string>dialog</string>", "");
    // Plays the part of the bundle's nib files, by name. Missing is left out on purpose, since one
    // of the cases below asks for it.
    std::map<std::string, std::string> bundle = {
        {"Dialog", dialogNib},
        {"Nested", "<dict><key>Includes</key><array><string>Dialog</string></array>"
                   "<key>Objects</key><array/></dict>"},
        {"NoObjects", "<dict/>"},
        {"SameOutlet", "<dict><key>Owner</key><dict><key>Outlets</key><dict><key>oPane</key>"
                       "<string>dialog</string></dict></dict><key>Objects</key><array/></dict>"},
    };
    // Parses afresh on each call and hands back a new reference, or null for a name the map does
    // not hold.
    auto copyNib = [&](const std::string& name) -> CFDictionaryRef {
        auto found = bundle.find(name);
        return found == bundle.end() ? nullptr : cfParse(found->second);
    };
    // The first <dict> in the text is the root dictionary, so the Includes key lands there and not
    // in the owner or an object.
    auto including = [&](const std::string& includes) {
        return sReplace(sNib(paneOnly, kPane), "<dict>",
                        "<dict><key>Includes</key>" + includes);
    };

    CFOwned<CFDictionaryRef> good(cfParse(including("<array><string>Dialog</string></array>")));
    std::string error;
    // Joining and loading are separate steps: this gives a new dictionary, and the loader then
    // treats it like a nib written in one piece.
    CFOwned<CFDictionaryRef> joined(cfQVCreateNibWithIncludes(good.get(), "Main", copyNib, &error));
    ASSERT_TRUE(joined) << error;
    NibOwner* owner = new NibOwner();
    owner->setClassName("NibOwner7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    ASSERT_TRUE(bQVLoadNibFromDictionary(joined.get(), "Main", owner, &error)) << error;
    ASSERT_NE(owner->oDialog, nullptr);
    EXPECT_EQ(NSStringToUTF8(owner->oDialog->title()), "Box");
    EXPECT_NE(owner->oPane, nullptr);
    NSReleaseAndClear(owner->oPane);
    NSReleaseAndClear(owner->oDialog);
    owner->release();

    const BadNib cases[] = {
        {"includes of another type", including("<string>Dialog</string>"), "array of nib names"},
        {"a name with a slash", including("<array><string>../Dialog</string></array>"),
         "array of nib names"},
        {"a nib the bundle lacks", including("<array><string>Missing</string></array>"),
         "no readable included nib Missing"},
        {"an included nib that includes", including("<array><string>Nested</string></array>"),
         "Nested includes others"},
        {"an included nib without objects", including("<array><string>NoObjects</string></array>"),
         "NoObjects: Objects must be an array"},
        {"an owner outlet named twice", including("<array><string>SameOutlet</string></array>"),
         "outlet oPane of the owner is named twice"},
    };
    for (const BadNib& c : cases) {
        SCOPED_TRACE(c.name);
        CFOwned<CFDictionaryRef> nib(cfParse(c.nib));
        ASSERT_TRUE(nib);
        std::string why;
        EXPECT_EQ(cfQVCreateNibWithIncludes(nib.get(), "Main", copyNib, &why), nullptr);
        // The message starts with the including nib's name even when the fault is in the included
        // one, as with NoObjects.
        EXPECT_EQ(why.rfind("nib Main: ", 0), 0u) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
}
