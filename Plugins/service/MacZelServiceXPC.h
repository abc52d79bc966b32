#pragma once
// MacZelServiceXPC: the device service's exported object, one per connection. It holds no
// state between requests; each method answers through its reply block exactly once, also
// when the request is malformed or something throws.

#include <string>

#include "XPC/XPCProtocol.h"

struct CancelWatch;

class MacZelServiceXPC : public XPC_Protocol
{
public:
    void isFilePathWritable_XPC(const std::string& argString, XPCReplyBlock reply) override;
    void writeDictionaryToPlistFile_XPC(const std::string& argString,
                                        XPCReplyBlock reply) override;
    void sendMagicPacket_XPC(const std::string& argString, XPCReplyBlock reply) override;
    void sendEchoAndRecvReply_XPC(const std::string& argString, XPCReplyBlock reply) override;
    void pdeSnmpGet_XPC(const std::string& argString, XPCReplyBlock reply) override;
    void cancelFileWrite_XPC(const std::string& argString, XPCReplyBlock reply) override;

    // The body of a GET's cancel watcher thread: looks at the cancel file every 0.02 s; when
    // it has content, sets the request's cancel flag to 1, deletes the file and ends. It also
    // ends when its request ends, so no watcher outlives its request.
    static void cancelFileReadThread(const std::string& path, CancelWatch* watch);
};

// The reply text of a GET for its status and result field, as a client reads it.
std::string SnmpGetReplyText(int status, unsigned char readType, const char* result);
