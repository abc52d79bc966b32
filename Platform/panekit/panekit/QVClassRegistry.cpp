// The class registry.

#include "panekit/QVClassRegistry.h"

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "AppKit/NSObject.h"
#include "panekit/QVPanekitClasses_private.h"

namespace {

// Keeps a locked map from registered class names to factories, outlet setters, superclass names
// and owners. Registration and lookups bring names to the suffixed form first, so base and
// registered names meet at the same key. Inheritance is only a superclass name in the record,
// followed step by step through the map by the kind and outlet queries. An owner set around a
// bundle's entry is stamped on the records made meanwhile, and unregistering by that owner removes
// them.
struct ClassRecord
{
    std::string superName;
    QVClassFactory factory = nullptr;
    std::vector<std::pair<std::string, QVOutletSetter>> outlets;
    const void* owner = nullptr;
};

struct Registry
{
    // Recursive, because registry() holds it while panekit's classes register through
    // bQVRegisterClass, which takes it again on the same thread.
    std::recursive_mutex lock;
    std::map<std::string, ClassRecord> classes;
    const void* currentOwner = nullptr;
    bool panekitRegistered = false;
};

// The registry is the one mutable global panekit must have; panekit's own classes are
// registered the first time it is used (the registration comes back here, so the flag is set
// first).
Registry& registry()
{
    static Registry instance;
    std::lock_guard<std::recursive_mutex> guard(instance.lock);
    if (!instance.panekitRegistered) {
        instance.panekitRegistered = true;
        vQVRegisterPanekitClasses();
    }
    return instance;
}

// The caller must hold the lock, and the record may be used only while it is held, since
// unregistering erases records.
const ClassRecord* findLocked(Registry& r, const char* name)
{
    if (!name || !*name)
        return nullptr;
    auto it = r.classes.find(sQVRegisteredClassName(name));
    return it == r.classes.end() ? nullptr : &it->second;
}

} // namespace

std::string sQVRegisteredClassName(const char* baseName)
{
    std::string name = baseName ? baseName : "";
    const size_t suffixLength = std::strlen(kQVClassNameSuffix);
    // The name must be longer than the suffix to count as registered, so the suffix alone gets a
    // second one. An empty or NULL name becomes the suffix alone.
    if (name.size() > suffixLength &&
        name.compare(name.size() - suffixLength, suffixLength, kQVClassNameSuffix) == 0)
        return name;
    return name + kQVClassNameSuffix;
}

CFStringRef cfQVCreateRegisteredClassName(const char* baseName)
{
    return CFStringCreateWithCString(nullptr, sQVRegisteredClassName(baseName).c_str(),
                                     kCFStringEncodingUTF8);
}

bool bQVRegisterClass(const char* baseName, const char* superBaseName, QVClassFactory factory,
                      const QVOutletEntry* outlets, int outletCount)
{
    if (!baseName || !*baseName || !factory || outletCount < 0 || (outletCount > 0 && !outlets))
        return false;
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> guard(r.lock);
    std::string name = sQVRegisteredClassName(baseName);
    // The first registration of a name wins; a second one leaves the existing record as it was.
    if (r.classes.count(name))
        return false;
    ClassRecord record;
    if (superBaseName && *superBaseName)
        record.superName = sQVRegisteredClassName(superBaseName);
    record.factory = factory;
    for (int i = 0; i < outletCount; ++i) {
        // The record is not yet in the map, so an incomplete outlet entry leaves nothing half
        // registered.
        if (!outlets[i].name || !outlets[i].setter)
            return false;
        record.outlets.emplace_back(outlets[i].name, outlets[i].setter);
    }
    record.owner = r.currentOwner;
    r.classes.emplace(name, std::move(record));
    return true;
}

NSObject* QVCreateObjectOfClass(const char* name)
{
    Registry& r = registry();
    QVClassFactory factory = nullptr;
    {
        std::lock_guard<std::recursive_mutex> guard(r.lock);
        const ClassRecord* record = findLocked(r, name);
        if (!record)
            return nullptr;
        // Only the factory pointer is taken under the lock. Construction then runs without it and
        // does not hold up other threads.
        factory = record->factory;
    }
    NSObject* object = factory();
    if (object)
        object->setClassName(sQVRegisteredClassName(name));
    return object;
}

bool bQVIsClassRegistered(const char* name)
{
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> guard(r.lock);
    return findLocked(r, name) != nullptr;
}

bool bQVClassIsKindOf(const char* name, const char* ancestor)
{
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> guard(r.lock);
    std::string wanted = sQVRegisteredClassName(ancestor);
    std::string current = sQVRegisteredClassName(name);
    // Names are compared before the lookup, so a superclass that is named but not registered still
    // matches as an ancestor. A root class has an empty superclass name, which ends the loop.
    for (int depth = 0; depth < 64 && !current.empty(); ++depth) {
        if (current == wanted)
            return true;
        auto it = r.classes.find(current);
        if (it == r.classes.end())
            return false;
        current = it->second.superName;
    }
    return false;
}

QVOutletSetter QVFindOutlet(const char* className, const char* outletName)
{
    if (!outletName)
        return nullptr;
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> guard(r.lock);
    std::string current = sQVRegisteredClassName(className);
    // A chain longer than 64 classes can only be a cycle.
    for (int depth = 0; depth < 64 && !current.empty(); ++depth) {
        auto it = r.classes.find(current);
        if (it == r.classes.end())
            return nullptr;
        // The walk starts at the class itself, so its own outlet hides an inherited one of the
        // same name.
        for (const auto& outlet : it->second.outlets) {
            if (outlet.first == outletName)
                return outlet.second;
        }
        current = it->second.superName;
    }
    return nullptr;
}

int iQVOutletNames(const char* className, const char** names, int capacity)
{
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> guard(r.lock);
    std::string current = sQVRegisteredClassName(className);
    int count = 0;
    for (int depth = 0; depth < 64 && !current.empty(); ++depth) {
        auto it = r.classes.find(current);
        if (it == r.classes.end())
            break;
        for (const auto& outlet : it->second.outlets) {
            if (names && count < capacity)
                names[count] = outlet.first.c_str();
            // Counts past capacity, so a caller can ask with NULL names to learn the size. With 3
            // own and 2 inherited outlets and a capacity of 4, four names are filled in and 5 is
            // returned.
            ++count;
        }
        current = it->second.superName;
    }
    return count;
}

void vQVRegistryBeginOwner(const void* owner)
{
    // Calling registry() before setting the owner matters on first use: panekit's own classes are
    // then registered with no owner and do not go away with a bundle.
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> guard(r.lock);
    // A single slot, not a stack: beginning a second owner replaces the first, and ending clears
    // it altogether.
    r.currentOwner = owner;
}

void vQVRegistryEndOwner()
{
    vQVRegistryBeginOwner(nullptr);
}

void vQVUnregisterClassesOfOwner(const void* owner)
{
    // Classes registered outside a bundle's entry have a NULL owner, so without this check a NULL
    // argument would remove them, panekit's own included.
    if (!owner)
        return;
    Registry& r = registry();
    std::lock_guard<std::recursive_mutex> guard(r.lock);
    for (auto it = r.classes.begin(); it != r.classes.end();) {
        if (it->second.owner == owner)
            it = r.classes.erase(it);
        else
            ++it;
    }
}
