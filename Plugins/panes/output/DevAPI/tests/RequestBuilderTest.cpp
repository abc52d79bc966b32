// Request bodies byte for byte: envelope, header numbering, operator information, escaping.
#include "MyXMLObject.h"

#include <gtest/gtest.h>

#include <string>

#include "DAPIConstants.h"
#include "Network/XMLTree.h"

namespace {

// The expected bodies are built from this literal and not from the program's constants, so a
// changed constant makes the tests fail.
const std::string kHost = "http://www.quarvovelstin.com";

// Builds the expected body up to and including the request's start tag. The id is the request's
// number within its builder. Only the Minor element follows the version: the prefixes and
// namespaces keep their 31 and 3-1 even for a 3.0 builder.
std::string head(int id, const char* request, const char* minor = "1")
{
    return "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "e:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><e:Header>"
           "<mh31:AppReqHeader xmlns:mh31=\"" +
           kHost +
           "/Header/DevAPI-3-1\"><ApplicationID>0</ApplicationID><Version><Major>3</Major>"
           "<Minor>" +
           minor + "</Minor></Version><AppManagementID>" + std::to_string(id) +
           "</AppManagementID></mh31:AppReqHeader></e:Header><e:Body><ms31:" + request +
           " xmlns:ms31=\"" + kHost + "/service/DevAPI-3-1\">";
}

// Closes what head opened, so both must be given the same request name.
std::string tail(const char* request)
{
    return std::string("</ms31:") + request + "></e:Body></e:Envelope>";
}

// Takes the +1, checks the body is well-formed XML, returns its text.
std::string text(CFMutableDataRef data)
{
    // An ASSERT macro returns void and cannot be used in a function that returns a string, so null
    // is reported here and handled again just below.
    EXPECT_NE(data, nullptr);
    if (!data)
        return std::string();
    CFOwned<CFMutableDataRef> held(data);
    std::string body(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                     static_cast<size_t>(CFDataGetLength(data)));
    // The tree is parsed only as a check. The text is returned even if parsing fails, so the
    // caller's byte comparison is reported too.
    XMLTree tree;
    EXPECT_TRUE(XMLTree::bCreateFromData(body.data(), body.size(), &tree)) << body;
    return body;
}

} // namespace

TEST(MyXMLObject, NamespacesComeFromTheOneWebHostConstant)
{
    EXPECT_EQ(std::string(kDAPIHeaderNamespace), kHost + "/Header/DevAPI-3-1");
    EXPECT_EQ(std::string(kDAPIServiceNamespace), kHost + "/service/DevAPI-3-1");
}

TEST(MyXMLObject, NumbersTheRequestsOfAContext)
{
    // The number belongs to the builder: it runs 1, 2, 3 across different kinds of request, and a
    // second builder starts again at 1.
    MyXMLObject builder(3.1);
    const char* kName = "AppReqGetAuthCapability";
    std::string body = "<OperatorInfo><UserType>Public</UserType></OperatorInfo>"
                       "<TimeOut>10</TimeOut>";
    EXPECT_EQ(text(builder.CreateXML_GetAuthCapability(kName)), head(1, kName) + body + tail(kName));
    EXPECT_EQ(text(builder.CreateXML_GetAuthCapability(kName)), head(2, kName) + body + tail(kName));
    // No key has been set yet, and the AuthKey element is still written, empty.
    EXPECT_EQ(text(builder.CreateXML_GetPrinterEncryptionSetting("AppReqGetPrinterEncryptionSetting")),
              head(3, "AppReqGetPrinterEncryptionSetting") +
                  "<OperatorInfo><AuthKey></AuthKey></OperatorInfo>" +
                  tail("AppReqGetPrinterEncryptionSetting"));
    // Zero means that each start tag written so far has had its end tag, so nothing leaks into the
    // next request.
    EXPECT_EQ(builder.openElementCount(), 0);

    MyXMLObject older(3.0);
    EXPECT_EQ(text(older.CreateXML_GetAuthCapability(kName)),
              head(1, kName, "0") + body + tail(kName));
}

