// Loading nib descriptions: building the objects, then connecting the outlets.

#include "panekit/QVNibLoader.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "AppKit/NSString.h"
#include "AppKit/NSWindow.h"
#include "common/CFUtility.h"
#include "panekit/QVPlistFile.h"
#include "panekit/QVBundle.h"
#include "panekit/QVClassRegistry.h"
#include "panekit/QVNibViews_private.h"
#include "panekit/QVSubWindow.h"

namespace {

// Bounds on what a description can make us build.
constexpr int kMaxDepth = 32;
// Counted over the whole nib, nested objects included. Windows and their content views are made
// outside pBuild and do not count.
constexpr int kMaxObjects = 10000;

// The state of one load. Building fills it and connecting reads it only after every object exists,
// so an outlet may name an object described later in the nib.
struct NibContext
{
    std::string nibName;
    // Holds no references: an object is kept by its parent, its sub-window or topLevel.
    std::map<std::string, NSObject*> ids;
    // Carries the reference each object got at creation: released when the load fails, left to the
    // owner's outlets when it succeeds.
    std::vector<NSObject*> topLevel;
    std::vector<std::pair<NSObject*, CFDictionaryRef>> outlets; // borrowed from the nib
    int objectCount = 0;
    std::string error;

    // Keeps the first error, which is the closest to the cause. The result is false so that a
    // caller can return it directly or chain it after "||".
    bool fail(const std::string& why)
    {
        if (error.empty())
            error = "nib " + nibName + ": " + why;
        return false;
    }
};

std::string sString(CFDictionaryRef d, CFStringRef key)
{
    return NSStringToUTF8(static_cast<CFStringRef>(CFDictionaryGetValueWithType(d, key, kQVTypeString)));
}

// Declared ahead because building an object and building its children call each other.
NSObject* pBuild(NibContext& nib, CFTypeRef item, int depth);

// Builds the subviews in the order of the array, each one level deeper than the parent. A
// description without Subviews succeeds for an object of any class, view or not.
bool bBuildChildren(NibContext& nib, NSView* parent, CFDictionaryRef d, int depth)
{
    CFTypeRef subviews = CFDictionaryGetValue(d, CFSTR("Subviews"));
    if (!subviews)
        return true;
    // parent is NULL when pBuild's cast found that the object is not a view.
    if (CFGetTypeID(subviews) != CFArrayGetTypeID() || !parent)
        return nib.fail("Subviews must be an array inside a view");
    CFArrayRef list = static_cast<CFArrayRef>(subviews);
    for (CFIndex i = 0; i < CFArrayGetCount(list); ++i) {
        NSObject* child = pBuild(nib, CFArrayGetValueAtIndex(list, i), depth + 1);
        if (!child)
            return false;
        NSView* view = dynamic_cast<NSView*>(child);
        if (!view) {
            // The child is in no view yet, so its only reference has to be given up here.
            child->release();
            return nib.fail("a subview of " + parent->className() + " is not a view");
        }
        parent->addSubview(view);
        // The parent holds the view from here on. If a later sibling fails, releasing the parent
        // takes this view with it.
        view->release();
    }
    return true;
}

// Gives a sub-window its window. The Window dictionary plays two parts: its attributes and ID
// apply to the window, its Subviews go into a content view made here.
bool bBuildWindow(NibContext& nib, NSObject* object, CFDictionaryRef d, int depth)
{
    CFTypeRef description = CFDictionaryGetValue(d, CFSTR("Window"));
    if (!description)
        return true;
    QVSubWindow* owner = dynamic_cast<QVSubWindow*>(object);
    if (!owner || CFGetTypeID(description) != CFDictionaryGetTypeID())
        return nib.fail("Window belongs to a sub-window and must be a dictionary");
    CFDictionaryRef windowDescription = static_cast<CFDictionaryRef>(description);
    NSWindow* window = new NSWindow();
    std::string why;
    if (!bQVApplyNibAttributes(window, windowDescription, &why)) {
        // The owner has not been given the window yet, so nobody else would release it.
        window->release();
        return nib.fail("window of " + object->className() + ": " + why);
    }
    NSView* content = new NSView();
    // Sized after the attributes were applied, because the window's frame comes first: a frame of
    // 400 by 300 at any origin gives a content view of 400 by 300 at 0, 0.
    content->setFrame(NSMakeRect(0, 0, window->frame().size.width, window->frame().size.height));
    window->setContentView(content);
    content->release();
    owner->setWindow(window);
    // The sub-window keeps the window now, and the entry in ids below only borrows it.
    window->release();
    std::string id = sString(windowDescription, CFSTR("ID"));
    if (!id.empty()) {
        // Windows and other objects share one set of IDs.
        if (nib.ids.count(id))
            return nib.fail("ID " + id + " is used twice");
        nib.ids[id] = window;
    }
    // The window adds no level of its own: its subviews get the same depth as direct subviews of
    // the sub-window would.
    return bBuildChildren(nib, content, windowDescription, depth);
}

// Builds one object with everything below it and returns it with one reference for the caller. On
// NULL the error is set and the object has already been released.
NSObject* pBuild(NibContext& nib, CFTypeRef item, int depth)
{
    // Top-level objects have depth 0, so depth 32 is still built and 33 refused; likewise the
    // 10000th object is built and the next one refused.
    if (depth > kMaxDepth || ++nib.objectCount > kMaxObjects) {
        nib.fail("too many or too deeply nested objects");
        return nullptr;
    }
    if (!item || CFGetTypeID(item) != CFDictionaryGetTypeID()) {
        nib.fail("an object description is not a dictionary");
        return nullptr;
    }
    CFDictionaryRef d = static_cast<CFDictionaryRef>(item);
    std::string className = sString(d, CFSTR("Class"));
    std::string id = sString(d, CFSTR("ID"));
    // The AppKit names are tried first, so a registered class is reached only under a name they do
    // not use.
    NSObject* object = pQVCreateAppKitObject(className);
    if (!object)
        object = QVCreateObjectOfClass(className.c_str());
    if (!object) {
        nib.fail("object " + id + ": no class named \"" + className + "\"");
        return nullptr;
    }
    std::string why;
    // nib.fail() answers false, so a failed attribute records its error and leaves ok false, which
    // skips the steps below.
    bool ok = bQVApplyNibAttributes(object, d, &why) || nib.fail("object " + id + ": " + why);
    if (ok && !id.empty()) {
        if (nib.ids.count(id))
            ok = nib.fail("ID " + id + " is used twice");
        else
            nib.ids[id] = object;
    }
    // The object's ID is entered before its window and children are built, so a descendant that
    // repeats it is refused.
    ok = ok && bBuildWindow(nib, object, d, depth) &&
         bBuildChildren(nib, dynamic_cast<NSView*>(object), d, depth);
    // A second pass for the attributes that can be applied only once the subviews are in place.
    ok = ok && (bQVApplyNibAttributesAfterSubviews(object, d, &why) ||
                nib.fail("object " + id + ": " + why));
    if (!ok) {
        nib.ids.erase(id);
        object->release();
        return nullptr;
    }
    // Objects without an Outlets entry are recorded too, since bConnect also checks for outlets
    // left unconnected. The dictionary is borrowed, so the description must outlive the load.
    nib.outlets.emplace_back(object, d);
    return object;
}

// Connects the outlets a description names, and checks that a registered class has every
// outlet of its table connected.
bool bConnect(NibContext& nib, NSObject* object, CFTypeRef outlets, std::set<NSObject*>* targets)
{
    std::set<std::string> connected;
    // Without an Outlets dictionary the check at the end still runs, and a class that has outlets
    // in its table fails there.
    if (outlets) {
        if (CFGetTypeID(outlets) != CFDictionaryGetTypeID())
            return nib.fail(object->className() + ": Outlets must be a dictionary");
        CFDictionaryRef table = static_cast<CFDictionaryRef>(outlets);
        CFIndex count = CFDictionaryGetCount(table);
        std::vector<const void*> names(static_cast<size_t>(count));
        std::vector<const void*> ids(static_cast<size_t>(count));
        CFDictionaryGetKeysAndValues(table, names.data(), ids.data());
        for (CFIndex i = 0; i < count; ++i) {
            std::string name = NSDescriptionToUTF8(names[static_cast<size_t>(i)]);
            std::string id = NSDescriptionToUTF8(ids[static_cast<size_t>(i)]);
            QVOutletSetter setter = QVFindOutlet(object->className().c_str(), name.c_str());
            if (!setter)
                return nib.fail(object->className() + " has no outlet " + name);
            auto target = nib.ids.find(id);
            if (target == nib.ids.end())
                return nib.fail("outlet " + name + " of " + object->className() +
                                " names no object (" + id + ")");
            // The setter refuses a target that the outlet cannot hold, so a wrong class in the nib
            // ends the load here.
            if (!setter(object, target->second))
                return nib.fail("outlet " + name + " of " + object->className() +
                                " cannot hold a " + target->second->className());
            connected.insert(name);
            // Collected for the owner only; the other objects pass NULL.
            if (targets)
                targets->insert(target->second);
        }
    }
    const char* names[512];
    int count = iQVOutletNames(object->className().c_str(), names, 512);
    // No more than 512 names fit the array, so the loop stops there even for a larger count.
    for (int i = 0; i < count && i < 512; ++i) {
        if (!connected.count(names[i]))
            return nib.fail("outlet " + std::string(names[i]) + " of " + object->className() +
                            " is not connected");
    }
    return true;
}

// Sets the owner's outlets to NULL, whether or not the load got as far as connecting them.
void vClearOwnerOutlets(NSObject* owner)
{
    const char* names[512];
    int count = iQVOutletNames(owner->className().c_str(), names, 512);
    for (int i = 0; i < count && i < 512; ++i) {
        if (QVOutletSetter setter = QVFindOutlet(owner->className().c_str(), names[i]))
            setter(owner, nullptr);
    }
}

// Works in two stages: all objects are built, then the owner and after it the other objects are
// connected. Any failure returns at once and leaves the cleaning up to bQVLoadNibFromDictionary.
bool bBuildAndConnect(NibContext& nib, CFDictionaryRef description, NSObject* owner)
{
    CFTypeRef objects = CFDictionaryGetValue(description, CFSTR("Objects"));
    if (!objects || CFGetTypeID(objects) != CFArrayGetTypeID())
        return nib.fail("Objects must be an array");
    CFArrayRef list = static_cast<CFArrayRef>(objects);
    for (CFIndex i = 0; i < CFArrayGetCount(list); ++i) {
        NSObject* object = pBuild(nib, CFArrayGetValueAtIndex(list, i), 0);
        if (!object)
            return false;
        // Only finished objects get here; pBuild has released a failed one itself.
        nib.topLevel.push_back(object);
    }
    CFTypeRef ownerDescription = CFDictionaryGetValue(description, CFSTR("Owner"));
    CFTypeRef ownerOutlets = nullptr;
    // The Owner entry may be missing, but then a top-level object has no outlet to hold it and the
    // load fails below.
    if (ownerDescription) {
        if (CFGetTypeID(ownerDescription) != CFDictionaryGetTypeID())
            return nib.fail("Owner must be a dictionary");
        ownerOutlets = CFDictionaryGetValue(static_cast<CFDictionaryRef>(ownerDescription),
                                            CFSTR("Outlets"));
    }
    std::set<NSObject*> held;
    if (!bConnect(nib, owner, ownerOutlets, &held))
        return false;
    // The owner's outlets carry the top-level objects' references: each one exactly once,
    // and nothing else.
    for (NSObject* object : held) {
        // A nested object belongs to its parent, so it has no reference to hand over to the owner.
        if (std::find(nib.topLevel.begin(), nib.topLevel.end(), object) == nib.topLevel.end())
            return nib.fail("an outlet of the owner names " + object->className() +
                            ", which is not a top-level object");
    }
    for (NSObject* object : nib.topLevel) {
        // An object no outlet names would be left with a reference that nobody gives up.
        if (!held.count(object))
            return nib.fail("top-level " + object->className() + " is held by no outlet of the owner");
    }
    for (const auto& entry : nib.outlets) {
        if (!bConnect(nib, entry.first, CFDictionaryGetValue(entry.second, CFSTR("Outlets")), nullptr))
            return false;
    }
    return true;
}

} // namespace

