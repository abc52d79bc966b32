// The tray list dialog's query on panekit's fake printer: Cancel in the middle of the custom
// papers, Cancel as the worker ends (many times over), and the wake-up before the reads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrUtil.h"
#include "TrayDataHarness.h"
#include "TrayListDlg.h"
#include "harness/QVFakePrinter.h"
#include "panekit/QVCoreContext.h"

namespace {

// The shipped section's identifiers: a tray's property p of tray t, a custom paper's of paper
// index i (1 to 3; "MediaTypeName" is property 7).
std::string sTrayOid(int property, int tray)
{
    return "1.3.6.1.4.1.32473.1.2.1." + std::to_string(property) + "." + std::to_string(tray);
}

std::string sPaperOid(int property, int paper)
{
    return "1.3.6.1.4.1.32473.1.3.1." + std::to_string(property) + "." + std::to_string(paper);
}

const char* const kModelOid = "1.3.6.1.2.1.25.3.2.1.3.1";
constexpr int64_t kManualTray = 6;

// Every tray, the manual feed too, reports its paper type.
void vServeTrays(QVFakePrinter& printer)
{
    for (int tray = 1; tray <= kManualTray; ++tray) {
        printer.setInteger(sTrayOid(1, tray), 0);
        printer.setInteger(sTrayOid(2, tray), tray == 1 ? 3 : 1);
        printer.setInteger(sTrayOid(3, tray), 2);
    }
}

bool bRead(const QVFakePrinter& printer, const std::string& oid)
{
    for (const std::string& read : printer.oidsRead()) {
        if (read == oid)
            return true;
    }
    return false;
}

} // namespace

TEST(TrayListQuery, CancelRestoresThePaperTypesAndKeepsTheNamesRead)
{
    QVFakePrinter printer;
    TrayDataSetup setup;
    setup.device = &printer;
    TrayDataHarness data(setup);
    ASSERT_TRUE(data.harness().show());
    data.writeUserFile("");
    vServeTrays(printer);
    printer.setText(sPaperOid(7, 1), "Glossy");
    printer.setInteger(sPaperOid(2, 1), 101);
    // The second paper's name takes half a minute unless Cancel ends the read.
    printer.setText(sPaperOid(7, 2), "Letterhead", 30000);
    data.harness().cancelWaitingWhen([&] { return bRead(printer, sPaperOid(7, 2)); });
    data.query();

    // The 1M dialog keeps the paper type: the type goes back, the colour read stays.
    EXPECT_EQ(data.trayValue(1, kTrPropertyMediaType), "Plain");
    EXPECT_EQ(data.trayValue(1, kTrPropertyMediaColor), "Yellow");
    EXPECT_EQ(data.trayValue(kManualTray, kTrPropertyMediaColor), "Yellow");
    EXPECT_TRUE(data.harness().alerts().empty());
    EXPECT_EQ(data.harness().waitingCancelCount(), 1);
    // Nothing after the cancelled read was asked.
    EXPECT_EQ(printer.oidsRead().back(), sPaperOid(7, 2));
    // The name read before the cancel is stored; the dialog's conversion is discarded.
    CFOwned<CFDictionaryRef> file(data.copyUserFile());
    CFDictionaryRef custom = static_cast<CFDictionaryRef>(
        CFDictionaryGetValue(file.get(), CFSTR("MIBCustom")));
    ASSERT_NE(custom, nullptr);
    CFDictionaryRef papers =
        static_cast<CFDictionaryRef>(CFDictionaryGetValue(custom, CFSTR("MediaType")));
    ASSERT_NE(papers, nullptr);
    EXPECT_EQ(CFDictionaryGetCount(papers), 1);
    EXPECT_TRUE(CFDictionaryContainsKey(papers, CFSTR("Custom1")));
    EXPECT_FALSE(PDECoreGetContextArgument(data.session())->convertDictionary);
}

