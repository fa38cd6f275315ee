/*
 * The two lookups fetch CUPS's destination list on every call, search it and free it, so nothing
 * is cached and a queue added later is seen; printing passes the queue name straight on.
 */
#include "gdi/cups_queue.h"

#include <cups/cups.h>

namespace platform::gdi {

std::string CupsDefaultDestination() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests(&dests);
  const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, dests);
  // Copied into a string because chosen points into the list freed next.
  std::string name = chosen != nullptr && chosen->name != nullptr ? chosen->name : "";
  cupsFreeDests(count, dests);
  return name;
}

bool CupsKnowsDestination(const std::string& name) {
  if (name.empty()) return false;
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests(&dests);
  const bool known = cupsGetDest(name.c_str(), nullptr, count, dests) != nullptr;
  cupsFreeDests(count, dests);
  return known;
}

bool CupsPrintFile(const std::string& queue, const std::string& host_file, const std::string& title) {
  // cupsPrintFile returns the job id, or 0 on failure.
  return cupsPrintFile(queue.c_str(), host_file.c_str(), title.c_str(), 0, nullptr) > 0;
}

}  // namespace platform::gdi
