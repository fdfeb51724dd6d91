#pragma once
// A test HTTP server on 127.0.0.1 at a free port: records every request, answers
// through a handler the test sets, can hold its answers back (a slow service)
// and can go away and come back on the same port (the network down and up).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>

namespace TestSupport {

class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::multimap<std::string, std::string> params;
        std::multimap<std::string, std::string> headers;
        std::string body;
        int status = 0; // of the answer, once given

        std::string Header(const std::string& name) const
        {
            for (const auto& [key, value] : headers)
                if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
            return {};
        }
        std::string Param(const std::string& name) const
        {
            auto it = params.find(name);
            return it == params.end() ? std::string() : it->second;
        }
    };
    struct Answer {
        int status = 200;
        std::string body = "{}";
        std::vector<std::pair<std::string, std::string>> headers;
    };
    using Handler = std::function<Answer(const Request&)>;

    LoopbackServer() { Start(0); }
    ~LoopbackServer()
    {
        Release();
        Stop();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string BaseUrl() const { return fmt::format("http://127.0.0.1:{}", _port); }
    int Port() const { return _port; }

    void Handle(Handler handler)
    {
        std::lock_guard lock(_mutex);
        _handler = std::move(handler);
    }

    // Requests wait unanswered until Release (or 10 s, so a broken test cannot hang).
    void Hold()
    {
        std::lock_guard lock(_mutex);
        _held = true;
    }
    void Release()
    {
        std::lock_guard lock(_mutex);
        _held = false;
        ++_version;
        _changed.notify_all();
    }

    // The network goes down: nothing listens on the port any more.
    void Stop()
    {
        if (!_server) return;
        _server->stop();
        if (_thread.joinable()) _thread.join();
        _server.reset();
    }
    // And comes back on the same port.
    void Restart() { Start(_port); }

    std::vector<Request> Requests() const
    {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::size_t Count() const
    {
        std::lock_guard lock(_mutex);
        return _requests.size();
    }
    std::size_t Answered() const { return _answered.load(); }

    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        return WaitFor([count](const std::vector<Request>& requests) { return requests.size() >= count; }, timeout);
    }
    // Waits until pred holds; pred runs without the server's lock, so it may ask the server.
    bool WaitFor(const std::function<bool(const std::vector<Request>&)>& pred,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        auto end = std::chrono::steady_clock::now() + timeout;
        std::unique_lock lock(_mutex);
        while (true) {
            std::vector<Request> snapshot = _requests;
            uint64_t version = _version;
            lock.unlock();
            if (pred(snapshot)) return true;
            lock.lock();
            if (std::chrono::steady_clock::now() >= end) return false;
            // Also wakes now and then for state the server does not announce.
            _changed.wait_for(lock, std::chrono::milliseconds(5), [&] { return _version != version; });
        }
    }

private:
    void Start(int port)
    {
        _server = std::make_unique<httplib::Server>();
        _server->set_keep_alive_max_count(1); // a fresh connection per request, so Stop takes effect at once
        _server->set_payload_max_length(64u << 20);
        auto serve = [this](const httplib::Request& in, httplib::Response& out) {
            Request request{in.method, in.path, {}, {}, in.body, 0};
            for (const auto& [key, value] : in.params) request.params.emplace(key, value);
            for (const auto& [key, value] : in.headers) request.headers.emplace(key, value);
            Handler handler;
            std::size_t index;
            {
                std::unique_lock lock(_mutex);
                index = _requests.size();
                _requests.push_back(request);
                ++_version;
                _changed.notify_all();
                _changed.wait_for(lock, std::chrono::seconds(10), [&] { return !_held; });
                handler = _handler;
            }
            Answer answer = handler ? handler(request) : Answer{};
            out.status = answer.status;
            for (const auto& [name, value] : answer.headers) out.set_header(name.c_str(), value);
            out.set_content(answer.body, "application/json");
            std::lock_guard lock(_mutex);
            _requests[index].status = answer.status;
            ++_answered;
            ++_version;
            _changed.notify_all();
        };
        _server->Post(R"(.*)", serve);
        _server->Get(R"(.*)", serve);
        if (port == 0) {
            _port = _server->bind_to_any_port("127.0.0.1");
        } else {
            // The old socket may linger briefly; try for a moment.
            bool bound = false;
            for (int attempt = 0; attempt < 200 && !bound; ++attempt) {
                bound = _server->bind_to_port("127.0.0.1", port);
                if (!bound) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        _thread = std::thread([server = _server.get()] { server->listen_after_bind(); });
        for (int waited = 0; waited < 2000 && !_server->is_running(); ++waited) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    Handler _handler;
    bool _held = false;
    std::vector<Request> _requests;
    uint64_t _version = 0; // changes with every request, answer and release
    std::atomic<std::size_t> _answered{0};
};

} // namespace TestSupport
