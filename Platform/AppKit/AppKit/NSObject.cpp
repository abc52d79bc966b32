// Reference counting and the per-thread autorelease pools.

#include "AppKit/NSObject.h"

#include <vector>

// Objects count their own references and delete themselves when the last one goes. Autoreleased
// Core Foundation references wait in a per-thread stack of pools until the innermost pool is
// popped.
NSObject::NSObject() : mClassName("NSObject") {}

NSObject::~NSObject() = default;

NSObject* NSObject::retain()
{
    mRefCount.fetch_add(1, std::memory_order_relaxed);
    return this;
}

void NSObject::release()
{
    // fetch_sub returns the count before the drop, so 1 means this was the last reference.
    // Acquire-release ordering makes other threads' earlier writes visible before the delete.
    if (mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

long NSObject::retainCount() const
{
    return mRefCount.load(std::memory_order_relaxed);
}

const std::string& NSObject::className() const
{
    return mClassName;
}

void NSObject::setClassName(const std::string& name)
{
    mClassName = name;
}

namespace {

struct PoolStack
{
    // Starts with one empty pool, so CFAutorelease has somewhere to put a reference before any
    // push.
    std::vector<std::vector<CFTypeRef>> pools{1};
    ~PoolStack()
    {
        while (!pools.empty()) {
            for (CFTypeRef object : pools.back())
                CFRelease(object);
            pools.pop_back();
        }
    }
};

PoolStack& threadPools()
{
    thread_local PoolStack stack;
    return stack;
}

} // namespace

CFTypeRef CFAutorelease(CFTypeRef object)
{
    if (object)
        threadPools().pools.back().push_back(object);
    return object;
}

void NSAutoreleasePoolPush()
{
    threadPools().pools.emplace_back();
}

void NSAutoreleasePoolPop()
{
    PoolStack& stack = threadPools();
    // The outermost pool stays, so an unmatched pop does nothing.
    if (stack.pools.size() <= 1)
        return;
    // Releasing can autorelease again (a dealloc that hands something out), so take the pool
    // off the stack first.
    std::vector<CFTypeRef> pool = std::move(stack.pools.back());
    stack.pools.pop_back();
    for (CFTypeRef object : pool)
        CFRelease(object);
}
