// What the FTP benchmarks share: the tests' pyftpdlib server on 127.0.0.1
// over a root folder, and lftp's "mirror -R" of a local tree to it in
// active mode, timed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace qndbench {

class FtpBenchServer {
 public:
  // The server's port once it listens; 0 when it did not start.
  FtpBenchServer(const std::filesystem::path& root, const std::filesystem::path& log) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::string script = QND_FTP_SERVER_SCRIPT, rootText = root.string(), logText = log.string();
    char python[] = "/usr/bin/python3";
    char* argv[] = {python, script.data(), rootText.data(), logText.data(), nullptr};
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
  ~FtpBenchServer() {
    if (input_ >= 0) close(input_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  FtpBenchServer(const FtpBenchServer&) = delete;
  FtpBenchServer& operator=(const FtpBenchServer&) = delete;
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int port_ = 0;
};

// Seconds lftp took to mirror `source` to `target` on the server; -1 when it failed.
inline double LftpMirror(int port, const std::filesystem::path& source, const std::string& target) {
  std::string script = "set ftp:passive-mode off; set net:max-retries 1; open -u good,secret ftp://127.0.0.1:" +
                       std::to_string(port) + "; mirror -R --no-perms " + source.string() + " " + target;
  std::vector<std::string> args = {"lftp", "-c", script};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "lftp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace qndbench
