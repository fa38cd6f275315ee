/*
 * Opens the trace file once, in the constructor, and appends a line for each render and key.
 * Without a usable file m_file stays null and both writers return at once, so callers need not ask
 * whether tracing is on.
 */
#include "sorter/sorter_trace.h"

#include <platform/clock.h>

#include <cinttypes>
#include <cstdlib>
#include <ctime>

bxSorterTrace::bxSorterTrace() {
  if (const char* path = std::getenv("QND_SORTER_TRACE"); path != nullptr && *path != '\0')
    m_file.reset(std::fopen(path, "a"));
}

uint64_t bxSorterTrace::Now() {
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  // Dividing by 10 takes the counter to run at ten counts a microsecond: 25000000 counts become
  // 2500000.
  return static_cast<uint64_t>(count.QuadPart) / 10;
}

uint64_t bxSorterTrace::ProcessorTime() {
  return static_cast<uint64_t>(std::clock()) * 1'000'000u / CLOCKS_PER_SEC;
}

// Each line goes out at once: the test reads the file while the program runs.
void bxSorterTrace::Render(int cell, uint64_t start, uint64_t end, uint64_t processor) {
  if (!m_file) return;
  std::fprintf(m_file.get(), "render %d %" PRIu64 " %" PRIu64 " %" PRIu64 "\n", cell, start, end, processor);
  std::fflush(m_file.get());
}

void bxSorterTrace::Key(UINT key, uint64_t queued, int current) {
  if (!m_file) return;
  std::fprintf(m_file.get(), "key %u %" PRIu64 " %" PRIu64 " %d\n", key, queued, Now(), current);
  std::fflush(m_file.get());
}