bool bQVLoadNibFromDictionary(CFDictionaryRef description, const std::string& nibName,
                              NSObject* owner, std::string* error)
{
    QV_REQUIRE_MAIN_THREAD(false);
    NibContext nib;
    nib.nibName = nibName;
    bool ok = description && owner ? bBuildAndConnect(nib, description, owner)
                                   : nib.fail("no description or no owner");
    if (!ok) {
        // The outlets are cleared before the objects are released, so the owner is not left
        // pointing at freed ones.
        if (owner)
            vClearOwnerOutlets(owner);
        for (NSObject* object : nib.topLevel)
            object->release();
        if (error)
            *error = nib.error;
    }
    return ok;
}

namespace {

// Writes the error in the same form as NibContext::fail, for the steps that run before there is a
// context.
bool bIncludeFails(const std::string& nibName, const std::string& why, std::string* error)
{
    if (error)
        *error = "nib " + nibName + ": " + why;
    return false;
}

// Appends an included nib's objects and owner's outlets to the joined ones.
bool bJoinInclude(CFDictionaryRef included, const std::string& name, CFMutableArrayRef objects,
                  CFMutableDictionaryRef outlets, const std::string& nibName, std::string* error)
{
    // Includes go one level deep, which also rules out nibs that include each other in a circle.
    if (CFDictionaryContainsKey(included, CFSTR("Includes")))
        return bIncludeFails(nibName, "included nib " + name + " includes others", error);
    CFArrayRef more = static_cast<CFArrayRef>(
        CFDictionaryGetValueWithType(included, CFSTR("Objects"), kQVTypeArray));
    if (!more)
        return bIncludeFails(nibName, "included nib " + name + ": Objects must be an array",
                             error);
    CFArrayAppendArray(objects, more, CFRangeMake(0, CFArrayGetCount(more)));
    CFDictionaryRef owner = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(included, CFSTR("Owner"), kQVTypeDictionary));
    CFDictionaryRef named = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(owner, CFSTR("Outlets"), kQVTypeDictionary));
    CFIndex count = named ? CFDictionaryGetCount(named) : 0;
    std::vector<const void*> keys(static_cast<size_t>(count));
    std::vector<const void*> values(static_cast<size_t>(count));
    if (named)
        CFDictionaryGetKeysAndValues(named, keys.data(), values.data());
    for (CFIndex i = 0; i < count; ++i) {
        // Replacing the first entry would leave its object without an outlet to hold it, so a
        // repeated name is an error.
        if (CFDictionaryContainsKey(outlets, keys[static_cast<size_t>(i)]))
            return bIncludeFails(nibName, "outlet " +
                                              NSDescriptionToUTF8(keys[static_cast<size_t>(i)]) +
                                              " of the owner is named twice",
                                 error);
        CFDictionarySetValue(outlets, keys[static_cast<size_t>(i)], values[static_cast<size_t>(i)]);
    }
    return true;
}

} // namespace

