// The tray list dialogs and the paper type dialog of the shipped Tray bundle, opened as the
// user opens them: the rows and cells of the table, editing, Reset, OK and Cancel (also after
// reading the printer), the read-from-printer button's state, the constraint marks, the 2M
// dialog's pre-punched box and the paper type dialog's bound keys.

#include <gtest/gtest.h>

#include <string>

#include "AppKit/NSTableView.h"
#include "TrContext.h"
#include "TrUtil.h"
#include "TrayHarnessFixture.h"
#include "TrayPluginContext.h"
#include "harness/QVFakePrinter.h"
#include "panekit/IconedCell.h"

namespace {

NSTableView* pTable(QVHarnessModal& dialog)
{
    return dynamic_cast<NSTableView*>(
        PDEControlDataControl(PDEControlDataGetByID(dialog.window()->mmCTLtableRef, 3000)));
}

PDEControlDataRef pControl(QVHarnessModal& dialog, int controlID)
{
    return PDEControlDataGetByID(dialog.window()->mmCTLtableRef, controlID);
}

// The conversion of the user settings file's "MIBCustom": Custom1's name on the printer.
std::string sUserPaperName(QVHarness& harness)
{
    CFOwned<CFDictionaryRef> user(harness.copyUserFile());
    CFTypeRef custom = user ? CFDictionaryGetValue(user.get(), CFSTR("MIBCustom")) : nullptr;
    CFTypeRef papers = custom && CFGetTypeID(custom) == CFDictionaryGetTypeID()
                           ? CFDictionaryGetValue(static_cast<CFDictionaryRef>(custom),
                                                  CFSTR("MediaType"))
                           : nullptr;
    CFTypeRef paper = papers && CFGetTypeID(papers) == CFDictionaryGetTypeID()
                          ? CFDictionaryGetValue(static_cast<CFDictionaryRef>(papers),
                                                 CFSTR("Custom1"))
                          : nullptr;
    return paper && CFGetTypeID(paper) == CFDictionaryGetTypeID()
               ? sTrayText(CFDictionaryGetValue(static_cast<CFDictionaryRef>(paper),
                                                CFSTR("DeviceName")))
               : "";
}

const char kOldPaperName[] =
    "<key>MIBCustom</key><dict><key>MediaType</key><dict><key>Custom1</key><dict>"
    "<key>CSTValue</key><string>Thick1</string><key>DeviceName</key><string>Old Name</string>"
    "</dict></dict></dict>";

std::string sTrayOid(int property, int tray)
{
    return "1.3.6.1.4.1.32473.1.2.1." + std::to_string(property) + "." + std::to_string(tray);
}

std::string sPaperOid(int property, int paper)
{
    return "1.3.6.1.4.1.32473.1.3.1." + std::to_string(property) + "." + std::to_string(paper);
}

} // namespace

// Tray 4 sits in a feed unit that is not installed: the rows are trays 1, 2 and the bypass
// tray, with their paper; the column titles are the options' own names.
TEST(TrayListDialog, RowsListTheEnabledTraysWithTheirPaper)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture("1M", "paper-check.ppd"));
    ASSERT_TRUE(harness.load("Tray"));
    vSetTrayValue(harness, 2, kTrPropertyMediaType, "Thick");
    ASSERT_TRUE(harness.show());
    harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
        NSTableView* table = pTable(dialog);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->numberOfRows(), 3);
        EXPECT_EQ(table->displayedText(0, "name"), "Tray 1");
        EXPECT_EQ(table->displayedText(1, "name"), "Tray 2");
        EXPECT_EQ(table->displayedText(2, "name"), "Bypass Tray");
        EXPECT_EQ(table->displayedText(1, "type"), "Thick");
        EXPECT_EQ(sTrayText(table->tableColumnWithIdentifier("name")->title()), "Paper Tray");
        EXPECT_EQ(sTrayText(table->tableColumnWithIdentifier("type")->title()), "Paper Type");
        // A column the dialog does not know shows "-".
        NSTableColumn* note = new NSTableColumn("note");
        table->addTableColumn(note);
        note->release();
        EXPECT_EQ(table->displayedText(0, "note"), "-");
        // The first tray shows first; a row shows its tray.
        EXPECT_EQ(table->selectedRow(), 0);
        EXPECT_EQ(dialog.value(3001), "Paper Tray : Tray 1");
        EXPECT_TRUE(dialog.selectRow(3000, 2));
        EXPECT_EQ(dialog.value(3001), "Paper Tray : Bypass Tray");
        EXPECT_EQ(pTrayBlock(harness)->selectedItem, 4);
        EXPECT_TRUE(dialog.selectRow(3000, 1));
        EXPECT_EQ(dialog.value(3012), "Thick");
        EXPECT_TRUE(dialog.choose(3012, "Plain"));
        EXPECT_EQ(table->displayedText(1, "type"), "Plain");
        dialog.click(3101);
    });
    ASSERT_TRUE(harness.click(1005));
    EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaType), "Plain");
    EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
}

