// The presentation's link table: each web address its slides link to with
// the result of its last check, in the order the addresses were added, and
// its "DXLX" record in the presentation file.
#pragma once

#include <platform/types.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct qxPresentation;

class qxLinkTable {
 public:
  // Adds the address at the end, or changes the status of an entry.
  void set(const std::string& address, LONG status);
  // The entry's status, or null when the address is not in the table.
  const LONG* find(const std::string& address) const;
  void clear();
  const std::vector<std::pair<std::string, LONG>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, LONG>> entries_;
  std::unordered_map<std::string, size_t> index_;
};

// The presentation's table, made when it has none; null when memory fails.
qxLinkTable* expLinkTableOf(qxPresentation* presentation);

extern "C" {

// Reads the record after its tag from the current file: a length of 0 makes
// no table. 0, or the status of the read failure.
LONG expLinkTableRead(qxPresentation* presentation);
// Writes the table's "DXLX" record into the current file (nothing without a table).
LONG expLinkTableWrite(const qxLinkTable* table);
void expLinkTableFree(qxPresentation* presentation);

}  // extern "C"
