// The GDI support library of the kit: CGI handles whose table of output
// functions turns an exporter's picture into CGI functions for the export
// filter's own device driver, and keeps the first failure it answers for
// the error inquiry.
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "filters/filter_records.h"

namespace fa = filter_abi;
namespace gdsf = filter_abi::gdsf;

namespace {

// Turns calls through a function table into numbered parameter blocks for an export driver's entry
// point. C_OpenCGI makes a session, C_GetGDSFAddr gives the table shared by all handles, and Init
// ties the session to a driver. OpenDevice, the picture and cell functions and CloseDevice then
// each build a block and pass it on through Send. CloseHandle closes the driver and drops the
// session. The sessions map holds all that is kept between calls.
struct Session {
  fa::FilterDriverBlock* driver = nullptr;
  // Kept from Init until OpenDevice passes it to the driver.
  uint32_t setup = 0;
  // The first failure of the session, 0 while there is none; later failures do not replace it.
  int32_t errorCode = 0;
  // Set once the driver has accepted its opening call, so that CloseHandle sends a closing call
  // only to a driver that was opened.
  bool open = false;
  int32_t bits = 24;
};

std::map<fa::CgiHandle, Session> sessions;
fa::CgiHandle nextHandle = 1;

// Gives null for a handle never issued or already closed; the functions that drive a session
// answer 1 then.
Session* Find(fa::CgiHandle handle) {
  auto found = sessions.find(handle);
  return found == sessions.end() ? nullptr : &found->second;
}

// Sends one function to the filter's driver; a failure stays pending.
int16_t Send(Session& session, int32_t code, std::vector<uint8_t> block = std::vector<uint8_t>(fa::kCgiParams)) {
  // A function sent before a successful Init has no driver to go to; it counts as error 1 unless
  // an earlier error is pending.
  if (!session.driver || !session.driver->exportEntry) {
    if (!session.errorCode) session.errorCode = 1;
    return 1;
  }
  fa::Write<int32_t>(block.data(), fa::kCgiCode, code);
  // The length covers only what follows the fixed part of kCgiParams bytes, so a block must be at
  // least that long. The default block is just the fixed part and gives length 0.
  fa::Write<uint32_t>(block.data(), fa::kCgiLength, static_cast<uint32_t>(block.size() - fa::kCgiParams));
  // The second argument selects the kind of call: 0 opens the driver, 2 carries a function block,
  // -1 closes.
  const int32_t answer = session.driver->exportEntry(nullptr, 2, block.data());
  if (answer != 0 && !session.errorCode) session.errorCode = answer;
  // The caller only learns 0 or 1; the driver's own code is fetched through ErrorInquiry.
  return answer != 0 ? 1 : 0;
}

int16_t Ignore(fa::CgiHandle) { return 0; }
int16_t IgnoreValue(fa::CgiHandle, int32_t) { return 0; }

int16_t BeginPic(fa::CgiHandle handle, const char*) {
  Session* s = Find(handle);
  return s ? Send(*s, 3) : 1;
}
int16_t BeginPicBody(fa::CgiHandle handle) {
  Session* s = Find(handle);
  return s ? Send(*s, 4) : 1;
}
int16_t EndPic(fa::CgiHandle handle) {
  Session* s = Find(handle);
  return s ? Send(*s, 5) : 1;
}
int16_t Scaling(fa::CgiHandle, int16_t, double) { return 0; }
int16_t Extent(fa::CgiHandle, const fa::CgiPoint*, const fa::CgiPoint*) { return 0; }
int16_t Background(fa::CgiHandle, int32_t, int32_t, int32_t) { return 0; }

int16_t ColourTable(fa::CgiHandle handle, int32_t, int32_t count, const uint8_t* rgb) {
  Session* s = Find(handle);
  // The count is checked before it sizes the block: 256 colours take 20 + 768 = 788 bytes.
  if (!s || count < 0 || count > 256) return 1;
  std::vector<uint8_t> block(20 + static_cast<size_t>(count) * 3);
  std::memcpy(block.data() + 20, rgb, static_cast<size_t>(count) * 3);
  return Send(*s, 1314, block);
}

int16_t BeginCells(fa::CgiHandle handle, const fa::CgiPoint*, const fa::CgiPoint*, const fa::CgiPoint*,
                   const int32_t dimensions[2], int32_t precision, int32_t, int32_t, uint8_t, int32_t) {
  Session* s = Find(handle);
  if (!s) return 1;
  // The sign of the precision is dropped here, so -24 and 24 both announce 24 bits.
  s->bits = precision < 0 ? -precision : precision;
  // The block starts zeroed, so fields not written below reach the driver as 0.
  std::vector<uint8_t> header(24 + 2 * fa::kPointRecordSize + 4 + 28);
  fa::Write<int32_t>(header.data(), 16, fa::kRasterHeaderGdp);
  fa::Write<int32_t>(header.data(), 20, 2);
  fa::Write<uint16_t>(header.data(), 72, 28);
  fa::Write<uint16_t>(header.data(), 76, static_cast<uint16_t>(dimensions[0]));
  fa::Write<uint16_t>(header.data(), 80, static_cast<uint16_t>(dimensions[1]));
  fa::Write<int32_t>(header.data(), 84, s->bits);
  return Send(*s, 1034, header);
}

int16_t CellRows(fa::CgiHandle handle, const fa::CgiPoint* p, const fa::CgiPoint*, const fa::CgiPoint*,
                 const int32_t dimensions[2], int32_t precision, int32_t, const uint8_t* cells) {
  Session* s = Find(handle);
  if (!s) return 1;
  // The cell pointer is the last field, so the block ends right behind it.
  std::vector<uint8_t> block(fa::kCellData + sizeof(uintptr_t));
  // Only the y of the first point is passed on, which places the rows; its x stays 0.
  fa::Write<double>(block.data(), fa::kCellP + 8, p->y.value);
  fa::Write<int32_t>(block.data(), fa::kCellColumns, dimensions[0]);
  fa::Write<int32_t>(block.data(), fa::kCellRows, dimensions[1]);
  fa::Write<int32_t>(block.data(), fa::kCellPrecision, precision);
  // The address goes into the block, not the pixels, so the caller's cells must stay valid while
  // the driver handles this call.
  fa::Write<uintptr_t>(block.data(), fa::kCellData, reinterpret_cast<uintptr_t>(cells));
  return Send(*s, 1033, block);
}

int16_t OpenBlock(fa::CgiHandle, int32_t, const char*) { return 0; }

// Reports the pending error without clearing it, so asking again gives the same answer. An unknown
// handle reports error 1, and either output pointer may be null.
int16_t ErrorInquiry(fa::CgiHandle handle, int32_t, int32_t* count, int32_t* code) {
  Session* s = Find(handle);
  const int32_t pending = s ? s->errorCode : 1;
  if (count) *count = pending ? 1 : 0;
  if (code) *code = pending;
  return 0;
}

int16_t Init(fa::CgiHandle handle, const char*, const char*, int32_t, uint32_t setup, fa::FilterDriverBlock* driver) {
  Session* s = Find(handle);
  if (!s || !driver || !driver->exportEntry) return 1;
  // The block is borrowed, not copied, and must outlive the session's last call.
  s->driver = driver;
  s->setup = setup;
  fa::CgiOpenBlock open{};
  open.driver = driver;
  // This call bypasses Send: a refusal is answered with 1 but not recorded for the error inquiry.
  if (driver->exportEntry(nullptr, 0, &open) != 0) return 1;
  s->open = true;
  return 0;
}

int16_t OpenDevice(fa::CgiHandle handle, const char* path) {
  Session* s = Find(handle);
  if (!s || !path) return 1;
  const size_t size = std::strlen(path);
  std::vector<uint8_t> block(24 + size);
  fa::Write<uint32_t>(block.data(), 16, s->setup);
  // The path goes in with its length and without a terminating zero: a path of 10 characters makes
  // a block of 34 bytes.
  fa::Write<uint32_t>(block.data(), 20, static_cast<uint32_t>(size));
  std::memcpy(block.data() + 24, path, size);
  return Send(*s, 1, block);
}

int16_t CloseDevice(fa::CgiHandle handle) {
  Session* s = Find(handle);
  return s ? Send(*s, 2) : 1;
}

int16_t CloseHandle(fa::CgiHandle handle) {
  Session* s = Find(handle);
  if (!s) return 1;
  // The driver is closed before the session that holds its pointer is erased.
  if (s->open && s->driver && s->driver->exportEntry) s->driver->exportEntry(nullptr, -1, nullptr);
  sessions.erase(handle);
  return 0;
}

int16_t HostVariables(fa::CgiHandle, int32_t*, int32_t*, int32_t*) { return 0; }

template <class Function>
fa::GdsfEntry As(Function* function) {
  // The table has one entry type for all functions, so a caller must cast an entry back to its
  // true signature before calling it.
  return reinterpret_cast<fa::GdsfEntry>(function);
}

std::array<fa::GdsfEntry, fa::kGdsfEntries> MakeTable() {
  std::array<fa::GdsfEntry, fa::kGdsfEntries> table{};
  // Entries this library gives no meaning answer 0.
  for (auto& entry : table) entry = As(&Ignore);
  for (int value : {22, 23, 25, 26, 27, 46, 62}) table[value] = As(&IgnoreValue);
  // The named entries come after the defaults, so that they replace them.
  table[gdsf::kBeginPic] = As(&BeginPic);
  table[gdsf::kBeginPicBody] = As(&BeginPicBody);
  table[gdsf::kEndPic] = As(&EndPic);
  table[gdsf::kScalingMode] = As(&Scaling);
  table[gdsf::kVdcExtent] = As(&Extent);
  table[gdsf::kPictureRect] = As(&Extent);
  table[gdsf::kBackground] = As(&Background);
  table[gdsf::kCellRows] = As(&CellRows);
  table[gdsf::kBeginCells] = As(&BeginCells);
  table[gdsf::kColourTable] = As(&ColourTable);
  table[gdsf::kOpenBlock] = As(&OpenBlock);
  table[gdsf::kErrorInquiry] = As(&ErrorInquiry);
  table[gdsf::kInit] = As(&Init);
  table[gdsf::kOpenDevice] = As(&OpenDevice);
  table[gdsf::kCloseDevice] = As(&CloseDevice);
  table[gdsf::kCloseHandle] = As(&CloseHandle);
  table[gdsf::kHostVariables] = As(&HostVariables);
  return table;
}

// Built once when the library loads and never changed; functions find their session by handle, so
// one table serves them all.
const std::array<fa::GdsfEntry, fa::kGdsfEntries> table = MakeTable();

}  // namespace

extern "C" {

__attribute__((visibility("default"))) fa::CgiHandle C_OpenCGI(int32_t) {
  const fa::CgiHandle handle = nextHandle++;
  // The new session has no driver yet; Init must come before any function that sends to it.
  sessions[handle] = Session();
  return handle;
}

__attribute__((visibility("default"))) const fa::GdsfEntry* C_GetGDSFAddr(fa::CgiHandle handle) {
  return Find(handle) ? table.data() : nullptr;
}
}
