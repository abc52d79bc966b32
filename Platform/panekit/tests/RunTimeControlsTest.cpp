// Controls made at run time: what each maker answers, and moving them.

#include <gtest/gtest.h>

#include "AppKit/AppKit.h"
#include "panekit/QVRunTimeControls.h"

// The test owns everything it makes here. It gives up the font before looking at the controls and
// releases the controls at the end, after checking that each maker handed over exactly one
// reference.
TEST(RunTimeControls, MakersAnswerPlacedControlsOfTheirKind)
{
    NSFont* font = new NSFont("Lucida Grande", 11);
    NSTextField* label = QVCreateStaticText(NSMakeRect(20, 300, 120, 17), font, CFSTR("Server"));
    // The first argument chooses between a plain field and a secure one. A null text gives an
    // empty string, and a null font, as for the secure field, is left unset.
    NSTextField* plain = QVCreateEditText(false, NSMakeRect(150, 298, 200, 22), font, nullptr);
    NSTextField* secret = QVCreateEditText(true, NSMakeRect(150, 270, 200, 22), nullptr, CFSTR("pw"));
    NSPopUpButton* popup = QVCreatePopUpButton(NSMakeRect(150, 240, 200, 26));
    NSMatrix* radio = QVCreateRadioButton(2, NSMakeRect(150, 200, 100, 36));
    font->release();

    EXPECT_FALSE(label->isEditable());
    EXPECT_EQ(NSStringToUTF8(label->stringValue()), "Server");
    EXPECT_EQ(label->frame().origin.y, 300);
    // The label keeps the font it was given beyond the maker's caller.
    ASSERT_NE(label->font(), nullptr);
    EXPECT_EQ(label->font()->fontName(), "Lucida Grande");
    EXPECT_TRUE(plain->isEditable());
    EXPECT_FALSE(plain->isSecure());
    EXPECT_EQ(NSStringToUTF8(plain->stringValue()), "");
    EXPECT_TRUE(secret->isSecure());
    EXPECT_TRUE(secret->isEditable());
    EXPECT_EQ(secret->font(), nullptr);
    EXPECT_EQ(popup->numberOfItems(), 0);
    // The menu starts empty, and its first item becomes the selected one without being chosen.
    popup->addItemWithTitle(CFSTR("  0:00"));
    EXPECT_EQ(popup->indexOfSelectedItem(), 0);
    ASSERT_EQ(radio->numberOfRows(), 2);
    // A new radio group has no row selected, unlike the menu.
    EXPECT_EQ(radio->selectedRow(), -1);
    EXPECT_EQ(radio->cellAtRow(1)->tag(), 1);
    // The frame's height is shared among the rows: 36 over 2 rows gives 18 each.
    EXPECT_EQ(radio->cellSize().height, 18);
    for (NSView* view : {static_cast<NSView*>(label), static_cast<NSView*>(plain),
                         static_cast<NSView*>(secret), static_cast<NSView*>(popup),
                         static_cast<NSView*>(radio)}) {
        EXPECT_EQ(view->retainCount(), 1);
        EXPECT_FALSE(view->isHidden());
        view->release();
    }
    // A negative count gives an empty group rather than null, so there is still something to
    // release.
    NSMatrix* none = QVCreateRadioButton(-1, NSMakeRect(0, 0, 10, 10));
    EXPECT_EQ(none->numberOfRows(), 0);
    none->release();
}

TEST(RunTimeControls, MoveShiftsByTheOffsetsAndRedrawsOnRequest)
{
    NSTextField* field = QVCreateStaticText(NSMakeRect(20, 100, 120, 17), nullptr, nullptr);
    // The flag asks for a redraw and the last two arguments are added to the origin: 100 + 40 =
    // 140 here, then 140 - 140 = 0 and 20 - 5 = 15 in the second move.
    QVMoveControl(field, 0, 0, 40);
    EXPECT_EQ(field->frame().origin.y, 140);
    EXPECT_EQ(field->frame().origin.x, 20);
    EXPECT_EQ(field->displayCount(), 0);
    QVMoveControl(field, 1, -5, -140);
    EXPECT_EQ(field->frame().origin.x, 15);
    EXPECT_EQ(field->frame().origin.y, 0);
    EXPECT_EQ(field->frame().size.width, 120);
    EXPECT_EQ(field->displayCount(), 1);
    // Nothing is checked after this call: moving a null control passes by returning.
    QVMoveControl(nullptr, 1, 5, 5);
    field->release();
}
