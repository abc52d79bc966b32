// The tray list dialog's query against a real snmpd on 127.0.0.1, read through the device
// service: the shipped section's identifiers, the choices the values select by the key
// tables, a flagged tray, a printer that never answers (also cancelled), and loop-back.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "AppKit/NSPopUpButton.h"
#include "ServiceFixture.h"
#include "TrUtil.h"
#include "TrayDataHarness.h"
#include "TrayListDlg1M.h"
#include "panekit/QVServiceDeviceBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

// The property comes before the tray, as column and row of a table: property 1 of tray 2 ends in
// 2.1.1.2.
std::string sTrayOid(int property, int tray)
{
    return "1.3.6.1.4.1.32473.1.2.1." + std::to_string(property) + "." + std::to_string(tray);
}

// Same layout as the trays' identifiers but under 3.1 instead of 2.1, which lets the tests tell
// tray reads from paper reads by prefix alone.
std::string sPaperOid(int property, int paper)
{
    return "1.3.6.1.4.1.32473.1.3.1." + std::to_string(property) + "." + std::to_string(paper);
}

// One line of snmpd configuration that fixes the value the agent answers with. The leading dot
// anchors the identifier at the root, and the newline lets callers join lines by plain addition.
std::string sInteger(const std::string& oid, int value)
{
    return "override ." + oid + " integer " + std::to_string(value) + "\n";
}

// The text goes between the quotes unescaped, so it must hold no double quote itself.
std::string sText(const std::string& oid, const std::string& text)
{
    return "override ." + oid + " octet_str \"" + text + "\"\n";
}

// Five values for a tray: paper type, colour, hole, weight, second side.
std::string sTray(int tray, int status, std::vector<int> values)
{
    // Property 1 is the status, and values[p] goes to property p + 2. For {3, 2, 1, 2, 0} that
    // fills properties 2 to 6; a shorter list such as {101} defines property 2 only and leaves the
    // others without an override.
    std::string lines = sInteger(sTrayOid(1, tray), status);
    for (size_t p = 0; p < values.size(); ++p)
        lines += sInteger(sTrayOid(static_cast<int>(p) + 2, tray), values[p]);
    return lines;
}

// What the printer holds: tray 1 thick yellow pre-punched medium paper, tray 2 plain paper
// printed on one side, tray 3 the first custom paper, trays 4 and 5 recycled paper, the
// manual feed transparencies; custom papers 1 and 2 with names, 3 without.
std::string sPrinter(int tray2Status)
{
    // Only tray 2's status varies between tests. For a custom paper, property 7 holds the name and
    // property 2 the type value: paper 1 is 101, the value tray 3 reports.
    return sTray(1, 0, {3, 2, 1, 2, 0}) + sTray(2, tray2Status, {1, 1, 0, 1, 1}) +
           sTray(3, 0, {101}) + sTray(4, 0, {2}) + sTray(5, 0, {2}) + sTray(6, 0, {5}) +
           sText(sPaperOid(7, 1), "Glossy <&> 120") + sInteger(sPaperOid(2, 1), 101) +
           sText(sPaperOid(7, 2), "Letterhead") + sInteger(sPaperOid(2, 2), 102) +
           sInteger(sPaperOid(2, 3), 103);
}

// The order fixes how sPaper joins the values, so it must match the order in kDefaults and in the
// expected strings.
const FourCharCode kPaper[] = {kTrPropertyMediaType, kTrPropertyMediaColor, kTrPropertyMediaHole,
                               kTrPropertyMediaWeight, kTrPropertySecondSide};

// Joins a tray's five settings with bars, so one comparison covers them all and a failure prints
// the whole paper.
std::string sPaper(TrayDataHarness& data, int64_t tray)
{
    std::string out;
    for (FourCharCode code : kPaper)
        out += (out.empty() ? "" : "|") + data.trayValue(tray, code);
    return out;
}

// What a tray holds as long as no query has changed it.
const char* const kDefaults = "Plain|White|False|Light|False";
// Also the last tray, so the loops over trays 1 up end with it.
constexpr int64_t kManualTray = 6;

