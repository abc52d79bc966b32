#pragma once
// Umbrella header of the headless AppKit.

#include "AppKit/NSApplication.h"
#include "AppKit/NSBox.h"
#include "AppKit/NSButton.h"
#include "AppKit/NSFont.h"
#include "AppKit/NSGeometry.h"
#include "AppKit/NSImage.h"
#include "AppKit/NSObject.h"
#include "AppKit/NSPopUpButton.h"
#include "AppKit/NSStepper.h"
#include "AppKit/NSString.h"
#include "AppKit/NSTabView.h"
#include "AppKit/NSTableView.h"
#include "AppKit/NSTextField.h"
#include "AppKit/NSView.h"
#include "AppKit/NSWindow.h"
