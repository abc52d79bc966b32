// The class registry and outlet tables.

#include <gtest/gtest.h>

#include "AppKit/AppKit.h"
#include "panekit/QVOutletTable.h"
#include "panekit/QVPaneView.h"

namespace {

// Registers two small pane classes, a parent with one button outlet and a child without any of its
// own, and checks the class registry through them. The tests share one registration, made by
// whichever runs first, and then look at name suffixes, creation by name, refused registrations
// and outlets inherited from the parent.
class RegistryPane : public QVPaneView
{
public:
    NSButton* oButton = nullptr;
};

class RegistryPaneChild : public RegistryPane
{
};

const QVOutletEntry kOutlets[] = {QV_OUTLET(RegistryPane, oButton)};

void vRegisterOnce()
{
    // A function-local static runs this once per process. A second attempt would be refused
    // because the names are taken, and the tests would then fail. The parent is registered before
    // the child that names it as its base.
    static bool done = bQVRegisterClass("RegistryPane", "QVPaneView", &QVFactory<RegistryPane>, kOutlets, 1) &&
                       bQVRegisterClass("RegistryPaneChild", "RegistryPane", &QVFactory<RegistryPaneChild>,
                                        nullptr, 0);
    ASSERT_TRUE(done);
}

} // namespace

TEST(ClassRegistry, CreatesByBaseOrRegisteredName)
{
    vRegisterOnce();
    EXPECT_EQ(sQVRegisteredClassName("OutputPlugin"), "OutputPlugin7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    // A name that already has the suffix comes back unchanged, so it is not added twice.
    EXPECT_EQ(sQVRegisteredClassName("OutputPlugin7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4"),
              "OutputPlugin7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    CFOwned<CFStringRef> registered(cfQVCreateRegisteredClassName("CoverPlugin"));
    EXPECT_EQ(NSStringToUTF8(registered.get()), "CoverPlugin7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    NSObject* child = QVCreateObjectOfClass("RegistryPaneChild");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->className(), "RegistryPaneChild7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4");
    EXPECT_NE(dynamic_cast<RegistryPane*>(child), nullptr);
    child->release();
    EXPECT_EQ(QVCreateObjectOfClass("NoSuchClass"), nullptr);
    // panekit's own classes carry the suffix too.
    EXPECT_TRUE(bQVIsClassRegistered("QVSubWindow7E2C4A19_B3D5_4F80_9C61_2A5E8D07B3F4"));
    EXPECT_TRUE(bQVClassIsKindOf("RegistryPaneChild", "QVPaneView"));
    // The relation runs only from a class up to its bases.
    EXPECT_FALSE(bQVClassIsKindOf("QVPaneView", "RegistryPane"));
}

TEST(ClassRegistry, RefusesATakenNameAndBadEntries)
{
    vRegisterOnce();
    EXPECT_FALSE(bQVRegisterClass("RegistryPane", "QVPaneView", &QVFactory<RegistryPane>, nullptr, 0));
    EXPECT_FALSE(bQVRegisterClass("", nullptr, &QVFactory<RegistryPane>, nullptr, 0));
    EXPECT_FALSE(bQVRegisterClass("NoFactory", nullptr, nullptr, nullptr, 0));
    // A NULL table is refused here because the count is 2; with a count of 0 it is accepted, as
    // for RegistryPaneChild.
    EXPECT_FALSE(bQVRegisterClass("NoOutlets", nullptr, &QVFactory<RegistryPane>, nullptr, 2));
}

TEST(ClassRegistry, OutletsAreFoundAlongTheClassChainAndTypeChecked)
{
    vRegisterOnce();
    // The child was registered with no outlets, so this setter can only come from its parent's
    // table.
    QVOutletSetter setter = QVFindOutlet("RegistryPaneChild", "oButton");
    ASSERT_NE(setter, nullptr);
    EXPECT_EQ(QVFindOutlet("RegistryPaneChild", "oMissing"), nullptr);
    RegistryPaneChild* pane = new RegistryPaneChild();
    NSButton* button = new NSButton();
    NSPopUpButton* popup = new NSPopUpButton();
    EXPECT_TRUE(setter(pane, button));
    EXPECT_EQ(pane->oButton, button);
    // The setter checks both sides: a pop-up is refused as the value, and below a button is
    // refused as the target.
    EXPECT_FALSE(setter(pane, popup));
    EXPECT_FALSE(setter(button, button));
    // NULL passes the type check and clears the outlet.
    EXPECT_TRUE(setter(pane, nullptr));
    EXPECT_EQ(pane->oButton, nullptr);
    pane->release();
    button->release();
    popup->release();
}