// The BER form of a dotted identifier's arcs after "1.3", as it stands in a GET.
std::string sBerArcs(const std::string& dotted)
{
    // BER packs the first two arcs into one byte, so that byte is left out and matching starts at
    // the third arc. Each later arc is written in groups of seven bits, highest first, with the
    // top bit set on all but the last byte: 32473 becomes 81 FD 59.
    std::string ber;
    size_t at = 4; // past "1.3."
    while (at <= dotted.size()) {
        size_t end = dotted.find('.', at);
        // On the last arc end is npos, and substr then takes the rest of the string.
        unsigned long arc = std::stoul(dotted.substr(at, end - at));
        std::string bytes(1, static_cast<char>(arc & 0x7F));
        for (arc >>= 7; arc; arc >>= 7)
            bytes.insert(bytes.begin(), static_cast<char>(0x80 | (arc & 0x7F)));
        ber += bytes;
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return ber;
}

// A file that cannot be opened gives an empty string, so a check that something is absent needs
// another that something is present.
std::string sFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The tests share one device service process, started once for the suite, while each test has its
// own backend and its own printer: a real snmpd or a bound UDP socket that stays silent. stSetup
// joins the two by giving the session the backend and the printer's port.
class TrayQueryDevice : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A failed start is only recorded here; SetUp then fails each test with the reason before
        // its body runs.
        service_ = new ServiceProcess;
        std::string why;
        if (!bStartService(service_, {}, &why))
            startFailure_ = why;
    }
    static void TearDownTestSuite() { delete service_; }
    void SetUp() override { ASSERT_TRUE(startFailure_.empty()) << startFailure_; }

    // A session whose printer is the agent at port, read through the service.
    TrayDataSetup stSetup(int port, const std::string& customInfo = "")
    {
        TrayDataSetup setup;
        // The setup holds a pointer to the fixture's member, so it must not be used after the test
        // ends.
        setup.device = &backend_;
        setup.queueOptions = {};
        setup.deviceSettings.printerAddress = "127.0.0.1";
        setup.deviceSettings.snmpPort = port;
        setup.deviceSettings.snmpTimeoutMs = 500;
        setup.deviceSettings.snmpRetries = 1;
        setup.customInfo = customInfo;
        return setup;
    }

    static inline ServiceProcess* service_ = nullptr;
    static inline std::string startFailure_;
    // Built anew for each test, after SetUpTestSuite has run, so the service's socket path is
    // known by then.
    QVServiceDeviceBackend backend_{service_ ? service_->socketPath() : std::string()};
};

} // namespace

TEST_F(TrayQueryDevice, TheKeyTablesTurnThePrintersValuesIntoChoices)
{
    ServiceProcess snmpd;
    int port = 0;
    std::string why;
    ASSERT_TRUE(bStartSnmpd(&snmpd, sPrinter(0), &port, &why)) << why;
    TrayDataHarness data(stSetup(port));
    ASSERT_TRUE(data.harness().show());
    data.writeUserFile("");
    std::vector<std::string> popup;
    // The callback runs while the tray list dialog is open, so the titles are copied out as
    // strings and compared after it has closed.
    data.query([&](QVHarnessModal& dialog) {
        NSPopUpButton* types = static_cast<TrayListDlg1M*>(dialog.window())->oPaperTypePopup;
        for (int i = 0; i < types->numberOfItems(); ++i)
            popup.push_back(sCFText(types->itemTitleAtIndex(i)));
    });
    EXPECT_TRUE(data.harness().alerts().empty());
    // The agent's 3, 2, 1, 2, 0 for tray 1, each turned into a choice by its own key table.
    EXPECT_EQ(sPaper(data, 1), "Thick1|Yellow|True|Medium|False");
    // Type 1 alone would be Plain; the second side value 1 makes it Plain_2nd and sets the last
    // field to True.
    EXPECT_EQ(sPaper(data, 2), "Plain_2nd|White|False|Light|True");
    EXPECT_EQ(data.trayValue(3, kTrPropertyMediaType), "Custom1");
    EXPECT_EQ(data.trayValue(4, kTrPropertyMediaType), "Recycled");
    EXPECT_EQ(data.trayValue(kManualTray, kTrPropertyMediaType), "Transparency");
    EXPECT_EQ(sPaper(data, 0), kDefaults) << "the automatic tray is not read";

    // The printer's names: in the user settings file and, after the refresh, in the paper
    // type pop-up in place of the PPD's.
    CFOwned<CFDictionaryRef> file(data.copyUserFile());
    // This dictionary and the one inside it are borrowed from file, which must stay alive while
    // they are read.
    CFDictionaryRef custom = static_cast<CFDictionaryRef>(
        CFDictionaryGetValue(file.get(), CFSTR("MIBCustom")));
    ASSERT_NE(custom, nullptr);
    CFDictionaryRef papers =
        static_cast<CFDictionaryRef>(CFDictionaryGetValue(custom, CFSTR("MediaType-Tray3")));
    ASSERT_NE(papers, nullptr);
    // Each named paper has two entries, one for each side, though the printer gives one name.
    for (const char* paper : {"Custom1", "Custom1_2nd", "Custom2", "Custom2_2nd"}) {
        CFOwned<CFStringRef> key(CFStringCreateWithCString(nullptr, paper, kCFStringEncodingUTF8));
        EXPECT_TRUE(CFDictionaryContainsKey(papers, key.get())) << paper;
    }
    EXPECT_FALSE(CFDictionaryContainsKey(papers, CFSTR("Custom3"))) << "a paper without a name";
    auto shown = [&](const std::string& title) {
        return std::find(popup.begin(), popup.end(), title) != popup.end();
    };
    // The name holds characters that XML reserves; the pop-up must show them as the printer sent
    // them.
    EXPECT_TRUE(shown("Glossy <&> 120"));
    EXPECT_TRUE(shown("Letterhead"));
    // Paper 3 has a type value but no name at the printer, so its title stays the PPD's.
    EXPECT_TRUE(shown("Custom Paper 3"));
}

