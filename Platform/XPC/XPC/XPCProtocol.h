#pragma once
// XPC_Protocol: the device service's six methods. Each takes one string and answers one
// string through its reply block, exactly once. The service implements it; the client
// (XPCServiceClient) implements it too, as the proxy that sends each call to the service.

#include <string>

#include "XPC/NSXPCInterface.h"

// The selectors as they travel on the wire.
extern const char* const kXPCSelectorIsFilePathWritable;      // "isFilePathWritable_XPC:reply:"
extern const char* const kXPCSelectorWriteDictionaryToPlist;  // "writeDictionaryToPlistFile_XPC:reply:"
extern const char* const kXPCSelectorSendMagicPacket;         // "sendMagicPacket_XPC:reply:"
extern const char* const kXPCSelectorSendEchoAndRecvReply;    // "sendEchoAndRecvReply_XPC:reply:"
extern const char* const kXPCSelectorPdeSnmpGet;              // "pdeSnmpGet_XPC:reply:"
extern const char* const kXPCSelectorCancelFileWrite;         // "cancelFileWrite_XPC:reply:"

class XPC_Protocol
{
public:
    virtual ~XPC_Protocol() = default;
    // argString: the bare path. Reply "TRUE" or "FALSE".
    virtual void isFilePathWritable_XPC(const std::string& argString, XPCReplyBlock reply) = 0;
    // URL text ":AddURL:END" content. Reply "TRUE" or "FALSE".
    virtual void writeDictionaryToPlistFile_XPC(const std::string& argString,
                                                XPCReplyBlock reply) = 0;
    // address ":ARGipAddressStr:" MAC ":ARGmacAddressStr:" password ":ARGpasswordStr:".
    // Reply "0" or "-1".
    virtual void sendMagicPacket_XPC(const std::string& argString, XPCReplyBlock reply) = 0;
    // address ":sIpAddr:END" time-out in milliseconds. Reply "TRUE" or "FALSE".
    virtual void sendEchoAndRecvReply_XPC(const std::string& argString, XPCReplyBlock reply) = 0;
    // See XPCMakeSnmpGetArgument. Reply "TRUE:uResult.integer=%d", "TRUE:uResult.string=...",
    // "FALSE:rtn_ExitValue=%d" or "FALSE".
    virtual void pdeSnmpGet_XPC(const std::string& argString, XPCReplyBlock reply) = 0;
    // cancel-file path ":CancelFileName:" anything. Reply "TRUE" or "FALSE".
    virtual void cancelFileWrite_XPC(const std::string& argString, XPCReplyBlock reply) = 0;
};

// The protocol's description for NSXPCInterface::interfaceWithProtocol; its trampolines cast
// the exported object to XPC_Protocol*. A static table; any thread.
const XPCProtocolDescription* XPC_ProtocolDescription();
