#include "server/HttpServer.h"

#include <httplib.h>

namespace brikkon::server {

namespace {

constexpr std::size_t WorkerThreads = 32;

} // namespace

HttpServer::HttpServer(HighscoreService& service) : http_(std::make_unique<httplib::Server>())
{
    http_->Get(".*", [&service](const httplib::Request& request, httplib::Response& response) {
        Reply reply = service.Handle(request.target);
        response.status = reply.status;
        // A value p is good once: no cache may hand the same one to two players.
        response.set_header("Cache-Control", "no-store");
        response.set_header("X-Content-Type-Options", "nosniff");
        response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
        response.set_content(reply.body, reply.contentType);
    });
    // Players send one result after one value request; a load balancer or a
    // browser may keep a connection for longer. A worker serves one
    // connection while it is kept, so there are more workers than cores.
    http_->set_keep_alive_max_count(1000);
    // Small answers go out at once rather than waiting for the peer's
    // delayed acknowledgement.
    http_->set_tcp_nodelay(true);
    http_->new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& address, int port)
{
    if (port == 0)
        return http_->bind_to_any_port(address);
    return http_->bind_to_port(address, port) ? port : -1;
}

bool HttpServer::Run()
{
    return http_->listen_after_bind();
}

void HttpServer::Stop()
{
    http_->stop();
}

} // namespace brikkon::server
