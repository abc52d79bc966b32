// MacZelServiceXPC: the six methods of XPC_Protocol and the GET's cancel watcher.
#include "MacZelServiceXPC.h"

#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <memory>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "CoreFoundation/CoreFoundation.h"
#include "FileOperations.h"
#include "IcmpEcho.h"
#include "MagicPacket.h"
#include "ServiceArguments.h"
#include "SnmpGet.h"
#include "XPC/XPCArguments.h"

// The link between one GET and its watcher thread.
struct CancelWatch
{
    // Guards stop. The watcher holds it except while waiting, so stop cannot change in the middle
    // of a look at the file.
    std::mutex lock;
    std::condition_variable stopped;
    bool stop = false;
    std::atomic<int>* cancelFlag = nullptr;
};

namespace {

constexpr auto kCancelPollInterval = std::chrono::milliseconds(20);

// Client text in the system log: control characters escaped, so it cannot forge lines.
std::string logSafe(const std::string& text)
{
    std::string out;
    // Read as unsigned, so bytes from 0x80 up do not compare as negative and UTF-8 text passes
    // unchanged.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

bool bIsUTF8(const char* text, size_t length)
{
    CFOwned<CFStringRef> string(CFStringCreateWithBytes(
        nullptr, reinterpret_cast<const UInt8*>(text), static_cast<CFIndex>(length),
        kCFStringEncodingUTF8, false));
    return string || length == 0;
}

// Runs a method body; anything it throws becomes the method's failure reply.
template <typename Body>
void answer(const XPCReplyBlock& reply, const char* failure, Body body)
{
    std::string text;
    try {
        text = body();
    } catch (...) {
        text = failure;
    }
    // Outside the try, so a throw from the reply block cannot lead to a second reply for the same
    // request.
    reply(text);
}

// The watcher thread of one GET, stopped and joined when the GET ends.
class CancelWatcher
{
public:
    CancelWatcher(const std::string& path, std::atomic<int>* flag)
    {
        watch_.cancelFlag = flag;
        // std::thread keeps its own copy of path. watch_ goes by pointer and must outlive the
        // thread, which the join in the destructor ensures.
        thread_ = std::thread(MacZelServiceXPC::cancelFileReadThread, path, &watch_);
    }
    ~CancelWatcher()
    {
        {
            std::lock_guard<std::mutex> hold(watch_.lock);
            watch_.stop = true;
        }
        // Wakes the watcher from its wait, so the join does not have to sit out the rest of the 20
        // ms.
        watch_.stopped.notify_all();
        thread_.join();
    }

private:
    CancelWatch watch_;
    std::thread thread_;
};

}  // namespace

std::string SnmpGetReplyText(int status, unsigned char readType, const char* result)
{
    if (status != kSnmpStatusOK)
        return kXPCReplyStatus + std::to_string(status);
    // readType is the ASN.1 type storeValueLocked recorded. 2 is an integer, stored as the raw
    // bytes of an int32_t, so it is copied out and not read as text.
    if (readType == 2) {
        int32_t value;
        std::memcpy(&value, result, sizeof value);
        return kXPCReplyInteger + std::to_string(value);
    }
    if (readType == 4 || readType == 6) {
        size_t length = strnlen(result, kSnmpResultBytes);
        if (!bIsUTF8(result, length))
            return "FALSE";
        return kXPCReplyString + std::string(result, length);
    }
    // Nothing was read (the command line only asked for help).
    return "FALSE";
}

void MacZelServiceXPC::cancelFileReadThread(const std::string& path, CancelWatch* watch)
{
    std::unique_lock<std::mutex> hold(watch->lock);
    for (;;) {
        struct stat st;
        // lstat does not follow a symbolic link, so a link at this path is no cancel, and neither
        // is a missing or an empty file.
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size != 0) {
            watch->cancelFlag->store(1);
            unlink(path.c_str());
            return;
        }
        // The predicate is tested before sleeping too, so a stop set before the first wait is not
        // missed.
        if (watch->stopped.wait_for(hold, kCancelPollInterval, [&] { return watch->stop; }))
            return;
    }
}

void MacZelServiceXPC::isFilePathWritable_XPC(const std::string& argString, XPCReplyBlock reply)
{
    answer(reply, "FALSE", [&] {
        return std::string(::isFilePathWritable_XPC(argString) ? "TRUE" : "FALSE");
    });
}

