// The records and entry points shared by the 3D program and the raster
// filter libraries: the call and driver blocks handed to a filter, the open
// block of a device driver, CGI parameter blocks and the function table of
// the GDI support library. Fields keep their order; pointers are native
// width, so the offsets are those of this build, pinned below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace filter_abi {

// A device driver: request -2 version, 0 open, 2 one function, -1 close.
using DriverEntry = int32_t (*)(void* context, int16_t request, void* block);
// The progress and message callback of the host.
using ProgressProc = int32_t (*)(uint32_t status, int32_t kind, int32_t subkind, int32_t a, int32_t b, int32_t c,
                                 int32_t d);

struct FilterDriverBlock {
  uint16_t kind;  // 2 for an import, 0 for an export
  uint16_t reserved0;
  uint32_t status;  // movable memory handle of the host's status record
  ProgressProc progress;
  DriverEntry exportEntry;  // the export filter's own driver
  uint32_t reserved[10];
  DriverEntry importEntry;  // the host's driver that an import plays to
};
static_assert(offsetof(FilterDriverBlock, status) == 4);
static_assert(offsetof(FilterDriverBlock, progress) == 8);
static_assert(offsetof(FilterDriverBlock, exportEntry) == 16);
static_assert(offsetof(FilterDriverBlock, importEntry) == 64);
static_assert(sizeof(FilterDriverBlock) == 72);

struct FilterCallBlock {
  uint32_t reserved0;
  uint32_t importSetup;  // the setup of an import; 0 on export
  // An import's user data (its picture builder), or the setup of an export.
  uintptr_t userData;
  int32_t* hostA;
  int32_t* hostB;
  int32_t* hostC;
  FilterDriverBlock* driver;
  uint32_t reserved1;
  uint32_t reserved2;
};
static_assert(offsetof(FilterCallBlock, importSetup) == 4);
static_assert(offsetof(FilterCallBlock, userData) == 8);
static_assert(offsetof(FilterCallBlock, hostA) == 16);
static_assert(offsetof(FilterCallBlock, driver) == 40);
static_assert(sizeof(FilterCallBlock) == 56);

// What a filter hands its driver with the open request.
struct CgiOpenBlock {
  uint32_t reserved0[9];
  uint32_t replySize;  // asked for; written back
  uint8_t* replyBuffer;
  uint32_t secondSize;
  uint32_t reserved1;
  FilterDriverBlock* driver;
  int32_t* description;  // at least kDescriptionEntries entries
};
inline constexpr int kDescriptionEntries = 60;
static_assert(offsetof(CgiOpenBlock, replySize) == 36);
static_assert(offsetof(CgiOpenBlock, replyBuffer) == 40);
static_assert(offsetof(CgiOpenBlock, secondSize) == 48);
static_assert(offsetof(CgiOpenBlock, driver) == 56);
static_assert(offsetof(CgiOpenBlock, description) == 64);

// A CGI function block: code, parameter length in bytes, the import's user
// data, then the parameters.
inline constexpr size_t kCgiCode = 0;
inline constexpr size_t kCgiLength = 4;
inline constexpr size_t kCgiUserData = 8;
inline constexpr size_t kCgiParams = 16;
// Cell array: corners P at 16 and Q at 40 (x, y doubles), columns 88,
// rows 92, local colour precision 96, cells (or their address) at 102.
inline constexpr size_t kCellP = 16;
inline constexpr size_t kCellQ = 40;
inline constexpr size_t kCellColumns = 88;
inline constexpr size_t kCellRows = 92;
inline constexpr size_t kCellPrecision = 96;
inline constexpr size_t kCellData = 102;
// A point record of the filters' point lists.
inline constexpr size_t kPointRecordSize = 24;
// Generalized drawing primitive identifier of the raster header.
inline constexpr int32_t kRasterHeaderGdp = -5;

inline constexpr int32_t kDriverVersion = 0x2000003;

// Filter entry points.
using CreateSetupProc = uint32_t (*)(int32_t, int32_t, int32_t, int32_t);
using DestroySetupProc = int32_t (*)(uint32_t setup);
using EscapeSetupProc = int32_t (*)(uint32_t setup, int32_t code, int32_t size, void* data, int32_t, int32_t);
using FilterVersionProc = int32_t (*)();
using ImportFileProc = int32_t (*)(int32_t, const char*, const char*, const char* path, FilterCallBlock* block);

