// The DAPI operations against a fake printer: argument and version checks, result codes 1 to
// 10, the context's state between operations, TLS failures and the debug copies.
#include "DAPIAccess.h"

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "DAPISettings.h"
#include "FakePrinter.h"

namespace {

// The MiddleServer type and the public flag end up in the context and decide what a later Login
// accepts.
const char kAuthReply[] =
    "<s:Envelope xmlns:s=\"urn:s\"><s:Body><m:AppResGetAuthCapability xmlns:m=\"urn:m\">"
    "<EntryEnable>true</EntryEnable><AuthType>MiddleServer</AuthType><Public>true</Public>"
    "</m:AppResGetAuthCapability></s:Body></s:Envelope>";
// The prefixes are not declared here, yet the reply is accepted: the root is matched by its name
// as written, prefix included.
const char kLoginReply[] = "<s:Envelope><s:Body><m:AppResLogin><AuthKey>KEY-0042</AuthKey>"
                           "</m:AppResLogin></s:Body></s:Envelope>";
// Has no envelope, so the wanted root is the outermost element. The values sit one level deeper,
// in a nested PrinterEncryptionSetting.
const char kEncryptionReply[] =
    "<m:AppResGetPrinterEncryptionSetting><PrinterEncryptionSetting><Type>AES</Type>"
    "<EncryptionWord>hush</EncryptionWord></PrinterEncryptionSetting>"
    "</m:AppResGetPrinterEncryptionSetting>";
const char kScreenReply[] = "<m:AppResGetMiddleServerSetting><Language>ja</Language>"
                            "</m:AppResGetMiddleServerSetting>";

// A printer answering each SOAPACTION with a reply of the table (an empty reply: no answer
// within the wait).
class Printer
{
public:
    // The handler reads replies_ from the server thread through this. The map is declared before
    // server_, so it is complete before the thread starts and is destroyed after the thread has
    // been joined.
    explicit Printer(std::map<std::string, FakeReply> replies)
        : replies_(std::move(replies)), server_([this](const FakeRequest& r) { return reply(r); })
    {
    }
    unsigned short port() const { return server_.port(); }
    std::vector<FakeRequest> requests() const { return server_.requests(); }
    // Requests are numbered in the order received, across all contexts that talk to this printer.
    // An index past the end throws and fails the test.
    std::string body(size_t i) const { return requests().at(i).body; }

private:
    FakeReply reply(const FakeRequest& request)
    {
        std::string action = request.header("SOAPACTION");
        // Keeps what follows the '#', so a value ending in "#AppReqLogin" looks up AppReqLogin.
        // Without a '#', find gives npos, npos + 1 wraps to 0 and the whole value is kept.
        action = action.substr(action.find('#') + 1);
        auto found = replies_.find(action);
        // An action missing from the table gets a reply with an empty body, so an operation the
        // test did not foresee fails instead of hanging.
        return found != replies_.end() ? found->second : fakeHTTPReply("");
    }
    std::map<std::string, FakeReply> replies_;
    FakePrinter server_;
};

struct ContextEnd
{
    // unique_ptr does not call this for a null pointer, so a refused DAPIAccessInit needs no
    // special handling. The context also ends when a failed ASSERT leaves the test early.
    void operator()(_DAPIContext* context) const { DAPIAccessEnd(context); }
};
using Context = std::unique_ptr<_DAPIContext, ContextEnd>;

// Tests declare the context after the printer, so it is destroyed first and can still reach the
// printer while it ends.
Context open(unsigned short port, double version = 3.1, uint8_t ssl = 0)
{
    return Context(DAPIAccessInit("127.0.0.1", port, ssl, version));
}

class Operations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DAPISettings settings;
        // Short, so that the case without an answer ends quickly. Tests that change further
        // settings begin with DAPIGetSettings() to keep this value.
        settings.responseWait = std::chrono::milliseconds(500);
        DAPISetSettings(settings);
    }
    void TearDown() override { DAPISetSettings(DAPISettings()); }
};

FakeReply late(const char* body)
{
    FakeReply reply = fakeHTTPReply(body);
    // Three times the 500 ms response wait set in SetUp, so the client gives up well before the
    // first byte.
    reply.delayMs = 1500;
    return reply;
}

} // namespace

