// brikkon-server-load: a bounded load generator for brikkon-server on this
// machine. It sends whole submissions (value request, then the encoded
// result) or highscore page requests over keep-alive connections, stops after
// a number of requests or seconds, whichever comes first, and prints the rate
// and the latency percentiles.
#include "protocol/Base32.h"
#include "protocol/ResultMessage.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8642;
    bool pages = false;
    int count = 10000;
    int connections = 8;
    double seconds = 30;
};

struct Tally {
    std::mutex mutex;
    std::vector<double> latencies; // milliseconds, one per submission or page
    std::atomic<int> errors{0};
};

bool Get(httplib::Client& client, const std::string& target, std::string* body)
{
    const auto reply = client.Get(target);
    if (!reply || reply->status != 200)
        return false;
    if (body)
        *body = reply->body;
    return true;
}

bool Submit(httplib::Client& client, unsigned serial)
{
    std::string reply;
    if (!Get(client, "/cgi-bin/version.pl?version&prg=brikkon", &reply) || !reply.starts_with("OK"))
        return false;
    const brikkon::ResultMessage message{.type = static_cast<int>(serial % 7),
                                         .name = "player" + std::to_string(serial % 10000),
                                         .score = std::to_string((serial * 2654435761u) % 1000000),
                                         .p = brikkon::ReplyFields(reply, 5)[4],
                                         .country = "Loopback"};
    std::string answer;
    return Get(client, "/cgi-bin/version.pl?hs&prg=Brikkon&inf=" + brikkon::EncodeBase32(brikkon::BuildResultMessage(message)),
               &answer) &&
           answer == "OK|";
}

void Work(const Settings& settings, std::atomic<int>& next, Clock::time_point deadline, Tally& tally)
{
    httplib::Client client(settings.host, settings.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(10);
    std::vector<double> latencies;
    for (int serial = next++; serial < settings.count && Clock::now() < deadline; serial = next++) {
        const auto start = Clock::now();
        const bool ok = settings.pages
                            ? Get(client, "/cgi-bin/version.pl?prg=Brikkon&show&type=" + std::to_string(serial % 7), nullptr)
                            : Submit(client, static_cast<unsigned>(serial));
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!ok)
            ++tally.errors;
    }
    std::lock_guard lock(tally.mutex);
    tally.latencies.insert(tally.latencies.end(), latencies.begin(), latencies.end());
}

double Percentile(const std::vector<double>& sorted, double fraction)
{
    if (sorted.empty())
        return 0;
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

int Usage(FILE* to, int status)
{
    std::fputs("Usage: brikkon-server-load [--port N] [--pages] [--count N] [--connections N] [--seconds S]\n"
               "Sends N submissions (or, with --pages, N highscore page requests) to 127.0.0.1,\n"
               "stopping after S seconds at the latest.\n",
               to);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--pages") {
            settings.pages = true;
            continue;
        }
        if (option == "--help")
            return Usage(stdout, 0);
        if (option == "--version") {
            std::puts("brikkon-server-load " BRIKKON_VERSION);
            return 0;
        }
        if (i + 1 == argc)
            return Usage(stderr, 2);
        const char* value = argv[++i];
        if (option == "--port")
            settings.port = std::atoi(value);
        else if (option == "--count")
            settings.count = std::atoi(value);
        else if (option == "--connections")
            settings.connections = std::clamp(std::atoi(value), 1, 64);
        else if (option == "--seconds")
            settings.seconds = std::atof(value);
        else
            return Usage(stderr, 2);
    }

    Tally tally;
    std::atomic<int> next{0};
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
    std::vector<std::thread> workers;
    for (int i = 0; i < settings.connections; ++i)
        workers.emplace_back(Work, std::cref(settings), std::ref(next), deadline, std::ref(tally));
    for (auto& worker : workers)
        worker.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::sort(tally.latencies.begin(), tally.latencies.end());
    const auto done = tally.latencies.size();
    std::printf("%s: %zu in %.2f s over %d connections = %.0f/s, %d failed; latency ms p50 %.2f p90 %.2f p99 %.2f max %.2f\n",
                settings.pages ? "pages" : "submissions", done, elapsed, settings.connections,
                static_cast<double>(done) / elapsed, tally.errors.load(), Percentile(tally.latencies, 0.50),
                Percentile(tally.latencies, 0.90), Percentile(tally.latencies, 0.99),
                tally.latencies.empty() ? 0.0 : tally.latencies.back());
    return tally.errors.load() == 0 ? 0 : 1;
}
