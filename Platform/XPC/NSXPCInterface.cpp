// NSXPCInterface: selector lookup in a protocol's table.
#include "XPC/NSXPCInterface.h"

std::shared_ptr<NSXPCInterface> NSXPCInterface::interfaceWithProtocol(
    const XPCProtocolDescription* protocol)
{
    if (!protocol)
        return nullptr;
    return std::shared_ptr<NSXPCInterface>(new NSXPCInterface(protocol));
}

// Compares exact names in table order, so the first of two equal selectors wins. The result points
// into the protocol's own table; null makes the connection close on the request.
const XPCMethodEntry* NSXPCInterface::methodForSelector(std::string_view selector) const
{
    for (size_t i = 0; i < protocol_->methodCount; ++i) {
        if (selector == protocol_->methods[i].selector)
            return &protocol_->methods[i];
    }
    return nullptr;
}