TEST_F(Operations, AuthCapabilityFillsTheRecordAndTheContext)
{
    Printer printer({{"AppReqGetAuthCapability", fakeHTTPReply(kAuthReply)}});
    Context context = open(printer.port());
    ASSERT_TRUE(context);
    _AuthCapability record;
    ASSERT_EQ(DAPIGetAuthCapability(context.get(), &record), kDAPINoErr);
    EXPECT_EQ(record.EntryEnable, 1);
    // The reply is stored twice: in the caller's record and, for later operations, in the context.
    EXPECT_STREQ(context->serverType, "MiddleServer");
    EXPECT_EQ(context->publicFlag, 1);
    EXPECT_NE(printer.body(0).find("<UserType>Public</UserType>"), std::string::npos);
}

TEST_F(Operations, RepliesMapToTheirResultCodes)
{
    struct ReplyCase
    {
        const char* name;
        FakeReply reply;
        int32_t result;
        const char* detail;
    };
    // ErrorDetails outranks everything else: it turns a complete reply into an error, is found
    // even in text that does not parse, and comes back with its entities decoded. The wrong root
    // differs from the right one just by the missing "m:" prefix. An empty body and no answer at
    // all give different codes. A null detail marks the case whose 300 characters have to come
    // back as 255.
    const ReplyCase kCases[] = {
        {"ErrorDetails in a complete reply",
         fakeHTTPReply(std::string("<m:AppResGetAuthCapability><Public>true</Public>"
                                   "<ErrorDetails>Busy &amp; tired</ErrorDetails>"
                                   "</m:AppResGetAuthCapability>")),
         kDAPIDevAPIErr, "Busy & tired"},
        {"ErrorDetails in a reply that is not XML",
         fakeHTTPReply("<broken><ErrorDetails>Locked</ErrorDetails>"), kDAPIDevAPIErr, "Locked"},
        {"not XML", fakeHTTPReply("Service Unavailable"), kDAPIIllegalRequest, ""},
        {"wrong root", fakeHTTPReply("<AppResGetAuthCapability/>"), kDAPIIllegalRequest, ""},
        {"empty body", fakeHTTPReply(""), kDAPIInternetCannotConnect, ""},
        {"no answer within the wait", late(kAuthReply), kDAPIDevAPIErr, ""},
        {"long ErrorDetails is cut to 255 bytes",
         fakeHTTPReply("<r><ErrorDetails>" + std::string(300, 'e') + "</ErrorDetails></r>"),
         kDAPIDevAPIErr, nullptr},
    };
    for (const ReplyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new printer and context for each case, so no error detail carries over from the one
        // before.
        Printer printer({{"AppReqGetAuthCapability", c.reply}});
        Context context = open(printer.port());
        _AuthCapability record;
        EXPECT_EQ(DAPIGetAuthCapability(context.get(), &record), c.result);
        if (c.detail) {
            EXPECT_STREQ(context->errorDetail, c.detail);
        } else {
            EXPECT_EQ(std::string(context->errorDetail), std::string(255, 'e'));
        }
    }
}

TEST_F(Operations, LoginKeepsTheKeyForLaterRequests)
{
    Printer printer({{"AppReqGetAuthCapability", fakeHTTPReply(kAuthReply)},
                     {"AppReqLogin", fakeHTTPReply(kLoginReply)},
                     {"AppReqGetPrinterEncryptionSetting", fakeHTTPReply(kEncryptionReply)},
                     {"AppReqLogout", fakeHTTPReply("<ok/>")}});
    Context context = open(printer.port());
    _AuthCapability capability;
    // Has to come first: it stores the MiddleServer type in the context, without which the Login
    // without operator below is refused.
    ASSERT_EQ(DAPIGetAuthCapability(context.get(), &capability), kDAPINoErr);
    ASSERT_EQ(DAPILogin(context.get(), nullptr, "en"), kDAPINoErr)
        << "a MiddleServer printer takes a Login without operator";
    _PrinterEncryptionSetting encryption;
    ASSERT_EQ(DAPIGetPrinterEncryptionSetting(context.get(), &encryption), kDAPINoErr);
    EXPECT_STREQ(encryption.EncryptionWord, "hush");
    DAPILogout(context.get());
    // Stops here on a wrong count, since the checks below address the requests by position: 0
    // capability, 1 login, 2 encryption setting, 3 logout.
    ASSERT_EQ(printer.requests().size(), 4u);
    EXPECT_NE(printer.body(1).find("<Language>en</Language>"), std::string::npos);
    // The key from the login reply travels in the body of each later request, the logout included.
    EXPECT_NE(printer.body(2).find("<AuthKey>KEY-0042</AuthKey>"), std::string::npos);
    EXPECT_NE(printer.body(3).find("<AuthKey>KEY-0042</AuthKey>"), std::string::npos);
    EXPECT_NE(printer.body(3).find("<AppManagementID>4</AppManagementID>"), std::string::npos);
}

