#pragma once
// Buttons (push, check box, radio, round help) and radio groups (NSMatrix of radio cells).

#include <vector>

#include "AppKit/NSImage.h"
#include "AppKit/NSView.h"

enum class NSButtonType
{
    MomentaryPushIn, // push button
    Switch,          // check box
    Radio,
    HelpRound, // round help button
};

class APPKIT_API NSButton : public NSControl
{
public:
    NSButton();
    ~NSButton() override;

    NSButtonType buttonType() const { return mType; }
    void setButtonType(NSButtonType type) { mType = type; }
    CFStringRef title() const { return mTitle.get() ? mTitle.get() : CFSTR(""); }
    void setTitle(CFStringRef title) { mTitle = CFOwned<CFStringRef>::retain(title); }
    // 0 off, 1 on; check boxes and radios only keep a state.
    int state() const { return mState; }
    void setState(int state) { mState = state ? 1 : 0; }
    int intValue() const override { return mState; }
    void setIntValue(int value) override { setState(value); }
    // "\r" for Return, "\x1b" for Escape, "" for none.
    const std::string& keyEquivalent() const { return mKey; }
    void setKeyEquivalent(const std::string& key) { mKey = key; }
    NSImage* image() const { return mImage; }
    void setImage(NSImage* image);

private:
    NSButtonType mType = NSButtonType::MomentaryPushIn;
    CFOwned<CFStringRef> mTitle;
    int mState = 0;
    std::string mKey;
    NSImage* mImage = nullptr;
};

// A radio group: one selected cell at a time (row -1: none).
class APPKIT_API NSMatrix : public NSControl
{
public:
    NSMatrix();
    ~NSMatrix() override;

    // Adds a radio cell with the title and tag (retained by the matrix).
    NSButton* addCell(CFStringRef title, int tag);
    void removeAllCells();
    int numberOfRows() const { return static_cast<int>(mCells.size()); }
    NSButton* cellAtRow(int row) const;
    // The size of one cell: the cells are stacked in one column without gaps, so each is the
    // group's width and its height shared by the rows (the group's size without rows).
    NSSize cellSize() const;
    int selectedRow() const { return mSelected; }
    // Selects a row; an index out of range selects nothing.
    void selectCellAtRow(int row);
    int intValue() const override { return mSelected; }
    void setIntValue(int value) override { selectCellAtRow(value); }
    // Disabling the group disables every cell.
    void setEnabled(bool enabled) override;

private:
    std::vector<NSButton*> mCells;
    int mSelected = -1;
};
