// Laying a compound file out again: stream data first, then the mini
// stream, the directory, the mini FAT, the FAT and the DIFAT, each
// contiguous, written front to back in version 3 form.
#include "ole/compound_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ole {
namespace {

// Rewrites a whole compound file from the node tree. save() flattens the tree into one list,
// chooses the output file, has writeFile() fill it and then switches the object over to reading
// the result. A node's index in that list is also its directory entry number, and it ties together
// the entries, the start sectors and the layout handed back. writeFile() fixes all sector numbers
// before it writes the first byte, so its output calls must follow the same order in which those
// numbers were given out.
uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// Streams of 1 to 4095 bytes live in 64-byte mini sectors, those from 4096 bytes in full sectors.
// An empty stream is neither and takes no sector.
bool IsMini(const Node& n) { return n.type == kEntryStream && n.size > 0 && n.size < kMiniStreamCutoff; }
bool IsRegular(const Node& n) { return n.type == kEntryStream && n.size >= kMiniStreamCutoff; }

// Sequential output through a large buffer.
class Writer {
 public:
  explicit Writer(int fd) : fd_(fd) { buffer_.reserve(kChunk); }
  bool put(std::span<const uint8_t> bytes) {
    if (buffer_.size() + bytes.size() > kChunk && !flush()) return false;
    // A block this large bypasses the buffer. writeAll() flushes first, so bytes still leave in
    // call order.
    if (bytes.size() >= kChunk) return writeAll(bytes);
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    written_ += bytes.size();
    return true;
  }
  bool zeros(size_t n) {
    static const uint8_t kZeros[kSectorSize] = {};
    while (n > 0) {
      size_t k = std::min<size_t>(n, sizeof kZeros);
      if (!put(std::span(kZeros, k))) return false;
      n -= k;
    }
    return true;
  }
  // written_ counts buffered bytes too, so padding needs no flush. After 700 bytes with a unit of
  // 512, 700 % 512 is 188 and 324 zeros follow; the outer modulo gives none when the position is
  // already aligned.
  bool padTo(uint64_t unit) { return zeros((unit - written_ % unit) % unit); }
  bool put32(uint32_t v) {
    uint8_t b[4];
    Store32(b, v);
    return put(b);
  }
  // The buffer is emptied even when the write fails, so a failed flush cannot be repeated and the
  // output has to be given up.
  bool flush() {
    bool ok = writeRaw(buffer_);
    buffer_.clear();
    return ok;
  }

 private:
  static constexpr size_t kChunk = 1 << 20;
  bool writeAll(std::span<const uint8_t> bytes) {
    if (!flush()) return false;
    written_ += bytes.size();
    return writeRaw(bytes);
  }
  bool writeRaw(std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
      // A signal can interrupt the call before it writes anything, which is no error. A short
      // write is handled by the loop, which goes on from `done`.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<size_t>(n);
    }
    return true;
  }
  int fd_;
  std::vector<uint8_t> buffer_;
  uint64_t written_ = 0;
};

// Links siblings [lo, hi) of `entries` into a balanced search tree and
// returns its top. Nodes on the deepest level are red, all others black:
// every path then holds the same number of black nodes.
uint32_t LinkSiblings(std::vector<DirEntry>& entries, uint32_t lo, uint32_t hi, int depth, int deepest) {
  if (lo >= hi) return kNoEntry;
  // The middle entry tops its range, so the range must be sorted already. For [1, 8) entry 4 is
  // the top, 2 and 6 lie below it, and 1, 3, 5 and 7 are red at depth 2.
  uint32_t mid = lo + (hi - lo) / 2;
  DirEntry& e = entries[mid];
  // The depth test keeps a lone sibling black: it is the top of its tree, though depth and deepest
  // are both 0.
  e.color = (depth == deepest && depth > 0) ? kRed : kBlack;
  e.left = LinkSiblings(entries, lo, mid, depth + 1, deepest);
  e.right = LinkSiblings(entries, mid + 1, hi, depth + 1, deepest);
  return mid;
}

// The depth of the lowest level in a balanced tree of n nodes: 7 gives 2, 8 gives 3.
int FloorLog2(uint32_t n) {
  int d = 0;
  while (n >>= 1) ++d;
  return d;
}

