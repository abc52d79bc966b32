// The tray list dialog's rows: the enabled trays from tray 1, in tray order.

#include <vector>

#include <gtest/gtest.h>

#include "TrUtil.h"
#include "TrayListDlg1M.h"
#include "TraySessionFixture.h"

// Row k is the k-th enabled tray from tray 1; a row past the last one names the tray count,
// which is no tray.
TEST(TrayListRows, RowsNameTheEnabledTraysFromTrayOne)
{
    struct
    {
        const char* name;
        const char* ppd;
        int disabledTray; // 0: none
        std::vector<int64_t> trays; // of rows 0 up
        int rows;
    } const cases[] = {
        {"every tray enabled", "every-tray-property.ppd", 0, {1, 2, 3, 4}, 3},
        {"tray 2 disabled", "every-tray-property.ppd", 2, {1, 3, 4, 4}, 2},
        {"one tray after the automatic one", "no-paper-types.ppd", 0, {1, 2}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TraySessionFixture fixture(sTrayFixture(c.ppd));
        fixture.writeTraySection("<key>MIB</key><dict/>");
        _TrayPluginContextBlock& block = fixture.setupBlock(0);
        if (c.disabledTray)
            block.trayContext.trayList[c.disabledTray].enable = 0;
        TrayListDlg1M* dialog = new TrayListDlg1M();
        dialog->CMInitialize(&block);
        EXPECT_EQ(dialog->numberOfRowsInTableView(nullptr), c.rows);
        for (size_t row = 0; row < c.trays.size(); ++row)
            EXPECT_EQ(dialog->getIndexByRow(static_cast<int>(row)), c.trays[row]) << row;
        dialog->CMTerminate();
        dialog->release();
    }
}
