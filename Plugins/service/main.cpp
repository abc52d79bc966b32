// MacZelXPCService: the device service process. It serves XPC_Protocol on its socket until
// it is told to end (SIGTERM, SIGINT, SIGHUP).
#include <syslog.h>

#include <new>

#include "MacZelXPCServiceDelegate.h"

int main()
{
    // The log's socket is opened now, not at the first line: a line written when the process
    // is out of descriptors then still gets through.
    openlog("MacZelXPCService", LOG_PID | LOG_NDELAY, LOG_USER);
    MacZelXPCServiceDelegate* delegate = new (std::nothrow) MacZelXPCServiceDelegate;
    NSXPCListener* listener = NSXPCListener::serviceListener();
    if (delegate && listener) {
        listener->setDelegate(delegate);
        listener->resume();
    }
    delete delegate;
    return 0;
}
