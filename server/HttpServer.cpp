#include "server/HttpServer.h"

// Boost 1.74 leaves this out where it uses std::exchange.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <limits>
#include <map>
#include <optional>

namespace brikkon::server {

namespace net = boost::asio;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using boost::system::error_code;

namespace {

// Open connections in all and per address; used from the event thread only.
class ConnectionCounts {
public:
    explicit ConnectionCounts(const HttpLimits& limits) : limits_(limits) {}

    bool Admit(const std::string& address)
    {
        std::size_t& mine = perAddress_[address];
        if (total_ >= limits_.maxConnections || mine >= limits_.maxConnectionsPerAddress) {
            if (mine == 0)
                perAddress_.erase(address);
            return false;
        }
        ++mine;
        ++total_;
        return true;
    }

    void Release(const std::string& address)
    {
        --total_;
        const auto mine = perAddress_.find(address);
        if (--mine->second == 0)
            perAddress_.erase(mine);
    }

private:
    const HttpLimits& limits_;
    std::size_t total_ = 0;
    std::map<std::string, std::size_t, std::less<>> perAddress_;
};

struct Shared {
    HighscoreService& service;
    const HttpLimits& limits;
    ConnectionCounts& counts;
    net::thread_pool& database;
};

Reply Refusal(int status, std::string_view why)
{
    return {status, "text/plain; charset=utf-8", "ERROR|" + std::string(why) + "|"};
}

// One client connection: wait for a request, read its headers, answer, and
// again while it is kept. A deadline timer closes the socket when a phase
// takes too long, which ends whatever is pending on it.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, std::string address, const Shared& shared)
        : socket_(std::move(socket)), address_(std::move(address)), shared_(shared), deadline_(socket_.get_executor())
    {
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() { shared_.counts.Release(address_); }

    void WaitForRequest()
    {
        if (buffer_.size() > 0)
            return ReadHeader();
        Expire(shared_.limits.idleTimeout);
        socket_.async_wait(tcp::socket::wait_read, [self = shared_from_this()](error_code error) {
            if (!error)
                self->ReadHeader();
        });
    }

private:
    void Expire(std::chrono::milliseconds after)
    {
        deadline_.expires_after(after);
        deadline_.async_wait([weak = weak_from_this()](error_code error) {
            if (const auto self = weak.lock(); self && !error)
                self->Close();
        });
    }

    void Close()
    {
        closed_ = true;
        error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        deadline_.cancel();
    }

    void ReadHeader()
    {
        Expire(shared_.limits.headerDeadline);
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(HttpServer::MaxHeaderBytes));
        // A body is refused on the headers, never read; its announced size
        // must not turn that refusal into a parse error.
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        http::async_read_header(socket_, buffer_, *parser_, [self = shared_from_this()](error_code error, std::size_t) {
            self->OnHeader(error);
        });
    }

    void OnHeader(error_code error)
    {
        if (error == http::error::header_limit || error == http::error::buffer_overflow)
            return Answer(Refusal(431, "request headers too large"), false);
        if (error && error.category() == http::make_error_code(http::error::bad_target).category() &&
            error != http::error::end_of_stream && error != http::error::partial_message)
            return Answer(Refusal(400, "bad request"), false);
        if (error)
            return Close();
        Expire(shared_.limits.answerDeadline);
        const auto& request = parser_->get();
        if (request.method() != http::verb::get)
            return Answer(Refusal(405, "only GET"), false);
        if (!parser_->is_done())
            return Answer(Refusal(413, "no request body is taken"), false);
        if (std::distance(request.begin(), request.end()) > static_cast<std::ptrdiff_t>(HttpServer::MaxHeaderFields))
            return Answer(Refusal(431, "too many header fields"), false);
        if (request.find(http::field::content_encoding) != request.end())
            return Answer(Refusal(415, "no content encoding is taken"), false);
        // Range is not honoured: every answer is whole and small.
        const bool keep = request.keep_alive() && ++served_ < shared_.limits.requestsPerConnection;
        const std::string target(request.target());
        if (!shared_.service.NeedsStore(target))
            return Answer(shared_.service.Handle(target, address_), keep);
        net::post(shared_.database, [self = shared_from_this(), target, keep]() mutable {
            // While the database stalls, requests queue here; one whose
            // client is gone is not worth a statement. A session ends on the
            // event thread, where its counts live.
            auto& socket = self->socket_;
            if (self->closed_)
                return net::post(socket.get_executor(), [self = std::move(self)] {});
            Reply reply = self->shared_.service.Handle(target, self->address_);
            net::post(socket.get_executor(), [self = std::move(self), reply = std::move(reply), keep]() mutable {
                self->Answer(std::move(reply), keep);
            });
        });
    }

