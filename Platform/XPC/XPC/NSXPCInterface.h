#pragma once
// NSXPCInterface: what an exported object answers. A protocol is described once, as a table
// of selectors with a trampoline each that calls the object's method; the connection looks a
// request's selector up here. An unknown selector ends the connection, as on the platform.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The reply block of a method. Call it exactly once, from any thread; further calls are
// ignored. Letting every copy go without calling it ends the connection.
using XPCReplyBlock = std::function<void(const std::string& reply)>;

struct XPCMethodEntry
{
    const char* selector;  // "isFilePathWritable_XPC:reply:"
    void (*invoke)(void* exportedObject, const std::string& argument, XPCReplyBlock reply);
};

struct XPCProtocolDescription
{
    const char* name;
    const XPCMethodEntry* methods;
    size_t methodCount;
};

class NSXPCInterface
{
public:
    // The interface of a protocol; NULL protocol gives NULL. The description is borrowed and
    // must outlive the interface (they are static tables).
    static std::shared_ptr<NSXPCInterface> interfaceWithProtocol(
        const XPCProtocolDescription* protocol);

    const XPCProtocolDescription* protocol() const { return protocol_; }
    // The entry for a selector, or NULL.
    const XPCMethodEntry* methodForSelector(std::string_view selector) const;

private:
    explicit NSXPCInterface(const XPCProtocolDescription* protocol) : protocol_(protocol) {}
    const XPCProtocolDescription* protocol_;
};