// Reset puts trays 1 up back to the PPD's paper and the save box to its default; the
// automatic tray keeps its paper. Cancel then brings back what the dialog showed.
TEST(TrayListDialog, ResetKeepsTheAutomaticTrayAndCancelUndoesTheShowing)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Tray"));
    ASSERT_TRUE(harness.show());
    ASSERT_TRUE(harness.choose(1004, "Thick2"));
    vSetTrayValue(harness, 3, kTrPropertyMediaType, "Recycled");
    harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.click(3004));
        EXPECT_TRUE(dialog.click(3103));
        EXPECT_EQ(dialog.value(3004), "False");
        EXPECT_EQ(sTrayValue(harness, 3, kTrPropertyMediaType), "Plain");
        EXPECT_EQ(sTrayValue(harness, 0, kTrPropertyMediaType), "Thick2");
        dialog.click(3102);
    });
    ASSERT_TRUE(harness.click(1005));
    EXPECT_EQ(sTrayValue(harness, 3, kTrPropertyMediaType), "Recycled");
    EXPECT_EQ(sTrayValue(harness, 0, kTrPropertyMediaType), "Thick2");
}

// OK with the save box on keeps every tray's paper in the user settings file.
TEST(TrayListDialog, OKWithTheSaveBoxKeepsTheTraysInTheUserFile)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture());
    ASSERT_TRUE(harness.load("Tray"));
    ASSERT_TRUE(harness.show());
    harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
        EXPECT_TRUE(dialog.selectRow(3000, 1));
        EXPECT_TRUE(dialog.choose(3012, "Thick1"));
        EXPECT_TRUE(dialog.click(3004));
        dialog.click(3101);
    });
    ASSERT_TRUE(harness.click(1005));
    EXPECT_EQ(sUserTraySetting(harness, "Tray2", "MediaType"), "Thick1");
    EXPECT_EQ(sUserTraySetting(harness, "Tray1", "MediaType"), "Plain");
    CFOwned<CFDictionaryRef> user(harness.copyUserFile());
    ASSERT_TRUE(user);
    EXPECT_EQ(sTrayText(CFDictionaryGetValue(user.get(), CFSTR("TrayListSaveConfig"))), "True");
    EXPECT_EQ(harness.printSetting("TrayListSaveConfig"), "True");

    // The next dialog takes them from the file.
    QVHarness next(folder.fixture());
    ASSERT_TRUE(next.load("Tray"));
    EXPECT_EQ(sTrayValue(next, 2, kTrPropertyMediaType), "Thick1");
}

