// What the renderer benchmarks need to run POV-Ray beside them: a command's
// output with its errors, and the seconds POV-Ray reports for one phase.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace povray_peer {

inline std::string Run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

// The exact figure POV-Ray gives in brackets for a phase ("Parse Time",
// "Trace Time"); -1 when the log has none.
inline double PhaseSeconds(const std::string& log, const std::string& phase) {
  const std::size_t at = log.find(phase + ":");
  if (at == std::string::npos) return -1;
  const std::size_t open = log.find('(', at);
  if (open == std::string::npos) return -1;
  return std::atof(log.c_str() + open + 1);
}

}  // namespace povray_peer
