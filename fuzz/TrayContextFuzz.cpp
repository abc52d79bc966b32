// Any bytes as the "Tray" section of the custom-information file, the same bytes as the
// integers, names and replies a printer reports, and as the print settings, user settings file
// and model dictionary the trays' paper is loaded from and saved into: the context builds or
// stays empty, matching, the device readers, loading and saving stay within the context's
// arrays and the read buffers, and clearing frees everything built.

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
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

// Answers every read from the input's bytes, in turn: failures, replies of any form (the
// input's own bytes too) and well-formed values.
class BytePrinter : public QVDeviceBackend
{
public:
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t next = 0;

    uint8_t byte() { return size ? data[next++ % size] : 0; }
    std::string bytes(size_t most)
    {
        return std::string(reinterpret_cast<const char*>(data), size < most ? size : most);
    }
    OSStatus oSnmpGet(const QVMibRequest& request, std::atomic<int>*, std::string* reply) override
    {
        uint8_t kind = byte();
        if (kind % 7 == 0)
            return kind % 2 ? -9780 : -30870;
        if (kind % 7 == 1) {
            *reply = bytes(300);
            return 0;
        }
        if (request.valueType == kPDEMibOctetString) {
            *reply = "TRUE:uResult.string=" + bytes(64);
            return 0;
        }
        int32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = static_cast<int32_t>((static_cast<uint32_t>(value) << 8) | byte());
        *reply = "TRUE:uResult.integer=" + std::to_string(value % 3 == 0 ? value : value % 8);
        return 0;
    }
    bool bSendMagicPacket(const std::string&) override { return true; }
    bool bSendEcho(const std::string&, int, std::atomic<int>*) override { return true; }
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
        configuration.queueOptions =
            std::map<std::string, std::string>{{"device-uri", "socket://127.0.0.1"}};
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
    // The same dictionary as stored settings: in the model dictionary, as print settings and
    // as a user settings file with the save box on.
    PMPrintSettings stored = nullptr;
    if (section && PMPrintSettingsCreateWithDictionary(section, &stored) == kPMNoError) {
        PDECoreSetModelDictionary(session, section);
        context.saveToPlist = 1;
        for (int container : {1, 2}) {
            TrUtilLoadContext(&context, stored, container, session);
            TrUtilSaveContext(&context, stored, container, session);
        }
        PDECoreSetModelDictionary(session, nullptr);
        PMRelease(stored);
    }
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
