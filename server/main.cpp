// brikkon-server: the world highscores and the new-version check.
#include "protocol/ScriptRequest.h"
#include "server/AdminCommand.h"
#include "server/HttpServer.h"
#include "server/ServerOptions.h"

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <thread>

using namespace brikkon::server;

namespace {

// Returns the exit status, so that main can report and leave in one statement.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "brikkon-server: %s\n", message.c_str());
    return 2;
}

// Every connection is a descriptor: take as many as the system allows, so
// that the connection caps, not the descriptors, are what runs out.
void RaiseDescriptorLimit()
{
    rlimit limit{};
    // A process may raise its soft limit up to the hard one without privileges. If either call
    // fails, the server goes on with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void LogLine(const std::string& line)
{
    // One mutex for all callers keeps lines from different threads whole and in order. The flush
    // sends each line out at once, also when stdout is a pipe or a file and would be buffered.
    static std::mutex writing;
    std::lock_guard lock(writing);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Handled before the server options are parsed, as the words after admin have a syntax of
    // their own. With argc above 1, argv + 2 is at most the end of the list, so admin alone passes
    // an empty one.
    if (argc > 1 && std::string_view(argv[1]) == "admin") {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        return RunAdmin(std::vector<std::string_view>(argv + 2, argv + argc), std::cout, std::cerr, now.count());
    }
    const auto parsed = ParseServerOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed))
        return Fail(*error + " (see --help)");
    const ServerOptions& options = std::get<ServerOptions>(parsed);
    if (options.help) {
        std::fwrite(ServerHelpText.data(), 1, ServerHelpText.size(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts("brikkon-server " BRIKKON_VERSION);
        return 0;
    }
    const auto secret = LoadSecret(options, std::getenv("BRIKKON_SERVER_SECRET"));
    if (const auto* error = std::get_if<std::string>(&secret))
        return Fail(*error);
    if (std::get<Secret>(secret).madeForThisRun)
        std::fprintf(stderr, "brikkon-server: no --secret-file and no BRIKKON_SERVER_SECRET: using a random secret "
                             "for this run; values p handed out now will not be accepted after a restart or by "
                             "other copies\n");

    // SIGINT and SIGTERM are taken by one thread that stops the server, so
    // that every open request ends and the database closes cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before any thread is started: new threads inherit the mask. In a thread that did
    // not block them, these signals would take their default action and end the process instead of
    // waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Declared before the service and the HTTP server, so it is destroyed after them.
    std::unique_ptr<ResultStore> store;
    try {
        store = OpenResultStore(options.database, options.pageDatabase, options.timeouts);
    } catch (const StoreError& error) {
        return Fail(error.what());
    }
    HighscoreService service(*store, TokenSigner(std::get<Secret>(secret).bytes), ToServiceSettings(options, LogLine));
    RaiseDescriptorLimit();
    HttpServer http(service, ToHttpLimits(options), options.trustedProxies);
    const int port = http.Bind(options.listen, options.port);
    // No thread of main's own runs yet, so returning here needs no join.
    if (port < 0)
        return Fail("cannot listen on " + options.listen + " port " + std::to_string(options.port));
    // Prints the port that Bind returned, not the one asked for.
    std::printf("brikkon-server: listening on http://%s:%d%s\n", options.listen.c_str(), port,
                std::string(brikkon::ScriptPath).c_str());
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        store->Interrupt();
        http.Stop();
    });
    // Holds the main thread until the server stops.
    const bool served = http.Run();
    // Stopped without a signal (the listener failed): wake the waiting thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    // If a signal did come, the stopper is past sigwait and the extra SIGTERM, being blocked, does
    // not end the process. The join must precede the return, since the thread uses store, http and
    // stopSignals by reference.
    stopper.join();
    return served ? 0 : 1;
}