TEST(MyXMLObject, LoginWritesTheOperatorAndOptionalLanguage)
{
    const char* kName = "AppReqLogin";
    struct LoginCase
    {
        const char* name;
        bool withOperator;
        const char* language;
        std::string body;
    };
    char user[] = "a&b<c>";
    char password[] = "pw";
    char track[] = "t1";
    // After the leading number come user name, password, track name, track password and server
    // index. The null track password must come out as an empty element, and 3 as the ServerIndex.
    _OperatorInfo info = {0, user, password, track, nullptr, 3};
    // Without an operator the user type is Public, and the other fields are still sent, empty or
    // 0. Language is different: with a null language the element is left out altogether.
    const LoginCase kCases[] = {
        {"no operator, no language", false, nullptr,
         "<OperatorInfo><UserType>Public</UserType><UserName></UserName><Password></Password>"
         "<TrackName></TrackName><TrackPassword></TrackPassword><ServerIndex>0</ServerIndex>"
         "</OperatorInfo><TimeOut>10</TimeOut>"},
        {"operator with entities, language", true, "ja",
         "<OperatorInfo><UserType>User</UserType><UserName>a&amp;b&lt;c&gt;</UserName>"
         "<Password>pw</Password><TrackName>t1</TrackName><TrackPassword></TrackPassword>"
         "<ServerIndex>3</ServerIndex></OperatorInfo><TimeOut>10</TimeOut>"
         "<Language>ja</Language>"},
    };
    for (const LoginCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new builder for each case keeps the request number at 1, as head expects.
        MyXMLObject builder(3.1);
        EXPECT_EQ(text(builder.CreateXML_Login(kName, c.withOperator ? &info : nullptr, nullptr,
                                               c.language)),
                  head(1, kName) + c.body + tail(kName));
    }
}

TEST(MyXMLObject, LogoutSendsTheKeyAndForgetsTheOperator)
{
    char user[] = "u";
    char password[] = "secret";
    _OperatorInfo admin = {1, user, password, nullptr, nullptr, 1};
    MyXMLObject builder(3.1);
    // The body is not compared here, but the call uses up number 1, so Logout below is number 2.
    // Going through text also releases the data.
    text(builder.CreateXML_Login("AppReqLogin", &admin, nullptr, nullptr));
    // The ampersand shows that the key is kept raw and escaped when written, as K3Y&amp;1.
    builder.SetAuthKey("K3Y&1");
    // The operator from the login does not reappear: the key is the only thing in OperatorInfo.
    EXPECT_EQ(text(builder.CreateXML_Logout("AppReqLogout")),
              head(2, "AppReqLogout") + "<OperatorInfo><AuthKey>K3Y&amp;1</AuthKey></OperatorInfo>" +
                  tail("AppReqLogout"));

    // The key stays after Logout; a NULL key clears it; long keys are cut to 63 bytes.
    EXPECT_EQ(text(builder.CreateXML_GetPrinterEncryptionSetting("R")),
              head(3, "R") + "<OperatorInfo><AuthKey>K3Y&amp;1</AuthKey></OperatorInfo>" +
                  tail("R"));
    // The temporary string is gone after this statement, and the next request still shows the key,
    // so SetAuthKey must copy it. Of its 80 bytes 63 are kept.
    builder.SetAuthKey(std::string(80, 'k').c_str());
    std::string longKey = text(builder.CreateXML_GetPrinterEncryptionSetting("R"));
    EXPECT_NE(longKey.find("<AuthKey>" + std::string(63, 'k') + "</AuthKey>"), std::string::npos);
    builder.SetAuthKey(nullptr);
    EXPECT_NE(text(builder.CreateXML_GetPrinterEncryptionSetting("R")).find("<AuthKey></AuthKey>"),
              std::string::npos);
}

TEST(MyXMLObject, MiddleServerSettingCarriesLanguageWithoutOperator)
{
    MyXMLObject builder(3.1);
    const char* kName = "AppReqGetMiddleServerSetting";
    // Language comes before TimeOut here, but after it in Login. The comparison is byte for byte,
    // so the order must be kept for each request.
    EXPECT_EQ(text(builder.CreateXML_GetMiddleServerSetting(kName, "en")),
              head(1, kName) + "<Language>en</Language><TimeOut>10</TimeOut>" + tail(kName));
}
