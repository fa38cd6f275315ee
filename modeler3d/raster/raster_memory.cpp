#include "raster/raster_memory.h"

#include "raster/edge_table.h"
#include "raster/frame_renderer.h"
#include "raster/raster_records.h"

#include <algorithm>
#include <cstring>

std::int32_t RasterOutOfMemory = 0;
FramePoolRecord FramePoolList{};
FramePoolRecord DepthRowPoolList{};
std::span<BucketEntry*> ObjectBuckets;
std::span<BucketEntry*> PolygonBuckets;

namespace {

constexpr std::uint32_t kDepthRowLength = 4096;
constexpr std::uint32_t kDepthBlockBytes = 524280;

// A block of bytes registered in the list before use; a full list refuses it
// as out of memory so that nothing is written past the list's 256 handles.
void* TakeBlock(FramePoolRecord& list, std::uint32_t bytes) {
  if (list.count >= kFramePoolCapacity) {
    RasterOutOfMemory = 1;
    return nullptr;
  }
  PoolHandle handle = -1;
  if (PoolAlloc(bytes, 0, 1, &handle) != 0) {
    RasterOutOfMemory = 1;
    return nullptr;
  }
  list.handles[list.count++] = handle;
  return PoolBase(handle);
}

void ReleaseList(FramePoolRecord& list) {
  for (std::uint16_t i = 0; i < list.count; ++i) PoolFree(&list.handles[i]);
  list.count = 0;
}

// Records carved lazily from record blocks, each on an owner link kept on
// one free list; a freed record goes back with its link, still attached.
template <typename Record, std::uint32_t RecordBlockBytes, std::uint32_t LinkBlockBytes>
class TwoLevelList {
 public:
  static constexpr std::uint32_t kRecordsPerBlock = RecordBlockBytes / sizeof(Record);
  static constexpr std::uint32_t kLinksPerBlock = LinkBlockBytes / sizeof(RecordLink);

  Record* Alloc() {
    if (!head && !(head = NewLinks())) return nullptr;
    if (!head->record && !Carve()) return nullptr;
    RecordLink* link = head;
    head = link->next;
    auto* record = static_cast<Record*>(link->record);
    record->owner = link;
    return record;
  }
  void Push(RecordLink* first, RecordLink* last) {
    last->next = head;
    head = first;
  }
  RecordLink* head = nullptr;

 private:
  static RecordLink* NewLinks() {
    auto* links = static_cast<RecordLink*>(TakeBlock(FramePoolList, LinkBlockBytes));
    if (!links) return nullptr;
    for (std::uint32_t i = 0; i < kLinksPerBlock; ++i) links[i] = {i + 1 < kLinksPerBlock ? &links[i + 1] : nullptr, nullptr};
    return links;
  }
  bool Carve() {
    auto* records = static_cast<Record*>(TakeBlock(FramePoolList, RecordBlockBytes));
    if (!records) return false;
    RecordLink* link = head;
    for (std::uint32_t i = 0; i < kRecordsPerBlock; ++i) {
      link->record = &records[i];
      if (i + 1 == kRecordsPerBlock) break;
      if (!link->next && !(link->next = NewLinks())) return false;
      link = link->next;
    }
    return true;
  }
};

// Records threaded through their first field; a block is taken when the list runs dry.
template <typename Record, std::uint32_t BlockBytes>
class SingleLevelList {
 public:
  static constexpr std::uint32_t kRecordsPerBlock = BlockBytes / sizeof(Record);

