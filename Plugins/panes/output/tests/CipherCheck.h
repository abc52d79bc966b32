#pragma once
// Stored values checked with OpenSSL itself, not through panekit's codec: without a password a
// value is the upper-case hexadecimal text of its bytes; under one it is the hexadecimal text
// of a 16-byte IV and the AES-256-CBC ciphertext of the bytes, keyed with SHA-256 of the
// password.

#include <optional>
#include <string>

// The text a stored value holds under exactly that password ("" takes it as hexadecimal);
// nothing when it is no such value (a wrong password fails the padding or gives other bytes).
std::optional<std::string> oStoredText(const std::string& stored, const std::string& password);
// The value as panekit stores the text under the password (a fresh IV; "" the hexadecimal
// text of its bytes).
std::string sStoreUnder(const std::string& text, const std::string& password);
