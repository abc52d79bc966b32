// Controls made at run time.

#include "panekit/QVRunTimeControls.h"


namespace {

// Makes AppKit controls and moves them, on the main thread. Each maker passes a freshly made view
// through pPlace or pText, which set its frame and, for text fields, font and text, and hand the
// same pointer back, so the reference from new goes to the caller.
template <typename T>
T* pPlace(T* view, NSRect frame)
{
    view->setFrame(frame);
    return view;
}

NSTextField* pText(NSTextField* field, NSRect frame, NSFont* font, CFStringRef text)
{
    pPlace(field, frame);
    field->setFont(font);
    // Turned into an empty string here, so setStringValue is not handed NULL.
    field->setStringValue(text ? text : CFSTR(""));
    return field;
}

} // namespace

NSTextField* QVCreateStaticText(NSRect frame, NSFont* font, CFStringRef text)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    NSTextField* label = pText(new NSTextField(), frame, font, text);
    label->setEditable(false);
    return label;
}

NSTextField* QVCreateEditText(bool style, NSRect frame, NSFont* font, CFStringRef text)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    NSTextField* field = pText(style ? new NSSecureTextField() : new NSTextField(), frame, font,
                               text);
    field->setEditable(true);
    return field;
}

NSPopUpButton* QVCreatePopUpButton(NSRect frame)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    return pPlace(new NSPopUpButton(), frame);
}

NSMatrix* QVCreateRadioButton(int rows, NSRect frame)
{
    QV_REQUIRE_MAIN_THREAD(nullptr);
    NSMatrix* group = pPlace(new NSMatrix(), frame);
    // For 3 rows the loop gives tags 0, 1 and 2.
    for (int row = 0; row < rows; ++row)
        group->addCell(CFSTR(""), row);
    return group;
}

// The offsets add to the present frame, so calls accumulate: origin (10, 20) moved by (5, -4)
// becomes (15, 16).
void QVMoveControl(NSView* control, int redraw, CGFloat dx, CGFloat dy)
{
    QV_REQUIRE_MAIN_THREAD();
    if (!control)
        return;
    NSRect frame = control->frame();
    frame.origin.x += dx;
    frame.origin.y += dy;
    control->setFrame(frame);
    if (redraw)
        control->setNeedsDisplay(true);
}
