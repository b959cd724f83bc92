#include "server/HttpServer.h"

#include "server/AddressKey.h"
#include "server/ConnectionCounts.h"
#include "server/ProxyHeader.h"

// Boost 1.74 leaves this out where it uses std::exchange.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/range/iterator_range.hpp>

#include <atomic>
#include <limits>
#include <optional>

namespace brikkon::server {

namespace net = boost::asio;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using boost::system::error_code;

namespace {

struct Shared {
    HighscoreService& service;
    const HttpLimits& limits;
    const TrustedProxies& proxies;
    ConnectionCounts& counts;
    net::thread_pool& database;
    net::thread_pool& replays;
};

Reply Refusal(int status, std::string_view why, std::string allow = {})
{
    Reply reply{status, "text/plain; charset=utf-8", "ERROR|" + std::string(why) + "|"};
    if (!allow.empty())
        reply.headers.emplace_back("Allow", std::move(allow));
    return reply;
}

// What the service is handed once a request is read whole.
struct Request {
    // The client's, as far as trusted balancers tell it.
    std::string address;
    std::string target;
    bool post = false;
    std::string contentType{};
    std::string body{};
};

// One client connection: wait for a request, read its headers (and the body
// of a POST the service takes), answer, and again while it is kept. A deadline timer closes the socket when a phase
// takes too long, which ends whatever is pending on it.
class Session : public std::enable_shared_from_this<Session> {
public:
    // `address` is the peer's, admitted under its key.
    Session(tcp::socket socket, std::string address, const Shared& shared)
        : socket_(std::move(socket)), address_(std::move(address)), counted_(KeyOf(address_)), shared_(shared),
          deadline_(socket_.get_executor()), databaseDeadline_(socket_.get_executor())
    {
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() { Uncount(); }

    // A trusted balancer may begin with a PROXY header naming the client;
    // the connection then counts as the client's.
    void WaitForProxyHeader()
    {
        Expire(shared_.limits.headerDeadline);
        socket_.async_read_some(buffer_.prepare(MaxProxyHeaderBytes - buffer_.size()),
                                [self = shared_from_this()](error_code error, std::size_t got) {
                                    if (error)
                                        return self->Close();
                                    self->buffer_.commit(got);
                                    self->OnProxyHeader();
                                });
    }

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
    void OnProxyHeader()
    {
        const auto& bytes = buffer_.cdata();
        const ProxyHeader header = ReadProxyHeader(std::string_view(static_cast<const char*>(bytes.data()), bytes.size()));
        switch (header.state) {
        case ProxyHeader::State::Partial:
            return buffer_.size() < MaxProxyHeaderBytes ? WaitForProxyHeader() : Close();
        case ProxyHeader::State::Invalid:
            return Answer(Refusal(400, "bad PROXY header"), false);
        case ProxyHeader::State::Absent:
            return WaitForRequest();
        case ProxyHeader::State::Complete:
            break;
        }
        buffer_.consume(header.length);
        if (!header.client.empty()) {
            Uncount();
            const AddressKey client = KeyOf(header.client);
            if (!shared_.counts.Admit(client, true))
                return Close();
            counted_ = client;
            address_ = header.client;
        }
        WaitForRequest();
    }

    std::string ClientOf(const http::request<http::empty_body>& request) const
    {
        if (shared_.proxies.Empty())
            return address_;
        std::string forwarded;
        for (const auto& field : boost::make_iterator_range(request.equal_range("X-Forwarded-For")))
            forwarded += (forwarded.empty() ? "" : ",") + std::string(field.value());
        return shared_.proxies.ClientOf(address_, forwarded);
    }

    void Expire(std::chrono::milliseconds after)
    {
        deadline_.expires_after(after);
        deadline_.async_wait([weak = weak_from_this()](error_code error) {
            if (const auto self = weak.lock(); self && !error)
                self->Close();
        });
    }

    // A request queued for the database keeps its session alive, but a
    // closed connection no longer holds its place under the caps.
    void Uncount()
    {
        if (counted_)
            shared_.counts.Release(*counted_);
        counted_.reset();
    }

    void Close()
    {
        Uncount();
        abandoned_ = true;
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
        const bool post = request.method() == http::verb::post;
        if (request.method() != http::verb::get && !post)
            return Answer(Refusal(405, "only GET and POST", "GET, POST"), false);
        if (std::distance(request.begin(), request.end()) > static_cast<std::ptrdiff_t>(HttpServer::MaxHeaderFields))
            return Answer(Refusal(431, "too many header fields"), false);
        if (request.find(http::field::content_encoding) != request.end())
            return Answer(Refusal(415, "no content encoding is taken"), false);
        // Range is not honoured: every answer is whole and small.
        const bool keep = request.keep_alive() && ++served_ < shared_.limits.requestsPerConnection;
        Request whole{ClientOf(request), std::string(request.target()), post};
        if (post)
            return ReadBody(std::move(whole), keep);
        if (!parser_->is_done())
            return Answer(Refusal(413, "no request body is taken"), false);
        Dispatch(std::move(whole), keep);
    }

    // The body is bounded by its announced length before a byte of it is
    // buffered, and it must arrive within its own deadline.
    void ReadBody(Request whole, bool keep)
    {
        if (shared_.service.WorkOf(whole.target, true) != Work::Replay)
            return Answer(Refusal(405, "only GET", "GET"), false);
        const auto length = parser_->content_length();
        if (!length || parser_->chunked())
            return Answer(Refusal(411, "a body needs its Content-Length"), false);
        if (*length > HighscoreService::MaxReplayBytes)
            return Answer(Refusal(413, "request body too large"), false);
        whole.contentType = std::string(parser_->get()[http::field::content_type]);
        if (parser_->is_done())
            return Dispatch(std::move(whole), keep);
        Expire(shared_.limits.bodyDeadline);
        const bool waitsToContinue = boost::beast::iequals(parser_->get()[http::field::expect], "100-continue");
        bodyParser_.emplace(std::move(*parser_));
        bodyParser_->body_limit(HighscoreService::MaxReplayBytes);
        auto read = [self = shared_from_this(), whole = std::move(whole), keep]() mutable {
            auto& parser = *self->bodyParser_;
            http::async_read(self->socket_, self->buffer_, parser,
                             [self, whole = std::move(whole), keep](error_code error, std::size_t) mutable {
                                 if (error)
                                     return self->Close();
                                 self->Expire(self->shared_.limits.answerDeadline);
                                 whole.body = std::move(self->bodyParser_->get().body());
                                 self->Dispatch(std::move(whole), keep);
                             });
        };
        if (!waitsToContinue)
            return read();
        continue_.emplace(http::status::continue_, 11);
        http::async_write(socket_, *continue_,
                          [self = shared_from_this(), read = std::move(read)](error_code error, std::size_t) mutable {
                              if (error)
                                  return self->Close();
                              read();
                          });
    }

    Reply Serve(const Request& whole)
    {
        return whole.post ? shared_.service.HandlePost(whole.target, whole.address, whole.contentType, whole.body)
                          : shared_.service.Handle(whole.target, whole.address);
    }

    void Dispatch(Request whole, bool keep)
    {
        const Work work = shared_.service.WorkOf(whole.target, whole.post);
        if (work == Work::Quick)
            return Answer(Serve(whole), keep);
        if (work == Work::Database)
            AnswerUnavailableAfter(shared_.limits.databaseDeadline);
        net::thread_pool& threads = work == Work::Replay ? shared_.replays : shared_.database;
        net::post(threads, [self = shared_from_this(), whole = std::move(whole), keep]() mutable {
            // While the database stalls, requests queue here; one whose
            // client is gone or was answered already is not worth a
            // statement. A session ends on the event thread, where its
            // counts live.
            auto& socket = self->socket_;
            if (self->abandoned_)
                return net::post(socket.get_executor(), [self = std::move(self)] {});
            Reply reply = self->Serve(whole);
            net::post(socket.get_executor(), [self = std::move(self), reply = std::move(reply), keep]() mutable {
                if (self->abandoned_)
                    return;
                self->atDatabase_ = false;
                self->databaseDeadline_.cancel();
                self->Answer(std::move(reply), keep);
            });
        });
    }

    // The database's own deadlines end its calls, but a request queued
    // behind stalled ones would wait for all of them.
    void AnswerUnavailableAfter(std::chrono::milliseconds after)
    {
        atDatabase_ = true;
        databaseDeadline_.expires_after(after);
        databaseDeadline_.async_wait([weak = weak_from_this()](error_code error) {
            const auto self = weak.lock();
            if (!self || error || !self->atDatabase_ || self->abandoned_.exchange(true))
                return;
            self->Answer(Refusal(503, "database unavailable"), false);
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
        for (const auto& [name, value] : reply.headers)
            response.set(name, value);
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
    // The peer's, or the client a PROXY header named.
    std::string address_;
    // Where the connection counts; none once refused there.
    std::optional<AddressKey> counted_;
    const Shared& shared_;
    net::steady_timer deadline_;
    net::steady_timer databaseDeadline_;
    boost::beast::flat_buffer buffer_{HttpServer::MaxHeaderBytes};
    std::optional<http::request_parser<http::empty_body>> parser_;
    std::optional<http::request_parser<http::string_body>> bodyParser_;
    std::optional<http::response<http::empty_body>> continue_;
    std::optional<http::response<http::string_body>> response_;
    int served_ = 0;
    bool atDatabase_ = false;
    // Closed, or answered without the database: what the database answers
    // now goes nowhere. Read by the database's threads too.
    std::atomic<bool> abandoned_{false};
};

} // namespace

struct HttpServer::Impl {
    Impl(HighscoreService& service, HttpLimits limits, TrustedProxies proxies)
        : limits(limits), proxies(std::move(proxies)), counts(this->limits), database(this->limits.databaseThreads),
          replays(this->limits.replayThreads), shared{service, this->limits, this->proxies, counts, database, replays}
    {
    }

    ~Impl()
    {
        // Requests at the database end before the sessions they answer go.
        for (net::thread_pool* threads : {&database, &replays}) {
            threads->stop();
            threads->join();
        }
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
        const bool balancer = proxies.Contains(address);
        if (!counts.Admit(KeyOf(address), !balancer))
            return; // the socket closes here
        socket.set_option(tcp::no_delay(true), failed);
        const auto session = std::make_shared<Session>(std::move(socket), std::move(address), shared);
        balancer ? session->WaitForProxyHeader() : session->WaitForRequest();
    }

    HttpLimits limits;
    TrustedProxies proxies;
    ConnectionCounts counts;
    net::io_context events{1};
    tcp::acceptor acceptor{events};
    net::steady_timer retry{events};
    net::thread_pool database;
    net::thread_pool replays;
    Shared shared;
};

HttpServer::HttpServer(HighscoreService& service, HttpLimits limits, TrustedProxies proxies)
    : impl_(std::make_unique<Impl>(service, limits, std::move(proxies)))
{
}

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