TEST_F(TrayQueryDevice, AFlaggedTrayKeepsItsPaperAndTheUserIsToldOnce)
{
    ServiceProcess snmpd;
    int port = 0;
    std::string why;
    // The status is nonzero for tray 2 only, with just bit 20 set; the other trays report 0.
    ASSERT_TRUE(bStartSnmpd(&snmpd, sPrinter(1 << 20), &port, &why)) << why;
    TrayDataHarness data(stSetup(port));
    ASSERT_TRUE(data.harness().show());
    // Queued before the query, because the alert comes up while the query runs.
    data.harness().queueAlertAnswer(1);
    data.query();
    ASSERT_EQ(data.harness().alerts().size(), 1u);
    EXPECT_NE(data.harness().alerts()[0].informativeText.find("could not be read"),
              std::string::npos);
    // The agent does hold values for this tray, which would have given Plain_2nd; the defaults
    // show that they were not taken.
    EXPECT_EQ(sPaper(data, 2), kDefaults);
    // The trays after it are read all the same.
    EXPECT_EQ(sPaper(data, 1), "Thick1|Yellow|True|Medium|False");
    EXPECT_EQ(data.trayValue(3, kTrPropertyMediaType), "Custom1");
}

TEST_F(TrayQueryDevice, APrinterThatNeverAnswersStopsTheQuery)
{
    int port = 0;
    // The socket is bound but never replied from. Requests therefore time out instead of being
    // refused, and they wait in its queue to be counted afterwards.
    int mute = iBindLoopbackUdp(0, &port);
    ASSERT_GE(mute, 0);
    TrayDataSetup setup = stSetup(port);
    setup.deviceSettings.snmpTimeoutMs = 200;
    // Without retries each read sends one datagram, so the number of datagrams below is the number
    // of reads.
    setup.deviceSettings.snmpRetries = 0;
    TrayDataHarness data(setup);
    ASSERT_TRUE(data.harness().show());
    data.harness().queueAlertAnswer(1);
    data.query();
    ASSERT_EQ(data.harness().alerts().size(), 1u);
    EXPECT_NE(data.harness().alerts()[0].informativeText.find("could not be reached"),
              std::string::npos);
    for (int64_t tray = 1; tray <= kManualTray; ++tray)
        EXPECT_EQ(sPaper(data, tray), kDefaults) << "tray " << tray;
    // The wake-up read and tray 1's status: nothing after the first tray, no custom paper.
    std::vector<std::string> requests;
    for (std::string datagram; bReceiveDatagram(mute, 0, &datagram);)
        requests.push_back(datagram);
    EXPECT_EQ(requests.size(), 2u);
    // Searched for as raw bytes anywhere in a datagram, so the test need not parse the SNMP
    // message. The prefix without property and paper matches a read of any custom paper.
    const std::string paper = sBerArcs("1.3.6.1.4.1.32473.1.3.1");
    const std::string status = sBerArcs(sTrayOid(1, 1));
    bool statusAsked = false;
    for (const std::string& request : requests) {
        EXPECT_EQ(request.find(paper), std::string::npos) << "a custom paper was asked for";
        // One request with the status is enough, since the wake-up read asks for something else.
        statusAsked = statusAsked || request.find(status) != std::string::npos;
    }
    EXPECT_TRUE(statusAsked);
    close(mute);
}