TEST_F(Operations, LoginChecksTheOperatorAndVersion)
{
    Printer printer({{"AppReqLogin", fakeHTTPReply("<m:AppResLogin/>")},
                     {"AppReqGetPrinterEncryptionSetting", fakeHTTPReply(kEncryptionReply)}});
    Context context = open(printer.port());
    // The same call succeeds in LoginKeepsTheKeyForLaterRequests. Here no capability was asked
    // for, so the server type is unknown and the call ends before any traffic.
    EXPECT_EQ(DAPILogin(context.get(), nullptr, "en"), kDAPIUnknownErr)
        << "without operator only a MiddleServer printer is asked";
    EXPECT_TRUE(printer.requests().empty());

    char user[] = "u";
    char password[] = "p";
    _OperatorInfo info = {0, user, password, nullptr, nullptr, 0};
    EXPECT_EQ(DAPILogin(context.get(), &info, "en"), kDAPINoErr) << "a reply without AuthKey is fine";
    _PrinterEncryptionSetting encryption;
    EXPECT_EQ(DAPIGetPrinterEncryptionSetting(context.get(), &encryption), kDAPINoErr);
    // With no key received the element is still sent, but empty.
    EXPECT_NE(printer.body(1).find("<AuthKey></AuthKey>"), std::string::npos);

    // A second context on the same printer, so its login is request 2 in the shared count.
    Context older = open(printer.port(), 3.0);
    ASSERT_TRUE(older);
    EXPECT_EQ(DAPILogin(older.get(), &info, "en"), kDAPINoErr);
    EXPECT_EQ(printer.body(2).find("<Language>"), std::string::npos) << "3.0 sends no language";
    _MiddleServerSetting* screen = new _MiddleServerSetting;
    // Refused by the context's version before anything is sent, which the final count confirms:
    // two requests from the first context and one login from this one.
    EXPECT_EQ(DAPIGetMiddleServerSetting(older.get(), "en", screen), kDAPIVersionNotSupported);
    delete screen;
    EXPECT_EQ(printer.requests().size(), 3u);
}

TEST_F(Operations, MissingArgumentsAndRefusedVersions)
{
    // One version below and one above the 3.0 and 3.1 that the other tests open with.
    EXPECT_EQ(DAPIAccessInit("127.0.0.1", 80, 0, 2.0), nullptr);
    EXPECT_EQ(DAPIAccessInit("127.0.0.1", 80, 0, 3.2), nullptr);
    _AuthCapability capability;
    _PrinterEncryptionSetting encryption;
    EXPECT_EQ(DAPIGetAuthCapability(nullptr, &capability), kDAPIUnknownErr);
    EXPECT_EQ(DAPIGetPrinterEncryptionSetting(nullptr, &encryption), kDAPIUnknownErr);
    EXPECT_EQ(DAPIGetMiddleServerSetting(nullptr, "en", nullptr), kDAPIUnknownErr);
    EXPECT_EQ(DAPILogin(nullptr, nullptr, nullptr), kDAPIUnknownErr);
    // These two return nothing, so the check is simply that they come back from a null context.
    DAPILogout(nullptr);
    DAPIAccessEnd(nullptr);

    // The table is empty, but it does not matter: each call with a null record has to end before a
    // request goes out.
    Printer printer({});
    Context context = open(printer.port());
    EXPECT_EQ(DAPIGetAuthCapability(context.get(), nullptr), kDAPIUnknownErr);
    EXPECT_EQ(DAPIGetPrinterEncryptionSetting(context.get(), nullptr), kDAPIUnknownErr);
    EXPECT_EQ(DAPIGetMiddleServerSetting(context.get(), "en", nullptr), kDAPIUnknownErr);
    EXPECT_TRUE(printer.requests().empty());

    // No transport (the address cannot be held): every operation answers 4.
    Context unreachable(DAPIAccessInit(std::string(40, '1').c_str(), 80, 0, 3.1));
    // The bad address does not show at this point: a context is still returned, and the failure
    // appears with the first operation.
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(DAPIGetAuthCapability(unreachable.get(), &capability), kDAPIDevAPIErr);
    EXPECT_EQ(DAPIGetPrinterEncryptionSetting(unreachable.get(), &encryption), kDAPIDevAPIErr);
}

