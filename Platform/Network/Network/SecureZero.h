#pragma once
// Wiping buffers that held a password, a key or a request carrying one, before they are freed.

#include <cstddef>
#include <string>
#include <vector>

// Overwrites length bytes with zeros in a way the optimiser cannot drop. NULL is ignored.
void vSecureZero(void* bytes, size_t length);

// Wipes the whole allocation of the string or vector (its capacity), then empties it.
void vSecureClear(std::string* text);
void vSecureClear(std::vector<unsigned char>* bytes);
