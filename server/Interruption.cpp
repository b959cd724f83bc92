/*
 * Pairs an atomic flag with an eventfd, so that pollers wake when it is raised.
 */
#include "server/Interruption.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace brikkon::server {

Interruption::Interruption() : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Interruption::~Interruption()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void Interruption::Raise()
{
    // Only the first call writes; without a descriptor the flag alone stands.
    if (raised_.exchange(true) || descriptor_ < 0)
        return;
    const std::uint64_t one = 1;
    (void)::write(descriptor_, &one, sizeof one);
}

} // namespace brikkon::server
