/*
 * Gives the server tests scratch folders, a direct way into their databases and a means to hang a
 * PostgreSQL cluster. RunSql opens a connection of its own for each call. FrozenPostgres asks the
 * server for its data directory, reads the postmaster's process number there and finds the
 * children through /proc, so the cluster must run on this Linux machine and the tests must be
 * allowed to read its files and signal its processes.
 */
#include "ServerTestSupport.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace brikkon::server::test {

ScratchFolder::ScratchFolder()
{
    // The process number keeps parallel test runs apart, the counter the folders within one run.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("brikkon-server-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code remove_all does not throw on a failed removal, which in a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string PostgresUrl()
{
    const char* url = std::getenv("BRIKKON_TEST_POSTGRESQL");
    return url ? url : "";
}

void RunSql(const std::string& url, const std::string& sql)
{
    if (url.starts_with("sqlite:")) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(url.substr(7).c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        return;
    }
    PGconn* db = PQconnectdb(url.c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK) << PQerrorMessage(db);
    // PQexec runs all the statements but returns the last one's result, so the SQL must end in a
    // command that gives no rows. The SET keeps notices out of the test output.
    PGresult* result = PQexec(db, ("SET client_min_messages = warning;" + sql).c_str());
    EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(db);
    PQclear(result);
    PQfinish(db);
}

namespace {

std::string DataDirectory(const std::string& url)
{
    PGconn* db = PQconnectdb(url.c_str());
    PGresult* result = PQexec(db, "SELECT setting FROM pg_settings WHERE name = 'data_directory'");
    // No connection or no visible setting gives no row, and so an empty string. The text is copied
    // before PQclear frees it.
    std::string folder = PQntuples(result) == 1 ? PQgetvalue(result, 0, 0) : "";
    PQclear(result);
    PQfinish(db);
    return folder;
}

// For "42 (a b) S 7" the text after the last parenthesis is " S 7", which gives 7. A process that
// has ended meanwhile leaves the line empty and the result 0.
int ParentOf(int process)
{
    std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The name in parentheses may hold spaces; the state and parent follow it.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state;
    int parent = 0;
    rest >> state >> parent;
    return parent;
}

} // namespace

FrozenPostgres::FrozenPostgres(const std::string& url)
{
    Freeze(url);
}

// Apart from the constructor because gtest's ASSERT macros return from the function, which a
// constructor does not allow.
void FrozenPostgres::Freeze(const std::string& url)
{
    const std::string folder = DataDirectory(url);
    ASSERT_FALSE(folder.empty()) << "cannot find the cluster's data directory";
    int postmaster = 0;
    std::ifstream(folder + "/postmaster.pid") >> postmaster;
    ASSERT_GT(postmaster, 0);
    // The postmaster first, so that it starts no process after the others stop.
    ASSERT_EQ(::kill(postmaster, SIGSTOP), 0);
    stopped_.push_back(postmaster);
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int process = std::stoi(name);
        if (ParentOf(process) == postmaster && ::kill(process, SIGSTOP) == 0)
            stopped_.push_back(process);
    }
}

FrozenPostgres::~FrozenPostgres()
{
    for (const int process : stopped_)
        ::kill(process, SIGCONT);
}

} // namespace brikkon::server::test
