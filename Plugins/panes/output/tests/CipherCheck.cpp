// Stored values checked with OpenSSL itself.

#include "CipherCheck.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>
#include <vector>

namespace {

// Converts between plain texts and stored values with OpenSSL alone, so that a test can judge the
// codec from outside. Reading undoes the hexadecimal first, then splits off the IV and deciphers
// the rest; writing takes the same steps backwards. Both derive the key through one helper and
// skip the cipher when the password is empty. Input that does not fit the format gives no value
// instead of an error.
struct ContextFree
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<std::string> oUnhex(const std::string& text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        int value = 0;
        for (char c : text.substr(i, 2)) {
            // Lower-case digits are refused along with other characters, so a value written in the
            // wrong case counts as malformed. "4A" gives 4 * 16 + 10 = 74.
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// The digest is 32 bytes long, exactly the key size of AES-256.
void vKey(const std::string& password, unsigned char key[32])
{
    SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), key);
}

std::string sHex(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

std::optional<std::string> oStoredText(const std::string& stored, const std::string& password)
{
    std::optional<std::string> bytes = oUnhex(stored);
    if (!bytes || password.empty())
        return bytes;
    // The padding adds 1 to 16 bytes, so even an empty text fills one block: 16 bytes of IV and 16
    // of ciphertext are the least possible.
    if (bytes->size() < 32 || bytes->size() % 16 != 0)
        return std::nullopt;
    unsigned char key[32];
    vKey(password, key);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    std::vector<unsigned char> plain(bytes->size());
    int length = 0;
    int final = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, data) != 1 ||
        EVP_DecryptUpdate(context.get(), plain.data(), &length, data + 16,
                          static_cast<int>(bytes->size() - 16)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), plain.data() + length, &final) != 1)
        return std::nullopt;
    // The last block comes out shorter by its padding, so the length is the sum of both steps and
    // not the buffer's size.
    return std::string(reinterpret_cast<const char*>(plain.data()), length + final);
}

std::string sStoreUnder(const std::string& text, const std::string& password)
{
    if (password.empty())
        return sHex(text);
    unsigned char key[32];
    unsigned char iv[16];
    vKey(password, key);
    RAND_bytes(iv, sizeof iv);
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    // One extra block is enough for the padding: 4 bytes become 16, and 16 become 32.
    std::vector<unsigned char> cipher(text.size() + 16);
    int length = 0;
    int final = 0;
    EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv);
    EVP_EncryptUpdate(context.get(), cipher.data(), &length,
                      reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
    EVP_EncryptFinal_ex(context.get(), cipher.data() + length, &final);
    // The IV goes in front, where the reading side expects it.
    std::string bytes(reinterpret_cast<const char*>(iv), sizeof iv);
    bytes.append(reinterpret_cast<const char*>(cipher.data()), length + final);
    return sHex(bytes);
}
