/*
 * Acquire gives out a Lease, and the lease's destructor puts the connection back through Return,
 * so a borrower has no call of its own to make. Idle connections are reused before new ones are
 * made. The count made_ covers leased and idle connections alike; mutex_ guards it together with
 * idle_, and returned_ wakes the threads waiting for either to change.
 */
#pragma once

#include "server/ResultStore.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace brikkon::server {

// Hands database connections to the server's threads, one thread at a time
// per connection, making them as needed up to `limit`. A thread that finds
// none free within `wait` fails with StoreError rather than queue behind a
// stalled database.
template <class Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(Factory make, std::size_t limit, std::chrono::milliseconds wait = std::chrono::hours(1))
        : make_(std::move(make)), limit_(limit), wait_(wait)
    {
    }

    // Keeps a reference to the pool and uses it on destruction, so the pool must outlive its
    // leases.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
            : pool_(pool), connection_(std::move(connection))
        {
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { pool_.Return(std::move(connection_)); }
        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }

    private:
        ConnectionPool& pool_;
        std::unique_ptr<Connection> connection_;
    };

    Lease Acquire()
    {
        std::unique_lock lock(mutex_);
        if (!returned_.wait_for(lock, wait_, [this] { return !idle_.empty() || made_ < limit_; }))
            throw StoreError("every database connection is busy");
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(connection));
        }
        // The place is claimed under the lock but the connection is made outside it, so a slow
        // make_ holds up no other thread while made_ still cannot pass limit_.
        ++made_;
        lock.unlock();
        try {
            return Lease(*this, make_());
        } catch (...) {
            // A failed make_ gives its place back and wakes one waiter, which could otherwise
            // sleep on although it may now make a connection itself.
            lock.lock();
            --made_;
            returned_.notify_one();
            throw;
        }
    }

private:
    void Return(std::unique_ptr<Connection> connection)
    {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(std::move(connection));
        }
        returned_.notify_one();
    }

    Factory make_;
    std::size_t limit_;
    std::chrono::milliseconds wait_;
    std::size_t made_ = 0;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

} // namespace brikkon::server
