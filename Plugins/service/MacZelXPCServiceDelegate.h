#pragma once
// MacZelXPCServiceDelegate: accepts every connection that reaches it (the listener has
// already refused other users) and exports a new MacZelServiceXPC on it.

#include "XPC/NSXPCListener.h"

class MacZelXPCServiceDelegate : public NSXPCListenerDelegate
{
public:
    bool listener(NSXPCListener* listener, NSXPCConnection* shouldAcceptNewConnection) override;
};
