// Costs of the Tray constraint engine on a large PPD (1000 constraints, 60 paper types, 7
// trays): one update cycle of the tray list dialog (the apply pass and the marking of every
// tray) and one hint 1001. The goal for each is one frame, 16 ms. The engine runs in the
// constraint engine's test plug-in, loaded by panekit's harness, as the tray list dialog runs it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TrayCst.h"
#include "harness/QVHarness.h"
#include "panekit/QVConstraintHelp.h"

namespace {

namespace fs = std::filesystem;

// The paper types are named Type0 to Type59.
const int kPaperTypes = 60;
// Auto must stay first, because the constraint loop starts at index 1 to leave it out. That loop's
// bound of 7 is the length of this array, so the two change together; the 5 in the size loop is
// tied to kSizes in the same way.
const char* const kTrays[] = {"Auto", "Tray1", "Tray2", "Tray3", "Tray4", "Tray5", "Manual"};
const char* const kSizes[] = {"A4", "A5", "A3", "Letter", "Legal"};

// 1000 constraints: every tray but the automatic one against 100 of the paper types (both
// ways) and the sizes against the rest.
std::string sGeneratedPPD()
{
    std::string ppd = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                      "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                      "*PCFileName: \"BENCH.PPD\"\n*Product: \"(V4620)\"\n"
                      "*ModelName: \"QUARVOVELSTIN V4620\"\n*NickName: \"QUARVOVELSTIN V4620\"\n"
                      "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n";
    for (const char* size : kSizes)
        ppd += std::string("*PageSize ") + size + "/" + size + " Paper Size: \"\"\n";
    ppd += "*CloseUI: *PageSize\n*OpenUI *QVInputSlot: PickOne\n*DefaultQVInputSlot: Auto\n";
    for (const char* tray : kTrays)
        ppd += std::string("*QVInputSlot ") + tray + ": \"\"\n";
    ppd += "*CloseUI: *QVInputSlot\n*OpenUI *MediaType: PickOne\n*DefaultMediaType: Type0\n";
    for (int i = 0; i < kPaperTypes; ++i)
        ppd += "*MediaType Type" + std::to_string(i) + "/Paper Type " + std::to_string(i) + ": \"\"\n";
    ppd += "*CloseUI: *MediaType\n";
    int count = 0;
    // Tray t is paired with every third type from t on, so Tray1 gets Type1, Type4 and so on to
    // Type58. Each pair is written in both directions and counts as two. The six trays give 115
    // pairs, so this loop ends at 230 lines, below its limit of 600.
    for (int t = 1; t < 7 && count < 600; ++t) {
        for (int i = t; i < kPaperTypes && count < 600; i += 3) {
            std::string type = "Type" + std::to_string(i);
            ppd += std::string("*UIConstraints: *QVInputSlot ") + kTrays[t] + " *MediaType " +
                   type + "\n*UIConstraints: *MediaType " + type + " *QVInputSlot " + kTrays[t] +
                   "\n";
            count += 2;
        }
    }
    // Fills up to exactly 1000 lines, here 770 of them. Starting from 230, the first is A4 with
    // Type50 (1610 mod 60), then A5 with Type57. Size and type repeat together after 60 lines, so
    // the same pairs come round again.
    for (int s = 0; count < 1000; s = (s + 1) % 5) {
        std::string type = "Type" + std::to_string((count * 7) % kPaperTypes);
        ppd += std::string("*UIConstraints: *PageSize ") + kSizes[s] + " *MediaType " + type + "\n";
        ++count;
    }
    return ppd;
}

// Sets up a scratch folder, the generated PPD and a loaded engine, once per benchmark function and
// outside the timed loop. Check loaded before using dialog or block, which stay null when the
// plug-in fails to load.
class EngineBench
{
public:
    EngineBench()
    {
        char pattern[] = "/tmp/TrayConstraintsBench.XXXXXX";
        mPath = mkdtemp(pattern);
        std::string plist = mPath + "/Printers/QUARVOVELSTIN/V4620/Plist";
        fs::create_directories(plist);
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the harness is built.
        std::ofstream(plist + "/CustomInfo.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>Tray</key><dict><key>MIB</key><dict/></dict></dict></plist>\n";
        std::ofstream(mPath + "/bench.ppd") << sGeneratedPPD();
        QVHarnessFixture fixture;
        fixture.ppdPath = mPath + "/bench.ppd";
        fixture.dataRoot = mPath + "/Printers";
        fixture.userRoot = mPath + "/User";
        fixture.adminRoot = mPath + "/Admin";
        fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
        harness = std::make_unique<QVHarness>(fixture);
        loaded = harness->load("TrayEngine");
        if (!loaded)
            return;
        // Both choices occur in the generated constraints: Tray2, for instance, is barred from
        // Type2, Type5 and on to Type59. They are set before the help table is created.
        harness->setPrintSetting("PageSize", "A5");
        harness->setPrintSetting("QVInputSlot", "Tray2");
        PDECoreCreateCSTHelpTableArgument(harness->session(), 1);
        dialog = harness->host()->subWindow("TrayList");
        block = static_cast<_TrayPluginContextBlock*>(dialog->mmPluginData->pluginContext);
    }
    ~EngineBench()
    {
        // The harness goes first, while its files still exist. Left to member destruction, it
        // would outlive the folder removed below.
        harness.reset();
        // With an error code, remove_all reports a failure through it instead of throwing out of
        // the destructor.
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }

    std::unique_ptr<QVHarness> harness;
    bool loaded = false;
    // Both pointers are borrowed from the harness and are valid only while it lives.
    QVSubWindow* dialog = nullptr;
    _TrayPluginContextBlock* block = nullptr;

private:
    std::string mPath;
};

const _KEYTABLE_UICST_PPD kKeys[] = {
    {"MediaType", 3012, {1, {3011}}},
    {"", 0, {0, {}}},
};

} // namespace

static void UpdateCycle(benchmark::State& state)
{
    EngineBench bench;
    if (!bench.loaded) {
        state.SkipWithError("the engine's test plug-in did not load");
        return;
    }
    // Taken from the engine's own table, so the reported counter shows how many constraints were
    // really loaded.
    int records = PDECoreGetCSTHelpTablePtrArgument(bench.harness->session(), 0)->constraintCount;
    for (auto _ : state) {
        // One iteration is both passes, so the reported time is their sum. The key count of 2
        // includes the last row of kKeys.
        oTrayCstUpdateUIConstraintsArgument(bench.dialog->mmCTLtableRef, kKeys, 2,
                                            bench.harness->session(), bench.block, nullptr, 0);
        oTrayListCstUpdateUIConstraintsArgument(bench.dialog->mmCTLtableRef, kKeys, 2,
                                                bench.harness->session(), bench.block, 2, 0);
    }
    state.counters["constraints"] = records;
}
BENCHMARK(UpdateCycle)->Unit(benchmark::kMillisecond);

static void Hint1001(benchmark::State& state)
{
    EngineBench bench;
    if (!bench.loaded) {
        state.SkipWithError("the engine's test plug-in did not load");
        return;
    }
    for (auto _ : state) {
        CFStringRef message = nullptr;
        vTrayCstEditHintMessage_1001(bench.harness->session(), CFSTR("HINT_1001"), 0, &message);
        if (!message) {
            state.SkipWithError("no hint text");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
        // The caller owns the message; releasing it on each pass keeps memory level, and that cost
        // is part of the measured time.
        CFRelease(message);
    }
}
BENCHMARK(Hint1001)->Unit(benchmark::kMillisecond);