TEST_F(TrayQueryDevice, CancelOnAPrinterThatNeverAnswersComesBackWithinATry)
{
    int port = 0;
    int mute = iBindLoopbackUdp(0, &port);
    ASSERT_GE(mute, 0);
    TrayDataSetup setup = stSetup(port);
    // Without Cancel the first read alone would wait 2 s five times.
    setup.deviceSettings.snmpTimeoutMs = 2000;
    setup.deviceSettings.snmpRetries = 4;
    TrayDataHarness data(setup);
    ASSERT_TRUE(data.harness().show());
    // Differs from the default Plain, so the last check shows that the cancelled query kept the
    // tray's paper and did not reset it.
    TrUtilSetTrayKey(&data.block().trayContext, 1, kTrPropertyMediaType, CFSTR("Thick2"));
    // Cancel once the printer has been asked.
    data.harness().cancelWaitingWhen([&] {
        // Becomes true when a request has arrived, so Cancel falls in the middle of a wait and not
        // before the query has begun.
        std::string datagram;
        return bReceiveDatagram(mute, 0, &datagram);
    });
    Clock::time_point start = Clock::now();
    data.query();
    // Five tries of 2 s would take 10 s, so staying under 8 s shows that Cancel cut the first read
    // short.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(8));
    EXPECT_EQ(data.harness().waitingCancelCount(), 1);
    EXPECT_TRUE(data.harness().alerts().empty());
    EXPECT_EQ(data.trayValue(1, kTrPropertyMediaType), "Thick2");
    close(mute);
}

TEST_F(TrayQueryDevice, LoopBackTakesTheTraysFromTheSettingsAndTheNamesFromThePrinter)
{
    ServiceProcess snmpd;
    int port = 0;
    std::string why;
    // The debug switch makes snmpd log the identifiers it handles, which the checks at the end
    // search for.
    ASSERT_TRUE(bStartSnmpd(&snmpd, sPrinter(0), &port, &why, {"-Dsnmp_agent"})) << why;
    // Values 4 and 5 select Thick2 and Pink, neither of which the agent reports for a tray, so the
    // results show which source was used.
    std::string customInfo = sShippedCustomInfoWithDebug(
        "<key>DispEnable</key><false/><key>LoopBackEnable</key><true/><key>Values</key><dict>"
        "<key>MediaType</key><integer>4</integer><key>MediaColor</key><integer>5</integer></dict>");
    TrayDataHarness data(stSetup(port, customInfo));
    ASSERT_TRUE(data.harness().show());
    // Stops here if the debug section was not taken over, as the query would then read the trays
    // from the printer.
    ASSERT_EQ(data.block().trayContext.debug.bLoopBackEnable, 1);
    data.writeUserFile("");
    data.query();
    EXPECT_TRUE(data.harness().alerts().empty());
    for (int64_t tray = 1; tray <= kManualTray; ++tray)
        EXPECT_EQ(data.trayValue(tray, kTrPropertyMediaType), "Thick2") << "tray " << tray;
    EXPECT_EQ(data.trayValue(1, kTrPropertyMediaColor), "Pink");
    std::string log = sFile(snmpdLogPath(&snmpd));
    EXPECT_EQ(log.find("32473.1.2.1."), std::string::npos) << "a tray was read";
    // The name of custom paper 1 must have been asked for. This also proves that the log records
    // identifiers at all, without which the check above would pass on an empty log.
    EXPECT_NE(log.find("32473.1.3.1.7.1"), std::string::npos) << log.substr(0, 2000);
    EXPECT_NE(data.block().trayContext.customMediaList[10].optMediaTypeName.value, nullptr);
}
