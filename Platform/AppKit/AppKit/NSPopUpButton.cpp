// Pop-up buttons.

#include "AppKit/NSPopUpButton.h"

// Items live in a vector, and the selection is an index into it, with -1 for none. Index-based
// calls go through item(), which turns an index out of range into a null pointer, so getters
// answer null or false and setters do nothing.
NSPopUpButton::NSPopUpButton()
{
    setClassName("NSPopUpButton");
}

NSPopUpButton::~NSPopUpButton()
{
    removeAllItems();
}

void NSPopUpButton::addItemWithTitle(CFStringRef title)
{
    Item entry;
    // A null title is stored as an empty string, so comparisons by title always have a string to
    // work on.
    entry.title = CFOwned<CFStringRef>::retain(title ? title : CFSTR(""));
    mItems.push_back(std::move(entry));
    // Adding an item while nothing is selected selects row 0, so a filled menu shows its first
    // item without a call to select it.
    if (mSelected < 0)
        mSelected = 0;
}

void NSPopUpButton::removeAllItems()
{
    // Item holds its image as a raw pointer and does not release it, so this must happen before
    // the vector is cleared.
    for (Item& entry : mItems)
        NSReleaseAndClear(entry.image);
    mItems.clear();
    mSelected = -1;
}

const NSPopUpButton::Item* NSPopUpButton::item(int index) const
{
    if (index < 0 || index >= numberOfItems())
        return nullptr;
    return &mItems[static_cast<size_t>(index)];
}

NSPopUpButton::Item* NSPopUpButton::item(int index)
{
    if (index < 0 || index >= numberOfItems())
        return nullptr;
    return &mItems[static_cast<size_t>(index)];
}

CFStringRef NSPopUpButton::itemTitleAtIndex(int index) const
{
    const Item* entry = item(index);
    return entry ? entry->title.get() : nullptr;
}

// With duplicate titles the lowest index wins; a null title matches nothing and gives -1.
int NSPopUpButton::indexOfItemWithTitle(CFStringRef title) const
{
    for (int i = 0; i < numberOfItems(); ++i) {
        if (title && CFEqual(mItems[static_cast<size_t>(i)].title.get(), title))
            return i;
    }
    return -1;
}

bool NSPopUpButton::isItemEnabled(int index) const
{
    const Item* entry = item(index);
    return entry && entry->enabled;
}

void NSPopUpButton::setItemEnabled(int index, bool enabled)
{
    if (Item* entry = item(index))
        entry->enabled = enabled;
}

bool NSPopUpButton::isItemHidden(int index) const
{
    const Item* entry = item(index);
    return entry && entry->hidden;
}

void NSPopUpButton::setItemHidden(int index, bool hidden)
{
    if (Item* entry = item(index))
        entry->hidden = hidden;
}

NSImage* NSPopUpButton::itemImage(int index) const
{
    const Item* entry = item(index);
    return entry ? entry->image : nullptr;
}

void NSPopUpButton::setItemImage(int index, NSImage* image)
{
    Item* entry = item(index);
    if (!entry)
        return;
    // Retained before the old image is released, in case both are the same object.
    if (image)
        image->retain();
    NSReleaseAndClear(entry->image);
    entry->image = image;
}

void NSPopUpButton::selectItemAtIndex(int index)
{
    // Only the range is checked, so a disabled or hidden item can be selected from code.
    mSelected = item(index) ? index : -1;
}

CFStringRef NSPopUpButton::titleOfSelectedItem() const
{
    return itemTitleAtIndex(mSelected);
}

// Answers an empty string where titleOfSelectedItem gives null, so callers need no null check.
CFStringRef NSPopUpButton::stringValue() const
{
    CFStringRef title = titleOfSelectedItem();
    return title ? title : CFSTR("");
}
