// Reading a compound file's tables and directory, and the streams' bytes.
// Every sector number, chain and count read from the file is checked against
// the file's real size before it is used or allocated for.
#include "ole/compound_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::ole {
namespace {

// Loads a compound file from a byte source and edits its tree of storages and streams in memory.
// Load checks the header, loadTables then builds the sector tables and the mini stream, and
// loadTree turns the directory entries into nodes. A loaded stream with content keeps only its
// start sector until prepare follows its chain for the first read. Before write or resize changes
// such a stream, materialize moves its bytes into memory, and from then on it is served from
// there. Changes to streams or the tree set dirty_, which loadTree clears when a load ends.
class FileBacking final : public Backing {
 public:
  FileBacking(int fd, uint64_t size) : fd_(fd), size_(size) {}
  // The object owns the descriptor it was built with, and closes it here.
  ~FileBacking() override { ::close(fd_); }
  uint64_t size() const override { return size_; }
  size_t readAt(uint64_t offset, std::span<uint8_t> out) const override {
    size_t done = 0;
    while (done < out.size()) {
      // pread may return less than asked, so the loop goes on until the span is full. End of file
      // or an error stops it, and the caller sees only a smaller count.
      ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
  uint64_t size_;
};

// Units needed to hold a bytes: 513 bytes in sectors of 512 take 2, and 0 bytes take none.
uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

void MarkRemoved(Node& node) {
  node.removed = true;
  for (auto& [name, child] : node.children) MarkRemoved(*child);
}

}  // namespace

std::unique_ptr<Backing> OpenFileBacking(const std::string& hostPath) {
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Only regular files are accepted, since the size taken here bounds the later sector checks, and
  // pipes or devices have no such size.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<FileBacking>(fd, static_cast<uint64_t>(st.st_size));
}

CompoundFile::CompoundFile() : root_(std::make_unique<Node>()) {
  root_->name = u"Root Entry";
  root_->type = kEntryRoot;
}

CompoundFile::~CompoundFile() = default;

// `out` is assigned only when everything has loaded, so a failure leaves the caller's pointer as
// it was. The backing is consumed once the header has passed.
HRESULT CompoundFile::Load(std::unique_ptr<Backing> backing, std::unique_ptr<CompoundFile>& out) {
  uint8_t bytes[kHeaderSize];
  size_t got = backing->readAt(0, bytes);
  auto file = std::make_unique<CompoundFile>();
  switch (ParseHeader(std::span(bytes, got), file->header_)) {
    case HeaderCheck::NotCompound:
      return STG_E_FILEALREADYEXISTS;
    case HeaderCheck::Invalid:
      return STG_E_INVALIDHEADER;
    case HeaderCheck::Ok:
      break;
  }
  file->backing_ = std::move(backing);
  file->sectorSize_ = 1u << file->header_.sectorShift;
  // The header takes up one whole sector, and sector 0 follows it. A file of 1600 bytes with
  // 512-byte sectors has 1088 bytes after the header, hence 3 sectors, the last one partial.
  uint64_t bytesAfterHeader = file->backing_->size() > file->sectorSize_ ? file->backing_->size() - file->sectorSize_ : 0;
  file->sectorCount_ = std::min<uint64_t>(CeilDiv(bytesAfterHeader, file->sectorSize_), kMaxRegularSector);
  try {
    if (HRESULT hr = file->loadTables(); FAILED(hr)) return hr;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  out = std::move(file);
  return S_OK;
}

size_t CompoundFile::readSectors(const std::vector<uint32_t>& chain, std::vector<uint8_t>& out) const {
  // The buffer starts as zeros, so whatever a short read does not deliver stays zero. For the
  // chain 5, 6, 7, 9 the loop makes two reads, one of three sectors and one of a single sector.
  out.assign(chain.size() * sectorSize_, 0);
  size_t total = 0;
  for (size_t i = 0; i < chain.size();) {
    // Neighbouring sectors are read in one call.
    size_t run = 1;
    while (i + run < chain.size() && chain[i + run] == chain[i] + run) ++run;
    total += backing_->readAt(sectorOffset(chain[i]), std::span(out.data() + i * sectorSize_, run * sectorSize_));
    i += run;
  }
  return total;
}

// Follows exactly `count` links from `start`, and on success every number in `out` is below
// `limit` and occurs once. The link after the last one is not looked at. A count of 0 succeeds
// with an empty chain.
bool CompoundFile::chainOf(const std::vector<uint32_t>& table, uint32_t start, uint64_t count, uint64_t limit,
                           std::vector<uint32_t>& out) const {
  out.clear();
  limit = std::min<uint64_t>(limit, table.size());
  // Tested before the reserve, so a damaged size cannot ask for more entries than the table has.
  if (count > limit) return false;
  out.reserve(count);
  uint32_t at = start;
  for (uint64_t i = 0; i < count; ++i) {
    // This also catches a chain that ends too early, because the end marker lies above any valid
    // limit.
    if (at >= limit) return false;
    out.push_back(at);
    at = table[at];
  }
  // A chain that meets itself is a loop, whatever its length.
  std::vector<uint32_t> sorted(out);
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// For chains whose length is not recorded. A start that is already the end marker gives an empty
// chain and success, so a caller that needs at least one sector must test for that.
bool CompoundFile::chainToEnd(uint32_t start, std::vector<uint32_t>& out) const {
  out.clear();
  uint64_t limit = std::min<uint64_t>(sectorCount_, fat_.size());
  for (uint32_t at = start; at != kEndOfChain; at = fat_[at]) {
    // The length test ends a loop such as 3, 4, 3, which would never come to the end marker.
    if (at >= limit || out.size() >= limit) return false;
    out.push_back(at);
  }
  std::vector<uint32_t> sorted(out);
  std::sort(sorted.begin(), sorted.end());
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

HRESULT CompoundFile::loadTables() {
  const Header& h = header_;
  const uint32_t perSector = sectorSize_ / 4;
  // No table can have more sectors than the file, and the check comes before memory is reserved by
  // that count.
  if (h.fatSectors > sectorCount_ || h.difatSectors > sectorCount_) return STG_E_DOCFILECORRUPT;

  // The FAT's own sectors: the header's list, then the DIFAT chain.
  std::vector<uint32_t> fatSectors;
  fatSectors.reserve(h.fatSectors);
  for (uint32_t i = 0; i < kHeaderDifatCount && fatSectors.size() < h.fatSectors; ++i) fatSectors.push_back(h.difat[i]);
  std::vector<uint8_t> sector(sectorSize_);
  uint32_t difat = h.firstDifatSector;
  // A DIFAT sector of 512 bytes holds 127 FAT sector numbers, and its last slot names the next
  // DIFAT sector. The header's count of DIFAT sectors limits the steps, so a chain that loops
  // still ends.
  for (uint64_t steps = 0; fatSectors.size() < h.fatSectors; ++steps) {
    if (difat >= sectorCount_ || steps >= h.difatSectors) return STG_E_DOCFILECORRUPT;
    if (backing_->readAt(sectorOffset(difat), sector) != sectorSize_) return STG_E_DOCFILECORRUPT;
    for (uint32_t i = 0; i + 1 < perSector && fatSectors.size() < h.fatSectors; ++i)
      fatSectors.push_back(Load32(sector.data() + 4 * i));
    difat = Load32(sector.data() + 4 * (perSector - 1));
  }
  // Checked once for both sources, as the numbers from the header and from the DIFAT chain were
  // collected unchecked.
  for (uint32_t s : fatSectors)
    if (s >= sectorCount_) return STG_E_DOCFILECORRUPT;

  std::vector<uint8_t> bytes;
  readSectors(fatSectors, bytes);
  fat_.resize(bytes.size() / 4);
  for (size_t i = 0; i < fat_.size(); ++i) fat_[i] = Load32(bytes.data() + 4 * i);

  std::vector<uint32_t> chain;
  // The directory needs the FAT built above. An empty chain is refused because entry 0, the root,
  // is used without further tests.
  if (!chainToEnd(h.firstDirectorySector, chain) || chain.empty()) return STG_E_DOCFILECORRUPT;
  readSectors(chain, bytes);
  std::vector<DirEntry> entries(bytes.size() / kEntrySize);
  for (size_t i = 0; i < entries.size(); ++i)
    entries[i] = ParseEntry(std::span<const uint8_t, kEntrySize>(bytes.data() + i * kEntrySize, kEntrySize),
                            h.majorVersion);
  if (entries[0].type != kEntryRoot) return STG_E_DOCFILECORRUPT;

  if (h.firstMiniFatSector != kEndOfChain) {
    if (!chainToEnd(h.firstMiniFatSector, chain)) return STG_E_DOCFILECORRUPT;
    readSectors(chain, bytes);
    miniFat_.resize(bytes.size() / 4);
    for (size_t i = 0; i < miniFat_.size(); ++i) miniFat_[i] = Load32(bytes.data() + 4 * i);
  }

  // The mini stream lives in the root entry's chain; it is small enough to
  // keep in memory and bounded by the file's size.
  const DirEntry& root = entries[0];
  if (root.size > 0) {
    // A root size of 1000 with 512-byte sectors takes 2 sectors; the 1024 bytes read are then
    // trimmed to 1000, so the vector's size is the true length that prepare measures against.
    uint64_t needed = CeilDiv(root.size, sectorSize_);
    if (!chainOf(fat_, root.start, needed, sectorCount_, chain)) return STG_E_DOCFILECORRUPT;
    readSectors(chain, miniStream_);
    miniStream_.resize(root.size);
  }
  return loadTree(entries);
}

// Walks the directory with two explicit stacks, one for storages still to be opened and one for
// the siblings within a storage, so deep nesting in a file does not deepen the call stack.
HRESULT CompoundFile::loadTree(const std::vector<DirEntry>& entries) {
  const DirEntry& rootEntry = entries[0];
  root_->clsid = rootEntry.clsid;
  root_->stateBits = rootEntry.stateBits;
  root_->created = rootEntry.created;
  root_->modified = rootEntry.modified;

  std::vector<bool> seen(entries.size());
  // The root counts as visited, so an entry that links back to it is refused like any other entry
  // reached twice.
  seen[0] = true;
  std::vector<std::pair<Node*, uint32_t>> storages{{root_.get(), rootEntry.child}};
  std::vector<uint32_t> siblings;
  while (!storages.empty()) {
    // The pair is copied, as pop_back destroys the stored one.
    auto [parent, top] = storages.back();
    storages.pop_back();
    siblings.assign(1, top);
    while (!siblings.empty()) {
      uint32_t id = siblings.back();
      siblings.pop_back();
      if (id == kNoEntry) continue;
      if (id >= entries.size() || seen[id]) return STG_E_DOCFILECORRUPT;
      seen[id] = true;
      const DirEntry& e = entries[id];
      if (e.type != kEntryStorage && e.type != kEntryStream) return STG_E_DOCFILECORRUPT;
      // Both neighbours are queued before the duplicate name test, so skipping an element does not
      // lose the siblings linked through it.
      siblings.push_back(e.left);
      siblings.push_back(e.right);
      // A second element of the same name cannot be addressed; it is skipped.
      if (parent->children.contains(e.name)) continue;
      Node& node = add(*parent, e.name, e.type);
      node.clsid = e.clsid;
      node.stateBits = e.stateBits;
      node.created = e.created;
      node.modified = e.modified;
      if (e.type == kEntryStorage) {
        storages.emplace_back(&node, e.child);
      } else {
        node.size = e.size;
        // An empty stream has no sectors and is treated as held in memory. For the others the
        // start sector is taken unchecked, and prepare validates it on first use.
        node.stored = e.size > 0;
        node.start = e.start;
      }
    }
  }
  // add() has marked the file as changed for each node, though the tree now matches what was read.
  dirty_ = false;
  return S_OK;
}

// The checked chain is kept, so later reads skip the walk. A failure is not remembered, and the
// next call checks again.
HRESULT CompoundFile::prepare(Node& stream) {
  if (!stream.stored || stream.chainReady) return S_OK;
  bool ok;
  if (stream.size < kMiniStreamCutoff) {
    // Only whole mini sectors count towards the limit, which keeps the copies in read() inside the
    // mini stream.
    ok = chainOf(miniFat_, stream.start, CeilDiv(stream.size, kMiniSectorSize), miniStream_.size() / kMiniSectorSize,
                 stream.chain);
  } else {
    ok = chainOf(fat_, stream.start, CeilDiv(stream.size, sectorSize_), sectorCount_, stream.chain);
  }
  if (!ok) return STG_E_DOCFILECORRUPT;
  stream.chainReady = true;
  return S_OK;
}

// Reading at or past the end succeeds with a count of 0, and a read across the end is cut to what
// the stream has.
HRESULT CompoundFile::read(Node& stream, uint64_t offset, std::span<uint8_t> out, size_t& got) {
  got = 0;
  if (offset >= stream.size) return S_OK;
  size_t count = std::min<uint64_t>(out.size(), stream.size - offset);
  if (!stream.stored) {
    std::memcpy(out.data(), stream.data.data() + offset, count);
    got = count;
    return S_OK;
  }
  if (HRESULT hr = prepare(stream); FAILED(hr)) return hr;
  // The stream's size decides where its bytes are, so it must not change while the stream is
  // stored.
  bool mini = stream.size < kMiniStreamCutoff;
  const uint64_t unit = mini ? kMiniSectorSize : sectorSize_;
  while (got < count) {
    uint64_t at = offset + got;
    size_t index = at / unit;
    uint64_t within = at % unit;
    size_t run = 1;
    // Joins neighbouring sectors until the request is covered. With 512-byte sectors, offset 700
    // and 1000 bytes wanted, the read starts 188 bytes into the chain's second sector, and a run
    // of up to 3 sectors supplies all 1000 at once.
    while (index + run < stream.chain.size() && stream.chain[index + run] == stream.chain[index] + run &&
           run * unit < count - got + within)
      ++run;
    size_t n = std::min<uint64_t>(run * unit - within, count - got);
    uint64_t from = static_cast<uint64_t>(stream.chain[index]) * unit + within;
    if (mini) {
      std::memcpy(out.data() + got, miniStream_.data() + from, n);
    } else {
      // Sector numbers start after the header's sector, hence the added sector size. The mini
      // stream has no header and needs no such shift.
      size_t read = backing_->readAt(from + sectorSize_, out.subspan(got, n));
      // The last sector of a file may be cut short; its missing tail reads as zeros.
      std::memset(out.data() + got + read, 0, n - read);
    }
    got += n;
  }
  return S_OK;
}

HRESULT CompoundFile::materialize(Node& stream, uint64_t keep) {
  if (!stream.stored) return S_OK;
  const uint64_t kept = std::min(stream.size, keep);
  // A damaged entry may claim more than the whole file holds.
  if (kept > sectorCount_ * sectorSize_) return STG_E_DOCFILECORRUPT;
  try {
    std::vector<uint8_t> bytes(kept);
    size_t got = 0;
    // With nothing to keep, the chain is never looked at, so a stream can be emptied even if its
    // chain is damaged. Otherwise read() needs `stored` and the old size still in place, which is
    // why the flags change only afterwards.
    if (HRESULT hr = kept > 0 ? read(stream, 0, bytes, got) : S_OK; FAILED(hr)) return hr;
    stream.data = std::move(bytes);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  stream.stored = false;
  stream.chainReady = false;
  stream.chain.clear();
  return S_OK;
}

// An empty write changes nothing, even beyond the end. Otherwise the whole stream is brought into
// memory first, because the bytes around the written range must survive.
HRESULT CompoundFile::write(Node& stream, uint64_t offset, std::span<const uint8_t> in) {
  if (in.empty()) return S_OK;
  // Subtracting from the limit avoids a sum of offset and length that could wrap.
  if (offset > kMaxStreamSize || in.size() > kMaxStreamSize - offset) return STG_E_MEDIUMFULL;
  if (HRESULT hr = materialize(stream); FAILED(hr)) return hr;
  try {
    // Growth fills any gap with zeros: 4 bytes written at offset 20 of a 10-byte stream make it 24
    // long, with bytes 10 to 19 zero.
    if (offset + in.size() > stream.data.size()) stream.data.resize(offset + in.size());
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  std::memcpy(stream.data.data() + offset, in.data(), in.size());
  stream.size = stream.data.size();
  dirty_ = true;
  return S_OK;
}

HRESULT CompoundFile::resize(Node& stream, uint64_t size) {
  if (size > kMaxStreamSize) return STG_E_MEDIUMFULL;
  if (size == stream.size) return S_OK;
  // Cutting a stored stream from 10000 bytes to 100 loads just the first 100. The stream's size is
  // updated only after the buffer has been resized.
  if (HRESULT hr = materialize(stream, size); FAILED(hr)) return hr;
  try {
    stream.data.resize(size);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  stream.size = size;
  dirty_ = true;
  return S_OK;
}

// The node's own name must equal its key in the parent's map, since remove and rename look it up
// by that name. With a name already taken, emplace would insert nothing and the returned reference
// would dangle.
Node& CompoundFile::add(Node& parent, std::u16string name, uint8_t type) {
  auto node = std::make_unique<Node>();
  node->name = name;
  node->type = type;
  node->parent = &parent;
  Node& added = *node;
  parent.children.emplace(std::move(name), std::move(node));
  dirty_ = true;
  return added;
}

// The element must have a parent, so the root cannot be passed.
void CompoundFile::remove(Node& element) {
  auto& siblings = element.parent->children;
  auto it = siblings.find(element.name);
  MarkRemoved(element);
  // The node is moved out before the erase, which would otherwise destroy it. It stays in removed_
  // with its subtree, so references to it remain valid as long as this object lives.
  removed_.push_back(std::move(it->second));
  siblings.erase(it);
  dirty_ = true;
}

// A map key cannot be changed in place, so the entry is taken out and inserted again. The node
// keeps its address, and its children's parent pointers stay right. The new name must not belong
// to another sibling.
void CompoundFile::rename(Node& element, std::u16string name) {
  auto& siblings = element.parent->children;
  auto it = siblings.find(element.name);
  std::unique_ptr<Node> node = std::move(it->second);
  siblings.erase(it);
  node->name = name;
  siblings.emplace(std::move(name), std::move(node));
  dirty_ = true;
}

}  // namespace platform::ole
