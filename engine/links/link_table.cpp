/*
 * Stores the addresses in a vector, which keeps their order, with a map from address to position
 * for finding them, and moves them to and from the file as tagged strings. Entries are appended or
 * cleared all together, never removed singly, so the positions in the map stay right. Reading goes
 * through set, so a repeated address in the file updates its first entry.
 */
#include "links/link_table.h"

#include "errors/error_state.h"
#include "model/records.h"
#include "spfileio/spfileio.h"

#include <new>

namespace {

LONG Fail(LONG id, DWORD line) { return engSetError(id, EngWhere(engine_module::kLinkTable, line)); }

}  // namespace

void qxLinkTable::set(const std::string& address, LONG status) {
  // The position offered is the one a new entry will get, 2 for the third address; for a known
  // address the map is left as it was.
  auto [at, added] = index_.try_emplace(address, entries_.size());
  if (added) entries_.emplace_back(address, status);
  else entries_[at->second].second = status;
}

// The pointer leads into the vector, so it holds until an address is added or the table is
// cleared.
const LONG* qxLinkTable::find(const std::string& address) const {
  auto at = index_.find(address);
  return at == index_.end() ? nullptr : &entries_[at->second].second;
}

void qxLinkTable::clear() {
  entries_.clear();
  index_.clear();
}

qxLinkTable* expLinkTableOf(qxPresentation* presentation) {
  if (!presentation) return nullptr;
  if (!presentation->linkTable) presentation->linkTable.reset(new (std::nothrow) qxLinkTable);
  return presentation->linkTable.get();
}

extern "C" LONG expLinkTableRead(qxPresentation* presentation) {
  const LONG file = spCurrentFile().file;
  LONG length = 0;
  if (LONG failed = spReadDword(file, &length)) return failed;
  if (length == 0) return 0;
  LONG start = 0;
  if (LONG failed = spGetPos(file, &start)) return failed;
  // The length is taken as unsigned and added in 64 bits, so 0x80000000 gives an end after the
  // start, not a negative one.
  const int64_t end = int64_t{start} + static_cast<uint32_t>(length);
  qxLinkTable* table = expLinkTableOf(presentation);
  if (!table) return Fail(engine_message::kNoMemory, __LINE__);
  for (;;) {
    LONG at = 0;
    if (LONG failed = spGetPos(file, &at)) return failed;
    // Entries past the record's own length belong to no table: the file is damaged.
    if (at >= end) return Fail(engine_message::kBadData, __LINE__);
    DWORD tag = 0;
    if (LONG failed = spReadTag(file, &tag)) return failed;
    if (tag == kSpEndTag) return 0;
    // The tag itself carries the status, so a non-zero status of any value comes back as 1.
    if (tag == spTag("STL0") || tag == spTag("STL1")) {
      LPSTR address = nullptr;
      if (LONG failed = spReadNewString(file, &address)) return failed;
      try {
        table->set(address, tag == spTag("STL1") ? 1 : 0);
      } catch (const std::bad_alloc&) {
        // The string read from the file is released on this path as well as after a successful
        // set.
        bxDisposPtr(address);
        return Fail(engine_message::kNoMemory, __LINE__);
      }
      bxDisposPtr(address);
    } else if (LONG failed = spTagPayloadSize(file, tag)) {
      return failed;
    }
  }
}

extern "C" LONG expLinkTableWrite(const qxLinkTable* table) {
  if (!table) return 0;
  const LONG file = spCurrentFile().file;
  if (LONG failed = spWriteTag(file, spTag("DXLX"))) return failed;
  LONG position = 0;
  if (LONG failed = spBeginLength(file, &position)) return failed;
  for (const auto& [address, status] : table->entries())
    if (LONG failed = spWriteStringRecord(file, status != 0 ? spTag("STL1") : spTag("STL0"), address.c_str()))
      return failed;
  if (LONG failed = spWriteTag(file, kSpEndTag)) return failed;
  return spEndLength(file, position);
}

extern "C" void expLinkTableFree(qxPresentation* presentation) {
  if (presentation) presentation->linkTable.reset();
}
