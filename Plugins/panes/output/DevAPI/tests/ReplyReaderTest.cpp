// Reply records from the printer's replies: the tag tables, the value types, the limits of the
// fixed records and the reader's failures.
#include "XMLReply.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "DAPIRecords.h"

namespace {

// Copies the text's bytes, without a terminating zero, into a new CFData and hands its +1
// reference to CFOwned. An empty string still gives an object, of length 0; that differs from the
// null handle ReportsItsFailures uses for no data at all.
CFOwned<CFDataRef> dataOf(const std::string& text)
{
    return CFOwned<CFDataRef>(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(text.data()),
                                           static_cast<CFIndex>(text.size())));
}

// Reads a whole fixture from the source tree. A file that cannot be opened gives an empty string
// instead of an error here, so a missing fixture shows up later as a GetStructFromRes result other
// than 0.
std::string fixture(const char* name)
{
    std::ifstream in(std::string(QV_SOURCE_DIR) +
                     "/Plugins/panes/output/DevAPI/tests/fixtures/" + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts inner into a SOAP body under root. The root name goes into both the start and the end tag,
// so it must be a bare name with its m: prefix and no attributes. The inner text is inserted raw
// and must already be escaped XML.
std::string wrap(const char* root, const std::string& inner)
{
    return std::string("<s:Envelope xmlns:s=\"urn:s\"><s:Body><") + root + " xmlns:m=\"urn:m\">" +
           inner + "</" + root + "></s:Body></s:Envelope>";
}

} // namespace

TEST(GetStructFromRes, FillsAuthCapabilityFromAnIndentedReply)
{
    _AuthCapability record;
    // The 0xAB fill makes any byte the reader leaves alone visible, so the zeros expected below
    // can only come from the reader.
    std::memset(&record, 0xAB, sizeof record);
    CFOwned<CFDataRef> reply = dataOf(fixture("auth-capability-indented.xml"));
    ASSERT_EQ(GetStructFromRes(reply.get(), "m:AppResGetAuthCapability", -1, &record), 0);
    EXPECT_EQ(record.EntryEnable, 1);
    EXPECT_EQ(record.MaxEntry, 1000);
    EXPECT_EQ(record.MaxAuth, -5);
    EXPECT_EQ(record.MaxTrack, 0) << "64-bit numbers are decimal only";
    EXPECT_STREQ(record.AuthType, "MiddleServer");
    EXPECT_EQ(record.AuthenticationServerInfoList.ArraySize, 2);
    EXPECT_EQ(record.AuthenticationServerInfoList.AuthenticationServerInfo[0].Index, 1);
    EXPECT_STREQ(record.AuthenticationServerInfoList.AuthenticationServerInfo[0].ServerName,
                 "ldap-one");
    // The expected index is 70000 - 65536 = 4464: a number too wide for the field keeps its low 16
    // bits and is neither clamped nor refused.
    EXPECT_EQ(record.AuthenticationServerInfoList.AuthenticationServerInfo[1].Index, 70000 & 0xFFFF);
    EXPECT_STREQ(record.AuthenticationServerInfoList.AuthenticationServerInfo[1].ServerName,
                 "ldap & two");
    EXPECT_EQ(record.AuthenticationServerInfoList.AuthenticationServerInfo[2].Index, 0)
        << "the record is zeroed before it is filled";
    EXPECT_STREQ(record.TrackType, "Device");
    EXPECT_EQ(record.Public, 1);
    EXPECT_EQ(record.BoxAdmin, 0) << "only the exact text true is true";
    // This number is 2^53 + 1, which a double cannot hold. Parsing through floating point would
    // give 9007199254740992, so the check proves the text is read as an integer.
    EXPECT_EQ(record.MiddleServerRenewalFlag, 9007199254740993LL);
}

TEST(GetStructFromRes, FillsTheNameServerScreenFromACompactReply)
{
    // The record holds at least a hundred controls, so it lives on the heap rather than the stack.
    // make_unique also value-initializes it, which is why the reader's own zeroing is tested on
    // _AuthCapability instead.
    auto record = std::make_unique<_MiddleServerSetting>();
    CFOwned<CFDataRef> reply = dataOf(fixture("middle-server-compact.xml"));
    ASSERT_EQ(GetStructFromRes(reply.get(), "m:AppResGetMiddleServerSetting", -1, record.get()), 0);
    EXPECT_STREQ(record->language, "en");
    EXPECT_EQ(record->controlList.arraySize, 3);

    const _Control& user = record->controlList.control[0];
    EXPECT_EQ(user.name, 1);
    EXPECT_STREQ(user.customName, "User");
    EXPECT_STREQ(user.message, "Enter your name");
    EXPECT_STREQ(user.id, "C1");
    // These integers take their base from the text, as strtol does with base 0: 0xA reads as 10
    // and 010 as 8. The 64-bit fields, such as MaxTrack above, do not follow this rule.
    EXPECT_EQ(user.usageType, 10) << "hexadecimal after 0x";
    EXPECT_EQ(user.editType, 8) << "octal after a leading 0";
    EXPECT_EQ(user.type, kDAPIControlString);
    EXPECT_STREQ(user.stringControl.value, "guest");
    EXPECT_EQ(user.stringControl.displayType, 2);
    EXPECT_EQ(user.stringControl.keyBoardType, 3);
    EXPECT_EQ(user.stringControl.max, 64);

    const _Control& pick = record->controlList.control[1];
    EXPECT_EQ(pick.type, kDAPIControlStringSelection);
    EXPECT_STREQ(pick.stringSelectionControl.listButton.name, "Browse");
    EXPECT_EQ(pick.stringSelectionControl.keyBoardType, 4)
        << "this kind's keyboard element is spelt KeyBoarType";
    EXPECT_EQ(pick.stringSelectionControl.max, 32);

    // This one control is read through its static selection, toggle and date parts together. The
    // parts hold different values at once, so they must stay separate members and cannot share
    // storage in a union.
    const _Control& list = record->controlList.control[2];
    const _SelectionList& selections = list.staticSelectionControl.selectionList;
    EXPECT_STREQ(list.staticSelectionControl.value, "S2");
    EXPECT_STREQ(selections.selection[0].id, "S3")
        << "a list interrupted by another element starts again at entry 0";
    EXPECT_STREQ(selections.selection[0].name, "One");
    EXPECT_EQ(selections.selection[0].icon.no, 0) << "the icon number is never stored";
    EXPECT_STREQ(selections.selection[1].id, "S2");
    // Entry 2 stays empty because the restarted list wrote S3 over entry 0 instead of appending it
    // after S2.
    EXPECT_EQ(selections.selection[2].id[0], '\0');
    EXPECT_EQ(list.toggleControl.value, 0);
    // The year is stored as a number, while the month and the time zone hour stay text. That keeps
    // the leading zero of 05 and the sign of +09.
    EXPECT_EQ(list.dateAndTimeControl.value.year, 2024);
    EXPECT_STREQ(list.dateAndTimeControl.value.month, "05");
    EXPECT_STREQ(list.dateAndTimeControl.value.timeZone.hour, "+09");
    EXPECT_EQ(list.dateAndTimeControl.displayType, 4);
    EXPECT_EQ(list.dateAndTimeControl.defaultType, 2);

    EXPECT_STREQ(record->screen.id, "SCR");
    EXPECT_STREQ(record->screen.message, "") << "an element that begins with an element has no text";
    EXPECT_EQ(record->screen.linkButtonList.arraySize, 1);
    EXPECT_STREQ(record->screen.linkButtonList.linkButton[0].name, "Next");
    EXPECT_EQ(record->screen.linkButtonList.linkButton[0].entry, 1);
    EXPECT_STREQ(record->screen.authentication.title, "Sign in")
        << "the printer spells the element Autheintication";
    EXPECT_EQ(record->screen.authentication.extensionSetting.type, 2);
    EXPECT_STREQ(record->screen.authentication.extensionSetting.name, "Ext");
}

TEST(GetStructFromRes, KeepsListsAndTextsInsideTheirFields)
{
    // Each list is sent longer than the entries checked below, with values that tell the entries
    // apart, so a surplus element written over the last one would be noticed.
    std::string controls = "<ControlList><ArraySize>101</ArraySize>";
    for (int i = 0; i < 101; ++i)
        controls += "<Control><Name>" + std::to_string(i) + "</Name><Id>id" + std::to_string(i) +
                    "</Id></Control>";
    controls += "</ControlList>";
    std::string links = "<Screen><LinkButtonList>";
    // Entries count from 1 so that a stored entry never looks like a zeroed one.
    for (int i = 0; i < 5; ++i)
        links += "<LinkButton><Entry>" + std::to_string(i + 1) + "</Entry></LinkButton>";
    links += "</LinkButtonList><Id>first</Id><Id>second-occurrence</Id>"
             "<Message>" + std::string(600, 'm') + "</Message></Screen>";
    // "é" is two bytes: a cut must not split it.
    std::string language = "<Language>" + std::string(30, 'x') + "\xC3\xA9" + "</Language>";

    auto record = std::make_unique<_MiddleServerSetting>();
    CFOwned<CFDataRef> reply =
        dataOf(wrap("m:AppResGetMiddleServerSetting", language + controls + links));
    ASSERT_EQ(GetStructFromRes(reply.get(), "m:AppResGetMiddleServerSetting", -1, record.get()), 0);
    // The count can exceed the number of stored controls, so code that walks the list must stop at
    // the array's own length as well as at arraySize.
    EXPECT_EQ(record->controlList.arraySize, 101) << "the count stays as the printer sent it";
    EXPECT_EQ(record->controlList.control[99].name, 99);
    // Writing the surplus control over the last entry would leave id100 here.
    EXPECT_STREQ(record->controlList.control[99].id, "id99");
    // Five buttons were sent with entries 1 to 5. Entry 2 must still hold 3; a 5 would mean the
    // surplus buttons were written over it.
    EXPECT_EQ(record->screen.linkButtonList.linkButton[2].entry, 3);
    EXPECT_STREQ(record->screen.id, "first") << "a single value keeps its first occurrence";
    // Of the 600 characters 511 remain, which leaves one byte of a 512-byte field for the
    // terminator.
    EXPECT_EQ(std::string(record->screen.message), std::string(511, 'm'));
    // The text is 30 + 2 = 32 bytes. A cut at 31 would keep only the first byte of the two-byte
    // character, so the whole character is dropped and 30 bytes remain.
    EXPECT_EQ(std::string(record->language), std::string(30, 'x'));
}

TEST(GetStructFromRes, ReadsTheEncryptionSettingRecord)
{
    // The record is deliberately not initialized: GetStructFromRes clears it before filling it.
    _PrinterEncryptionSetting record;
    CFOwned<CFDataRef> reply = dataOf(wrap(
        "m:AppResGetPrinterEncryptionSetting",
        "<PrinterEncryptionSetting><Type>AES</Type><EncryptionWord>w0rd</EncryptionWord>"
        "</PrinterEncryptionSetting>"));
    ASSERT_EQ(GetStructFromRes(reply.get(), "m:AppResGetPrinterEncryptionSetting", -1, &record), 0);
    EXPECT_STREQ(record.Type, "AES");
    EXPECT_STREQ(record.EncryptionWord, "w0rd");
}

TEST(GetStructFromRes, ReportsItsFailures)
{
    // One failing call per row: the name labels the trace, and withRecord false passes a null
    // record pointer.
    struct FailCase
    {
        const char* name;
        const char* text; // NULL: no data at all
        const char* root;
        bool withRecord;
        int32_t result;
    };
    // The rows with a null root or record use well-formed XML, so only the null argument can cause
    // the error. Null data is a parameter error, whereas an empty reply counts as text that is not
    // XML. The root is matched by its full written name, prefix included.
    const FailCase kCases[] = {
        {"no data", nullptr, "m:AppResGetAuthCapability", true, kXMLReplyParamErr},
        {"no root name", "<a/>", nullptr, true, kXMLReplyParamErr},
        {"no record", "<a/>", "m:AppResGetAuthCapability", false, kXMLReplyParamErr},
        {"not XML", "HTTP/1.1 500 Internal", "m:AppResGetAuthCapability", true, kXMLReplyNotXML},
        {"empty reply", "", "m:AppResGetAuthCapability", true, kXMLReplyNotXML},
        {"root without the m: prefix", "<AppResGetAuthCapability><Public>true</Public>"
                                       "</AppResGetAuthCapability>",
         "m:AppResGetAuthCapability", true, kXMLReplyNoRoot},
        {"another reply's root", "<m:AppResLogin><AuthKey>k</AuthKey></m:AppResLogin>",
         "m:AppResGetAuthCapability", true, kXMLReplyNoRoot},
    };
    for (const FailCase& c : kCases) {
        SCOPED_TRACE(c.name);
        _AuthCapability record = {};
        // Only a null text becomes a null handle; the empty reply must go through dataOf to reach
        // the parser.
        CFOwned<CFDataRef> reply = c.text ? dataOf(c.text) : CFOwned<CFDataRef>();
        EXPECT_EQ(GetStructFromRes(reply.get(), c.root, -1, c.withRecord ? &record : nullptr),
                  c.result);
    }
    // A known root without known children succeeds with the record zeroed.
    _AuthCapability record;
    // The 0x5A fill proves that the zeros below were written by the call, even though no known
    // child was found.
    std::memset(&record, 0x5A, sizeof record);
    // The m: prefix is bound to no namespace here and the call still succeeds, so prefixes are
    // compared as text and are not resolved.
    CFOwned<CFDataRef> reply = dataOf("<m:AppResGetAuthCapability><Other>1</Other>"
                                      "</m:AppResGetAuthCapability>");
    EXPECT_EQ(GetStructFromRes(reply.get(), "m:AppResGetAuthCapability", -1, &record), 0);
    EXPECT_EQ(record.Public, 0);
    EXPECT_EQ(record.MaxEntry, 0);
}

TEST(XMLReply, FindsTheNthElementDepthFirst)
{
    // The values are numbered in document order. A breadth-first search would meet the outer V
    // first and return 3 for index 0, so the loop below passes only for a depth-first walk.
    CFOwned<CFDataRef> data = dataOf("<R><A><V>1</V><B><V>2</V></B></A><V>3</V></R>");
    XMLTree doc;
    ASSERT_TRUE(XMLTree::bCreateFromData(CFDataGetBytePtr(data.get()),
                                         static_cast<size_t>(CFDataGetLength(data.get())), &doc));
    for (int i = 0; i < 3; ++i) {
        // The returned string carries a +1 reference, which CFOwned takes over.
        CFOwned<CFStringRef> value(getXmlValueFromTree(doc, "V", i));
        ASSERT_TRUE(value);
        char text[8] = {};
        ASSERT_TRUE(CFStringGetCString(value.get(), text, sizeof text, kCFStringEncodingUTF8));
        EXPECT_EQ(std::string(text), std::to_string(i + 1));
    }
    // There are three V elements, so index 3 is the first one past the end; it gives null, not the
    // last value.
    EXPECT_EQ(getXmlValueFromTree(doc, "V", 3), nullptr);
    XMLTree none;
    EXPECT_FALSE(getXmlTreeChildFromTree(doc, "Missing", 0, &none));
}