TEST_F(Operations, MiddleServerSettingReadsTheScreen)
{
    // Sent in chunks of 7 bytes, which split the tags, so the record can be filled only after the
    // chunks are joined.
    Printer printer({{"AppReqGetMiddleServerSetting", fakeChunkedReply(kScreenReply)}});
    Context context = open(printer.port());
    auto screen = std::make_unique<_MiddleServerSetting>();
    ASSERT_EQ(DAPIGetMiddleServerSetting(context.get(), "ja", screen.get()), kDAPINoErr);
    EXPECT_STREQ(screen->language, "ja");
    // Checks the language in the request, while the record above shows the one from the reply;
    // both happen to be "ja".
    EXPECT_NE(printer.body(0).find("<Language>ja</Language><TimeOut>10</TimeOut>"),
              std::string::npos);
}

TEST_F(Operations, ATLSFailureGives8AndTheCertificateWord)
{
    TempDirectory dir;
    // Valid from 30 days ago until 2 days ago. The address matches, and the certificate is made
    // its own trusted CA below, so its age is the one thing left to refuse.
    TestCertificate cert = makeTestCertificate(dir, "old", "prn", {}, {"127.0.0.1"}, -30, -2);
    FakePrinter printer([](const FakeRequest&) { return fakeHTTPReply(kAuthReply); }, cert.certFile,
                        cert.keyFile);
    // Changes a copy of the current settings, which keeps the short response wait from SetUp.
    DAPISettings settings = DAPIGetSettings();
    settings.trust.caFile = cert.certFile;
    DAPISetSettings(settings);
    Context context = open(printer.port(), 3.1, 1);
    _AuthCapability capability;
    EXPECT_EQ(DAPIGetAuthCapability(context.get(), &capability), kDAPIInternetCannotConnect);
    // The detail names the reason, so an expired certificate can be told from other causes of the
    // same result code.
    EXPECT_STREQ(context->errorDetail, "errSSLCertExpired");
    // The handshake fails before any HTTP is sent, so the operator's data would not have left the
    // client either.
    EXPECT_TRUE(printer.requests().empty());
}

