// The digest on OpenSSL, where it is installed (the desktop app and the server).
#include "textkit/hex.h"

#include <memory>

#include <openssl/evp.h>

namespace textkit {

std::string Md5Hex(std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // MD5 is in OpenSSL's default provider; these calls fail only when memory runs out.
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
        return {};
    return HexEncode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

}  // namespace textkit
