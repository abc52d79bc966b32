#pragma once
// Outlet tables: how a nib's outlet names reach a class's members. A class lists its outlets
// with QV_OUTLET and registers the list with its class:
//
//   static const QVOutletEntry kOutputPluginOutlets[] = {
//       QV_OUTLET(OutputPlugin, oOutput1MP),
//       QV_OUTLET(OutputPlugin, oSecure1M),
//   };
//   bQVRegisterClass("OutputPlugin", "QVPlugin", &QVFactory<OutputPlugin>, kOutputPluginOutlets,
//                    2);
//
// An outlet is a plain pointer member of a class type derived from NSObject. Connecting it
// does not retain: the objects at the top of a nib come with one reference that belongs to the
// nib's owner (the plug-in object), which releases them in CMReleasePluginOutlet; views inside
// a pane or window belong to their superview.

#include <type_traits>

#include "AppKit/NSObject.h"
#include "panekit/QVClassRegistry.h"

template <class Owner, class Value, Value* Owner::*Member>
bool QVSetOutlet(NSObject* owner, NSObject* value)
{
    Owner* target = dynamic_cast<Owner*>(owner);
    if (!target)
        return false;
    if (!value) {
        target->*Member = nullptr;
        return true;
    }
    Value* typed = dynamic_cast<Value*>(value);
    if (!typed)
        return false;
    target->*Member = typed;
    return true;
}

// A factory for bQVRegisterClass.
template <class T>
NSObject* QVFactory()
{
    return new T();
}

#define QV_OUTLET(Owner, member)                                                                   \
    QVOutletEntry                                                                                  \
    {                                                                                              \
        #member, &QVSetOutlet<Owner, std::remove_pointer_t<decltype(Owner::member)>, &Owner::member> \
    }