  Record* Alloc() {
    if (!head) {
      auto* records = static_cast<Record*>(TakeBlock(FramePoolList, BlockBytes));
      if (!records) return nullptr;
      for (std::uint32_t i = 0; i < kRecordsPerBlock; ++i)
        records[i].next = i + 1 < kRecordsPerBlock ? &records[i + 1] : nullptr;
      head = records;
    }
    Record* record = head;
    head = record->next;
    record->next = nullptr;
    return record;
  }
  void Push(Record* first, Record* last) {
    last->next = head;
    head = first;
  }
  Record* head = nullptr;
};

TwoLevelList<RasterWorkRecord, 262136, 262136> workRecords;
TwoLevelList<RasterEdge, 131064, 65528> edges;
TwoLevelList<QuickEdgeRecord, 131064, 65528> quickEdges;
TwoLevelList<EdgeMapDeltas, 65528, 65528> mapDeltas;
TwoLevelList<RasterPolygon, 65528, 65528> polygons;
TwoLevelList<PendingEdge, 131064, 65528> pendingEdges;
TwoLevelList<TextureEnds, 65528, 65528> textureEnds;
TwoLevelList<FragmentRecord, 16376, 16376> fragments;
SingleLevelList<RasterNode, 65528> nodes;
SingleLevelList<BucketEntry, 65528> bucketEntries;
SingleLevelList<Record16, 65528> records16;
TwoLevelList<LayerRecord, 65528, 65528> layers;
TwoLevelList<MapProjection, 16376, 16376> mapProjections;
TwoLevelList<PassRecord, 16376, 16376> passRecords;
SingleLevelList<RayTriangle, 262136> rayTriangles;
SingleLevelList<RayScene, 16376> rayScenes;
SingleLevelList<RaySurface, 65528> raySurfaces;

// Grid links thread through their second field, so they have their own list.
GridLink* gridLinks = nullptr;

// Linked depth rows: 63 records of 8196 bytes threaded through a block.
constexpr std::uint32_t kLinkedRowsPerBlock = kDepthBlockBytes / sizeof(LinkedDepthRow);
LinkedDepthRow* linkedRows = nullptr;

// The three arrays of the vertex preparation, each in its own pool.
PoolHandle arrayPools[3] = {-1, -1, -1};

std::uint8_t* depthBlock = nullptr;
std::uint32_t depthRowsLeft = 0;

void ClearFreeLists() {
  workRecords.head = nullptr;
  edges.head = nullptr;
  quickEdges.head = nullptr;
  mapDeltas.head = nullptr;
  polygons.head = nullptr;
  pendingEdges.head = nullptr;
  textureEnds.head = nullptr;
  fragments.head = nullptr;
  nodes.head = nullptr;
  bucketEntries.head = nullptr;
  records16.head = nullptr;
  layers.head = nullptr;
  mapProjections.head = nullptr;
  passRecords.head = nullptr;
  rayTriangles.head = nullptr;
  rayScenes.head = nullptr;
  raySurfaces.head = nullptr;
  gridLinks = nullptr;
  linkedRows = nullptr;
}

std::uint8_t* AllocArray(int which, std::uint32_t bytes) {
  PoolHandle& pool = arrayPools[which];
  if (pool != -1) PoolFree(&pool);
  if (PoolAlloc(std::max(bytes, 1u), 0, 1, &pool) != 0) {
    RasterOutOfMemory = 1;
    return nullptr;
  }
  return PoolBase(pool);
}

void ReleaseArray(int which) {
  if (arrayPools[which] != -1) PoolFree(&arrayPools[which]);
}

RecordLink* ChainEnd(RecordLink* link) {
  while (link->next) link = link->next;
  return link;
}

}  // namespace

RasterWorkRecord* AllocRasterRecords(int n) {
  RasterWorkRecord* last = nullptr;
  for (int i = 0; i < n; ++i) {
    RasterWorkRecord* record = workRecords.Alloc();
    if (!record) return nullptr;
    record->owner->next = last ? last->owner : nullptr;
    last = record;
  }
  return last;
}

void FreeRasterRecordChain(RecordLink* link) {
  if (link) workRecords.Push(link, ChainEnd(link));
}

RasterNode* AllocRasterNode() { return nodes.Alloc(); }

void FreeRasterNodeList(RasterNode* node) {
  if (!node) return;
  RasterNode* last = node;
  for (RasterNode* n = node; n; n = n->next) {
    FreeRasterRecordChain(n->chain);
    last = n;
  }
  nodes.Push(node, last);
}

RasterEdge* AllocEdgeRecord() { return edges.Alloc(); }

