// Buttons and radio groups.

#include "AppKit/NSButton.h"

// Buttons hold one reference to their image, and a radio group holds the creation reference of
// each of its cells. The group keeps its selected row and the on/off state of the cells in step by
// setting both in one place.
NSButton::NSButton()
{
    setClassName("NSButton");
}

NSButton::~NSButton()
{
    NSReleaseAndClear(mImage);
}

void NSButton::setImage(NSImage* image)
{
    // Retained before the old image is released, so setting the same image again cannot delete it.
    if (image)
        image->retain();
    NSReleaseAndClear(mImage);
    mImage = image;
}

NSMatrix::NSMatrix()
{
    setClassName("NSMatrix");
}

NSMatrix::~NSMatrix()
{
    removeAllCells();
}

NSButton* NSMatrix::addCell(CFStringRef title, int tag)
{
    NSButton* cell = new NSButton();
    cell->setButtonType(NSButtonType::Radio);
    cell->setTitle(title);
    cell->setTag(tag);
    // The reference from new passes to the matrix; the returned pointer is borrowed and ends with
    // removeAllCells.
    mCells.push_back(cell);
    return cell;
}

void NSMatrix::removeAllCells()
{
    for (NSButton* cell : mCells)
        cell->release();
    mCells.clear();
    mSelected = -1;
}

NSButton* NSMatrix::cellAtRow(int row) const
{
    if (row < 0 || row >= numberOfRows())
        return nullptr;
    return mCells[static_cast<size_t>(row)];
}

NSSize NSMatrix::cellSize() const
{
    NSSize size = frame().size;
    if (!mCells.empty())
        size.height /= static_cast<CGFloat>(mCells.size());
    return size;
}

void NSMatrix::selectCellAtRow(int row)
{
    // With three rows, row 5 becomes -1, which matches no cell and so turns them all off.
    mSelected = (row >= 0 && row < numberOfRows()) ? row : -1;
    for (int i = 0; i < numberOfRows(); ++i)
        mCells[static_cast<size_t>(i)]->setState(i == mSelected);
}

void NSMatrix::setEnabled(bool enabled)
{
    NSControl::setEnabled(enabled);
    for (NSButton* cell : mCells)
        cell->setEnabled(enabled);
}