// The printer is read, then the user cancels the dialog: the trays' paper and the printer's
// paper names in the user settings file are those of the showing again.
TEST(TrayListDialog, CancelAfterAQueryRestoresThePaperAndTheNames)
{
    TrayHarnessFolder folder;
    folder.writeUserFile(kOldPaperName);
    QVFakePrinter printer;
    QVHarnessFixture fixture = folder.fixture();
    fixture.device = &printer;
    fixture.queueOptions = std::map<std::string, std::string>{{"device-uri", "socket://127.0.0.1"}};
    for (int tray = 1; tray <= 6; ++tray) {
        printer.setInteger(sTrayOid(1, tray), 0);
        printer.setInteger(sTrayOid(2, tray), 2); // Recycled
    }
    printer.setText(sPaperOid(7, 1), "Glossy");
    printer.setInteger(sPaperOid(2, 1), 101);
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("Tray"));
    ASSERT_TRUE(harness.show());
    EXPECT_EQ(sUserPaperName(harness), "Old Name");
    harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
        EXPECT_TRUE(PDEControlDataIsEnabled(pControl(dialog, 3003)));
        EXPECT_TRUE(dialog.click(3003));
        EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaType), "Recycled");
        EXPECT_EQ(sUserPaperName(harness), "Glossy");
        dialog.click(3102);
    });
    ASSERT_TRUE(harness.click(1005));
    EXPECT_EQ(harness.waitingCount(), 1);
    EXPECT_TRUE(harness.alerts().empty());
    EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaType), "Plain");
    EXPECT_EQ(sUserPaperName(harness), "Old Name");
    EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
}

// Reading the printer needs a printer to ask and a user settings file to keep its names.
TEST(TrayListDialog, ReadButtonNeedsThePrinterAndAWritableUserFile)
{
    struct
    {
        const char* name;
        bool address;
        int userFileWritable;
        bool enabled;
    } const cases[] = {
        {"a printer and a writable file", true, 1, true},
        {"no printer address", false, 1, false},
        {"a user file that cannot be written", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayHarnessFolder folder;
        QVFakePrinter printer;
        QVHarnessFixture fixture = folder.fixture();
        fixture.device = &printer;
        fixture.userFileWritable = c.userFileWritable;
        fixture.queueOptions = std::map<std::string, std::string>{};
        if (c.address)
            (*fixture.queueOptions)["device-uri"] = "socket://127.0.0.1";
        QVHarness harness(fixture);
        ASSERT_TRUE(harness.load("Tray"));
        ASSERT_TRUE(harness.show());
        harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
            EXPECT_EQ(PDEControlDataIsEnabled(pControl(dialog, 3003)), c.enabled);
            dialog.click(3101);
        });
        ASSERT_TRUE(harness.click(1005));
    }
}

// On A3 the PPD forbids envelopes: the dialog's paper type pop-up, which only the main pane's
// key table names, disables the item and marks it, and a tray holding envelopes carries the
// warning image in the table.
TEST(TrayListDialog, ConstraintsMarkTheTraysAndThePopUpThroughTheMainPanesKeyTable)
{
    TrayHarnessFolder folder;
    QVHarness harness(folder.fixture("1M", "paper-check.ppd"));
    harness.setPrintSetting("PageSize", "A3");
    ASSERT_TRUE(harness.load("Tray"));
    vSetTrayValue(harness, 2, kTrPropertyMediaType, "Envelope");
    ASSERT_TRUE(harness.show());
    harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
        // Tray 1 is shown: no envelopes on A3, no thick paper from tray 1.
        PDEControlDataRef popup = pControl(dialog, 3012);
        EXPECT_TRUE(PDEControlDataItemIsEnabled(popup, 1));
        EXPECT_FALSE(PDEControlDataItemIsEnabled(popup, 2));
        EXPECT_FALSE(PDEControlDataItemIsEnabled(popup, 3));
        EXPECT_TRUE(PDEControlDataItemIsEnabled(popup, 4));
        NSTableView* table = pTable(dialog);
        ASSERT_NE(table, nullptr);
        IconedCell* cell =
            dynamic_cast<IconedCell*>(table->tableColumnWithIdentifier("name")->dataCell());
        ASSERT_NE(cell, nullptr);
        table->displayedText(1, "name");
        EXPECT_NE(cell->image(), nullptr);
        table->displayedText(0, "name");
        EXPECT_EQ(cell->image(), nullptr);
        dialog.click(3101);
    });
    ASSERT_TRUE(harness.click(1005));
    EXPECT_TRUE(pTrayContext(harness)->trayList[2].isConstraints);
    EXPECT_FALSE(pTrayContext(harness)->trayList[1].isConstraints);
}

