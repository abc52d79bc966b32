// The pane tests' fake printer.

#include "harness/QVFakePrinter.h"

#include <chrono>
#include <thread>

#include "XPC/XPCArguments.h"
#include "common/DeviceStatus.h"

namespace {

// Replies as the device service words them.
std::string sReplyFor(const QVFakePrinter::Answer& answer, int askedType)
{
    // The order decides when several fields are set: a literal reply beats a status, and a status
    // beats the type check.
    if (!answer.reply.empty())
        return answer.reply;
    if (answer.status != 0)
        return kXPCReplyStatus + std::to_string(answer.status);
    // An integer answer read as an octet string ends here, while the same answer read as an
    // integer gives the integer prefix followed by its digits.
    if (answer.type != askedType)
        return kXPCReplyStatus + std::to_string(kSnmpStatusBadArguments);
    if (answer.type == kPDEMibInteger)
        return kXPCReplyInteger + std::to_string(answer.integer);
    return kXPCReplyString + answer.text;
}

// Only 1 counts as a request; a finished worker's 2 does not. A null flag means that the call
// cannot be cancelled.
bool bCancelRequested(const std::atomic<int>* flag)
{
    return flag && flag->load() == 1;
}

// As the user's Cancel does: 0 becomes 1, a finished worker's 2 stays.
void vPressCancel(std::atomic<int>* flag)
{
    int running = 0;
    if (flag)
        flag->compare_exchange_strong(running, 1);
}

// A slow agent: the answer comes after delayMs unless cancel is requested first.
bool bWaitUnlessCancelled(int delayMs, const std::atomic<int>* cancelFlag)
{
    // Sleeping in 5 ms steps lets a cancel end a long delay soon after it is pressed.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    while (std::chrono::steady_clock::now() < end) {
        if (bCancelRequested(cancelFlag))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Checked once more because a delay of 0 skips the loop, and a cancel pressed just before the
    // call must still count.
    return !bCancelRequested(cancelFlag);
}

} // namespace

void QVFakePrinter::set(const std::string& oid, const Answer& answer)
{
    // The lock is not recursive, so the setters below build their answer without it and leave the
    // locking to this method. The whole entry is replaced, including an earlier cancelDuring mark;
    // call cancelDuring after setting the answer.
    std::lock_guard<std::mutex> hold(mLock);
    mAnswers[oid] = answer;
}

void QVFakePrinter::setInteger(const std::string& oid, int32_t value, int delayMs)
{
    Answer answer;
    answer.integer = value;
    answer.delayMs = delayMs;
    set(oid, answer);
}

void QVFakePrinter::setText(const std::string& oid, const std::string& text, int delayMs)
{
    Answer answer;
    answer.type = kPDEMibOctetString;
    answer.text = text;
    answer.delayMs = delayMs;
    set(oid, answer);
}

void QVFakePrinter::setStatus(const std::string& oid, OSStatus status)
{
    Answer answer;
    answer.status = status;
    set(oid, answer);
}

void QVFakePrinter::setReply(const std::string& oid, const std::string& reply)
{
    Answer answer;
    answer.reply = reply;
    set(oid, answer);
}

void QVFakePrinter::cancelDuring(const std::string& oid)
{
    std::lock_guard<std::mutex> hold(mLock);
    auto found = mAnswers.find(oid);
    // An identifier not in the table gets an entry to carry the mark, with the status it would
    // have answered anyway.
    if (found == mAnswers.end()) {
        Answer missing;
        missing.status = kSnmpStatusNoSuchName;
        found = mAnswers.emplace(oid, missing).first;
    }
    found->second.cancelDuring = true;
}

void QVFakePrinter::setReachable(bool reachable)
{
    std::lock_guard<std::mutex> hold(mLock);
    mReachable = reachable;
}

void QVFakePrinter::setEchoAnswer(int attempt)
{
    std::lock_guard<std::mutex> hold(mLock);
    mEchoAnswer = attempt;
}

void QVFakePrinter::setEchoCancel(int attempt)
{
    std::lock_guard<std::mutex> hold(mLock);
    mEchoCancel = attempt;
}

std::vector<QVMibRequest> QVFakePrinter::mibRequests() const
{
    // The log is copied under the lock, so the test can walk its copy while a worker adds
    // requests.
    std::lock_guard<std::mutex> hold(mLock);
    return mRequests;
}

std::vector<std::string> QVFakePrinter::oidsRead() const
{
    std::lock_guard<std::mutex> hold(mLock);
    std::vector<std::string> oids;
    for (const QVMibRequest& request : mRequests)
        oids.push_back(request.oid);
    return oids;
}

std::vector<std::string> QVFakePrinter::magicPackets() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mMagicPackets;
}

std::vector<std::string> QVFakePrinter::echoes() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mEchoes;
}

void QVFakePrinter::clearLog()
{
    // Only the logs are emptied; the answers, the reachability and the running echo count stay.
    std::lock_guard<std::mutex> hold(mLock);
    mRequests.clear();
    mMagicPackets.clear();
    mEchoes.clear();
}

OSStatus QVFakePrinter::oSnmpGet(const QVMibRequest& request, std::atomic<int>* cancelFlag,
                                 std::string* reply)
{
    Answer answer;
    answer.status = kSnmpStatusNoSuchName;
    {
        // The lock covers just the logging and the lookup. The answer is copied out, so a slow
        // read does not block the test's own calls while it waits.
        std::lock_guard<std::mutex> hold(mLock);
        // Requests made while unreachable are not logged.
        if (!mReachable)
            return kSnmpStatusNoAnswer;
        mRequests.push_back(request);
        auto found = mAnswers.find(request.oid);
        if (found != mAnswers.end())
            answer = found->second;
    }
    // Pressed before the wait, so even an answer without delay is cancelled; *reply is then left
    // untouched.
    if (answer.cancelDuring)
        vPressCancel(cancelFlag);
    if (!bWaitUnlessCancelled(answer.delayMs, cancelFlag))
        return kSnmpStatusSendReceive;
    *reply = sReplyFor(answer, request.valueType);
    // 0 says only that a reply came. An SNMP failure such as noSuchName travels inside the reply
    // text.
    return 0;
}

bool QVFakePrinter::bSendMagicPacket(const std::string& macAddress)
{
    std::lock_guard<std::mutex> hold(mLock);
    if (!mReachable)
        return false;
    mMagicPackets.push_back(macAddress);
    // Echoes are counted afresh from each packet that is taken.
    mEchoAttempt = 0;
    return true;
}

bool QVFakePrinter::bSendEcho(const std::string& address, int timeoutMs,
                              std::atomic<int>* cancelFlag)
{
    (void)timeoutMs;
    std::lock_guard<std::mutex> hold(mLock);
    if (!mReachable)
        return false;
    mEchoes.push_back(address);
    ++mEchoAttempt;
    // The count is at least 1 here, so the default of 0 never cancels. If cancel and answer are
    // set for the same attempt, the cancel wins.
    if (mEchoAttempt == mEchoCancel && cancelFlag) {
        vPressCancel(cancelFlag);
        return false;
    }
    // Exactly one attempt is answered: with mEchoAnswer at 3 the results are false, false, true,
    // then false again. No time passes for an unanswered echo.
    return mEchoAttempt == mEchoAnswer;
}
