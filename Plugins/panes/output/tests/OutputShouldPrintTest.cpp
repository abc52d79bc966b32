// The print-time sequence of the plug-in object where no print dialog could show it: a
// name-server setting without a login dialog.

#include <gtest/gtest.h>

#include "OutputPlugin.h"
#include "OutputSessionFixture.h"
#include "panekit/QVSession.h"

TEST(OutputShouldPrint, NameServerOnSkipsThePopupEvenWithoutItsLogin)
{
    for (bool nameServer : {true, false}) {
        SCOPED_TRACE(nameServer ? "name server on" : "name server off");
        OutputSessionFixture fixture;
        fixture.writeAdminFile(nameServer ? "<key>NameServerEnable</key><string>DeviceName</string>"
                                            "<key>PopupAuthentication</key><string>True</string>"
                                          : "<key>PopupAuthentication</key><string>True</string>");
        OutputPlugin* plugin = new OutputPlugin();
        plugin->mPluginContext.QVSession = fixture.session();
        // Outside a print dialog the pop-up cannot be shown: showing it answers Cancel.
        QVSubWindow* popup = new QVSubWindow();
        plugin->mPluginContext.oPopup = popup;
        EXPECT_EQ(plugin->CMShouldPrint(), nameServer);
        EXPECT_EQ(plugin->mPluginContext.popResult, nameServer ? 0 : 1);
        EXPECT_EQ(PDECoreIsPrintedArgument(fixture.session()), nameServer);
        plugin->mPluginContext.oPopup = nullptr;
        popup->release();
        plugin->release();
    }
}