void MacZelServiceXPC::writeDictionaryToPlistFile_XPC(const std::string& argString,
                                                      XPCReplyBlock reply)
{
    answer(reply, "FALSE", [&] {
        std::string url;
        std::string content;
        bool written = bParsePlistArgument(argString, &url, &content) &&
                       bWritePlistFileAtURL(url, content);
        return std::string(written ? "TRUE" : "FALSE");
    });
}

void MacZelServiceXPC::sendMagicPacket_XPC(const std::string& argString, XPCReplyBlock reply)
{
    answer(reply, "-1", [&] {
        MagicPacketArguments arguments;
        if (!bParseMagicPacketArgument(argString, &arguments))
            return std::string("-1");
        return std::to_string(
            SendMagicPacket(arguments.address, arguments.macAddress, arguments.password));
    });
}

void MacZelServiceXPC::sendEchoAndRecvReply_XPC(const std::string& argString,
                                                XPCReplyBlock reply)
{
    answer(reply, "FALSE", [&] {
        std::string address;
        long long timeoutMs = 0;
        // The result needs no test: without the marker the address is empty, and
        // sendEchoAndRecvReply answers false at once for that.
        bParseEchoArgument(argString, &address, &timeoutMs);
        // c_str() would end at an embedded zero byte, and the echo would go to a shortened
        // address.
        if (address.find('\0') != std::string::npos)
            return std::string("FALSE");
        return std::string(sendEchoAndRecvReply(address.c_str(), timeoutMs) ? "TRUE" : "FALSE");
    });
}

void MacZelServiceXPC::pdeSnmpGet_XPC(const std::string& argString, XPCReplyBlock reply)
{
    answer(reply, "FALSE", [&] {
        SnmpGetArguments arguments;
        if (!bParseSnmpGetArgument(argString, &arguments) ||
            !bCancelFileTouch(arguments.cancelFilePath))
            return std::string("FALSE");

        // Each GET has its own flag and watcher, so a cancel reaches only this request.
        std::atomic<int> cancelFlag{0};
        // Declared after cancelFlag, so on a throw it is destroyed first and its thread is joined
        // while the flag still exists.
        std::unique_ptr<CancelWatcher> watcher;
        if (arguments.cancelFlag) {
            // A client value of 1 counts as cancelled from the start: the request is sent, then
            // given up at the check before the first wait.
            cancelFlag.store(*arguments.cancelFlag);
            watcher = std::make_unique<CancelWatcher>(arguments.cancelFilePath, &cancelFlag);
        }
        // Process-wide defaults, used when the command line sets none. Zero or a negative number
        // leaves the present value, which may come from an earlier GET.
        if (arguments.timeout > 0)
            gSnmpTimeout.store(static_cast<long>(std::min<long long>(arguments.timeout, LONG_MAX)));
        if (arguments.retries > 0)
            gSnmpRetries.store(arguments.retries);

        // PdeSnmpGet takes writable char pointers, so the arguments are copied. argv points into
        // copies, which must not grow until the call returns.
        std::vector<std::string> copies = arguments.commandLine;
        std::vector<char*> argv;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // Zeroed because storeValueLocked copies text without a terminator; the zeros left behind
        // it end the string.
        char result[kSnmpResultBytes] = {};
        unsigned char readType = 0;
        int status = PdeSnmpGet(static_cast<int>(copies.size()), argv.data(), result,
                                arguments.valueType, arguments.cancelFlag ? &cancelFlag : nullptr,
                                arguments.textFlag, &readType);
        // Joins the watcher before the reply text is built, so it no longer looks at the cancel
        // file once the client has its answer.
        watcher.reset();
        return SnmpGetReplyText(status, readType, result);
    });
}

void MacZelServiceXPC::cancelFileWrite_XPC(const std::string& argString, XPCReplyBlock reply)
{
    answer(reply, "FALSE", [&] {
        std::string path;
        bool marked = bParseCancelFileArgument(argString, &path);
        syslog(LOG_ERR, "helper - cancelFileWrite - argString = %s\n", logSafe(argString).c_str());
        syslog(LOG_ERR, "helper - cancelFileWrite - argcStr = %s\n", logSafe(path).c_str());
        return std::string(marked && bCancelFileWrite(path) ? "TRUE" : "FALSE");
    });
}