RasterEdge* FreeEdgeRecord(RasterEdge* edge) {
  edges.Push(edge->owner, edge->owner);
  return edge;
}

QuickEdgeRecord* AllocQuickEdgeRecord() { return quickEdges.Alloc(); }

QuickEdgeRecord* FreeQuickEdgeRecord(QuickEdgeRecord* edge) {
  quickEdges.Push(edge->owner, edge->owner);
  return edge;
}

EdgeMapDeltas* AllocEdgeMapDeltas() { return mapDeltas.Alloc(); }

EdgeMapDeltas* FreeEdgeMapDeltas(EdgeMapDeltas* deltas) {
  mapDeltas.Push(deltas->owner, deltas->owner);
  return deltas;
}

RasterPolygon* AllocPolygonRecord() { return polygons.Alloc(); }

RasterPolygon* FreePolygonRecordWithLinks(RasterPolygon* polygon) {
  if (polygon->marker == 0) {
    for (LayerRecord* layer = polygon->layerList; layer;) {
      RecordLink* link = layer->owner;
      layer = link->next ? static_cast<LayerRecord*>(link->next->record) : nullptr;
      layers.Push(link, link);
    }
  }
  polygons.Push(polygon->owner, polygon->owner);
  return polygon;
}

LayerRecord* AllocLayerRecord() { return layers.Alloc(); }

LayerRecord* FreeLayerRecord(LayerRecord* layer) {
  layers.Push(layer->owner, layer->owner);
  return layer;
}

MapProjection* AllocMapProjection() { return mapProjections.Alloc(); }

PassRecord* AllocPassRecord() { return passRecords.Alloc(); }

RayTriangle* AllocRayTriangle() { return rayTriangles.Alloc(); }

RayTriangle* FreeRayTriangle(RayTriangle* triangle) {
  rayTriangles.Push(triangle, triangle);
  return triangle;
}

RayScene* AllocRayScene() { return rayScenes.Alloc(); }

RaySurface* AllocRaySurface() { return raySurfaces.Alloc(); }

GridLink* AllocGridLink() {
  constexpr std::uint32_t kPerBlock = 65528 / sizeof(GridLink);
  if (!gridLinks) {
    auto* block = static_cast<GridLink*>(TakeBlock(FramePoolList, 65528));
    if (!block) return nullptr;
    for (std::uint32_t i = 0; i < kPerBlock; ++i) block[i].next = i + 1 < kPerBlock ? &block[i + 1] : nullptr;
    gridLinks = block;
  }
  GridLink* link = gridLinks;
  gridLinks = link->next;
  link->next = nullptr;
  return link;
}

LinkedDepthRow* AllocLinkedDepthRow() {
  if (!linkedRows) {
    auto* block = static_cast<LinkedDepthRow*>(TakeBlock(FramePoolList, kDepthBlockBytes));
    if (!block) return nullptr;
    for (std::uint32_t i = 0; i < kLinkedRowsPerBlock; ++i)
      block[i].next = i + 1 < kLinkedRowsPerBlock ? &block[i + 1] : nullptr;
    linkedRows = block;
  }
  LinkedDepthRow* row = linkedRows;
  linkedRows = row->next;
  row->next = nullptr;
  std::fill(std::begin(row->depths), std::end(row->depths), std::uint16_t{0xFFFF});
  return row;
}

LinkedDepthRow* FreeLinkedDepthRow(LinkedDepthRow* row) {
  row->next = linkedRows;
  linkedRows = row;
  return row;
}

std::int32_t* AllocFramePointers(std::uint32_t n) {
  return static_cast<std::int32_t*>(TakeBlock(FramePoolList, std::max(n, 1u) * 4));
}

std::uint8_t* AllocArray44(std::uint32_t n) { return AllocArray(0, n * 44); }
std::uint8_t* AllocArray32(std::uint32_t n) { return AllocArray(1, n * 32); }
std::uint8_t* AllocArray12(std::uint32_t n) { return AllocArray(2, n * 12); }
void ReleaseArray44() { ReleaseArray(0); }
void ReleaseArray32() { ReleaseArray(1); }
void ReleaseArray12() { ReleaseArray(2); }

