// Any bytes as the "Tray" section of the custom-information file, and the same bytes as the
// integers and names a printer reports: the context builds or stays empty, matching and the
// device readers stay within the context's arrays, and clearing frees everything built.

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

#include "TrUtil.h"
#include "panekit/QVDeviceFunctions.h"
#include "panekit/QVSession.h"

namespace {

// Every tray property, a custom paper with its second side, and a default that is not the
// first choice.
const char kPPD[] = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                    "*PCFileName: \"FUZZ.PPD\"\n*Product: \"(V4620)\"\n"
                    "*ModelName: \"QUARVOVELSTIN V4620\"\n*NickName: \"QUARVOVELSTIN V4620\"\n"
                    "*OpenUI *QVInputSlot: PickOne\n*DefaultQVInputSlot: Auto\n"
                    "*QVInputSlot Auto: \"\"\n*QVInputSlot Tray1: \"\"\n*QVInputSlot Tray2: \"\"\n"
                    "*CloseUI: *QVInputSlot\n"
                    "*OpenUI *MediaType: PickOne\n*DefaultMediaType: Thick\n"
                    "*MediaType Plain: \"\"\n*MediaType Thick: \"\"\n*MediaType Custom1: \"\"\n"
                    "*MediaType Custom1_2nd: \"\"\n*CloseUI: *MediaType\n"
                    "*OpenUI *QVMediaColor: PickOne\n*DefaultQVMediaColor: White\n"
                    "*QVMediaColor White: \"\"\n*CloseUI: *QVMediaColor\n"
                    "*OpenUI *Prepunched: PickOne\n*DefaultPrepunched: False\n"
                    "*Prepunched False: \"\"\n*Prepunched True: \"\"\n*CloseUI: *Prepunched\n"
                    "*OpenUI *QVMediaWeight: PickOne\n*DefaultQVMediaWeight: Normal\n"
                    "*QVMediaWeight Normal: \"\"\n*CloseUI: *QVMediaWeight\n"
                    "*OpenUI *MediaPreprinted: PickOne\n*DefaultMediaPreprinted: False\n"
                    "*MediaPreprinted False: \"\"\n*CloseUI: *MediaPreprinted\n";

// Answers every read from the input's bytes, in turn.
class BytePrinter : public QVDeviceBackend
{
public:
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t next = 0;

    uint8_t byte() { return size ? data[next++ % size] : 0; }
    bool bHasPrinterAddress() override { return true; }
    OSStatus getMibValue(int valueType, const std::string&, std::string* text, int32_t* integer,
                         std::atomic<int>*) override
    {
        uint8_t kind = byte();
        if (kind % 7 == 0)
            return kind % 2 ? -9780 : -30896;
        if (valueType == kPDEMibOctetString)
            text->assign(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
        int32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | byte();
        *integer = value % 3 == 0 ? value : value % 8;
        return 0;
    }
    bool bWakeOnLanEnabled() override { return false; }
    int sendMagicPacketAndPing(std::atomic<int>*) override { return 1; }
    int sleepReleaseByMIB(std::atomic<int>*) override { return 1; }
    bool bCheckMibPrinterModel(std::atomic<int>*) override { return true; }
};

std::string sWritePPD()
{
    char path[] = "/tmp/TrayContextFuzz.XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0)
        return "";
    ssize_t written = write(fd, kPPD, sizeof kPPD - 1);
    close(fd);
    return written == static_cast<ssize_t>(sizeof kPPD - 1) ? path : "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static BytePrinter printer;
    static QVSession session = [] {
        static std::string ppd = sWritePPD();
        QVSessionConfiguration configuration;
        configuration.ppdPath = ppd;
        configuration.queueName = "FuzzQueue";
        configuration.device = &printer;
        return QVSessionCreate(QVPrintDialogStateCreate(), configuration);
    }();
    printer.data = data;
    printer.size = size;
    printer.next = 0;

    CFOwned<CFDataRef> bytes(CFDataCreate(nullptr, data, static_cast<CFIndex>(size)));
    CFOwned<CFPropertyListRef> plist(
        CFPropertyListCreateWithData(nullptr, bytes.get(), 0, nullptr, nullptr));
    CFDictionaryRef section = plist && CFGetTypeID(plist.get()) == CFDictionaryGetTypeID()
                                  ? static_cast<CFDictionaryRef>(plist.get())
                                  : nullptr;
    TrContext context{};
    TrUtilSetupContext(&context, session, section);
    std::atomic<int> cancel{0};
    for (int64_t tray = -1; tray <= context.trayCount; ++tray)
        TrUtilGetTrayMIBOptionArgument(&context, tray, session, &cancel);
    for (int64_t paper = -1; paper <= context.customMediaCount; ++paper)
        TrUtilGetCustomPaperMIBOptionArgument(&context, paper, session, &cancel);
    TrUtilRefreshSpecs(&context, session, section);
    for (int64_t tray = 0; tray < context.trayCount; ++tray) {
        TrUtilGetTrayAlias(&context, tray, kTrPropertyMediaType);
        TrUtilSetTrayIndex(&context, tray, kTrPropertyMediaColor,
                           TrUtilGetTrayIndex(&context, tray, kTrPropertyMediaType));
    }
    TrUtilResetContext(&context, true);
    TrUtilClearContext(&context);
    return 0;
}
