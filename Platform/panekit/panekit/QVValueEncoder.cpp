// Hexadecimal and AES-256-CBC encoding of stored values.

#include "panekit/QVValueEncoder.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include "AppKit/NSString.h"
#include "common/CFUtility.h"
#include "panekit/QVSettingsFiles.h"

namespace {

// Edit-text values of the Output dialogs, the Finishing shift values and page lists, the cover
// pages and the per-page lists: the filter's "JobTicketEncodeType" lists the same keys.
const char* const kEncodedKeys[] = {
    "SecureName", "SecureKey", "BoxName", "BoxNumber", "JobName", "EmailAddress", "UserName",
    "UserKey", "SectionName", "SectionKey", "UserPublicKey", "CertDomainName", "CertDeptCode",
    "CertDeptKey", "NameServerName", "NameServerUserName", "NameServerPassword",
    "NameServerProjectCode", "NameServerProjectPassword", "FrontUDValue", "FrontLRValue",
    "BackUDValue", "BackLRValue",
    "FrontUDValue_2", "FrontLRValue_2", "BackUDValue_2", "BackLRValue_2", "FrontPage",
    "FrontCreap", "BackPage", "BackCreap", "PageNumber",
    "PP-PageNumber_01", "PP-PageNumber_02", "PP-PageNumber_03", "PP-PageNumber_04",
    "PP-PageNumber_05", "PP-PageNumber_06", "PP-PageNumber_07", "PP-PageNumber_08",
    "PP-PageNumber_09", "PP-PageNumber_10", "PP-PageNumber_11", "PP-PageNumber_12",
    "PP-PageNumber_13", "PP-PageNumber_14", "PP-PageNumber_15", "PP-PageNumber_16",
    "PP-PageNumber_17", "PP-PageNumber_18", "PP-PageNumber_19", "PP-PageNumber_20",
    "PP-PageNumber_21", "PP-PageNumber_22", "PP-PageNumber_23", "PP-PageNumber_24",
    "PP-PageNumber_25", "PP-PageNumber_26", "PP-PageNumber_27", "PP-PageNumber_28",
    "PP-PageNumber_29", "PP-PageNumber_30", "PP-PageNumber_31", "PP-PageNumber_32",
};

// The credentials among them: what the printer deciphers.
const char* const kCipherKeys[] = {
    "SecureName", "SecureKey", "UserName", "UserKey", "SectionName", "SectionKey",
    "CertDeptCode", "CertDeptKey", "NameServerUserName", "NameServerPassword",
    "NameServerProjectCode", "NameServerProjectPassword",
};

// Compares the key's whole UTF-8 text with each entry, so case counts and a prefix is no match:
// "JobName" is found, "jobname" is not. A NULL key belongs to no list.
bool bInList(CFStringRef key, const char* const* list, size_t count)
{
    if (!key)
        return false;
    std::string text = NSStringToUTF8(key);
    for (size_t i = 0; i < count; ++i) {
        if (text == list[i])
            return true;
    }
    return false;
}

// The text's UTF-8 bytes; false for text without them (a lone surrogate) or with a NUL, which
// no stored value can carry: the decoder refuses it and the filter would cut the text there.
bool bExactUTF8(CFStringRef text, std::string* out)
{
    CFIndex length = CFStringGetLength(text);
    CFIndex size = 0;
    // This first pass has no buffer and only measures. With a loss byte of 0 the conversion stops
    // at the first character it cannot convert, so a count below length means the text has no
    // exact form. Lengths differ between the two encodings: "é" is one UTF-16 unit but sets size
    // to 2.
    if (CFStringGetBytes(text, CFRangeMake(0, length), kCFStringEncodingUTF8, 0, false, nullptr,
                         0, &size) != length)
        return false;
    out->assign(static_cast<size_t>(size), '\0');
    CFStringGetBytes(text, CFRangeMake(0, length), kCFStringEncodingUTF8, 0, false,
                     reinterpret_cast<UInt8*>(out->data()), size, &size);
    return out->find('\0') == std::string::npos;
}

// Two digits per byte, written into a buffer one character longer than the digits; the resize
// drops that extra character. Three bytes use a buffer of 7 and return 6 characters.
std::string sHex(const std::vector<unsigned char>& bytes)
{
    std::string out(bytes.size() * 2 + 1, '\0');
    QVCStringEncode(bytes.data(), out.data(), static_cast<int>(bytes.size()));
    out.resize(bytes.size() * 2);
    return out;
}

// Checks the whole text before decoding, so bytes is left untouched on failure. "414" fails for
// its odd length and "4G" for its digit, while "4a4B" is raised to "4A4B" and gives the two bytes
// 4A 4B. Empty text succeeds with no bytes.
bool bUnhex(const std::string& text, std::vector<unsigned char>* bytes)
{
    if (text.size() % 2 != 0)
        return false;
    for (char c : text) {
        bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!digit)
            return false;
    }
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    }
    std::vector<char> out(text.size() / 2 + 1);
    int count = QVCStringDecode(upper.c_str(), out.data(), static_cast<int>(upper.size()));
    bytes->assign(out.begin(), out.begin() + count);
    return true;
}

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// SHA-256 yields 32 bytes, exactly the key length AES-256 takes, whatever the password's length.
// The UTF-8 copy of the password is wiped here; wiping key is left to the caller.
void vDeriveKey(CFStringRef password, unsigned char key[SHA256_DIGEST_LENGTH])
{
    std::string text = NSStringToUTF8(password);
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), key);
    OPENSSL_cleanse(text.data(), text.size());
}