// Returns one dictionary (+1) with the objects and owner's outlets of the nib and its includes.
// They are then loaded as a single nib, so an ID may be used only once across all of them.
CFDictionaryRef cfQVCreateNibWithIncludes(
    CFDictionaryRef nib, const std::string& nibName,
    const std::function<CFDictionaryRef(const std::string& name)>& copyNib, std::string* error)
{
    if (!nib)
        return nullptr;
    CFTypeRef includes = CFDictionaryGetValue(nib, CFSTR("Includes"));
    // Nothing to join: the caller gets another reference to the same dictionary.
    if (!includes)
        return static_cast<CFDictionaryRef>(CFRetain(nib));
    // The comma operator stores the error and then returns NULL, as the helper's false is no
    // pointer.
    if (CFGetTypeID(includes) != CFArrayGetTypeID())
        return bIncludeFails(nibName, "Includes must be an array of nib names", error), nullptr;
    // The joining works on copies, so the caller's nib stays as it was.
    CFOwned<CFMutableDictionaryRef> joined(CFDictionaryCreateMutableCopy(nullptr, 0, nib));
    CFDictionaryRemoveValue(joined.get(), CFSTR("Includes"));
    CFArrayRef own = static_cast<CFArrayRef>(
        CFDictionaryGetValueWithType(nib, CFSTR("Objects"), kQVTypeArray));
    // A nib may consist of includes alone; it then starts with an empty list.
    CFOwned<CFMutableArrayRef> objects(
        own ? CFArrayCreateMutableCopy(nullptr, 0, own)
            : CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
    CFDictionaryRef owner = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(nib, CFSTR("Owner"), kQVTypeDictionary));
    CFDictionaryRef named = static_cast<CFDictionaryRef>(
        CFDictionaryGetValueWithType(owner, CFSTR("Outlets"), kQVTypeDictionary));
    CFOwned<CFMutableDictionaryRef> outlets(
        named ? CFDictionaryCreateMutableCopy(nullptr, 0, named)
              : CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                          &kCFTypeDictionaryValueCallBacks));
    CFArrayRef names = static_cast<CFArrayRef>(includes);
    for (CFIndex i = 0; i < CFArrayGetCount(names); ++i) {
        CFTypeRef name = CFArrayGetValueAtIndex(names, i);
        std::string text =
            name && CFGetTypeID(name) == CFStringGetTypeID()
                ? NSStringToUTF8(static_cast<CFStringRef>(name))
                : std::string();
        // The name becomes part of a file name, so a "/" is refused: it could point to another
        // folder.
        if (text.empty() || text.find('/') != std::string::npos)
            return bIncludeFails(nibName, "Includes must be an array of nib names", error),
                   nullptr;
        CFOwned<CFDictionaryRef> included(copyNib(text));
        if (!included)
            return bIncludeFails(nibName, "no readable included nib " + text, error), nullptr;
        if (!bJoinInclude(included.get(), text, objects.get(), outlets.get(), nibName, error))
            return nullptr;
    }
    CFDictionarySetValue(joined.get(), CFSTR("Objects"), objects.get());
    // Only Outlets is replaced; the other entries of the nib's own Owner are kept.
    CFOwned<CFMutableDictionaryRef> ownerJoined(
        owner ? CFDictionaryCreateMutableCopy(nullptr, 0, owner)
              : CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                          &kCFTypeDictionaryValueCallBacks));
    CFDictionarySetValue(ownerJoined.get(), CFSTR("Outlets"), outlets.get());
    CFDictionarySetValue(joined.get(), CFSTR("Owner"), ownerJoined.get());
    return joined.release();
}

bool bQVLoadNib(QVBundle* bundle, const std::string& nibName, NSObject* owner, std::string* error)
{
    if (!bundle || nibName.empty() || nibName.find('/') != std::string::npos) {
        if (error)
            *error = "nib " + nibName + ": no bundle or a bad name";
        return false;
    }
    // The nib and its includes are found the same way: "Main" is read from the bundle's
    // "Main.nib".
    auto copyNib = [bundle](const std::string& name) {
        return cfQVCopyDictionaryAtPath(bundle->sPathForResource(name + ".nib"));
    };
    CFOwned<CFDictionaryRef> plist(copyNib(nibName));
    if (!plist) {
        if (error)
            *error = "nib " + nibName + ": no readable " + nibName + ".nib in the bundle";
        return false;
    }
    // Held until this function returns, because the load borrows dictionaries from it.
    CFOwned<CFDictionaryRef> joined(cfQVCreateNibWithIncludes(plist.get(), nibName, copyNib, error));
    if (!joined)
        return false;
    return bQVLoadNibFromDictionary(joined.get(), nibName, owner, error);
}
