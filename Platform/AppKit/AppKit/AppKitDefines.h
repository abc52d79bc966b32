#pragma once
// Visibility of the headless AppKit: its classes are exported on purpose, so that a pane
// bundle built with hidden visibility can subclass them and dynamic_cast across dlopen.

#define APPKIT_API __attribute__((visibility("default")))
