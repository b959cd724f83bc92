// brikkon-server: the world highscores and the new-version check.
#include "server/HttpServer.h"
#include "server/ServerOptions.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <thread>

using namespace brikkon::server;

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "brikkon-server: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const auto parsed = ParseServerOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<std::string>(&parsed))
        return Fail(*error + " (see --help)");
    const ServerOptions& options = std::get<ServerOptions>(parsed);
    if (options.help) {
        std::fwrite(ServerHelpText.data(), 1, ServerHelpText.size(), stdout);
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
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<ResultStore> store;
    try {
        store = OpenResultStore(options.database, options.pageDatabase);
    } catch (const StoreError& error) {
        return Fail(error.what());
    }
    HighscoreService service(*store, TokenSigner(std::get<Secret>(secret).bytes),
                             {options.newestVersion, options.versionText});
    HttpServer http(service);
    const int port = http.Bind(options.listen, options.port);
    if (port < 0)
        return Fail("cannot listen on " + options.listen + " port " + std::to_string(options.port));
    std::printf("brikkon-server: listening on http://%s:%d%s\n", options.listen.c_str(), port,
                std::string(HighscoreService::ScriptPath).c_str());
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        http.Stop();
    });
    const bool served = http.Run();
    // Stopped without a signal (the listener failed): wake the waiting thread.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
}
