// A compound file in memory: the tree of storages and streams over the bytes
// of the file it was read from. Streams keep their bytes in the file until
// they are first written; saving lays the whole file out again.
#pragma once

#include <platform/ole.h>

#include "ole/compound_format.h"
#include "ole/element_name.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform::ole {

// Where a loaded compound file's bytes come from.
class Backing {
 public:
  virtual ~Backing() = default;
  virtual uint64_t size() const = 0;
  // Copies what exists of [offset, offset + out.size()); returns the count.
  virtual size_t readAt(uint64_t offset, std::span<uint8_t> out) const = 0;
};

// A host file opened for reading; null when it cannot be opened.
std::unique_ptr<Backing> OpenFileBacking(const std::string& hostPath);

struct Node {
  std::u16string name;
  uint8_t type = kEntryStream;  // kEntryStorage, kEntryStream or kEntryRoot
  Clsid clsid{};
  uint32_t stateBits = 0;
  uint64_t created = 0;
  uint64_t modified = 0;
  Node* parent = nullptr;
  bool removed = false;  // destroyed while an interface still held it

  // Streams: the bytes are in `data`, or, while `stored`, in the file at
  // `start` (mini sectors below the cutoff, sectors above it).
  uint64_t size = 0;
  bool stored = false;
  uint32_t start = kEndOfChain;
  bool chainReady = false;
  std::vector<uint32_t> chain;
  std::vector<uint8_t> data;

  std::map<std::u16string, std::unique_ptr<Node>, NameOrder> children;

  bool isStorage() const { return type != kEntryStream; }
};

class CompoundFile {
 public:
  // An empty file: a root storage and nothing else.
  CompoundFile();
  ~CompoundFile();

  // Reads the header, sector tables and directory. STG_E_FILEALREADYEXISTS
  // when the bytes are not a compound file, STG_E_INVALIDHEADER or
  // STG_E_DOCFILECORRUPT when they are damaged.
  static HRESULT Load(std::unique_ptr<Backing> backing, std::unique_ptr<CompoundFile>& out);

  Node& root() { return *root_; }
  bool dirty() const { return dirty_; }
  void touch() { dirty_ = true; }

  // Checks a stored stream's sector chain before it is used.
  HRESULT prepare(Node& stream);
  HRESULT read(Node& stream, uint64_t offset, std::span<uint8_t> out, size_t& got);
  HRESULT write(Node& stream, uint64_t offset, std::span<const uint8_t> in);
  HRESULT resize(Node& stream, uint64_t size);

  // Adds a new element under `parent`; the name must be free.
  Node& add(Node& parent, std::u16string name, uint8_t type);
  // Takes an element and everything below it out of the tree; interfaces
  // that still hold them see them as removed.
  void remove(Node& element);
  void rename(Node& element, std::u16string name);

  // Writes the whole file to `hostPath` and reads from it afterwards.
  HRESULT save(const std::string& hostPath);

 private:
  HRESULT loadTables();
  HRESULT loadTree(const std::vector<DirEntry>& entries);
  // Brings a stored stream into memory, at most its first `keep` bytes (a
  // stream cut shorter reads no more than it keeps).
  HRESULT materialize(Node& stream, uint64_t keep = UINT64_MAX);
  bool chainOf(const std::vector<uint32_t>& table, uint32_t start, uint64_t count, uint64_t limit,
               std::vector<uint32_t>& out) const;
  bool chainToEnd(uint32_t start, std::vector<uint32_t>& out) const;
  uint64_t sectorOffset(uint32_t sector) const { return (static_cast<uint64_t>(sector) + 1) * sectorSize_; }
  size_t readSectors(const std::vector<uint32_t>& chain, std::vector<uint8_t>& out) const;
  // What a save wrote: the tables that describe the new file.
  struct Layout {
    Header header;
    std::vector<uint32_t> fat;
    std::vector<uint32_t> miniFat;
    std::vector<uint8_t> miniStream;
    std::vector<uint32_t> starts;  // per element, in directory order
  };
  HRESULT writeFile(int fd, const std::vector<Node*>& order, Layout& layout);

  std::unique_ptr<Backing> backing_;
  Header header_;
  uint32_t sectorSize_ = kSectorSize;
  uint64_t sectorCount_ = 0;
  std::vector<uint32_t> fat_;
  std::vector<uint32_t> miniFat_;
  std::vector<uint8_t> miniStream_;
  std::unique_ptr<Node> root_;
  std::vector<std::unique_ptr<Node>> removed_;
  bool dirty_ = false;
};

// Largest stream this engine keeps (sizes are 32-bit in version 3 files).
constexpr uint64_t kMaxStreamSize = 0xFFFFFFFFull;

}  // namespace platform::ole
