#pragma once
// The AppKit side of the nib loader: making AppKit objects by class name and giving them the
// attributes of their description.

#include <string>

#include "CoreFoundation/CoreFoundation.h"

class NSObject;

// A new AppKit object (+1) for an AppKit class name, NULL for any other name.
NSObject* pQVCreateAppKitObject(const std::string& className);
// Frame, tag, title, items, limits and the other attributes of the description; false with
// a reason for a value of the wrong type.
bool bQVApplyNibAttributes(NSObject* object, CFDictionaryRef description, std::string* error);
// The attributes that need the object's subviews, applied once they are built: a tab view's
// selected tab. False with a reason for a tab index the view does not have.
bool bQVApplyNibAttributesAfterSubviews(NSObject* object, CFDictionaryRef description,
                                        std::string* error);
