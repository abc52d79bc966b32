#pragma once
// The two property-list readers. Both give a +1 object or NULL for anything malformed,
// truncated, cyclic or nested deeper than kCFPropertyListMaxDepth.

#include <cstddef>

#include "CoreFoundation/CFBase.h"

const int kCFPropertyListMaxDepth = 256;

CFTypeRef cfPropertyListReadXML(const unsigned char* bytes, size_t length);
CFTypeRef cfPropertyListReadBinary(const unsigned char* bytes, size_t length);
