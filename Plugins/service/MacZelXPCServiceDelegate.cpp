// MacZelXPCServiceDelegate: one MacZelServiceXPC per accepted connection.
#include "MacZelXPCServiceDelegate.h"

#include <memory>
#include <new>

#include "MacZelServiceXPC.h"

bool MacZelXPCServiceDelegate::listener(NSXPCListener*, NSXPCConnection* newConnection)
{
    newConnection->setExportedInterface(
        NSXPCInterface::interfaceWithProtocol(XPC_ProtocolDescription()));
    std::shared_ptr<XPC_Protocol> exported(new (std::nothrow) MacZelServiceXPC);
    if (exported)
        newConnection->setExportedObject(exported);
    // A new NSXPCConnection starts suspended. Resuming it must come after the calls above, so that
    // no message arrives before the interface and object are set.
    newConnection->resume();
    return true;
}
