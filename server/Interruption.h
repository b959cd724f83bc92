#pragma once

#include <atomic>

namespace brikkon::server {

// Lets a stopping server end every wait on the database at once. Once raised
// it stays raised: its descriptor stays readable, so a wait that begins later
// ends at once too.
class Interruption {
public:
    Interruption();
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    // From any thread.
    void Raise();
    bool Raised() const { return raised_.load(); }
    // Readable (for poll) once raised.
    int Descriptor() const { return descriptor_; }

private:
    std::atomic<bool> raised_{false};
    int descriptor_;
};

} // namespace brikkon::server
