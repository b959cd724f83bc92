#pragma once

#include "server/AddressKey.h"
#include "server/HttpServer.h"

#include <cstddef>
#include <unordered_map>

namespace brikkon::server {

// Open connections in all and per address; used from the event thread only.
class ConnectionCounts {
public:
    explicit ConnectionCounts(const HttpLimits& limits) : limits_(limits) {}

    // A trusted balancer's connections carry many clients: only the total
    // holds them (`capped` false).
    bool Admit(const AddressKey& address, bool capped)
    {
        std::size_t& mine = perAddress_[address];
        if (total_ >= limits_.maxConnections || (capped && mine >= limits_.maxConnectionsPerAddress)) {
            if (mine == 0)
                perAddress_.erase(address);
            return false;
        }
        ++mine;
        ++total_;
        return true;
    }

    void Release(const AddressKey& address)
    {
        --total_;
        const auto mine = perAddress_.find(address);
        if (--mine->second == 0)
            perAddress_.erase(mine);
    }

private:
    const HttpLimits& limits_;
    std::size_t total_ = 0;
    std::unordered_map<AddressKey, std::size_t, AddressKeyHash> perAddress_;
};

} // namespace brikkon::server