// Chains of consecutive sectors: [first, first + count) ends in end-of-chain.
void LinkRun(std::vector<uint32_t>& table, uint32_t first, uint64_t count) {
  // A run of 3 from sector 5 stores 6, 7 and end-of-chain in slots 5 to 7. A count of 0 stores
  // nothing, so parts that are absent need no test at the call.
  for (uint64_t i = 0; i < count; ++i) table[first + i] = i + 1 == count ? kEndOfChain : static_cast<uint32_t>(first + i + 1);
}

}  // namespace

// Nodes take their new start sectors and give up their data only after the new file is written and
// reopened, so an earlier failure leaves their contents where they were.
HRESULT CompoundFile::save(const std::string& hostPath) {
  // Directory order: breadth first, so that each storage's children are
  // consecutive and already sorted.
  std::vector<Node*> order{root_.get()};
  // The list grows while it is walked. It has to be indexed, since push_back may invalidate
  // iterators.
  for (size_t i = 0; i < order.size(); ++i)
    for (auto& [name, child] : order[i]->children) order.push_back(child.get());

  // Bytes still read from the current file need it until the new one is
  // complete, so such a save goes through a temporary file beside it.
  bool fromFile = std::any_of(order.begin(), order.end(), [](const Node* n) { return n->stored; });
  std::string target = hostPath;
  // Resolving symbolic links lets the rename replace the file and not the link to it. For a path
  // that does not exist yet this fails, and the path is used as given.
  if (char* real = ::realpath(hostPath.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  struct stat before {};
  bool existed = ::stat(target.c_str(), &before) == 0;
  std::string temp = target + ".XXXXXX";
  // mkstemp fills in the X characters in place. The temporary file shares the target's directory,
  // because rename does not work across file systems. With no stored streams nothing is read from
  // the old file, so it can be truncated at once.
  int fd = fromFile ? ::mkstemp(temp.data()) : ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EACCES || errno == EROFS ? STG_E_ACCESSDENIED : STG_E_CANTSAVE;
  HRESULT hr;
  Layout layout;
  try {
    hr = writeFile(fd, order, layout);
  } catch (const std::bad_alloc&) {
    hr = STG_E_INSUFFICIENTMEMORY;
  }
  if (SUCCEEDED(hr) && fromFile) {
    // mkstemp creates files readable by their owner only, so the old permission bits are put back
    // before the new file takes the name.
    if (existed) ::fchmod(fd, before.st_mode & 07777);
    // The data is forced to disk before the rename, so that the target name does not pass to a
    // file whose contents could still be lost in a crash.
    if (::fsync(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) hr = STG_E_WRITEFAULT;
  }
  ::close(fd);
  if (FAILED(hr)) {
    if (fromFile) ::unlink(temp.c_str());
    return hr;
  }

  // From now on the streams are read from the new file.
  std::unique_ptr<Backing> backing = OpenFileBacking(target);
  if (!backing) return STG_E_READFAULT;
  backing_ = std::move(backing);
  header_ = layout.header;
  fat_ = std::move(layout.fat);
  miniFat_ = std::move(layout.miniFat);
  miniStream_ = std::move(layout.miniStream);
  sectorSize_ = kSectorSize;
  // The header block is not a sector: 2048 bytes hold 3. The min keeps the subtraction from
  // wrapping on a file shorter than the header.
  sectorCount_ = CeilDiv(backing_->size() - std::min<uint64_t>(backing_->size(), kSectorSize), kSectorSize);
  for (size_t i = 0; i < order.size(); ++i) {
    Node* n = order[i];
    if (n->type != kEntryStream) continue;
    n->start = layout.starts[i];
    n->stored = n->size > 0;
    // A chain built from the old FAT would point at the wrong sectors in the new file.
    n->chainReady = false;
    n->chain.clear();
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<uint8_t>().swap(n->data);
  }
  dirty_ = false;
  return S_OK;
}

// The layout is filled only after the last write has succeeded, so a caller has nothing to adopt
// after an error.
HRESULT CompoundFile::writeFile(int fd, const std::vector<Node*>& order, Layout& layout) {
  // Directory entries and tree links.
  std::vector<DirEntry> entries(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const Node& n = *order[i];
    DirEntry& e = entries[i];
    e.name = n.name;
    e.type = n.type;
    e.clsid = n.clsid;
    e.stateBits = n.stateBits;
    e.created = n.created;
    e.modified = n.modified;
    e.size = n.type == kEntryStream ? n.size : 0;
  }
  // Entry 0 is the root, so the first group of children begins at 1. This loop visits storages in
  // the order that built the list, so `next` lands on each one's own children: after a root with 3
  // children, the next storage that has any starts at 4.
  uint32_t next = 1;
  for (size_t i = 0; i < order.size(); ++i) {
    const Node& n = *order[i];
    if (!n.isStorage() || n.children.empty()) continue;
    auto count = static_cast<uint32_t>(n.children.size());
    entries[i].child = LinkSiblings(entries, next, next + count, 0, FloorLog2(count));
    next += count;
  }

  // Placement: regular streams from sector 0, mini streams from mini sector 0.
  uint64_t regular = 0;
  uint64_t miniSectors = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    const Node& n = *order[i];
    DirEntry& e = entries[i];
    if (IsRegular(n)) {
      e.start = static_cast<uint32_t>(regular);
      regular += CeilDiv(n.size, kSectorSize);
    } else if (IsMini(n)) {
      e.start = static_cast<uint32_t>(miniSectors);
      miniSectors += CeilDiv(n.size, kMiniSectorSize);
    } else if (n.type == kEntryStream) {
      e.start = kEndOfChain;
    }
  }
  const uint64_t miniBytes = miniSectors * kMiniSectorSize;
  const uint64_t miniContainer = CeilDiv(miniBytes, kSectorSize);
  const uint64_t directory = CeilDiv(entries.size(), kSectorSize / kEntrySize);
  const uint64_t miniFat = CeilDiv(miniSectors, kSectorSize / 4);
  const uint64_t base = regular + miniContainer + directory + miniFat;
  uint64_t fat = CeilDiv(base, kSectorSize / 4);
  uint64_t difat = 0;
  // FAT and DIFAT sectors need FAT slots themselves, so the count is raised until it covers them.
  // With a base of 128 sectors, 1 FAT sector would have to describe 129, so it becomes 2, which
  // cover 130.
  for (;;) {
    // The header lists 109 FAT sectors and each DIFAT sector 127 more, its last slot being the
    // link. So 110 FAT sectors need one DIFAT sector and 237 need two.
    difat = fat > kHeaderDifatCount ? CeilDiv(fat - kHeaderDifatCount, kSectorSize / 4 - 1) : 0;
    uint64_t needed = CeilDiv(base + fat + difat, kSectorSize / 4);
    if (needed <= fat) break;
    fat = needed;
  }
  const uint64_t total = base + fat + difat;
  // Sector numbers from here up are reserved marks. The test must precede the casts of the first
  // sectors below, which it keeps exact.
  if (total >= kMaxRegularSector) return STG_E_MEDIUMFULL;

  const auto firstMini = static_cast<uint32_t>(regular);
  const auto firstDir = static_cast<uint32_t>(firstMini + miniContainer);
  const auto firstMiniFat = static_cast<uint32_t>(firstDir + directory);
  const auto firstFat = static_cast<uint32_t>(firstMiniFat + miniFat);
  const auto firstDifat = static_cast<uint32_t>(firstFat + fat);
  // The root entry describes the mini stream. Its size counts the mini sectors in use and is not
  // rounded up to a full sector.
  entries[0].start = miniBytes ? firstMini : kEndOfChain;
  entries[0].size = miniBytes;

  // The table fills whole FAT sectors, so slots past the end of the file stay marked free.
  std::vector<uint32_t> table(fat * (kSectorSize / 4), kFreeSector);
  std::vector<uint32_t> miniTable(miniFat * (kSectorSize / 4), kFreeSector);
  for (size_t i = 0; i < order.size(); ++i) {
    const Node& n = *order[i];
    if (IsRegular(n)) LinkRun(table, entries[i].start, CeilDiv(n.size, kSectorSize));
    if (IsMini(n)) LinkRun(miniTable, entries[i].start, CeilDiv(n.size, kMiniSectorSize));
  }
  LinkRun(table, firstMini, miniContainer);
  LinkRun(table, firstDir, directory);
  LinkRun(table, firstMiniFat, miniFat);
  for (uint64_t i = 0; i < fat; ++i) table[firstFat + i] = kFatSector;
  for (uint64_t i = 0; i < difat; ++i) table[firstDifat + i] = kDifatSector;

  Header h;
  h.fatSectors = static_cast<uint32_t>(fat);
  h.firstDirectorySector = firstDir;
  h.firstMiniFatSector = miniFat ? firstMiniFat : kEndOfChain;
  h.miniFatSectors = static_cast<uint32_t>(miniFat);
  h.firstDifatSector = difat ? firstDifat : kEndOfChain;
  h.difatSectors = static_cast<uint32_t>(difat);
  h.difat.fill(kFreeSector);
  for (uint64_t i = 0; i < std::min<uint64_t>(fat, kHeaderDifatCount); ++i) h.difat[i] = static_cast<uint32_t>(firstFat + i);

  Writer out(fd);
  uint8_t headerBytes[kHeaderSize];
  WriteHeader(h, headerBytes);
  bool ok = out.put(headerBytes);

  std::vector<uint8_t> chunk;
  // Data in memory goes out in one piece; stored data is read in steps of 64 KiB, so a large
  // stream need not fit in memory. Read errors keep their own code.
  auto copyStream = [&](Node& n) -> HRESULT {
    if (!n.stored) return out.put(std::span(n.data.data(), n.size)) ? S_OK : STG_E_WRITEFAULT;
    chunk.resize(1 << 16);
    for (uint64_t at = 0; at < n.size;) {
      size_t got = 0;
      if (HRESULT hr = read(n, at, std::span(chunk.data(), std::min<uint64_t>(chunk.size(), n.size - at)), got);
          FAILED(hr))
        return hr;
      if (!out.put(std::span(chunk.data(), got))) return STG_E_WRITEFAULT;
      at += got;
    }
    return S_OK;
  };
  for (Node* n : order) {
    if (!ok || !IsRegular(*n)) continue;
    if (HRESULT hr = copyStream(*n); FAILED(hr)) return hr;
    // Padding puts the next stream on the sector it was assigned: 5000 bytes get 120 zeros and
    // fill 10 sectors.
    ok = out.padTo(kSectorSize);
  }
  // The mini stream is gathered in memory: it is small and stays there.
  std::vector<uint8_t> miniData(miniBytes);
  for (size_t i = 0; i < order.size(); ++i) {
    Node& n = *order[i];
    if (!IsMini(n)) continue;
    size_t got = 0;
    // The start counts mini sectors, so 3 means byte 192. Gaps behind short streams keep the
    // vector's zeros.
    auto into = std::span(miniData.data() + static_cast<uint64_t>(entries[i].start) * kMiniSectorSize, n.size);
    if (HRESULT hr = read(n, 0, into, got); FAILED(hr)) return hr;
  }
  ok = ok && out.put(miniData) && out.padTo(kSectorSize);

  uint8_t entryBytes[kEntrySize];
  for (const DirEntry& e : entries) {
    WriteEntry(e, entryBytes);
    ok = ok && out.put(entryBytes);
  }
  // Spare slots in the last directory sector are written as empty entries and not as plain zeros,
  // because their links must say "no entry" and 0 would name the root. 5 entries take 2 sectors
  // and leave 3 such slots.
  for (uint64_t i = entries.size(); i < directory * (kSectorSize / kEntrySize); ++i) {
    WriteEntry(DirEntry{}, entryBytes);
    ok = ok && out.put(entryBytes);
  }
  for (uint32_t v : miniTable) ok = ok && out.put32(v);
  for (uint32_t v : table) ok = ok && out.put32(v);
  // DIFAT sectors: 127 FAT sector numbers each, then the next DIFAT sector.
  uint64_t listed = kHeaderDifatCount;
  for (uint64_t d = 0; d < difat; ++d) {
    // `listed` goes on from the header's 109 and is not reset between sectors; slots past the last
    // FAT sector are marked free.
    for (uint32_t i = 0; i < kSectorSize / 4 - 1; ++i, ++listed)
      ok = ok && out.put32(listed < fat ? static_cast<uint32_t>(firstFat + listed) : kFreeSector);
    ok = ok && out.put32(d + 1 < difat ? static_cast<uint32_t>(firstDifat + d + 1) : kEndOfChain);
  }
  ok = ok && out.flush();
  if (!ok) return STG_E_WRITEFAULT;
  // A file written over a longer one must not keep the old tail.
  if (::ftruncate(fd, static_cast<off_t>(kHeaderSize + total * kSectorSize)) != 0) return STG_E_WRITEFAULT;

  layout.header = h;
  layout.fat = std::move(table);
  layout.miniFat = std::move(miniTable);
  layout.miniStream = std::move(miniData);
  layout.starts.resize(order.size());
  for (size_t i = 0; i < order.size(); ++i) layout.starts[i] = entries[i].start;
  return S_OK;
}

}  // namespace platform::ole
