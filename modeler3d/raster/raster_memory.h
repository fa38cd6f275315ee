// The scan converter's per-frame work memory: typed free lists whose records
// come from geometry-core pools in large blocks, every block registered in a
// frame list and given back in one sweep when the frame is over. Any failed
// allocation sets RasterOutOfMemory; records are never returned one by one.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/pools.h"

extern std::int32_t RasterOutOfMemory;

inline constexpr int kFramePoolCapacity = 256;
struct FramePoolRecord {
  PoolHandle handles[kFramePoolCapacity];
  std::uint16_t count;
};
// Every block of the allocators below, and separately the depth-row blocks.
extern FramePoolRecord FramePoolList;
extern FramePoolRecord DepthRowPoolList;

// The owner link of a two-level record: the record's first field points back
// to it; a free link may keep its record attached for reuse.
struct RecordLink {
  RecordLink* next;
  void* record;
};

// One applied surface layer of a polygon, in the polygon's layer list
// through its owner link: its map entry, the order key of the list, the
// bounds of its map coordinates (max u reused for two shift bytes), its
// flags, the record of its linked entry and its layer number.
struct LayerRecord {
  RecordLink* owner;
  std::int16_t mapEntry;
  std::uint16_t orderKey;
  std::int32_t minU;
  std::int32_t minV;
  std::uint32_t flags;
  std::int32_t maxU;
  std::int32_t maxV;
  LayerRecord* linked;
  std::int16_t layerNumber;
};

// One applied surface layer's three map coordinates along an edge: at a
// pending edge (start, end, unused) each, once active (value, slope, base).
struct RasterWorkRecord {
  RecordLink* owner;
  std::int32_t coordinate[3][3];
  LayerRecord* layer;
};

// A partly covered or transparent surface piece of one pixel.
struct FragmentRecord {
  RecordLink* owner;
  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
  std::uint8_t transparency;
  std::uint16_t depth;
  std::uint16_t mask;
  std::uint8_t highlightBlue;
  std::uint8_t highlightGreen;
  std::uint8_t highlightRed;
  std::uint8_t flags;
  std::uint16_t fogFlag;
  std::uint16_t surfaceId;
};
inline constexpr std::uint8_t kFragmentCoverageOnly = 0x1;
inline constexpr std::uint8_t kFragmentOverBackground = 0x2;

// A node of a list of RasterWorkRecord chains (one per polygon vertex).
struct RasterNode {
  RasterNode* next;
  RecordLink* chain;
};

// One entry of a per-row bucket list: an object entry or a pending edge's address.
struct BucketEntry {
  BucketEntry* next;
  std::uintptr_t value;
};

// A 16-byte record of the vertex preparation, chained through its first field.
struct Record16 {
  Record16* next;
  std::uint8_t data[8];
};

RasterWorkRecord* AllocRasterRecords(int n);
// Puts a chain of work-record links, records attached, at the head of the free list.
void FreeRasterRecordChain(RecordLink* link);
RasterNode* AllocRasterNode();
void FreeRasterNodeList(RasterNode* node);

FragmentRecord* AllocFragmentRecord();
// Gives back a pixel's whole list of fragments (linked through their owner links).
RecordLink* FreeFragmentChain(RecordLink* first);

// 1, or 0 when no entry could be had. Popping an empty list answers 0.
int PushBucketEntry(BucketEntry** list, std::uintptr_t value);
std::uintptr_t PopBucketEntry(BucketEntry** list);

// n records chained through their first field, the last taken first; NULL for 0.
Record16* AllocRecord16Chain(int n);

// A row of 4096 depths filled with 0xFFFF, from the depth-row blocks.
std::uint16_t* AllocDepthRow();
// n 32-bit zeros in a frame block, in a depth-row block.
std::int32_t* AllocZeroedFrameInts(std::uint32_t n);
std::int32_t* AllocZeroedDepthArray(std::uint32_t n);

// The projection words of a map entry: three vectors and one value.
struct MapProjection {
  RecordLink* owner;
  std::int32_t words[10];
};

// A record of the object render pass.
struct PassRecord {
  RecordLink* owner;
  std::int32_t words[5];
};

