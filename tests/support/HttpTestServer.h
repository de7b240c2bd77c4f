#pragma once
// A tiny HTTP server on the loopback interface for tests of web requests: canned responses by
// path, one connection at a time, on 127.0.0.1 and a free port. It stops when destroyed or,
// whatever happens in the test, after a fixed lifetime, so a stuck test never keeps it running.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Serves canned responses by path, one connection at a time, on 127.0.0.1 and a free port. It
// stops when destroyed or, whatever happens in the test, after a fixed lifetime.
class CannedServer {
 public:
  // Writes a whole response on the socket; may wait (checking Stopping()) to play a slow server.
  using Route = std::function<void(CannedServer&, int fd, const std::string& target)>;

  explicit CannedServer(std::map<std::string, Route> routes) : routes_(std::move(routes)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      ::close(listener_);
      throw std::runtime_error("bind/listen on 127.0.0.1");
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~CannedServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  bool Stopping() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }
  std::vector<std::string> Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }

  static void Send(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client went away: fine for a test server
      sent += static_cast<std::size_t>(n);
    }
  }
  static void Respond(int fd, int status, const std::string& reason, const std::string& body,
                      const std::string& extraHeaders = "") {
    Send(fd, "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
  }

 private:
  void Serve() {
    while (!Stopping()) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) continue;
      const std::string target = ReadTarget(fd);
      {
        std::lock_guard lock(mutex_);
        targets_.push_back(target);
      }
      const auto path = target.substr(0, target.find('?'));
      if (auto it = routes_.find(path); it != routes_.end()) it->second(*this, fd, target);
      else Respond(fd, 404, "Not Found", "no route");
      ::shutdown(fd, SHUT_WR);
      ::close(fd);
    }
  }

  // The request target of the request line ("/path?query"), read with a bounded wait.
  std::string ReadTarget(int fd) {
    std::string head;
    char buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 16384 && !Stopping()) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      head.append(buf, static_cast<std::size_t>(n));
    }
    const auto first = head.find(' ');
    const auto second = head.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    return head.substr(first + 1, second - first - 1);
  }

  std::map<std::string, Route> routes_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  const std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::thread thread_;
};

}  // namespace test
