// A print dialog session on the Leafwise test PPD in a private folder.

#include "LeafwiseFixture.h"

#include <filesystem>
#include <fstream>

#include "AppKit/NSString.h"
#include "LeafwiseRows.h"
#include "common/CFUtility.h"
#include "panekit/PDEJobTicket.h"
#include "panekit/QVPaths.h"
#include "panekit/QVSettingsFiles.h"

namespace fs = std::filesystem;

namespace {

void vWritePlist(const std::string& path, const std::string& body)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" << body
        << "</dict></plist>\n";
}

std::string sUserFilePath(QVSession session)
{
    CFOwned<CFStringRef> path(CreateUserPListPathString(PDECoreGetPPDProductNameArgument(session),
                                                        PDECoreGetPrintQueueNameArgument(session)));
    return sLeafwiseString(path.get());
}

QVTestSessionOptions leafwiseSession()
{
    QVTestSessionOptions options;
    options.folderName = "LeafwiseTest";
    options.ppdPath = std::string(QV_LEAFWISE_FIXTURES) + "/leafwise.ppd";
    options.queueName = "LeafwiseQueue";
    options.userFileWritable = 1;
    options.adminFileWritable = 1;
    return options;
}

} // namespace

std::string sLeafwiseString(CFStringRef text)
{
    return text ? NSStringToUTF8(text) : std::string("(null)");
}

LeafwiseFixture::LeafwiseFixture(uint16_t maxDetailCount) : mTest(leafwiseSession())
{
    QVSessionSetPluginName(session(), CFSTR("Leafwise"));
    mContext.QVSession = session();
    bLeafwiseContextAllocateTables(&mContext, maxDetailCount);
}

LeafwiseFixture::~LeafwiseFixture()
{
    vLeafwiseContextFreeTables(&mContext);
}

void LeafwiseFixture::writeUserFile(const char* body)
{
    std::string path = sUserFilePath(session());
    if (!body) {
        fs::remove(path);
        return;
    }
    vWritePlist(path, body);
}

CFDictionaryRef LeafwiseFixture::copyUserFile() const
{
    return CreateUserPListDictionary(PDECoreGetPPDProductNameArgument(session()),
                                     PDECoreGetPrintQueueNameArgument(session()));
}

void LeafwiseFixture::writeCustomInfoLeafwise(const char* body)
{
    vWritePlist(sQVModelPlistPath(kQVCustomInfoFileName),
                std::string("<key>Leafwise</key><dict>") + body + "</dict>");
}

void LeafwiseFixture::setPrintSetting(const char* key, const char* value)
{
    CFOwned<CFStringRef> cfKey(NSStringCreateWithUTF8(key));
    CFOwned<CFStringRef> cfValue(value ? NSStringCreateWithUTF8(value) : nullptr);
    PDECustomSetJobTicketPPDDict(session(), cfKey.get(), cfValue.get());
}

void LeafwiseFixture::setRows(int list, const std::vector<Row>& rows)
{
    int64_t saved = mContext.listEditDialogListIndex;
    mContext.listEditDialogListIndex = list;
    MyBrowserTableClearArgument(&mContext);
    _ListDetailTable* table = mContext.listEditDialogDetailListTable[list];
    for (size_t index = 0; index < rows.size(); ++index) {
        _ListDetailTable& row = table[index];
        CFOwned<CFStringRef> text(NSStringCreateWithUTF8(rows[index].pageText));
        vLeafwiseSetString(&row.pageText, text.get());
        if (rows[index].printType) {
            CFOwned<CFStringRef> key(NSStringCreateWithUTF8(rows[index].printType));
            vLeafwiseSetString(&row.keys[kLeafwisePrintType], key.get());
        }
        row.used = 1;
        if (index == 0)
            row.startPage = kLeafwiseFirstBodyStartPage;
        else if (index + 1 == rows.size())
            row.startPage = kLeafwiseLastBodyStartPage;
        else if (*rows[index].pageText == '\0')
            row.startPage = kLeafwiseNewRowStartPage;
        else
            row.startPage = MyBrowserGetStartPage(text.get(), session());
    }
    mContext.listEditDialogDetailListCount[list] = static_cast<int64_t>(rows.size());
    mContext.listEditDialogListIndex = saved;
}

std::vector<std::string> LeafwiseFixture::pageTexts(int list) const
{
    std::vector<std::string> texts;
    for (int64_t row = 0; row < mContext.listEditDialogDetailListCount[list]; ++row) {
        CFStringRef text = mContext.listEditDialogDetailListTable[list][row].pageText;
        texts.push_back(text ? NSStringToUTF8(text) : "");
    }
    return texts;
}