    void Answer(Reply reply, bool keep)
    {
        response_.emplace(static_cast<http::status>(reply.status), 11);
        auto& response = *response_;
        // A value p is good once: no cache may hand the same one to two players.
        response.set(http::field::cache_control, "no-store");
        response.set("X-Content-Type-Options", "nosniff");
        response.set("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
        if (reply.status == 405)
            response.set(http::field::allow, "GET");
        response.set(http::field::content_type, reply.contentType);
        response.body() = std::move(reply.body);
        response.keep_alive(keep);
        response.prepare_payload();
        http::async_write(socket_, response, [self = shared_from_this(), keep](error_code error, std::size_t) {
            if (error || !keep)
                return self->Close();
            self->WaitForRequest();
        });
    }

    tcp::socket socket_;
    std::string address_;
    const Shared& shared_;
    net::steady_timer deadline_;
    boost::beast::flat_buffer buffer_{HttpServer::MaxHeaderBytes};
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::optional<http::response<http::string_body>> response_;
    int served_ = 0;
    std::atomic<bool> closed_{false};
};

} // namespace

struct HttpServer::Impl {
    Impl(HighscoreService& service, HttpLimits limits)
        : limits(limits), counts(this->limits), database(this->limits.databaseThreads),
          shared{service, this->limits, counts, database}
    {
    }

    ~Impl()
    {
        // Requests at the database end before the sessions they answer go.
        database.stop();
        database.join();
    }

    void Accept()
    {
        acceptor.async_accept([this](error_code error, tcp::socket socket) {
            if (error == net::error::operation_aborted)
                return;
            if (error) {
                // Out of descriptors or a connection gone before it was
                // taken: try again shortly rather than spin.
                retry.expires_after(std::chrono::milliseconds(50));
                retry.async_wait([this](error_code aborted) {
                    if (!aborted)
                        Accept();
                });
                return;
            }
            Take(std::move(socket));
            Accept();
        });
    }

    void Take(tcp::socket socket)
    {
        error_code failed;
        const tcp::endpoint peer = socket.remote_endpoint(failed);
        if (failed)
            return;
        std::string address = peer.address().to_string();
        if (!counts.Admit(address))
            return; // the socket closes here
        socket.set_option(tcp::no_delay(true), failed);
        std::make_shared<Session>(std::move(socket), std::move(address), shared)->WaitForRequest();
    }

    HttpLimits limits;
    ConnectionCounts counts;
    net::io_context events{1};
    tcp::acceptor acceptor{events};
    net::steady_timer retry{events};
    net::thread_pool database;
    Shared shared;
};

HttpServer::HttpServer(HighscoreService& service, HttpLimits limits) : impl_(std::make_unique<Impl>(service, limits)) {}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& address, int port)
{
    error_code error;
    const auto ip = net::ip::make_address(address, error);
    if (error)
        return -1;
    const tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    auto& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), error);
    if (!error)
        acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(ListenBacklog, error);
    if (error) {
        acceptor.close(error);
        return -1;
    }
    return acceptor.local_endpoint().port();
}

bool HttpServer::Run()
{
    if (!impl_->acceptor.is_open())
        return false;
    impl_->Accept();
    impl_->events.run();
    return true;
}

void HttpServer::Stop()
{
    impl_->events.stop();
}

} // namespace brikkon::server
