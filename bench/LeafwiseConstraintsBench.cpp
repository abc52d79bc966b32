// Cost of the per-page check of all ten lists, which the Leafwise main pane runs at every
// update: 1000 help-table records (item records on the per-page choices, value changes on
// them and on the job's values) against ten full lists of 30 page rows. The goal is well under
// one frame, 16 ms. The Leafwise bundle runs in panekit's harness on the bundled PPD.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LeafwiseCst.h"
#include "TestHelpTable.h"
#include "harness/QVHarness.h"

namespace {

namespace fs = std::filesystem;

// The rows and records below cycle through these tables with fixed divisors (4, 7, 3 and 4), so a
// table that changes its length needs its divisor changed too.
const char* const kPrintTypes[] = {"Same", "Single", "Double", "Blank"};
const char* const kTrays[] = {"Same", "Tray1", "Tray2", "Tray3", "Tray4", "Tray5", "Manual"};
const char* const kSwitches[] = {"Same", "On", "Off"};
const char* const kTargets[] = {"PP-StapleSet", "PP-PunchSet", "PP-InputSlot", "PP-PrintType"};

// The constructor builds a data directory, loads the bundle from it, fills the lists and installs
// the help table, so the benchmarks time the check alone. They must test loaded first: after a
// failed load, block and table are still null.
class ListsBench
{
public:
    ListsBench()
    {
        char pattern[] = "/tmp/LeafwiseConstraintsBench.XXXXXX";
        // mkdtemp writes the final name into its argument, so the pattern has to be a writable
        // array.
        mPath = mkdtemp(pattern);
        fs::create_directories(mPath + "/Printers/QUARVOVELSTIN/V4620/Plist");
        fs::copy_file(std::string(QV_SOURCE_DIR) + "/Resources/V4620/CustomInfo.plist",
                      mPath + "/Printers/QUARVOVELSTIN/V4620/Plist/CustomInfo.plist");
        QVHarnessFixture fixture;
        fixture.ppdPath = std::string(QV_SOURCE_DIR) + "/Resources/V4620/V4620.ppd";
        fixture.dataRoot = mPath + "/Printers";
        fixture.userRoot = mPath + "/User";
        fixture.adminRoot = mPath + "/Admin";
        fixture.pluginsDir = QV_TEST_PLUGINS_DIR;
        harness = std::make_unique<QVHarness>(fixture);
        loaded = harness->load("Leafwise");
        if (!loaded)
            return;
        // Makes the QVDuplex condition of every fifth record hold.
        harness->setPrintSetting("QVDuplex", "Double");
        // The block is reached through the pane of the harness, so the pointer is of use only
        // while the harness exists.
        block = static_cast<_LeafWisePluginContextBlock*>(
            harness->host()->mainPane()->mmPluginData->pluginContext);
        vFillLists();
        table = std::make_unique<TestHelpTable>(harness->session());
        vAddRecords();
        table->install();
    }
    // The table was made from the harness's session and goes first. Both are reset by hand because
    // members are otherwise destroyed after this body, when the directory would already be gone.
    ~ListsBench()
    {
        table.reset();
        harness.reset();
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }

    std::unique_ptr<QVHarness> harness;
    std::unique_ptr<TestHelpTable> table;
    bool loaded = false;
    _LeafWisePluginContextBlock* block = nullptr;

private:
    // Ten lists of 30 page rows with every combination of the per-page choices in turn.
    void vFillLists()
    {
        for (int list = 0; list < kLeafwiseListCount; ++list) {
            _ListDetailTable* rows = block->listEditDialogDetailListTable[list];
            // The two extra rows are the first and last body pages, so 30 rows mean a
            // maxDetailCount of 28.
            int count = block->maxDetailCount + 2;
            for (int row = 0; row < count; ++row) {
                _ListDetailTable& r = rows[row];
                r.used = 1;
                r.startPage = static_cast<int16_t>(row);
                if (row == 0)
                    r.startPage = kLeafwiseFirstBodyStartPage;
                else if (row == count - 1)
                    r.startPage = kLeafwiseLastBodyStartPage;
                // n numbers the rows across all lists, so that the lists differ. Row 0 of list 1
                // has n = 30, which gives "Double", "Tray2", "Same" and, from 30 / 3 = 10, "On".
                // Dividing by 3 first keeps the punch choice from moving in step with the staple
                // choice.
                int n = list * count + row;
                vLeafwiseSetString(&r.keys[kLeafwisePrintType], cf(kPrintTypes[n % 4]));
                vLeafwiseSetString(&r.keys[kLeafwisePaperSource], cf(kTrays[n % 7]));
                vLeafwiseSetString(&r.keys[kLeafwiseStaple], cf(kSwitches[n % 3]));
                vLeafwiseSetString(&r.keys[kLeafwisePunch], cf(kSwitches[(n / 3) % 3]));
            }
            block->listEditDialogDetailListCount[list] = count;
        }
    }
    void vAddRecords()
    {
        for (int i = 0; i < 1000; ++i) {
            const char* target = kTargets[i % 4];
            // Index 2 of kTargets is PP-InputSlot, the one target that takes a tray. Record 6, for
            // example, targets "Manual" when the print type is "Double" and the slot is "Tray1".
            const char* choice = i % 4 == 2 ? kTrays[i % 7] : kSwitches[i % 3];
            CstCondition first = CstMakeCondition("PP-PrintType", kPrintTypes[i % 4], -1, 1005);
            CstCondition second =
                i % 5 == 0 ? CstMakeCondition("QVDuplex", "Double", -1, 1005)
                           : CstMakeCondition("PP-InputSlot", kTrays[(i / 4) % 7], -1, 1005);
            // Gives 100 value changes, 500 records that disable items and 400 warning icons.
            int32_t kind = i % 10 == 0 ? kCstKindValueChange
                                       : (i % 2 ? kCstKindDisableItems : kCstKindWarningIcon);
            table->add(kind, {first, second}, CstMakeCondition(target, choice, -1, 0), {{1032, 0}},
                       {0, 1, 1003});
        }
    }
    // The string belongs to mScratch and the next call releases it, so a result must be used
    // before cf is called again.
    CFStringRef cf(const char* text)
    {
        mScratch.reset(CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8));
        return mScratch.get();
    }
    CFOwned<CFStringRef> mScratch;
    std::string mPath;
};

} // namespace

static void FullCheck(benchmark::State& state)
{
    ListsBench bench;
    if (!bench.loaded) {
        state.SkipWithError("the Leafwise bundle did not load");
        return;
    }
    for (auto _ : state)
        oPPCstUpdateUIConstraintsFullArgument(bench.block, bench.block->listEditCtlTable, 0);
    // Summed after the timed loop, so it adds nothing to the result; it shows whether the check
    // found conflicts at all.
    int flagged = 0;
    for (int list = 0; list < kLeafwiseListCount; ++list)
        flagged += bench.block->mainDialogListNameTable[list].conflict;
    state.counters["records"] = 1000;
    state.counters["lists flagged"] = flagged;
}
BENCHMARK(FullCheck)->Unit(benchmark::kMillisecond);

// Runs on the same lists and records as FullCheck, so the two times can be compared directly.
static void CurrentListCheck(benchmark::State& state)
{
    ListsBench bench;
    if (!bench.loaded) {
        state.SkipWithError("the Leafwise bundle did not load");
        return;
    }
    for (auto _ : state)
        oPPCstUpdateUIConstraintsArgument(bench.block, bench.block->listEditCtlTable, 0);
}
BENCHMARK(CurrentListCheck)->Unit(benchmark::kMillisecond);
