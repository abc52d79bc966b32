// The selector table of XPC_Protocol.
#include "XPC/XPCProtocol.h"

// Ties the selector strings sent over the wire to the methods of XPC_Protocol. The client sends
// one of these constants, and kMethods, reached through XPC_ProtocolDescription, pairs the same
// text with a function that calls the method. The text stands in both places and has to stay
// identical, or a call names a selector the table does not have.
const char* const kXPCSelectorIsFilePathWritable = "isFilePathWritable_XPC:reply:";
const char* const kXPCSelectorWriteDictionaryToPlist = "writeDictionaryToPlistFile_XPC:reply:";
const char* const kXPCSelectorSendMagicPacket = "sendMagicPacket_XPC:reply:";
const char* const kXPCSelectorSendEchoAndRecvReply = "sendEchoAndRecvReply_XPC:reply:";
const char* const kXPCSelectorPdeSnmpGet = "pdeSnmpGet_XPC:reply:";
const char* const kXPCSelectorCancelFileWrite = "cancelFileWrite_XPC:reply:";

namespace {

// Each instance gives one member function the same plain signature. The object must have been an
// XPC_Protocol pointer when it became void*, since the cast back does no adjustment from a derived
// class.
template <void (XPC_Protocol::*Method)(const std::string&, XPCReplyBlock)>
void invoke(void* object, const std::string& argument, XPCReplyBlock reply)
{
    (static_cast<XPC_Protocol*>(object)->*Method)(argument, std::move(reply));
}

const XPCMethodEntry kMethods[] = {
    {"isFilePathWritable_XPC:reply:", invoke<&XPC_Protocol::isFilePathWritable_XPC>},
    {"writeDictionaryToPlistFile_XPC:reply:",
     invoke<&XPC_Protocol::writeDictionaryToPlistFile_XPC>},
    {"sendMagicPacket_XPC:reply:", invoke<&XPC_Protocol::sendMagicPacket_XPC>},
    {"sendEchoAndRecvReply_XPC:reply:", invoke<&XPC_Protocol::sendEchoAndRecvReply_XPC>},
    {"pdeSnmpGet_XPC:reply:", invoke<&XPC_Protocol::pdeSnmpGet_XPC>},
    {"cancelFileWrite_XPC:reply:", invoke<&XPC_Protocol::cancelFileWrite_XPC>},
};

// The count is taken from the table, so a new row needs no change here.
const XPCProtocolDescription kDescription = {"XPC_Protocol", kMethods,
                                             sizeof kMethods / sizeof kMethods[0]};

}  // namespace

const XPCProtocolDescription* XPC_ProtocolDescription()
{
    return &kDescription;
}
