#pragma once
// Pop-up buttons: a list of items, each with a title, an enabled and hidden state and an
// optional image; one selected item (index -1: none).

#include <vector>

#include "AppKit/NSImage.h"
#include "AppKit/NSView.h"

class APPKIT_API NSPopUpButton : public NSControl
{
public:
    NSPopUpButton();
    ~NSPopUpButton() override;

    void addItemWithTitle(CFStringRef title);
    void removeAllItems();
    int numberOfItems() const { return static_cast<int>(mItems.size()); }
    // The title (borrowed) of an item, NULL for an index out of range.
    CFStringRef itemTitleAtIndex(int index) const;
    int indexOfItemWithTitle(CFStringRef title) const;
    bool isItemEnabled(int index) const;
    void setItemEnabled(int index, bool enabled);
    bool isItemHidden(int index) const;
    void setItemHidden(int index, bool hidden);
    NSImage* itemImage(int index) const;
    // Retains the image (NULL clears it).
    void setItemImage(int index, NSImage* image);

    int indexOfSelectedItem() const { return mSelected; }
    // An index out of range selects nothing.
    void selectItemAtIndex(int index);
    CFStringRef titleOfSelectedItem() const;
    int intValue() const override { return mSelected; }
    void setIntValue(int value) override { selectItemAtIndex(value); }
    CFStringRef stringValue() const override;

private:
    struct Item
    {
        CFOwned<CFStringRef> title;
        bool enabled = true;
        bool hidden = false;
        NSImage* image = nullptr;
    };
    const Item* item(int index) const;
    Item* item(int index);
    std::vector<Item> mItems;
    int mSelected = -1;
};
