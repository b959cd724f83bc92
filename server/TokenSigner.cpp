/*
 * Makes and checks tokens that carry their own issue time, so checking one needs just the secret
 * and a clock. Issue signs the time and a random part and encodes all three in Base32; Verify
 * recomputes the signature before it reads the time.
 */
#include "server/TokenSigner.h"

#include "protocol/Base32.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace brikkon::server {

namespace {

constexpr std::size_t TimeBytes = 4;
constexpr std::size_t NonceBytes = 6;
// The first 20 of the 32 bytes that HMAC-SHA256 gives.
constexpr std::size_t SignatureBytes = 20;
// 30 bytes: a multiple of five, so the text has no padding bits.
constexpr std::size_t TokenBytes = TimeBytes + NonceBytes + SignatureBytes;

std::string RandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("no random bytes from the operating system");
    return bytes;
}

} // namespace

TokenSigner::TokenSigner(std::string secret) : secret_(std::move(secret)) {}

std::string TokenSigner::Issue(std::int64_t now) const
{
    std::string data;
    const auto issued = static_cast<std::uint32_t>(now);
    // Highest byte first, the order in which Verify puts the time together again.
    for (int shift = 24; shift >= 0; shift -= 8)
        data += static_cast<char>((issued >> shift) & 0xFFu);
    data += RandomBytes(NonceBytes);
    return EncodeBase32(data + Sign(data));
}

std::optional<std::int64_t> TokenSigner::Verify(std::string_view token, std::int64_t now) const
{
    const auto bytes = DecodeBase32(token);
    // The exact length must be known before the fixed slices and the comparison below.
    if (!bytes || bytes->size() != TokenBytes)
        return std::nullopt;
    const std::string_view data = std::string_view(*bytes).substr(0, TimeBytes + NonceBytes);
    const std::string expected = Sign(data);
    // Takes the same time wherever the bytes differ, so timing does not reveal how much of a
    // signature matched.
    if (CRYPTO_memcmp(expected.data(), bytes->data() + data.size(), SignatureBytes) != 0)
        return std::nullopt;
    std::int64_t issued = 0;
    for (std::size_t i = 0; i < TimeBytes; ++i)
        issued = (issued << 8) | static_cast<unsigned char>(data[i]);
    const std::int64_t expires = issued + Lifetime;
    // Issued at 1000, a token is accepted from 940 to 1599 and refused from 1600 on.
    if (now >= expires || issued > now + ClockSkew)
        return std::nullopt;
    return expires;
}

std::string TokenSigner::Sign(std::string_view data) const
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), mac, &length))
        throw std::runtime_error("cannot sign a token");
    return std::string(reinterpret_cast<const char*>(mac), SignatureBytes);
}

std::string MakeRandomSecret()
{
    return RandomBytes(32);
}

} // namespace brikkon::server
