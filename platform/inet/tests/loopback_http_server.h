// A small HTTP/1.1 server on 127.0.0.1 for tests: answers each path with a
// set response, can send the body in short pieces or break it off, and stops
// with the object (or by itself after two minutes).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qnd::testing {

class LoopbackHttpServer {
 public:
  // Garbage: a first line that is no HTTP status line. Stall: no answer for
  // three seconds, then the connection closes.
  enum class Delivery { Whole, ShortPieces, CutMidBody, ChunkedWhole, ChunkedCut, Garbage, Stall };

  struct Response {
    int status = 200;
    std::string body;
    Delivery delivery = Delivery::Whole;
    std::string extraHeaders;  // "Name: value\r\n" lines
  };

  LoopbackHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 16);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackHttpServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  void route(const std::string& path, Response response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void serve() {
    auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!stop_ && std::chrono::steady_clock::now() < end) {
      pollfd watch{listener_, POLLIN, 0};
      if (poll(&watch, 1, 50) <= 0) continue;
      int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      answer(connection);
      close(connection);
    }
  }

  void answer(int connection) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
      pollfd watch{connection, POLLIN, 0};
      if (poll(&watch, 1, 5000) <= 0) return;
      ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      head.append(buffer, static_cast<size_t>(got));
    }
    size_t pathStart = head.find(' ') + 1;
    std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
    Response response;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(head);
      auto found = routes_.find(path);
      if (found != routes_.end())
        response = found->second;
      else
        response = {404, "not here", Delivery::Whole, {}};
    }
    if (response.delivery == Delivery::Garbage) {
      const char garbage[] = "HTXP/1.1 two hundred\r\n\r\n";
      send(connection, garbage, sizeof garbage - 1, MSG_NOSIGNAL);
      shutdown(connection, SHUT_WR);
      return;
    }
    if (response.delivery == Delivery::Stall) {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      return;
    }
    bool chunked = response.delivery == Delivery::ChunkedWhole || response.delivery == Delivery::ChunkedCut;
    std::string out = "HTTP/1.1 " + std::to_string(response.status) + (response.status < 400 ? " OK" : " Failed") + "\r\n";
    out += chunked ? "Transfer-Encoding: chunked\r\n" : "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    out += "Content-Type: application/octet-stream\r\nConnection: close\r\n" + response.extraHeaders + "\r\n";
    send(connection, out.data(), out.size(), MSG_NOSIGNAL);

    const std::string& body = response.body;
    switch (response.delivery) {
      case Delivery::Whole:
        send(connection, body.data(), body.size(), MSG_NOSIGNAL);
        break;
      case Delivery::ShortPieces:
        for (size_t at = 0; at < body.size(); at += 97) {
          send(connection, body.data() + at, std::min<size_t>(97, body.size() - at), MSG_NOSIGNAL);
          std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        break;
      case Delivery::CutMidBody:
        send(connection, body.data(), body.size() / 2, MSG_NOSIGNAL);
        break;
      case Delivery::Garbage:
      case Delivery::Stall: break;
      case Delivery::ChunkedWhole:
      case Delivery::ChunkedCut: {
        size_t limit = response.delivery == Delivery::ChunkedCut ? body.size() / 2 : body.size();
        for (size_t at = 0; at < limit; at += 500) {
          size_t n = std::min<size_t>(500, limit - at);
          char size[16];
          snprintf(size, sizeof size, "%zx\r\n", n);
          std::string chunk = size + body.substr(at, n) + "\r\n";
          send(connection, chunk.data(), chunk.size(), MSG_NOSIGNAL);
        }
        if (response.delivery == Delivery::ChunkedWhole) send(connection, "0\r\n\r\n", 5, MSG_NOSIGNAL);
        break;
      }
    }
    shutdown(connection, SHUT_WR);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<std::string> requests_;
};

// Bytes that differ along their length, so a misplaced block shows.
inline std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
  return bytes;
}

}  // namespace qnd::testing
