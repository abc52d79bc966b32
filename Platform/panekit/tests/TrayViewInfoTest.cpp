// The shared tray detail list: the trays the installed options allow, each with the paper the
// Tray pane keeps for it, and the job's tray.

#include <filesystem>

#include <gtest/gtest.h>

#include "AppKit/NSPopUpButton.h"
#include "HarnessFixture.h"
#include "panekit/QVPPD.h"
#include "panekit/QVTrayViewInfo.h"

namespace {

std::string sKey(CFStringRef key)
{
    return key ? sCF(key) : "(none)";
}

// One tray entry as "key enable group: type colour punched weight".
std::string sTicket(const TrayTicketInfo& t)
{
    return sKey(t.inputSlotKey) + " " + std::to_string(t.enable) + " " + std::to_string(t.groupID) +
           ": " + sKey(t.mediaTypeKey) + " " + sKey(t.mediaColorKey) + " " + sKey(t.prepunchedKey) +
           " " + sKey(t.mediaWeightKey);
}

std::vector<std::string> sTrays(const TrayViewInfo& record)
{
    std::vector<std::string> rows;
    for (SInt64 t = 0; t < record.trayCount; ++t)
        rows.push_back(sTicket(record.trayList[t]));
    return rows;
}

// What the Tray pane keeps in the dialog: Tray1 holds yellow custom paper, Tray2 plain paper,
// Tray3 a paper type the PPD does not have.
const char* const kTrayListSetting =
    "<dict><key>TrayListSetting</key><dict>"
    "<key>Tray1</key><dict><key>MediaType</key><string>Custom1</string>"
    "<key>QVMediaColor</key><string>Yellow</string></dict>"
    "<key>Tray2</key><dict><key>MediaType</key><string>Plain</string></dict>"
    "<key>Tray3</key><dict><key>MediaType</key><string>Bogus</string></dict>"
    "</dict></dict>";

class TrayDetailList : public ::testing::Test
{
protected:
    void keepTrayList()
    {
        CFOwned<CFDictionaryRef> model(static_cast<CFDictionaryRef>(cfCreatePlist(kTrayListSetting)));
        PDECoreSetModelDictionary(session, model.get());
    }
    QVTestSession dialog{PaneFixtureSession("TrayPaper.ppd")};
    QVSession session = dialog.session();
    TrayViewInfo record{};
    NSPopUpButton* popup = new NSPopUpButton();
    void TearDown() override
    {
        DetailViewTrayTerminate(&record);
        popup->release();
    }
};

} // namespace

TEST_F(TrayDetailList, ListsTheTraysWithTheirKeptPaperAndTheJobsTray)
{
    keepTrayList();
    dialog.setPrintSetting("QVInputSlot", "Tray3");
    dialog.setPrintSetting("MediaType", "Thick");
    ASSERT_EQ(DetailViewTrayInit(&record, popup, session), 0);
    EXPECT_EQ(record.inputSlotCount, 5u);
    ASSERT_EQ(record.trayCount, 4);
    // Tray3 and Tray4 sit in the paper feed unit, which is not installed. Tray3's stored type
    // is no choice: as the job's tray it takes the job's paper type.
    EXPECT_EQ(sTrays(record), (std::vector<std::string>{
                                  "Tray1 1 1: Custom1 Yellow False Light",
                                  "Tray2 1 2: Plain White False Light",
                                  "Tray3 0 3: Thick White False Light",
                                  "Tray4 0 4: Plain White False Light",
                              }));
    EXPECT_EQ(sTicket(record.currentTray), "Tray3 0 3: Thick White False Light");
    EXPECT_EQ(record.enableTrayList, 1);
    EXPECT_EQ(record.flagInputSlot, 1);
    EXPECT_EQ(record.flagMediaType, 1);
    EXPECT_EQ(record.flagMediaColor, 0);
    EXPECT_STREQ(record.inputSlotState, "Tray3");
    EXPECT_STREQ(record.inputSlotStateTmp, "");
    ASSERT_NE(record.ppdMediaType, nullptr);
    EXPECT_EQ(sCF(PPDUIOptionKeyToAlias(record.ppdMediaType, record.trayList[0].mediaTypeKey)),
              "Custom Paper 1");
    ASSERT_NE(record.ppdMediaWeight, nullptr);

    // The pop-up offers every tray choice, the missing trays greyed, the job's tray chosen.
    ASSERT_EQ(popup->numberOfItems(), 5);
    EXPECT_EQ(sCF(popup->itemTitleAtIndex(1)), "Tray 1");
    EXPECT_TRUE(popup->isItemEnabled(2));
    EXPECT_FALSE(popup->isItemEnabled(3));
    EXPECT_FALSE(popup->isItemEnabled(4));
    EXPECT_EQ(popup->indexOfSelectedItem(), 3);
}