TEST_F(Operations, DebugCopiesAreMaskedAndOffByDefault)
{
    TempDirectory dir;
    Printer printer({{"AppReqLogin", fakeHTTPReply(kLoginReply)},
                     {"AppReqGetPrinterEncryptionSetting", fakeHTTPReply(kEncryptionReply)}});
    char user[] = "alice";
    char password[] = "s3cret-pw";
    _OperatorInfo info = {0, user, password, nullptr, nullptr, 0};
    {
        // Sets a directory but leaves debugCopies at its default, to show that the directory alone
        // starts nothing and is not even created.
        DAPISettings settings = DAPIGetSettings();
        settings.debugDirectory = dir.file("off");
        DAPISetSettings(settings);
        Context context = open(printer.port());
        EXPECT_EQ(DAPILogin(context.get(), &info, nullptr), kDAPINoErr);
        EXPECT_NE(access(dir.file("off").c_str(), F_OK), 0) << "no copies unless asked for";
    }
    DAPISettings settings = DAPIGetSettings();
    settings.debugCopies = true;
    settings.debugDirectory = dir.file("_qvsoap/");
    DAPISetSettings(settings);
    Context context = open(printer.port());
    ASSERT_EQ(DAPILogin(context.get(), &info, nullptr), kDAPINoErr);
    _PrinterEncryptionSetting encryption;
    ASSERT_EQ(DAPIGetPrinterEncryptionSetting(context.get(), &encryption), kDAPINoErr);
    // A missing file reads as an empty string, in which nothing is found. The positive searches
    // below therefore also prove that those copies were written.
    auto read = [&](const char* name) {
        std::ifstream in(dir.file("_qvsoap/") + name);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::string sent = read("send_Login.xml");
    EXPECT_NE(sent.find("<UserName>alice</UserName>"), std::string::npos);
    // The mask has eight characters and the password nine, so the copy does not give away its
    // length.
    EXPECT_NE(sent.find("<Password>********</Password>"), std::string::npos);
    EXPECT_EQ(sent.find("s3cret-pw"), std::string::npos);
    EXPECT_EQ(read("reply_Login.xml").find("KEY-0042"), std::string::npos);
    EXPECT_EQ(read("send_GetPrinterEncryptionSetting.xml").find("KEY-0042"), std::string::npos);
    std::string reply = read("reply_GetPrinterEncryptionSetting.xml");
    // Just the secret element is masked; the rest of the reply stays readable for diagnosis.
    EXPECT_NE(reply.find("<Type>AES</Type>"), std::string::npos);
    EXPECT_EQ(reply.find("hush"), std::string::npos);
}

TEST_F(Operations, AContextEndsByItsDeadlineWhateverThePrinterDoes)
{
    // Each reply trickles in one byte every 0.1 s: every request runs into its own deadline.
    std::map<std::string, FakeReply> replies;
    for (const char* action : {"AppReqGetAuthCapability", "AppReqLogin",
                               "AppReqGetPrinterEncryptionSetting",
                               "AppReqGetMiddleServerSetting", "AppReqLogout"}) {
        // Over 200 bytes, so at 100 ms a byte the full reply would take more than 20 seconds. The
        // same text serves all five actions, because none of them gets to read it to the end.
        FakeReply reply = fakeHTTPReply(kAuthReply);
        reply.trickleMs = 100;
        replies[action] = reply;
    }
    Printer printer(replies);
    DAPISettings settings = DAPIGetSettings();
    settings.requestDeadline = std::chrono::milliseconds(1500);
    // Shared by all requests of the context: the first may use 1.5 seconds, the second is left
    // with about 1, and the remaining three find the time used up. With the request deadline
    // alone, five requests would take 7.5 seconds.
    settings.contextDeadline = std::chrono::milliseconds(2500);
    DAPISetSettings(settings);
    char user[] = "alice";
    char password[] = "pw";
    _OperatorInfo info = {0, user, password, nullptr, nullptr, 0};

    auto start = std::chrono::steady_clock::now();
    Context context = open(printer.port());
    _AuthCapability capability;
    // Checks just that the call fails, since the code may depend on which of the two deadlines
    // strikes first.
    EXPECT_NE(DAPIGetAuthCapability(context.get(), &capability), kDAPINoErr);
    EXPECT_NE(DAPILogin(context.get(), &info, nullptr), kDAPINoErr);
    _PrinterEncryptionSetting encryption;
    EXPECT_NE(DAPIGetPrinterEncryptionSetting(context.get(), &encryption), kDAPINoErr);
    auto screen = std::make_unique<_MiddleServerSetting>();
    EXPECT_NE(DAPIGetMiddleServerSetting(context.get(), "ja", screen.get()), kDAPINoErr);
    // Logout is inside the measured time, because it sends a request too and must not start a time
    // budget of its own.
    DAPILogout(context.get());
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    // Lies between the 2.5 seconds allowed and the 7.5 seconds of unshared deadlines, with 2
    // seconds to spare for a slow machine.
    EXPECT_LT(elapsed, 4500) << "five requests of 1.5 s each were not held to 2.5 s";
}

TEST_F(Operations, DebugCopiesHoldNoSecretWhateverItsWrappingAndStayPrivate)
{
    // The key sits in a CDATA section, so a mask that looks for plain text directly after the tag
    // would miss it.
    const char kWrappedKey[] = "<s:Envelope><s:Body><m:AppResLogin>"
                               "<AuthKey><![CDATA[KEY-0042]]></AuthKey>"
                               "</m:AppResLogin></s:Body></s:Envelope>";
    // The word is spread over a comment, plain text and a CDATA section. "hush" and "more" are
    // searched for separately below, so masking just the first piece fails.
    const char kCommentedWord[] =
        "<m:AppResGetPrinterEncryptionSetting><PrinterEncryptionSetting><Type>AES</Type>"
        "<EncryptionWord><!-- the word -->hush<![CDATA[-more]]></EncryptionWord>"
        "</PrinterEncryptionSetting></m:AppResGetPrinterEncryptionSetting>";
    // The third reply holds the key in text that is not XML, so there is no element by which to
    // find and mask it.
    Printer printer({{"AppReqLogin", fakeHTTPReply(kWrappedKey)},
                     {"AppReqGetPrinterEncryptionSetting", fakeHTTPReply(kCommentedWord)},
                     {"AppReqGetMiddleServerSetting", fakeHTTPReply("AuthKey=KEY-0042 <oops")}});
    char user[] = "alice";
    char password[] = "s3cret-pw";
    _OperatorInfo info = {0, user, password, nullptr, nullptr, 0};

    struct FolderCase
    {
        const char* name;
        // Puts the folder into the state under test before the client first uses it.
        std::function<void(const std::string& folder)> prepare;
        bool copies;
    };
    // Target of the link case. It lives outside the loop, and each case checks that nothing has
    // landed in it.
    TempDirectory elsewhere;
    // Each refused folder has a single flaw. The existing one is ours but has mode 0755, the link
    // leads to a private folder of ours, and the last has mode 0700 but a foreign owner. Copies
    // are expected just where the client makes the folder itself.
    const FolderCase kCases[] = {
        {"made by the client", [](const std::string&) {}, true},
        {"existing, open to others", [](const std::string& f) { mkdir(f.c_str(), 0755); },
         false},
        {"a link to a private folder",
         [&](const std::string& f) { symlink(elsewhere.path().c_str(), f.c_str()); }, false},
        {"another user's",
         [](const std::string& f) {
             // The mode is the accepted one, so the owner alone has to cause the refusal. Giving a
             // folder away with chown takes root rights.
             mkdir(f.c_str(), 0700);
             EXPECT_EQ(chown(f.c_str(), 65534, 65534), 0) << "needs root";
         },
         false},
    };
    for (const FolderCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const std::string folder = dir.file("_qvsoap");
        c.prepare(folder);
        DAPISettings settings = DAPIGetSettings();
        settings.debugCopies = true;
        settings.debugDirectory = folder + "/";
        DAPISetSettings(settings);
        Context context = open(printer.port());
        // Succeeds in all cases: a refused debug folder costs the copies and not the operation.
        ASSERT_EQ(DAPILogin(context.get(), &info, nullptr), kDAPINoErr);
        _PrinterEncryptionSetting encryption;
        ASSERT_EQ(DAPIGetPrinterEncryptionSetting(context.get(), &encryption), kDAPINoErr);
        auto screen = std::make_unique<_MiddleServerSetting>();
        // The reply does not parse, hence this result. It is asked for to see what happens to its
        // copy, checked after the loop.
        EXPECT_EQ(DAPIGetMiddleServerSetting(context.get(), "ja", screen.get()),
                  kDAPIIllegalRequest);

        // The reply to GetMiddleServerSetting is left out, since it must not be there even when
        // copies are written.
        const char* const kCopies[] = {"send_Login.xml", "reply_Login.xml",
                                       "send_GetPrinterEncryptionSetting.xml",
                                       "reply_GetPrinterEncryptionSetting.xml",
                                       "send_GetMiddleServerSetting.xml"};
        for (const char* name : kCopies) {
            SCOPED_TRACE(name);
            const std::string path = folder + "/" + name;
            struct stat st;
            if (!c.copies) {
                // lstat also notices a dangling link under that name, which stat would report as
                // missing.
                EXPECT_NE(lstat(path.c_str(), &st), 0) << "a copy in a folder others can reach";
                continue;
            }
            // Stops here if the copy is missing, since an empty read would pass the search for
            // secrets below.
            ASSERT_EQ(stat(path.c_str(), &st), 0);
            // Owner read and write and nothing else, whatever the umask of the test run.
            EXPECT_EQ(st.st_mode & 0777, 0600u);
            std::ifstream in(path);
            std::string copy((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
            for (const char* secret : {"KEY-0042", "hush", "more", "s3cret-pw"})
                EXPECT_EQ(copy.find(secret), std::string::npos) << secret << " in " << copy;
        }
        if (c.copies) {
            struct stat st;
            EXPECT_NE(stat((folder + "/reply_GetMiddleServerSetting.xml").c_str(), &st), 0)
                << "a reply that is no XML cannot be masked, so it is not copied";
            ASSERT_EQ(stat(folder.c_str(), &st), 0);
            // In this case the client created the folder, so the mode is its own choice.
            EXPECT_EQ(st.st_mode & 0777, 0700u);
        }
        EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
    }
}
