// A printer's DevAPI web service for the Output pane's tests.

#include "DevAPIPrinterFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Plays the printer's web service on a local fake server: a GET returns the device description,
// and other requests are answered by their SOAP action with an envelope built here. Tests set the
// values to return, make single operations fail or silence the whole service, then read the log of
// what was asked. Replies are made on the server's thread while tests call the setters, so one
// mutex guards the settings and the log. The PDE.plist written at the end is what leads the pane
// to this server.
std::string sEnvelope(const std::string& root, const std::string& children)
{
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><m:" + root +
           " xmlns:m=\"urn:devapi\">" + children + "</m:" + root + "></s:Body></s:Envelope>";
}

} // namespace

// The handler captures this object, so the fixture has to stay at its address while the server
// runs.
DevAPIPrinterFixture::DevAPIPrinterFixture()
    : mServer(new FakePrinter([this](const FakeRequest& request) { return reply(request); }))
{
}

// The server goes first: its thread calls reply() until it is stopped.
DevAPIPrinterFixture::~DevAPIPrinterFixture()
{
    mServer.reset();
}

FakeReply DevAPIPrinterFixture::reply(const FakeRequest& request)
{
    std::lock_guard<std::mutex> hold(mLock);
    // Requests are told apart by method: a GET asks for the description, the rest name their
    // operation in the SOAPACTION header.
    bool description = request.requestLine.rfind("GET ", 0) == 0;
    std::string action = request.header("SOAPACTION");
    // Keeps the part after '#', so "x#AppReqLogin" gives "AppReqLogin". Without a '#', find
    // returns npos, and npos + 1 wraps to 0, which keeps the whole text.
    action = description ? "Description" : action.substr(action.find('#') + 1);
    // Logged before the checks below, so requests made while the service is down or failing are
    // recorded too.
    mLog.emplace_back(action, request.body);
    if (mDown)
        return fakeHTTPReply("");
    // The description names the server's own port, so that the operations that follow come back
    // here. The port is 0 while the server pointer is not set yet.
    if (description)
        return fakeHTTPReply("<?xml version=\"1.0\"?><DeviceDescription><SupportVersionList>"
                             "<ArraySize>1</ArraySize><SupportVersion><DevApiVersion><Major>3"
                             "</Major><Minor>1</Minor></DevApiVersion></SupportVersion>"
                             "</SupportVersionList><DevApiConfiguration><Ssl>false</Ssl><PortNo>" +
                             std::to_string(mServer ? mServer->port() : 0) +
                             "</PortNo></DevApiConfiguration></DeviceDescription>");
    // Checked before the known operations, so a listed one fails whatever its settings are. The
    // description has been answered by then and cannot be made to fail this way.
    if (std::find(mFailing.begin(), mFailing.end(), action) != mFailing.end())
        return fakeHTTPReply(sEnvelope("AppRes", "<ErrorDetails>Busy</ErrorDetails>"));
    if (action == "AppReqGetAuthCapability")
        return fakeHTTPReply(sEnvelope(
            "AppResGetAuthCapability", "<EntryEnable>true</EntryEnable><AuthType>" + mAuthType +
                                           "</AuthType><Public>true</Public>"
                                           "<MiddleServerRenewalFlag>" +
                                           std::to_string(mRenewal) + "</MiddleServerRenewalFlag>"));
    if (action == "AppReqLogin")
        return fakeHTTPReply(sEnvelope("AppResLogin", "<AuthKey>KEY-1</AuthKey>"));
    if (action == "AppReqLogout")
        return fakeHTTPReply(sEnvelope("AppResLogout", ""));
    if (action == "AppReqGetPrinterEncryptionSetting")
        return fakeHTTPReply(sEnvelope("AppResGetPrinterEncryptionSetting",
                                       "<PrinterEncryptionSetting><Type>" + mEncryptionType +
                                           "</Type><EncryptionWord>" + mEncryptionWord +
                                           "</EncryptionWord></PrinterEncryptionSetting>"));
    if (action == "AppReqGetMiddleServerSetting")
        return fakeHTTPReply(sEnvelope("AppResGetMiddleServerSetting", mScreen));
    // An operation that is not known here gets the same empty reply as a service that is down.
    return fakeHTTPReply("");
}

void DevAPIPrinterFixture::setAuthType(const std::string& type)
{
    std::lock_guard<std::mutex> hold(mLock);
    mAuthType = type;
}

void DevAPIPrinterFixture::setRenewal(int64_t renewal)
{
    std::lock_guard<std::mutex> hold(mLock);
    mRenewal = renewal;
}

// Both values change under one lock, so a reply cannot pair a new type with an old word.
void DevAPIPrinterFixture::setEncryption(const std::string& type, const std::string& word)
{
    std::lock_guard<std::mutex> hold(mLock);
    mEncryptionType = type;
    mEncryptionWord = word;
}

// The text is placed in the envelope as it is, so it has to be well-formed XML.
void DevAPIPrinterFixture::setScreen(const std::string& children)
{
    std::lock_guard<std::mutex> hold(mLock);
    mScreen = children;
}

// Names add up over several calls, and a listed operation goes on failing for the rest of the
// fixture's life.
void DevAPIPrinterFixture::failOperation(const std::string& request)
{
    std::lock_guard<std::mutex> hold(mLock);
    mFailing.push_back(request);
}

void DevAPIPrinterFixture::setDown(bool down)
{
    std::lock_guard<std::mutex> hold(mLock);
    mDown = down;
}

std::vector<std::string> DevAPIPrinterFixture::operations() const
{
    std::lock_guard<std::mutex> hold(mLock);
    std::vector<std::string> names;
    for (const auto& entry : mLog)
        names.push_back(entry.first);
    return names;
}

// Gives the first logged request of that name; clear the log beforehand to see a later one. ""
// means that it was not asked or that its body was empty.
std::string DevAPIPrinterFixture::body(const std::string& request) const
{
    std::lock_guard<std::mutex> hold(mLock);
    for (const auto& entry : mLog) {
        if (entry.first == request)
            return entry.second;
    }
    return "";
}

// Forgets the requests but keeps the settings, the failing operations and the down state.
void DevAPIPrinterFixture::clearLog()
{
    std::lock_guard<std::mutex> hold(mLock);
    mLog.clear();
}

// A null argument leaves its key out, which lets a test write an incomplete entry. An earlier file
// is replaced as a whole, and the values go in without XML escaping.
void DevAPIPrinterFixture::vWriteEntry(const std::string& printersRoot, const char* entryType,
                                       const char* simAddress, const char* simPort)
{
    std::string folder = printersRoot + "/QUARVOVELSTIN/V4620/Plist";
    std::filesystem::create_directories(folder);
    std::ofstream out(folder + "/PDE.plist", std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        << "<key>DevAPI</key><dict>";
    if (entryType)
        out << "<key>EntryType</key><string>" << entryType << "</string>";
    if (simAddress)
        out << "<key>SimIPAddress</key><string>" << simAddress << "</string>";
    if (simPort)
        out << "<key>SimPortNo</key><string>" << simPort << "</string>";
    out << "</dict></dict></plist>\n";
}

void DevAPIPrinterFixture::vWriteSimulateEntry(const std::string& printersRoot) const
{
    // The temporary port text lives until the call returns, so its pointer stays valid throughout.
    vWriteEntry(printersRoot, "Simulate", "127.0.0.1", std::to_string(port()).c_str());
}
