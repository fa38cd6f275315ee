/*
 * Spawns the interpreter between two pipes, then blocks until its first line or the end of its
 * output. The input pipe's write end stays in input_ for the object's life, since closing it tells
 * the child to leave.
 */
#include "qndtest/python_server.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace qndtest {

PythonServer::PythonServer(const std::string& script, std::vector<std::string> arguments) {
  int toChild[2], fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]);
    close(toChild[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  std::string python = "/usr/bin/python3", path = script;
  std::vector<char*> argv{python.data(), path.data()};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  if (posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  // With this copy left open, the read below would never see the end of output if the child died
  // before printing a line.
  close(fromChild[1]);
  input_ = toChild[1];
  std::string line;
  char c;
  while (pid_ > 0 && read(fromChild[0], &c, 1) == 1 && c != '\n') line += c;
  close(fromChild[0]);
  port_ = std::atoi(line.c_str());
}

PythonServer::~PythonServer() {
  if (input_ >= 0) close(input_);
  if (pid_ <= 0) return;
  int status = 0;
  for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(20000);
  // If the loop already reaped the child, this gives -1 rather than 0, so no signal goes to a pid
  // that is no longer ours.
  if (waitpid(pid_, &status, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
}

}  // namespace qndtest
