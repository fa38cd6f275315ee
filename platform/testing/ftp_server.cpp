#include "qndtest/ftp_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

extern char** environ;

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
  int toChild[2], fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  std::string script = QND_FTP_SERVER_SCRIPT;
  std::string root = root_.string(), log = log_.string();
  char python[] = "/usr/bin/python3";
  char latin1[] = "latin1";
  char* argv[] = {python, script.data(), root.data(), log.data(), utf8Names ? nullptr : latin1, nullptr};
  if (posix_spawn(&pid_, python, &actions, nullptr, argv, environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  input_ = toChild[1];
  std::string line;
  char c;
  while (pid_ > 0 && read(fromChild[0], &c, 1) == 1 && c != '\n') line += c;
  close(fromChild[0]);
  port_ = std::atoi(line.c_str());
}

FtpServer::~FtpServer() {
  if (input_ >= 0) close(input_);
  if (pid_ > 0) {
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(20000);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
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
