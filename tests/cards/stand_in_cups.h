#pragma once

#include <poll.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

// A print server of the test's own on 127.0.0.1, for the faults a real CUPS server does not make.
// It either trickles (one byte at a time, never a whole answer) or relays every connection to a
// real server, where it can hold each answer back or cut the connection once a long request has
// come in whole.
class StandInCups {
public:
    enum class Cut { None, Close, Reset };

    struct Behaviour {
        // Sends one byte after each of these pauses and never an end of line; 0: relays instead.
        std::chrono::milliseconds trickleEvery{0};
        int upstreamPort = 0;  // the real server a relay passes everything to
        // Holds each piece of the real server's answers back this long before passing it on.
        std::chrono::milliseconds answerDelay{0};
        // Passes on only the first `cutAfter` bytes of a connection's requests; once the request
        // that went past them has come in whole, the connection is cut.
        Cut cut = Cut::None;
        size_t cutAfter = 0;
    };

    explicit StandInCups(const Behaviour& behaviour) : behaviour_(behaviour)
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(listen_, 16) != 0 || ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptAll(); });
    }

    ~StandInCups()
    {
        stop_ = true;
        if (acceptor_.joinable())
            acceptor_.join();
        for (std::thread& connection : connections_)
            connection.join();
        if (listen_ >= 0)
            ::close(listen_);
    }
    StandInCups(const StandInCups&) = delete;
    StandInCups& operator=(const StandInCups&) = delete;

    int port() const { return port_; }
    std::string server() const { return "127.0.0.1:" + std::to_string(port_); }

    int connections() const
    {
        const std::lock_guard lock(mutex_);
        return accepted_;
    }
    // Waits until a client has connected; false when none came within `limit`.
    bool waitForConnection(std::chrono::milliseconds limit) const
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [this] { return accepted_ > 0; });
    }
    // How many connections were cut.
    int cuts() const
    {
        const std::lock_guard lock(mutex_);
        return cuts_;
    }

private:
    static sockaddr_in Loopback(int port)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        return address;
    }

    // Waits up to `ms` for `fd`; true when it can be read.
    static bool Readable(int fd, int ms = 100)
    {
        pollfd one{fd, POLLIN, 0};
        return ::poll(&one, 1, ms) > 0;
    }

    static bool SendAll(int fd, const char* bytes, size_t length)
    {
        while (length > 0) {
            const ssize_t sent = ::send(fd, bytes, length, MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            bytes += sent;
            length -= static_cast<size_t>(sent);
        }
        return true;
    }

    void acceptAll()
    {
        while (!stop_) {
            if (!Readable(listen_))
                continue;
            const int client = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            {
                const std::lock_guard lock(mutex_);
                ++accepted_;
            }
            changed_.notify_all();
            connections_.emplace_back([this, client] {
                if (behaviour_.trickleEvery.count() > 0)
                    trickle(client);
                else
                    relay(client);
            });
        }
    }

    void trickle(int client)
    {
        char bytes[4096];
        while (!stop_) {
            if (!SendAll(client, "x", 1))
                break;
            const auto next = std::chrono::steady_clock::now() + behaviour_.trickleEvery;
            while (!stop_ && std::chrono::steady_clock::now() < next)
                if (Readable(client, 10) && ::recv(client, bytes, sizeof bytes, 0) <= 0)
                    break;
        }
        ::close(client);
    }

    void relay(int client)
    {
        const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in address = Loopback(behaviour_.upstreamPort);
        if (upstream < 0 || ::connect(upstream, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(client);
            if (upstream >= 0)
                ::close(upstream);
            return;
        }
        size_t received = 0;
        bool cutting = false;
        std::string tail;  // the last bytes of a request being cut, to see its end
        char bytes[16384];
        bool open = true;
        while (open && !stop_) {
            pollfd both[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
            if (::poll(both, cutting ? 1 : 2, 100) <= 0)
                continue;
            if (both[0].revents) {
                const ssize_t n = ::recv(client, bytes, sizeof bytes, 0);
                if (n <= 0)
                    break;
                const size_t count = static_cast<size_t>(n);
                if (!cutting) {
                    const bool past = behaviour_.cut != Cut::None && received + count > behaviour_.cutAfter;
                    const size_t passed = past ? behaviour_.cutAfter - received : count;
                    open = SendAll(upstream, bytes, passed);
                    cutting = past;
                }
                received += count;
                if (cutting) {
                    tail = (tail + std::string(bytes, count)).substr(tail.size() + count > 7 ? tail.size() + count - 7 : 0);
                    // The last chunk of a request sent in chunks: all of it has come.
                    if (tail == "\r\n0\r\n\r\n")
                        break;
                }
            }
            if (!cutting && both[1].revents) {
                const ssize_t n = ::recv(upstream, bytes, sizeof bytes, 0);
                if (n <= 0)
                    break;
                std::this_thread::sleep_for(behaviour_.answerDelay);
                open = SendAll(client, bytes, static_cast<size_t>(n));
            }
        }
        ::close(upstream);
        if (cutting) {
            if (behaviour_.cut == Cut::Reset) {
                const linger now{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &now, sizeof now);
            }
            const std::lock_guard lock(mutex_);
            ++cuts_;
        }
        ::close(client);
    }

    const Behaviour behaviour_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // touched by the acceptor only, until it has ended
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int accepted_ = 0;
    int cuts_ = 0;
};

}  // namespace qv::test