PendingEdge* AllocPendingEdge() { return pendingEdges.Alloc(); }

PendingEdge* FreePendingEdge(PendingEdge* edge) {
  pendingEdges.Push(edge->owner, edge->owner);
  return edge;
}

TextureEnds* AllocTextureEnds() { return textureEnds.Alloc(); }

TextureEnds* FreeTextureEnds(TextureEnds* ends) {
  textureEnds.Push(ends->owner, ends->owner);
  return ends;
}

FragmentRecord* AllocFragmentRecord() { return fragments.Alloc(); }

RecordLink* FreeFragmentChain(RecordLink* first) {
  if (first) fragments.Push(first, ChainEnd(first));
  return first;
}

int PushBucketEntry(BucketEntry** list, std::uintptr_t value) {
  BucketEntry* entry = bucketEntries.Alloc();
  if (!entry) return 0;
  entry->value = value;
  entry->next = *list;
  *list = entry;
  return 1;
}

std::uintptr_t PopBucketEntry(BucketEntry** list) {
  BucketEntry* entry = *list;
  if (!entry) return 0;
  *list = entry->next;
  const std::uintptr_t value = entry->value;
  bucketEntries.Push(entry, entry);
  return value;
}

Record16* AllocRecord16Chain(int n) {
  Record16* chain = nullptr;
  for (int i = 0; i < n; ++i) {
    Record16* record = records16.Alloc();
    if (!record) return nullptr;
    record->next = chain;
    chain = record;
  }
  return chain;
}

std::uint16_t* AllocDepthRow() {
  constexpr std::uint32_t kRowBytes = kDepthRowLength * sizeof(std::uint16_t);
  if (depthRowsLeft == 0) {
    depthBlock = static_cast<std::uint8_t*>(TakeBlock(DepthRowPoolList, kDepthBlockBytes));
    if (!depthBlock) return nullptr;
    depthRowsLeft = kDepthBlockBytes / kRowBytes;
  }
  auto* row = reinterpret_cast<std::uint16_t*>(depthBlock);
  depthBlock += kRowBytes;
  --depthRowsLeft;
  std::fill_n(row, kDepthRowLength, std::uint16_t{0xFFFF});
  return row;
}

std::int32_t* AllocZeroedFrameInts(std::uint32_t n) {
  auto* ints = static_cast<std::int32_t*>(TakeBlock(FramePoolList, std::max(n, 1u) * 4));
  if (ints) std::fill_n(ints, n, 0);
  return ints;
}

std::int32_t* AllocZeroedDepthArray(std::uint32_t n) {
  auto* ints = static_cast<std::int32_t*>(TakeBlock(DepthRowPoolList, std::max(n, 1u) * 4));
  if (ints) std::fill_n(ints, n, 0);
  return ints;
}

int PrepareFrameTables(int rows) {
  RasterOutOfMemory = 0;
  FrameEdgeCount = 0;
  ClearFreeLists();
  ObjectBuckets = PolygonBuckets = {};
  const auto count = static_cast<std::size_t>(std::max(rows, 0));
  if (count == 0) return 1;
  for (std::span<BucketEntry*>* table : {&ObjectBuckets, &PolygonBuckets}) {
    void* block = TakeBlock(FramePoolList, static_cast<std::uint32_t>(count * sizeof(BucketEntry*)));
    if (!block) return 0;
    *table = {static_cast<BucketEntry**>(block), count};
    std::fill(table->begin(), table->end(), nullptr);
  }
  return 1;
}

void ResetFrameTables() {
  ReleaseMapPictures();
  ReleaseFramePools();
  ClearFreeLists();
}

void ReleaseFramePools() {
  ReleaseList(FramePoolList);
  ObjectBuckets = PolygonBuckets = {};
  ClearFreeLists();
}

void ReleaseDepthRows() {
  ReleaseList(DepthRowPoolList);
  depthBlock = nullptr;
  depthRowsLeft = 0;
}
