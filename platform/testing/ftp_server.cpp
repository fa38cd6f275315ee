#include "qndtest/ftp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace qndtest {
namespace {

int BoundSocket(int* port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

FtpServer::FtpServer(bool utf8Names) {
  char pattern[] = "/tmp/qnd-ftp-XXXXXX";
  if (!mkdtemp(pattern)) return;
  folder_ = pattern;
  root_ = folder_ / "root";
  log_ = folder_ / "commands.log";
  std::filesystem::create_directory(root_);
  std::vector<std::string> arguments{root_.string(), log_.string()};
  if (!utf8Names) arguments.push_back("latin1");
  process_ = std::make_unique<PythonServer>(QND_FTP_SERVER_SCRIPT, std::move(arguments));
  port_ = process_->port();
}

FtpServer::~FtpServer() {
  process_.reset();
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

std::string FtpServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> FtpServer::commands() const {
  std::vector<std::string> lines;
  std::ifstream in(log_);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

SilentListener::SilentListener() {
  listener_ = BoundSocket(&port_);
  listen(listener_, 16);
}

SilentListener::~SilentListener() { close(listener_); }

int ClosedPort() {
  int port = 0;
  int fd = BoundSocket(&port);
  close(fd);
  return port;
}

}  // namespace qndtest