// Records of the ray tracer, threaded through their first field while free.
struct RaySurface;
struct GridLink;
// A triangle of a traced object in camera space.
struct RayTriangle {
  RayTriangle* next;
  float a[3], b[3], c[3];     // corners
  float na[3], nb[3], nc[3];  // corner normals
  float e1[3];                // c - b
  float e2[3];                // a - c
  float n[3];                 // (b - a) x (c - a), twice the area long
  double d;                   // the mean of n . a, n . b and n . c
  const std::int32_t* lights[3];  // per corner: three light values for each light
  RaySurface* surface;
  std::int32_t axis;     // the largest component of n: 0 x, 1 y, 2 z
  std::int32_t flipped;  // n and d count as negated
};
// A triangle of a packed cell with the plane the walk tests first.
struct GridEntry {
  float n[3];
  double d;
  RayTriangle* triangle;
};
// A uniform grid of cells over the traced triangles' box; one cell is one
// unit of grid coordinates on each axis.
struct RayGrid {
  double origin[3];
  double scale[3];
  std::int16_t cells[3];
  GridLink** table;  // (iz * cells y + iy) * cells x + ix
  // The cell lists in their order, one cell after the other, once every
  // triangle is filed: cell i's entries run from packedStart[i] up to
  // packedStart[i + 1]. Null while the walk takes the lists.
  const GridEntry* packed;
  const std::int32_t* packedStart;
};
struct RayScene {
  RayScene* next;
  RayTriangle* triangles;
  std::int32_t zero;
  RayGrid grid;
  float viewCentre[3];  // the object's centre and radius for the reflection sampling
  double viewRadius;
  double viewValue;
};
// What the ray tracer knows of one polygon of a refracting object.
struct RaySurface {
  RaySurface* next;
  double refraction = 1.0;
  double reflection;
  double transparency;
  std::uint8_t colour[4];  // blue, green, red, transparency
  std::uint8_t quality;
  std::uint32_t packedLayers;
  std::uint16_t appliedLayers;
  LayerRecord* layers;
};
// A link of the ray grid's cell lists, threaded through its second field.
struct GridLink {
  void* item;
  GridLink* next;
};

LayerRecord* AllocLayerRecord();
LayerRecord* FreeLayerRecord(LayerRecord* layer);
MapProjection* AllocMapProjection();
PassRecord* AllocPassRecord();
RayTriangle* AllocRayTriangle();
RayTriangle* FreeRayTriangle(RayTriangle* triangle);
RayScene* AllocRayScene();
RaySurface* AllocRaySurface();
GridLink* AllocGridLink();

// A next pointer and 4096 depths filled with 0xFFFF, 63 to a block.
struct LinkedDepthRow {
  LinkedDepthRow* next;
  std::uint16_t depths[4096];
};
LinkedDepthRow* AllocLinkedDepthRow();
LinkedDepthRow* FreeLinkedDepthRow(LinkedDepthRow* row);

// n 32-bit entries in a frame block, not cleared.
std::int32_t* AllocFramePointers(std::uint32_t n);

// One array each of n x 44, n x 32 and n x 12 bytes in a pool of its own,
// in no frame list, given back by its own release (NULL with the flag set
// when the pool cannot be had; a new array replaces the last one).
std::uint8_t* AllocArray44(std::uint32_t n);
std::uint8_t* AllocArray32(std::uint32_t n);
std::uint8_t* AllocArray12(std::uint32_t n);
void ReleaseArray44();
void ReleaseArray32();
void ReleaseArray12();

// The texture values of an edge's two vertices.
struct TextureEnds {
  RecordLink* owner;
  std::int32_t start[3];
  std::uint16_t startWord;
  std::int32_t end[3];
  std::uint16_t endWord;
};

TextureEnds* AllocTextureEnds();
TextureEnds* FreeTextureEnds(TextureEnds* ends);

// The per-row object and polygon bucket heads of the frame's rows, each
// table in a frame block.
extern std::span<BucketEntry*> ObjectBuckets;
extern std::span<BucketEntry*> PolygonBuckets;

// Clears the flag for a new frame, starts the free lists empty and gives
// each of the rows an empty object and polygon bucket. 1, or 0 with the
// flag set when the tables cannot be had (the blocks taken stay in the
// frame list for the reset).
int PrepareFrameTables(int rows = 0);
void ResetFrameTables();
void ReleaseFramePools();
void ReleaseDepthRows();
