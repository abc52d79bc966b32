#pragma once
// The root of the headless AppKit: reference counting with atomic counts, the class name an
// object was created under, and the autorelease pool that keeps borrowed results alive until
// the current event has been handled.

#include <atomic>
#include <string>

#include "AppKit/AppKitDefines.h"
#include "CoreFoundation/CoreFoundation.h"

// An object starts with one reference, owned by whoever created it. retain() adds one,
// release() drops one and deletes the object at zero. Counts are atomic; the object's state
// is not synchronised (main thread only, as on the platform).
class APPKIT_API NSObject
{
public:
    NSObject();
    virtual ~NSObject();
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;

    NSObject* retain();
    void release();
    long retainCount() const;

    // The name the object was created under: a registered class name for objects made by
    // name, the AppKit class name otherwise.
    const std::string& className() const;
    void setClassName(const std::string& name);

private:
    std::atomic<long> mRefCount{1};
    std::string mClassName;
};

// Releases a possibly-null object and clears the pointer, the pattern of releasing an outlet.
template <typename T>
inline void NSReleaseAndClear(T*& object)
{
    if (object)
        object->release();
    object = nullptr;
}

// Autorelease pools for Core Foundation results that the platform hands out autoreleased
// (localised strings, answers of template methods). Each thread has a stack of pools;
// CFAutorelease puts the reference into the innermost pool, whose drain releases it. Without
// any pool the reference goes into the thread's outermost pool, drained at thread exit.
APPKIT_API CFTypeRef CFAutorelease(CFTypeRef object);
APPKIT_API void NSAutoreleasePoolPush();
APPKIT_API void NSAutoreleasePoolPop();

// A pool for one scope.
class APPKIT_API NSAutoreleaseScope
{
public:
    NSAutoreleaseScope() { NSAutoreleasePoolPush(); }
    ~NSAutoreleaseScope() { NSAutoreleasePoolPop(); }
    NSAutoreleaseScope(const NSAutoreleaseScope&) = delete;
    NSAutoreleaseScope& operator=(const NSAutoreleaseScope&) = delete;
};
