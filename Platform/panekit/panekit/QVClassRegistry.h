#pragma once
// The one class registry: classes of panekit and of the pane bundles are created by name.
// Names are registered with the class-name suffix appended; lookups accept the registered name
// or the base name. Each class may carry an outlet table (QVOutletTable.h) and names its
// superclass, so outlets are found along the class chain.
//
// Main thread (bundles load on the main thread); the registry itself is locked, so a lookup
// from another thread is safe but pointless.

#include <string>

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

class NSObject;

// Makes a new object (+1).
typedef NSObject* (*QVClassFactory)();
// Sets one outlet of owner to value (NULL clears it); false when either has the wrong class.
typedef bool (*QVOutletSetter)(NSObject* owner, NSObject* value);

struct QVOutletEntry
{
    const char* name;
    QVOutletSetter setter;
};

// The registered form of a base name ("OutputPlugin" -> "OutputPlugin7E2C…"); a name that
// already ends with the suffix is returned as it is.
PANEKIT_API std::string sQVRegisteredClassName(const char* baseName);
// The same as a string (+1), what a principal class answers for CMPluginName and
// CMCommViewName; NULL only when the string cannot be made.
PANEKIT_API CFStringRef cfQVCreateRegisteredClassName(const char* baseName);

// Registers a class under baseName + suffix with the registered superclass superBaseName
// (base name; NULL or "" for none) and its outlets (copied; may be NULL with count 0). False
// when the name is empty, the factory is missing, or the name is taken: two bundles never
// share a class.
PANEKIT_API bool bQVRegisterClass(const char* baseName, const char* superBaseName,
                                  QVClassFactory factory, const QVOutletEntry* outlets,
                                  int outletCount);

// A new object of the class (+1) with its className() set to the registered name, or NULL
// when no such class is registered.
PANEKIT_API NSObject* QVCreateObjectOfClass(const char* name);
PANEKIT_API bool bQVIsClassRegistered(const char* name);
// True when class name is, or descends from, ancestor (both registered or base names).
PANEKIT_API bool bQVClassIsKindOf(const char* name, const char* ancestor);

// The setter of an outlet of a class or one of its superclasses, or NULL.
PANEKIT_API QVOutletSetter QVFindOutlet(const char* className, const char* outletName);
// Every outlet name of a class and its superclasses, nearest class first: fills up to
// capacity names (borrowed from the registry) and answers the total count.
PANEKIT_API int iQVOutletNames(const char* className, const char** names, int capacity);

// Registration made while a bundle's entry runs belongs to that bundle, and goes when the
// bundle is unloaded (its factories live in the bundle's code).
PANEKIT_API void vQVRegistryBeginOwner(const void* owner);
PANEKIT_API void vQVRegistryEndOwner();
PANEKIT_API void vQVUnregisterClassesOfOwner(const void* owner);