TEST(TrayListQuery, CancelAsTheWorkerEndsAlwaysReturns)
{
    // One tray and one custom paper with identifiers keep each of the thousand queries short;
    // the trays without are left out.
    QVFakePrinter printer;
    TrayDataSetup setup;
    setup.device = &printer;
    setup.customInfo =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>Tray</key><dict><key>MIB</key><dict>"
        "<key>TrayIndex</key><dict><key>Tray1</key><integer>1</integer></dict>"
        "<key>BaseOid</key><dict><key>InputSlot</key><string>1.3.6.1.4.1.32473.1.2.1.1</string>"
        "<key>MediaType</key><string>1.3.6.1.4.1.32473.1.2.1.2</string></dict>"
        "<key>CMIndex</key><dict><key>Custom1</key><integer>1</integer></dict>"
        "<key>CMBaseOid</key><dict><key>InputSlot</key><string>1.3.6.1.4.1.32473.1.3.1.1</string>"
        "<key>MediaType</key><string>1.3.6.1.4.1.32473.1.3.1.2</string>"
        "<key>MediaTypeName</key><string>1.3.6.1.4.1.32473.1.3.1.7</string></dict>"
        "<key>KeyTable</key><dict><key>MediaType</key><dict><key>Thick1</key><dict>"
        "<key>MediaType</key><integer>3</integer></dict></dict></dict></dict></dict>"
        "</dict></plist>\n";
    TrayDataHarness data(setup);
    ASSERT_TRUE(data.harness().show());
    vServeTrays(printer);
    for (int64_t tray = 2; tray <= kManualTray; ++tray)
        data.block().trayContext.trayList[tray].enable = 0;
    printer.setText(sPaperOid(7, 1), "Glossy");
    // A query without Cancel shows which read comes last.
    data.query();
    ASSERT_TRUE(data.harness().alerts().empty());
    ASSERT_EQ(data.trayValue(1, kTrPropertyMediaType), "Thick1");

    constexpr int kQueries = 1000;
    const std::string last = printer.oidsRead().back();
    int armed = 0;
    data.harness().onModal("TrayList", [&](QVHarnessModal& dialog) {
        for (int i = 0; i < kQueries; ++i) {
            printer.clearLog();
            // The last read takes 0 to 24 ms, so that Cancel, pressed at the first pass of the
            // modal session that finds it asked for, lands before, while and after the worker
            // reports that it has finished.
            printer.setInteger(last, 0, i % 25);
            if (data.harness().waitingCancelCount() == armed) {
                ++armed;
                data.harness().cancelWaitingWhen([&] { return bRead(printer, last); });
            }
            ASSERT_TRUE(dialog.click(3003));
            ASSERT_EQ(static_cast<TrayListDlg*>(data.trayList())->mCancelFlag.load(), 2);
        }
        dialog.close(true);
    });
    EXPECT_EQ(data.trayList()->willShow(nullptr, false), 1);
    EXPECT_EQ(data.harness().waitingCount(), kQueries + 1);
    EXPECT_GT(data.harness().waitingCancelCount(), kQueries / 4);
    EXPECT_TRUE(data.harness().alerts().empty());
}

TEST(TrayListQuery, TheWakeUpComesBeforeTheReads)
{
    struct Case
    {
        const char* name;
        std::map<std::string, std::string> queue;
        bool read;
        size_t magicPackets;
    };
    const Case cases[] = {
        {"Wake-on-LAN on, the printer never answers: nothing is read",
         {{"device-uri", "socket://127.0.0.1"},
          {"WoLEnable", "true"},
          {"DestMacAddr", "00:1a:2b:3c:4d:5e"}},
         false, 1},
        {"Wake-on-LAN off: the model read wakes the printer first",
         {{"device-uri", "socket://127.0.0.1"}}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVFakePrinter printer;
        printer.setEchoAnswer(0);
        TrayDataSetup setup;
        setup.device = &printer;
        setup.queueOptions = c.queue;
        setup.deviceSettings.echoTries = 2;
        TrayDataHarness data(setup);
        ASSERT_TRUE(data.harness().show());
        vServeTrays(printer);
        data.query();
        EXPECT_EQ(printer.magicPackets().size(), c.magicPackets);
        EXPECT_TRUE(data.harness().alerts().empty());
        std::vector<std::string> reads = printer.oidsRead();
        if (!c.read) {
            EXPECT_TRUE(reads.empty());
            EXPECT_EQ(data.trayValue(1, kTrPropertyMediaType), "Plain");
            continue;
        }
        ASSERT_GE(reads.size(), 2u);
        EXPECT_EQ(reads[0], kModelOid);
        EXPECT_EQ(reads[1], sTrayOid(1, 1));
        EXPECT_EQ(data.trayValue(1, kTrPropertyMediaType), "Thick1");
    }
}
