// V4620Helper: asks the device service to send the Wake-on-LAN magic packet for the filter.
// Exit status: 0 sent, 1 the service is not running, refused or did not answer in time
// (quietly, the job goes on), 2 a command line it does not understand.
#include <cstdio>
#include <string>

#include "HelperCommand.h"
#include "XPC/XPCServiceClient.h"

int main(int argc, char** argv)
{
    std::string argument;
    if (!bHelperMagicPacketArgument(argc, argv, &argument)) {
        std::fprintf(stderr,
                     "usage: V4620Helper SendMagicPacket_XPC address mac password flag\n");
        return 2;
    }
    XPCServiceClient client;
    client.vSetTimeouts(kHelperConnectTimeoutMs, kHelperReplyTimeoutMs);
    std::string reply;
    if (!client.bCall(kXPCSelectorSendMagicPacket, argument, &reply))
        return 1;
    return reply == "0" ? 0 : 1;
}
