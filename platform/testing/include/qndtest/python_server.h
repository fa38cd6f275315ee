// A test server written in python: /usr/bin/python3 runs the script with its
// arguments, the script prints its port on its first line and serves until
// its standard input closes, which the destructor does (killing the server
// when it does not end within a second).
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace qndtest {

class PythonServer {
 public:
  PythonServer(const std::string& script, std::vector<std::string> arguments);
  ~PythonServer();
  PythonServer(const PythonServer&) = delete;
  PythonServer& operator=(const PythonServer&) = delete;

  // 0 when the server did not start.
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int port_ = 0;
};

}  // namespace qndtest
