/*
 * Checks issuing and verifying of tokens with times passed in as arguments, so that no test has to
 * wait. Verify gives the second at which a token ends, or nullopt when it refuses it.
 */
#include "server/TokenSigner.h"

#include "protocol/Base32.h"

#include <gtest/gtest.h>

namespace brikkon::server {
namespace {

constexpr std::int64_t Now = 1'700'000'000;

TEST(TokenSignerTest, ATokenIsGoodUntilItsLifetimeEnds)
{
    const TokenSigner signer("a secret of some length");
    const std::string token = signer.Issue(Now);
    EXPECT_EQ(token.size(), 48u);
    EXPECT_EQ(signer.Verify(token, Now), Now + TokenSigner::Lifetime);
    EXPECT_EQ(signer.Verify(token, Now + TokenSigner::Lifetime - 1), Now + TokenSigner::Lifetime);
    // The end itself is already too late: the last good second is one before it.
    EXPECT_EQ(signer.Verify(token, Now + TokenSigner::Lifetime), std::nullopt);
    EXPECT_NE(signer.Issue(Now), token) << "two tokens of the same second differ";
}

TEST(TokenSignerTest, ATokenFromTheFutureIsGoodOnlyWithinTheClockSkew)
{
    const TokenSigner signer("a secret of some length");
    const std::int64_t ahead = Now + TokenSigner::ClockSkew;
    // The skew is inclusive, and the lifetime counts from the time of issue, not from that of the
    // check.
    EXPECT_EQ(signer.Verify(signer.Issue(ahead), Now), ahead + TokenSigner::Lifetime);
    EXPECT_EQ(signer.Verify(signer.Issue(ahead + 1), Now), std::nullopt);
    EXPECT_EQ(signer.Verify(signer.Issue(Now + 86400), Now), std::nullopt);
}

TEST(TokenSignerTest, OnlyTheSecretsOwnUnchangedTokensPass)
{
    const TokenSigner signer("a secret of some length");
    const std::string token = signer.Issue(Now);
    std::string changed = token;
    // Swaps in another symbol of the same alphabet, so the token keeps its length and stays
    // readable and must be refused for its content.
    changed[3] = changed[3] == ResultAlphabet[0] ? ResultAlphabet[1] : ResultAlphabet[0];

    EXPECT_EQ(TokenSigner("another secret, as long").Verify(token, Now), std::nullopt);
    EXPECT_EQ(signer.Verify(changed, Now), std::nullopt);
    // Eight Base32 symbols hold five whole bytes, so lengths of 40 and 56 still decode evenly and
    // just the length is wrong.
    EXPECT_EQ(signer.Verify(token.substr(0, 40), Now), std::nullopt);
    EXPECT_EQ(signer.Verify(token + token.substr(0, 8), Now), std::nullopt);
    EXPECT_EQ(signer.Verify("", Now), std::nullopt);
    EXPECT_EQ(signer.Verify("not in the alphabet", Now), std::nullopt);
}

TEST(TokenSignerTest, RandomSecretsDiffer)
{
    EXPECT_EQ(MakeRandomSecret().size(), 32u);
    EXPECT_NE(MakeRandomSecret(), MakeRandomSecret());
}

} // namespace
} // namespace brikkon::server
