#pragma once
// CFOwned<T>: the one holder of an owned CF reference inside a function. Constructing it
// adopts a +1; retain(x) keeps a borrowed reference; release() hands the +1 back to the caller.

#include <utility>

#include "CoreFoundation/CFBase.h"

template <typename T>
class CFOwned
{
public:
    CFOwned() = default;
    explicit CFOwned(T ref) : ref_(ref) {}
    CFOwned(const CFOwned&) = delete;
    CFOwned& operator=(const CFOwned&) = delete;
    CFOwned(CFOwned&& other) noexcept : ref_(other.release()) {}
    CFOwned& operator=(CFOwned&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ~CFOwned() { reset(); }

    static CFOwned retain(T ref)
    {
        if (ref)
            CFRetain(ref);
        return CFOwned(ref);
    }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    T release() { return std::exchange(ref_, nullptr); }
    void reset(T ref = nullptr)
    {
        T old = std::exchange(ref_, ref);
        if (old)
            CFRelease(old);
    }
    // For functions that hand a +1 back through an out parameter.
    T* outPtr()
    {
        reset();
        return &ref_;
    }

private:
    T ref_ = nullptr;
};