// One entry of the candidate table the program hands the file-type
// detector: the type number in the top byte with 8 in the low byte, and the
// filter's file name.
struct FileTypeCandidate {
  uint32_t id;
  const char* filterName;
};
static_assert(offsetof(FileTypeCandidate, filterName) == 8);
inline constexpr int kFileTypeCandidates = 48;
// The detector's answer when no installed filter reads the file.
inline constexpr uint16_t kNoFileType = 0xFFFF;
// The detector's entry: 0, the file name, the table, its size in bytes, 0, 0.
using FileTypeInstalledProc = uint16_t (*)(int32_t, const char* path, const FileTypeCandidate* table,
                                           uint32_t size, int32_t, int32_t);

// The GDI support library: a CGI handle and its table of output functions,
// each called with the handle first.
using CgiHandle = uint32_t;
using GdsfEntry = void (*)();
inline constexpr int kGdsfEntries = 281;
using OpenCgiProc = CgiHandle (*)(int32_t);
using GetGdsfAddrProc = const GdsfEntry* (*)(CgiHandle);

// A coordinate passed to the table: its first four bytes hold the value.
struct CgiCoord {
  int32_t value;
  int32_t reserved;
};
struct CgiPoint {
  CgiCoord x;
  CgiCoord y;
};
static_assert(sizeof(CgiPoint) == 16);

namespace gdsf {
inline constexpr int kBeginPic = 5;
inline constexpr int kBeginPicBody = 6;
inline constexpr int kEndPic = 7;
inline constexpr int kDescriptor22 = 22;
inline constexpr int kDescriptor23 = 23;
inline constexpr int kDescriptor25 = 25;
inline constexpr int kDescriptor26 = 26;
inline constexpr int kDescriptor27 = 27;
inline constexpr int kScalingMode = 44;
inline constexpr int kColourSelection = 46;
inline constexpr int kVdcExtent = 51;
inline constexpr int kBackground = 52;
inline constexpr int kDescriptor62 = 62;
inline constexpr int kCellRows = 92;
inline constexpr int kBeginCells = 118;
inline constexpr int kEndCells = 119;
inline constexpr int kColourTable = 154;
inline constexpr int kOpenBlock = 221;
inline constexpr int kCloseBlock = 222;
inline constexpr int kErrorInquiry = 264;
inline constexpr int kInit = 267;
inline constexpr int kOpenDevice = 269;
inline constexpr int kCloseDevice = 270;
inline constexpr int kCloseOutput = 271;
inline constexpr int kCloseHandle = 272;
inline constexpr int kPictureRect = 274;
inline constexpr int kHostVariables = 280;

using Plain = int16_t (*)(CgiHandle);
using Value = int16_t (*)(CgiHandle, int32_t);
using Text = int16_t (*)(CgiHandle, const char*);
using ScalingMode = int16_t (*)(CgiHandle, int16_t mode, double scale);
using Rectangle = int16_t (*)(CgiHandle, const CgiPoint* first, const CgiPoint* second);
using Colour = int16_t (*)(CgiHandle, int32_t red, int32_t green, int32_t blue);
using CellRows = int16_t (*)(CgiHandle, const CgiPoint* p, const CgiPoint* q, const CgiPoint* r,
                             const int32_t dimensions[2], int32_t precision, int32_t mode, const uint8_t* cells);
using BeginCells = int16_t (*)(CgiHandle, const CgiPoint* p, const CgiPoint* q, const CgiPoint* r,
                               const int32_t dimensions[2], int32_t precision, int32_t mode, int32_t packing,
                               uint8_t bytes, int32_t transparency);
using ColourTable = int16_t (*)(CgiHandle, int32_t first, int32_t count, const uint8_t* rgb);
using NamedBlock = int16_t (*)(CgiHandle, int32_t kind, const char* name);
using ErrorInquiry = int16_t (*)(CgiHandle, int32_t which, int32_t* count, int32_t* code);
using Init = int16_t (*)(CgiHandle, const char* output, const char* empty, int32_t zero, uint32_t setup,
                         FilterDriverBlock* driver);
using HostVariables = int16_t (*)(CgiHandle, int32_t* a, int32_t* b, int32_t* c);
}  // namespace gdsf

// Little-endian field access of parameter blocks, which need not be aligned.
template <class T>
T Read(const void* block, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(block) + offset, sizeof value);
  return value;
}
template <class T>
void Write(void* block, size_t offset, T value) {
  std::memcpy(static_cast<uint8_t*>(block) + offset, &value, sizeof value);
}

}  // namespace filter_abi
