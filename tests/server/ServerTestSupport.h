#pragma once

#include "server/ResultStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brikkon::server::test {

// A folder of its own for one test, removed with it.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The PostgreSQL database given by BRIKKON_TEST_POSTGRESQL (set by the
// pg_virtualenv run of these tests), empty when there is none.
std::string PostgresUrl();

// Runs fixed SQL on the database of a store URL (sqlite:PATH or PostgreSQL),
// beside the store, as an operator or an older program would.
void RunSql(const std::string& url, const std::string& sql);

// Every process of the PostgreSQL cluster behind `url` stopped (SIGSTOP)
// while this lives, as a hung host or a cut network looks to its clients;
// they go on when it goes.
class FrozenPostgres {
public:
    explicit FrozenPostgres(const std::string& url);
    ~FrozenPostgres();
    FrozenPostgres(const FrozenPostgres&) = delete;
    FrozenPostgres& operator=(const FrozenPostgres&) = delete;

private:
    void Freeze(const std::string& url);

    std::vector<int> stopped_;
};

} // namespace brikkon::server::test
