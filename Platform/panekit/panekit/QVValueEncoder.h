#pragma once
// The value encoder: how panekit stores edit-text values and the values the panes pass
// through it. Without an administrator encryption password a value is stored as the
// upper-case hexadecimal text of its UTF-8 bytes: an encoding the filter undoes, not
// protection. With a password in force, the values of the cipher keys (the credentials the
// printer deciphers) are stored as the hexadecimal text of a random 16-byte IV followed by
// the AES-256-CBC ciphertext (PKCS#7 padding) of the bytes, under the key SHA-256(password).
// The password itself is never stored by the encoder, logged or compared in the clear.

#include "CoreFoundation/CoreFoundation.h"
#include "panekit/PanekitDefines.h"

// The keys whose values travel encoded (the filter's "JobTicketEncodeType" lists the same
// keys), in list order; NULL past the end.
PANEKIT_API const char* QVEncodedKeyAtIndex(int index);
PANEKIT_API int iQVEncodedKeyCount();
PANEKIT_API bool bQVIsEncodedKey(CFStringRef key);
// The encoded keys that are enciphered while a password is in force (the filter's
// "JobTicketAesType").
PANEKIT_API bool bQVIsCipherKey(CFStringRef key);

// Encoded form of value (+1); password NULL or empty: hexadecimal. NULL for a NULL value, for
// text that cannot be stored (a NUL, or no valid UTF-8 form) and when the cipher fails.
PANEKIT_API CFStringRef cfQVCreateEncodedValue(CFStringRef key, CFStringRef value,
                                               CFStringRef password);
// The plain text (+1), NULL for text that is not a valid encoding under that password (odd
// length, a non-hexadecimal digit, a wrong password, bytes that are not UTF-8).
PANEKIT_API CFStringRef cfQVCreateDecodedValue(CFStringRef key, CFStringRef encoded,
                                               CFStringRef password);

// The administrator encryption password in force (+1): the administrator settings file's
// "CustomAESKeyInfo" (always stored hexadecimal, never enciphered: under itself it could not
// be read back) while its "CustomAESEnable" is "True" (any case) and it is not empty; NULL
// when none is in force.
PANEKIT_API CFStringRef MyCopyCustomEncryptionKeyArgument(QVSession session);
// The same for an administrator dictionary (+1), NULL for none or a NULL dictionary.
PANEKIT_API CFStringRef cfQVCopyEncryptionPassword(CFDictionaryRef admin);
// The encoder under an explicit password (NULL: hexadecimal), as the panes call it (+1).
PANEKIT_API CFStringRef MyCFStringCreateCopyWithEncodeArgument(CFStringRef key, CFStringRef text,
                                                               CFStringRef password,
                                                               QVSession session);
PANEKIT_API CFStringRef MyCFStringCreateCopyWithDecodeArgument(CFStringRef key, CFStringRef text,
                                                               CFStringRef password,
                                                               QVSession session);
