// The record the stub libraries append their calls to: the file named by
// QND_FILTER_RECORD, one line a call.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline void StubRecord(const std::string& line) {
  const char* path = std::getenv("QND_FILTER_RECORD");
  if (!path) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

inline int StubSetting(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : 0;
}