// Each call draws a new IV, so enciphering the same value twice gives different bytes, and encoded
// values cannot be compared to find out whether the plain ones are equal. The output is written
// only on success.
bool bEncipher(CFStringRef password, const std::string& plain, std::vector<unsigned char>* out)
{
    unsigned char key[SHA256_DIGEST_LENGTH];
    unsigned char iv[16];
    if (RAND_bytes(iv, sizeof iv) != 1)
        return false;
    vDeriveKey(password, key);
    CipherContext context(EVP_CIPHER_CTX_new());
    // PKCS#7 padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 plain bytes become 16,
    // and 16 become 32.
    std::vector<unsigned char> cipher(plain.size() + 16);
    int length = 0;
    int final = 0;
    // The chain stops at the first failure, a NULL context included. EncryptFinal writes the
    // padded last block behind the length bytes that EncryptUpdate produced, so the total is
    // length + final.
    bool ok = context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv) == 1 &&
              EVP_EncryptUpdate(context.get(), cipher.data(), &length,
                                reinterpret_cast<const unsigned char*>(plain.data()),
                                static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(context.get(), cipher.data() + length, &final) == 1;
    // Wiped before ok is looked at, so the key is cleared on the failure path as well.
    OPENSSL_cleanse(key, sizeof key);
    if (!ok)
        return false;
    // The IV goes in front because bDecipher takes the first 16 bytes as the IV and the rest as
    // ciphertext.
    out->assign(iv, iv + sizeof iv);
    out->insert(out->end(), cipher.begin(), cipher.begin() + length + final);
    return true;
}

bool bDecipher(CFStringRef password, const std::vector<unsigned char>& bytes, std::string* out)
{
    // The shortest valid input is 32 bytes: the IV and one block, which even an empty value fills
    // with padding. This also keeps the size() - 16 below from wrapping around.
    if (bytes.size() < 32 || bytes.size() % 16 != 0)
        return false;
    unsigned char key[SHA256_DIGEST_LENGTH];
    vDeriveKey(password, key);
    CipherContext context(EVP_CIPHER_CTX_new());
    std::vector<unsigned char> plain(bytes.size());
    int length = 0;
    int final = 0;
    // DecryptUpdate holds back the last block until DecryptFinal has checked its padding. For a
    // 5-byte value (32 bytes in) length is 0 and final is 5.
    bool ok = context &&
              EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, bytes.data()) == 1 &&
              EVP_DecryptUpdate(context.get(), plain.data(), &length, bytes.data() + 16,
                                static_cast<int>(bytes.size() - 16)) == 1 &&
              EVP_DecryptFinal_ex(context.get(), plain.data() + length, &final) == 1;
    OPENSSL_cleanse(key, sizeof key);
    if (ok)
        out->assign(reinterpret_cast<const char*>(plain.data()), static_cast<size_t>(length + final));
    // The whole buffer is wiped, not just length + final bytes, and on failure too, since
    // DecryptUpdate may already have written plain text into it.
    OPENSSL_cleanse(plain.data(), plain.size());
    return ok;
}

// Encoding and decoding both choose their form here, so a value reads back only under the same key
// name and password state it was stored with. "UserKey" with a password is enciphered; "JobName"
// stays hexadecimal even then.
bool bUsesCipher(CFStringRef key, CFStringRef password)
{
    return password && CFStringGetLength(password) > 0 && bQVIsCipherKey(key);
}

} // namespace

// Returns a pointer into the static table, which the caller must not free. An index equal to the
// count gives NULL, so a caller can loop until NULL.
const char* QVEncodedKeyAtIndex(int index)
{
    if (index < 0 || index >= iQVEncodedKeyCount())
        return nullptr;
    return kEncodedKeys[index];
}

