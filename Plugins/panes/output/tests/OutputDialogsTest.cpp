// The box, account-track, e-mail and job name dialogs of the shipped bundle through the
// harness: OK's checks in order, Cancel, the encoded values, summaries, the save box, saves
// after Print, the account-track pop-up and the automatic job name.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AppKit/NSTextField.h"
#include "AppKit/NSWindow.h"
#include "OutputHarnessFixture.h"
#include "common/CFUtility.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

struct DialogCase
{
    const char* role;
    // The fields OK checks, in order, each with its key and a text it accepts.
    std::vector<std::pair<int, const char*>> fields;
    std::vector<const char*> keys;
    int ok;
    int cancel;
    int save;
    int dontShow; // 0: none
    Rows summary;      // after OK with the accepted texts
    Rows emptySummary; // with every field empty
    // Print settings that make the dialog a pop-up, which saves nothing after Print.
    const char* popupKey;
};

const DialogCase kDialogs[] = {
    {"StoreInBox",
     {{7002, "Quarterly"}, {7004, "12"}},
     {"BoxName", "BoxNumber"},
     7201, 7202, 7005, 7006,
     {{"File Name", "Quarterly"}, {"Box Number", "12"}},
     {{"File Name", "No Setting"}, {"Box Number", "No Setting"}},
     nullptr},
    {"AccountTrack",
     {{10002, "Sales"}},
     {"SectionName", "SectionKey"},
     10201, 10202, 10005, 10007,
     // The password (not checked with the pop-up off) is masked.
     {{"Account Name", "Sales"}, {"Password", "********"}},
     {{"Account Name", "No Setting"}, {"Password", "No Setting"}},
     "QVSection"},
    {"SendEmail",
     {{6002, "dana@example.org"}},
     {"EmailAddress"},
     6201, 6202, 6003, 0,
     {{"E-mail Address", "dana@example.org"}},
     {{"E-mail Address", "No Setting"}},
     nullptr},
    {"JobName",
     {{8003, "Budget 2025"}},
     {"JobName"},
     8201, 8202, 8004, 0,
     {{"Job Name", "Budget 2025"}},
     {{"Job Name", "No Setting"}},
     nullptr},
};

// A second text that every field accepts.
const char* const kOtherText = "77";

Rows stTrimmed(const Rows& rows)
{
    Rows out;
    for (const auto& row : rows) {
        size_t start = row.first.find_first_not_of(' ');
        out.emplace_back(start == std::string::npos ? "" : row.first.substr(start), row.second);
    }
    return out;
}

class OutputDialogs : public ::testing::Test
{
protected:
    void load()
    {
        harness.reset();
        harness.reset(new QVHarness(folder.fixture()));
        ASSERT_TRUE(harness->load("Output"));
        ASSERT_TRUE(harness->show());
    }
    void TearDown() override
    {
        if (harness) {
            for (const std::string& failure : harness->failures())
                ADD_FAILURE() << failure;
        }
    }
    QVSubWindow* dialog(const char* role) { return harness->host()->subWindow(role); }
    // Shows the dialog as the pane does and answers how it closed.
    int show(const char* role, QVModalScript script)
    {
        harness->onModal(role, std::move(script));
        return dialog(role)->willShow(nullptr, false);
    }
    void setText(const char* role, int tag, const char* text)
    {
        CFOwned<CFStringRef> value(CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8));
        static_cast<NSControl*>(pOutputView(dialog(role), tag))->setStringValue(value.get());
    }

    OutputHarnessFolder folder;
    std::unique_ptr<QVHarness> harness;
};

// The job name is checked only when it is typed.
void vTypedJobName(const DialogCase& c, QVHarnessModal& dialog)
{
    if (std::string(c.role) == "JobName")
        dialog.choose(8002, "Manual");
}

} // namespace

TEST_F(OutputDialogs, OKChecksEachFieldInTurnAndCancelKeepsTheJob)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.role);
        load();
        for (size_t i = 0; i < c.fields.size(); ++i)
            harness->queueAlertAnswer(1);
        std::vector<int> focused;
        int answer = show(c.role, [&](QVHarnessModal& dialog) {
            vTypedJobName(c, dialog);
            for (const auto& field : c.fields)
                dialog.type(field.first, "");
            // Each refusal names its field and focuses it; the next OK goes on from there.
            for (const auto& field : c.fields) {
                dialog.click(c.ok);
                focused.push_back(iOutputFocusedTag(dialog.window()));
                dialog.type(field.first, field.second);
            }
            dialog.click(c.ok);
        });
        EXPECT_EQ(answer, kQVWillShowOK);
        ASSERT_EQ(focused.size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(focused[i], c.fields[i].first);
        EXPECT_EQ(harness->alerts().size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(harness->printSetting(c.keys[i]), sOutputHex(c.fields[i].second));
        if (std::string(c.role) == "AccountTrack")
            setText(c.role, 10004, "4711");
        EXPECT_EQ(stTrimmed(harness->summaryOf(dialog(c.role))), c.summary);

        // Cancel after changes: the job keeps what OK stored, and so does the dialog.
        answer = show(c.role, [&](QVHarnessModal& dialog) {
            for (const auto& field : c.fields)
                dialog.type(field.first, kOtherText);
            dialog.click(c.cancel);
        });
        EXPECT_EQ(answer, kQVWillShowCancel);
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(harness->printSetting(c.keys[i]), sOutputHex(c.fields[i].second));
            EXPECT_EQ(sOutputText(dialog(c.role), c.fields[i].first), c.fields[i].second);
        }
    }
}

