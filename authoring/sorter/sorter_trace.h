// Timing lines of the sorter for a test that watches the program from
// outside: when the environment variable QND_SORTER_TRACE names a file,
// every thumbnail rendered and every key answered appends a line to it.
// Times are the tick clock's, in microseconds; a render also gives the
// processor time it took, which a loaded machine does not stretch, and a
// key the cell it made current.
//   render CELL START END PROCESSOR
//   key KEY QUEUED ANSWERED CURRENT
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>

class bxSorterTrace {
 public:
  bxSorterTrace();
  static uint64_t Now();
  static uint64_t ProcessorTime();
  void Render(int cell, uint64_t start, uint64_t end, uint64_t processor);
  // A key taken from the queue at `queued` (the message's time), answered now.
  void Key(UINT key, uint64_t queued, int current);

 private:
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Close> m_file;
};