// Taken from the array's size, so a key added to the table is counted without a change here.
int iQVEncodedKeyCount()
{
    return static_cast<int>(sizeof kEncodedKeys / sizeof kEncodedKeys[0]);
}

bool bQVIsEncodedKey(CFStringRef key)
{
    return bInList(key, kEncodedKeys, sizeof kEncodedKeys / sizeof kEncodedKeys[0]);
}

// Each cipher key must also be in kEncodedKeys, since the two lists are searched independently.
bool bQVIsCipherKey(CFStringRef key)
{
    return bInList(key, kCipherKeys, sizeof kCipherKeys / sizeof kCipherKeys[0]);
}

// The key only decides between cipher and hexadecimal; one outside both lists is still encoded.
// "JobName" with "A4" gives "4134". An enciphered 5-byte value takes 16 + 16 bytes, so 64 digits.
CFStringRef cfQVCreateEncodedValue(CFStringRef key, CFStringRef value, CFStringRef password)
{
    std::string plain;
    if (!value || !bExactUTF8(value, &plain))
        return nullptr;
    std::vector<unsigned char> bytes;
    if (bUsesCipher(key, password)) {
        bool ok = bEncipher(password, plain, &bytes);
        // Wiped before the result is checked, so a failed cipher leaves no credential in this
        // buffer.
        OPENSSL_cleanse(plain.data(), plain.size());
        if (!ok)
            return nullptr;
    } else {
        bytes.assign(plain.begin(), plain.end());
    }
    return NSStringCreateWithUTF8(sHex(bytes));
}

// Reverses cfQVCreateEncodedValue in the opposite order: digits to bytes, then the cipher if
// bUsesCipher chooses it. Malformed digits return NULL before any password is used.
CFStringRef cfQVCreateDecodedValue(CFStringRef key, CFStringRef encoded, CFStringRef password)
{
    if (!encoded)
        return nullptr;
    std::vector<unsigned char> bytes;
    if (!bUnhex(NSStringToUTF8(encoded), &bytes))
        return nullptr;
    std::string plain;
    if (bUsesCipher(key, password)) {
        if (!bDecipher(password, bytes, &plain))
            return nullptr;
    } else {
        plain.assign(bytes.begin(), bytes.end());
    }
    // Embedded NULs would cut the text; such bytes are no text we stored.
    if (plain.find('\0') != std::string::npos)
        return nullptr;
    CFStringRef text = NSStringCreateWithUTF8(plain);
    OPENSSL_cleanse(plain.data(), plain.size());
    return text;
}

// The dictionary is released on return, but the password is a newly created string, so the caller
// can keep it and must release it.
CFStringRef MyCopyCustomEncryptionKeyArgument(QVSession session)
{
    CFOwned<CFDictionaryRef> admin(CreateAdminPListDictionaryArgument(session));
    return cfQVCopyEncryptionPassword(admin.get());
}

CFStringRef cfQVCopyEncryptionPassword(CFDictionaryRef admin)
{
    if (!admin)
        return nullptr;
    CFTypeRef enable = CFDictionaryGetValueWithType(admin, CFSTR("CustomAESEnable"), kQVTypeString);
    if (!enable || !CFStringEqualTo(static_cast<CFStringRef>(enable), CFSTR("True"), 0))
        return nullptr;
    CFTypeRef info = CFDictionaryGetValueWithType(admin, CFSTR("CustomAESKeyInfo"), kQVTypeString);
    if (!info)
        return nullptr;
    // With a NULL password bUsesCipher is false, so this takes the hexadecimal branch: "4142"
    // gives the password "AB".
    CFStringRef password = cfQVCreateDecodedValue(CFSTR("CustomAESKeyInfo"),
                                                  static_cast<CFStringRef>(info), nullptr);
    // An empty password counts as none. The decoded string is owned here, so it has to be released
    // before returning NULL.
    if (password && CFStringGetLength(password) == 0) {
        CFRelease(password);
        return nullptr;
    }
    return password;
}

// The session plays no part in the result; the password passed in alone decides, and the
// administrator settings are not consulted.
CFStringRef MyCFStringCreateCopyWithEncodeArgument(CFStringRef key, CFStringRef text,
                                                   CFStringRef password, QVSession session)
{
    (void)session;
    return cfQVCreateEncodedValue(key, text, password);
}

CFStringRef MyCFStringCreateCopyWithDecodeArgument(CFStringRef key, CFStringRef text,
                                                   CFStringRef password, QVSession session)
{
    (void)session;
    return cfQVCreateDecodedValue(key, text, password);
}
