// MacZelXPCService: the device service process. It serves XPC_Protocol on its socket until
// it is told to end (SIGTERM, SIGINT, SIGHUP).
#include <syslog.h>

#include <new>

#include "MacZelXPCServiceDelegate.h"

int main()
{
    openlog("MacZelXPCService", LOG_PID, LOG_USER);
    MacZelXPCServiceDelegate* delegate = new (std::nothrow) MacZelXPCServiceDelegate;
    NSXPCListener* listener = NSXPCListener::serviceListener();
    if (delegate && listener) {
        listener->setDelegate(delegate);
        listener->resume();
    }
    delete delegate;
    return 0;
}
