// A browser that records how it was started: a shell script that writes
// each of its arguments on a line of its record, the whole record at once.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace qndtest_web {

using Lines = std::vector<std::string>;

class RecordingBrowser {
 public:
  explicit RecordingBrowser(const std::filesystem::path& folder)
      : program_(folder / "recorder.sh"), record_(folder / "argv.txt") {
    std::ofstream(program_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record_.string()
                            << ".part'\nmv '" << record_.string() << ".part' '" << record_.string() << "'\n";
    chmod(program_.c_str(), 0755);
  }
  // The program's path on the host.
  const std::filesystem::path& Program() const { return program_; }
  void Forget() const { std::filesystem::remove(record_); }
  // Its arguments once it has run; empty when it did not run in time.
  Lines Recorded(std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Lines lines;
    std::ifstream in(record_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path program_;
  std::filesystem::path record_;
};

}  // namespace qndtest_web
