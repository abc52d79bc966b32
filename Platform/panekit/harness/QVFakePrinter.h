#pragma once
// The fake printer of the pane tests: a device backend that answers MIB reads from a table of
// object identifiers in the device service's reply forms, and records every request it gets.
// An identifier missing from the table answers noSuchName (-30896), as an agent would. The
// magic packet is taken, the echoes answer as set. Any thread: a query's worker reads while
// the test waits, so every member takes the printer's lock.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "panekit/QVDeviceFunctions.h"

class PANEKIT_API QVFakePrinter : public QVDeviceBackend
{
public:
    // One identifier's answer.
    struct Answer
    {
        int type = kPDEMibInteger; // the value's type; a read asking another one gets -50
        int32_t integer = 0;
        std::string text;
        OSStatus status = 0;       // not 0: the GET fails with this status
        std::string reply;         // not empty: answered as it stands, whatever its form
        int delayMs = 0;           // the answer comes this late; a cancel ends the wait
        bool cancelDuring = false; // the user presses Cancel while this read runs
    };

    void set(const std::string& oid, const Answer& answer);
    void setInteger(const std::string& oid, int32_t value, int delayMs = 0);
    void setText(const std::string& oid, const std::string& text, int delayMs = 0);
    void setStatus(const std::string& oid, OSStatus status);
    void setReply(const std::string& oid, const std::string& reply);
    // Cancel is pressed while this identifier is read (it keeps its answer otherwise).
    void cancelDuring(const std::string& oid);
    // Without the service every request fails at once, as with no service: GETs -9780.
    void setReachable(bool reachable);
    // The echo that is answered, counted from 1 after each magic packet; 0: none is.
    void setEchoAnswer(int attempt);
    // Cancel is pressed during that echo.
    void setEchoCancel(int attempt);

    // What the printer was asked, in order.
    std::vector<QVMibRequest> mibRequests() const;
    std::vector<std::string> oidsRead() const;
    std::vector<std::string> magicPackets() const; // the MAC address texts
    std::vector<std::string> echoes() const;       // the addresses
    void clearLog();

    OSStatus oSnmpGet(const QVMibRequest& request, std::atomic<int>* cancelFlag,
                      std::string* reply) override;
    bool bSendMagicPacket(const std::string& macAddress) override;
    bool bSendEcho(const std::string& address, int timeoutMs,
                   std::atomic<int>* cancelFlag) override;

private:
    mutable std::mutex mLock;
    std::map<std::string, Answer> mAnswers;
    bool mReachable = true;
    int mEchoAnswer = 1;
    int mEchoCancel = 0;
    int mEchoAttempt = 0;
    std::vector<QVMibRequest> mRequests;
    std::vector<std::string> mMagicPackets;
    std::vector<std::string> mEchoes;
};