TEST_F(TrayDetailList, RefreshFollowsTheJobAndTheKeptPaper)
{
    ASSERT_EQ(DetailViewTrayInit(&record, nullptr, session), 0);
    // Nothing kept, nothing in the job: the PPD's defaults.
    EXPECT_EQ(sTicket(record.currentTray), "Auto 1 0: Plain White False Light");
    EXPECT_EQ(sKey(record.trayList[0].mediaTypeKey), "Plain");
    EXPECT_EQ(record.flagInputSlot, 0);

    keepTrayList();
    dialog.setPrintSetting("QVInputSlot", "Tray1");
    dialog.setPrintSetting("QVMediaWeight", "Heavy");
    ASSERT_EQ(DetailViewTrayUIUpdate(&record, session), 0);
    // The job's tray without a paper type of its own takes the tray's kept paper.
    EXPECT_EQ(sTicket(record.currentTray), "Tray1 1 1: Custom1 Yellow False Heavy");
    EXPECT_EQ(record.flagMediaType, 0);
    EXPECT_EQ(record.flagMediaWeight, 1);
    EXPECT_EQ(sTicket(record.trayList[0]), "Tray1 1 1: Custom1 Yellow False Heavy");
    EXPECT_EQ(sTicket(record.trayList[1]), "Tray2 1 2: Plain White False Light");
    EXPECT_STREQ(record.inputSlotState, "Tray1");
    EXPECT_STREQ(record.inputSlotStateTmp, "Auto");

    // A tray the PPD does not know is the PPD's default tray.
    dialog.setPrintSetting("QVInputSlot", "Tray9");
    ASSERT_EQ(DetailViewTrayUIUpdate(&record, session), 0);
    EXPECT_EQ(sKey(record.currentTray.inputSlotKey), "Auto");
    EXPECT_EQ(record.flagInputSlot, 0);
    EXPECT_EQ(DetailViewTrayUIUpdate(&record, nullptr), -50);
    EXPECT_EQ(DetailViewTrayUIUpdate(nullptr, session), -50);
}

// Without the Tray pane in the dialog, the paper saved in the user settings file is listed.
TEST(TrayViewInfo, TakesTheSavedTrayListWithoutAKeptOne)
{
    QVTestSession dialog(PaneFixtureSession("TrayPaper.ppd"));
    dialog.writeUserFile("<key>TrayListSetting</key><dict><key>Tray2</key><dict>"
                         "<key>MediaType</key><string>Thick</string>"
                         "<key>Prepunched</key><string>True</string></dict></dict>");
    QVSession session = dialog.session();
    TrayViewInfo record{};
    ASSERT_EQ(DetailViewTrayInit(&record, nullptr, session), 0);
    EXPECT_EQ(sTicket(record.trayList[1]), "Tray2 1 2: Thick White True Light");
    EXPECT_EQ(sTicket(record.trayList[0]), "Tray1 1 1: Plain White False Light");
    DetailViewTrayTerminate(&record);
}

TEST(TrayViewInfo, RemakeReadsThePPDAgain)
{
    TemporaryFolder folder;
    const std::string ppd = folder.file("queue.ppd");
    std::filesystem::copy_file(QV_PANEKIT_FIXTURES "/TrayPaper.ppd", ppd);
    QVTestSessionOptions options = PaneFixtureSession("TrayPaper.ppd");
    options.ppdPath = ppd;
    QVTestSession dialog(options);
    QVSession session = dialog.session();
    NSPopUpButton* popup = new NSPopUpButton();
    TrayViewInfo record{};
    ASSERT_EQ(DetailViewTrayInit(&record, popup, session), 0);
    ASSERT_EQ(record.trayCount, 4);

    // A PPD without trays: no entries, no tray option, an empty pop-up.
    std::filesystem::copy_file(QV_PANEKIT_FIXTURES "/TestPane.ppd", ppd,
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(DetailViewTrayRemake(&record, popup, session), 0);
    EXPECT_EQ(record.trayCount, 0);
    EXPECT_EQ(record.trayList, nullptr);
    EXPECT_EQ(record.ppdInputSlot, nullptr);
    EXPECT_NE(record.ppdMediaType, nullptr);
    EXPECT_EQ(record.enableTrayList, 0);
    EXPECT_EQ(sKey(record.currentTray.inputSlotKey), "(none)");
    EXPECT_EQ(sKey(record.currentTray.mediaTypeKey), "Plain");
    EXPECT_EQ(popup->numberOfItems(), 0);

    // No PPD at all: the record stays empty.
    std::filesystem::remove(ppd);
    EXPECT_EQ(DetailViewTrayRemake(&record, popup, session), -43);
    EXPECT_EQ(record.ppdMediaType, nullptr);
    EXPECT_EQ(sKey(record.currentTray.mediaTypeKey), "(none)");
    DetailViewTrayTerminate(&record);
    EXPECT_EQ(record.trayCount, 0);
    EXPECT_STREQ(record.inputSlotState, "");
    DetailViewTrayTerminate(nullptr);
    EXPECT_EQ(DetailViewTrayInit(nullptr, popup, session), -50);
    EXPECT_EQ(DetailViewTrayInit(&record, popup, nullptr), -50);
    popup->release();
}