// The 2M dialog edits colour, pre-punched and weight too; checking the pre-punched box gives
// the tray the choice at position 1.
TEST(TrayListDialog2M, EditsEveryPaperPropertyOfTheTray)
{
    TrayHarnessFolder folder;
    QVHarnessFixture fixture = folder.fixture("2M");
    fixture.activeVariants["TrayList"] = "2M";
    QVHarness harness(fixture);
    ASSERT_TRUE(harness.load("Tray"));
    harness.onModal("TrayList", [&](QVHarnessModal& dialog) {
        NSTableView* table = pTable(dialog);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(pControl(dialog, 3013), nullptr);
        EXPECT_TRUE(dialog.selectRow(3000, 1));
        EXPECT_TRUE(dialog.click(3015));
        EXPECT_TRUE(dialog.choose(3014, "Pink"));
        EXPECT_TRUE(dialog.choose(3017, "Heavy"));
        EXPECT_EQ(table->displayedText(1, "pnch"), "On");
        EXPECT_EQ(table->displayedText(1, "colr"), "Pink");
        EXPECT_EQ(table->displayedText(1, "wght"), "164-256 g/m2");
        EXPECT_EQ(table->displayedText(0, "pnch"), "Off");
        // The tray shown again shows its paper.
        EXPECT_TRUE(dialog.selectRow(3000, 0));
        EXPECT_TRUE(dialog.selectRow(3000, 1));
        EXPECT_EQ(dialog.value(3015), "True");
        EXPECT_EQ(dialog.value(3014), "Pink");
        dialog.click(3101);
    });
    EXPECT_EQ(harness.host()->subWindow("TrayList")->willShow(nullptr, false), kQVWillShowOK);
    EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaHole), "True");
    EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaColor), "Pink");
    EXPECT_EQ(sTrayValue(harness, 2, kTrPropertyMediaWeight), "Heavy");
    EXPECT_TRUE(harness.failures().empty()) << harness.failures().front();
}

// The 2M paper type dialog's controls are bound to the PPD keys: OK writes them into the print
// settings, Cancel leaves them.
TEST(PaperTypeDialog2M, BoundKeysGoIntoThePrintSettingsOnOK)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        TrayHarnessFolder folder;
        QVHarness harness(folder.fixture("2M"));
        ASSERT_TRUE(harness.load("Tray"));
        harness.onModal("PaperTypeSet", [&](QVHarnessModal& dialog) {
            EXPECT_TRUE(dialog.choose(3003, "Thick1"));
            EXPECT_TRUE(dialog.choose(3005, "Blue"));
            EXPECT_TRUE(dialog.click(3006));
            EXPECT_TRUE(dialog.choose(3008, "Heavy"));
            EXPECT_FALSE(dialog.click(3104));
            dialog.click(ok ? 3101 : 3102);
        });
        QVSubWindow* paperType = harness.host()->subWindow("PaperTypeSet");
        ASSERT_NE(paperType, nullptr);
        EXPECT_EQ(paperType->willShow(nullptr, false), ok ? kQVWillShowOK : kQVWillShowCancel);
        EXPECT_EQ(harness.printSetting("MediaType"), ok ? "Thick1" : "");
        EXPECT_EQ(harness.printSetting("QVMediaColor"), ok ? "Blue" : "");
        EXPECT_EQ(harness.printSetting("Prepunched"), ok ? "True" : "");
        EXPECT_EQ(harness.printSetting("QVMediaWeight"), ok ? "Heavy" : "");
        // Help is hidden: the one failure is the click on it.
        EXPECT_EQ(harness.failures().size(), 1u);
    }
}
