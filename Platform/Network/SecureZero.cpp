// Wiping buffers that held secrets.
#include "Network/SecureZero.h"

#include <openssl/crypto.h>

// Zeroes memory through OPENSSL_cleanse; the container overloads wipe the full capacity rather
// than the size, so bytes left by longer earlier contents go too.
void vSecureZero(void* bytes, size_t length)
{
    if (bytes && length)
        OPENSSL_cleanse(bytes, length);
}

void vSecureClear(std::string* text)
{
    if (!text)
        return;
    vSecureZero(&(*text)[0], text->capacity());
    text->clear();
}

void vSecureClear(std::vector<unsigned char>* bytes)
{
    if (!bytes)
        return;
    vSecureZero(bytes->data(), bytes->capacity());
    bytes->clear();
}