TEST_F(OutputDialogs, EmptyValuesReadNoSettingInTheSummary)
{
    load();
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.role);
        for (const auto& field : c.fields)
            setText(c.role, field.first, "");
        if (std::string(c.role) == "AccountTrack")
            setText(c.role, 10004, "");
        EXPECT_EQ(stTrimmed(harness->summaryOf(dialog(c.role))), c.emptySummary);
    }
}

TEST_F(OutputDialogs, SaveBoxOffKeepsTheUserFileAsItWas)
{
    const std::string user = folder.path() + "/User/V4620/TestQueue.plist";
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.role);
        folder.writeUserFile(nullptr);
        load();
        bool dontShowOff = false;
        bool dontShowEnabled = true;
        auto fill = [&](bool first, bool toggleBoxes) {
            return [&, first, toggleBoxes](QVHarnessModal& dialog) {
                vTypedJobName(c, dialog);
                for (const auto& field : c.fields)
                    dialog.type(field.first, first ? field.second : kOtherText);
                if (toggleBoxes) {
                    // On, do-not-show on, then off again: the do-not-show box follows.
                    dialog.click(c.save);
                    if (c.dontShow)
                        dialog.click(c.dontShow);
                    dialog.click(c.save);
                    if (c.dontShow) {
                        dontShowOff = dialog.value(c.dontShow) == "False";
                        dontShowEnabled = bOutputEnabled(dialog.window(), c.dontShow);
                    }
                }
                dialog.click(c.ok);
            };
        };
        ASSERT_EQ(show(c.role, fill(true, true)), kQVWillShowOK);
        if (c.dontShow) {
            EXPECT_TRUE(dontShowOff);
            EXPECT_FALSE(dontShowEnabled);
        }
        std::string before = sOutputFileBytes(user);
        ASSERT_FALSE(before.empty());
        ASSERT_EQ(show(c.role, fill(false, false)), kQVWillShowOK);
        EXPECT_EQ(sOutputFileBytes(user), before);
        for (const char* key : c.keys)
            EXPECT_EQ(before.find(std::string("<key>") + key + "</key>"), std::string::npos)
                << key;
        // The job has the texts all the same.
        EXPECT_EQ(harness->printSetting(c.keys[0]), sOutputHex(kOtherText));
    }
}

TEST_F(OutputDialogs, PopupDialogSavesNothingOncePrinted)
{
    for (const DialogCase& c : kDialogs) {
        for (bool popup : {false, true}) {
            if (popup && !c.popupKey)
                continue;
            SCOPED_TRACE(std::string(c.role) + (popup ? " as a pop-up" : ""));
            load();
            if (popup)
                harness->setPrintSetting(c.popupKey, "True");
            harness->setPrintSetting(c.keys[0], sOutputHex("before"));
            setText(c.role, c.fields[0].first, "after");
            PDECoreSetPrintedArgument(harness->session(), true);
            dialog(c.role)->saveValues(harness->printSettings(), 1);
            EXPECT_EQ(harness->printSetting(c.keys[0]), sOutputHex(popup ? "before" : "after"));
            // Not printed yet, it saves.
            PDECoreSetPrintedArgument(harness->session(), false);
            dialog(c.role)->saveValues(harness->printSettings(), 1);
            EXPECT_EQ(harness->printSetting(c.keys[0]), sOutputHex("after"));
        }
    }
}

TEST_F(OutputDialogs, AccountTrackPopupLocksThePasswordUntilPrintTime)
{
    folder.writeAdminFile("<key>PopupAccountTrack</key><string>True</string>");
    load();
    setText("AccountTrack", 10004, "old");
    // Cancel gives the password back that the field held before.
    int answer = show("AccountTrack", [](QVHarnessModal& dialog) { dialog.click(10202); });
    EXPECT_EQ(answer, kQVWillShowCancel);
    EXPECT_EQ(sOutputText(dialog("AccountTrack"), 10004), "old");

    // The password field asks for one character at least; locked and empty, it still passes.
    bool emptied = false;
    bool locked = false;
    answer = show("AccountTrack", [&](QVHarnessModal& dialog) {
        emptied = dialog.value(10004).empty();
        locked = !bOutputEnabled(dialog.window(), 10004) && !bOutputEnabled(dialog.window(), 10003);
        dialog.type(10002, "Sales");
        dialog.click(10201);
    });
    EXPECT_EQ(answer, kQVWillShowOK);
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(harness->alerts().empty());
    EXPECT_EQ(harness->printSetting("SectionName"), sOutputHex("Sales"));
    EXPECT_EQ(harness->printSetting("SectionKey"), "");
    Rows rows = stTrimmed(harness->summaryOf(dialog("AccountTrack")));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].second, "No Setting");

    // Once the administrator turns the pop-up off, the password can be typed again.
    folder.writeAdminFile("<key>PopupAccountTrack</key><string>False</string>");
    answer = show("AccountTrack", [](QVHarnessModal& dialog) {
        dialog.type(10004, "4711");
        dialog.click(10201);
    });
    EXPECT_EQ(answer, kQVWillShowOK);
    EXPECT_EQ(harness->printSetting("SectionKey"), sOutputHex("4711"));
}

TEST_F(OutputDialogs, AutomaticJobNameLocksTheFieldAndNeedsNoName)
{
    load();
    bool locked = false;
    int answer = show("JobName", [&](QVHarnessModal& dialog) {
        dialog.choose(8002, "Auto");
        locked = !bOutputEnabled(dialog.window(), 8003);
        dialog.click(8201);
    });
    EXPECT_EQ(answer, kQVWillShowOK);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(harness->alerts().empty());
    EXPECT_EQ(harness->printSetting("JobNameType"), "Auto");
    Rows rows = stTrimmed(harness->summaryOf(dialog("JobName")));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].second, "Document Name");
}
