// A GDI support library that records the output functions an exporter
// calls. QND_FILTER_FAIL_AT=n makes an error pending from table entry n on.
#include <array>
#include <string>

#include "filters/filter_records.h"
#include "stub_record.h"

namespace fa = filter_abi;
namespace gdsf = filter_abi::gdsf;

namespace {

// Entry sets this and nothing but C_OpenCGI clears it, so once the chosen entry has been called
// each later Inquiry reports an error until a handle is opened again.
bool errorPending = false;

// The record line is written before the failure is armed, so the failing call still shows in the
// record. The caller gets no error from the call itself: the entries return 0 either way, and the
// failure shows only through Inquiry.
void Entry(int index, const std::string& arguments = {}) {
  StubRecord(std::to_string(index) + (arguments.empty() ? "" : " " + arguments));
  if (StubSetting("QND_FILTER_FAIL_AT") == index) errorPending = true;
}

std::string PointText(const fa::CgiPoint* p) {
  return std::to_string(p->x.value) + "," + std::to_string(p->y.value);
}

// A function called through the table is not told its index, so the index is a template argument
// and each instantiation records its own number.
template <int N>
int16_t Plain(fa::CgiHandle) {
  Entry(N);
  return 0;
}
template <int N>
int16_t Value(fa::CgiHandle, int32_t value) {
  Entry(N, std::to_string(value));
  return 0;
}
template <int N>
int16_t Text(fa::CgiHandle, const char* text) {
  Entry(N, text);
  return 0;
}
template <int N>
int16_t Rect(fa::CgiHandle, const fa::CgiPoint* a, const fa::CgiPoint* b) {
  Entry(N, PointText(a) + " " + PointText(b));
  return 0;
}

int16_t Scaling(fa::CgiHandle, int16_t mode, double scale) {
  Entry(gdsf::kScalingMode, std::to_string(mode) + " " + std::to_string(scale));
  return 0;
}
int16_t Colour(fa::CgiHandle, int32_t r, int32_t g, int32_t b) {
  Entry(gdsf::kBackground, std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
  return 0;
}
int16_t Rows(fa::CgiHandle, const fa::CgiPoint* p, const fa::CgiPoint* q, const fa::CgiPoint* r, const int32_t* dims,
             int32_t precision, int32_t mode, const uint8_t* cells) {
  std::string bytes;
  // Only the first dims[0] cells are recorded, whatever dims[1] says. A cell takes one byte at
  // precision -8 and three otherwise, so dims of 4x2 list 4 bytes or 12, and cells must hold at
  // least that many.
  const int count = dims[0] * (precision == -8 ? 1 : 3);
  for (int i = 0; i < count; ++i) bytes += (i ? "," : "") + std::to_string(cells[i]);
  Entry(gdsf::kCellRows, PointText(p) + " " + PointText(q) + " " + PointText(r) + " " + std::to_string(dims[0]) + "x" +
                             std::to_string(dims[1]) + " " + std::to_string(precision) + " " + std::to_string(mode) +
                             " " + bytes);
  return 0;
}
// The two unnamed integers between precision and three are accepted to match the signature but
// left out of the record.
int16_t Begin(fa::CgiHandle, const fa::CgiPoint* p, const fa::CgiPoint* q, const fa::CgiPoint* r, const int32_t* dims,
              int32_t precision, int32_t, int32_t, uint8_t three, int32_t transparency) {
  Entry(gdsf::kBeginCells, PointText(p) + " " + PointText(q) + " " + PointText(r) + " " + std::to_string(dims[0]) +
                               "x" + std::to_string(dims[1]) + " " + std::to_string(precision) + " " +
                               std::to_string(three) + " " + std::to_string(transparency));
  return 0;
}
// Bytes 3 to 5 are the second colour of the table, so rgb must hold at least two triples whatever
// count says.
int16_t Table(fa::CgiHandle, int32_t first, int32_t count, const uint8_t* rgb) {
  Entry(gdsf::kColourTable, std::to_string(first) + " " + std::to_string(count) + " " + std::to_string(rgb[3]) + "," +
                                std::to_string(rgb[4]) + "," + std::to_string(rgb[5]));
  return 0;
}
int16_t Block(fa::CgiHandle, int32_t kind, const char* name) {
  Entry(gdsf::kOpenBlock, std::to_string(kind) + " " + name);
  return 0;
}
// Inquiries leave no line in the record, so an exporter may ask after each call without changing
// what a test compares. The pending error is reported as one error with code 9, and asking does
// not clear it.
int16_t Inquiry(fa::CgiHandle, int32_t, int32_t* count, int32_t* code) {
  *count = errorPending ? 1 : 0;
  *code = errorPending ? 9 : 0;
  return 0;
}
int16_t Init(fa::CgiHandle, const char* output, const char* empty, int32_t zero, uint32_t setup,
             fa::FilterDriverBlock* driver) {
  int32_t mark = 0;
  // Calls back into the host through the driver block. The number that ends the record line is
  // whatever the entry wrote to mark, and it stays 0 when the driver or its entry is null.
  if (driver && driver->exportEntry) driver->exportEntry(nullptr, -2, &mark);
  Entry(gdsf::kInit, std::string(output) + " '" + empty + "' " + std::to_string(zero) + " " + std::to_string(setup) +
                         " driver " + std::to_string(mark));
  return 0;
}
int16_t Host(fa::CgiHandle, int32_t* a, int32_t* b, int32_t* c) {
  // Only the presence of all three pointers is recorded; the values behind them are not read.
  Entry(gdsf::kHostVariables, a && b && c ? "set" : "missing");
  return 0;
}

std::array<fa::GdsfEntry, fa::kGdsfEntries> MakeTable() {
  // Value initialisation leaves null each index that gets no function below.
  std::array<fa::GdsfEntry, fa::kGdsfEntries> table{};
  // The cast drops the real signature, so a caller must cast an entry back to the exact type of
  // the function stored there before calling it.
  auto put = [&](int index, auto function) { table[index] = reinterpret_cast<fa::GdsfEntry>(function); };
  put(gdsf::kBeginPic, &Text<gdsf::kBeginPic>);
  put(gdsf::kBeginPicBody, &Plain<gdsf::kBeginPicBody>);
  put(gdsf::kEndPic, &Plain<gdsf::kEndPic>);
  // A template argument must be a constant, so the loop variable cannot be passed to Value
  // directly and the switch spells out each index. An index added to the list needs its own case,
  // or it lands in the default and records itself as 46.
  for (int index : {22, 23, 25, 26, 27, 62, 46}) {
    switch (index) {
      case 22: put(index, &Value<22>); break;
      case 23: put(index, &Value<23>); break;
      case 25: put(index, &Value<25>); break;
      case 26: put(index, &Value<26>); break;
      case 27: put(index, &Value<27>); break;
      case 62: put(index, &Value<62>); break;
      default: put(index, &Value<46>); break;
    }
  }
  put(gdsf::kScalingMode, &Scaling);
  put(gdsf::kVdcExtent, &Rect<gdsf::kVdcExtent>);
  put(gdsf::kPictureRect, &Rect<gdsf::kPictureRect>);
  put(gdsf::kBackground, &Colour);
  put(gdsf::kCellRows, &Rows);
  put(gdsf::kBeginCells, &Begin);
  put(gdsf::kEndCells, &Plain<gdsf::kEndCells>);
  put(gdsf::kColourTable, &Table);
  put(gdsf::kOpenBlock, &Block);
  put(gdsf::kCloseBlock, &Plain<gdsf::kCloseBlock>);
  put(gdsf::kErrorInquiry, &Inquiry);
  put(gdsf::kInit, &Init);
  put(gdsf::kOpenDevice, &Text<gdsf::kOpenDevice>);
  put(gdsf::kCloseDevice, &Plain<gdsf::kCloseDevice>);
  put(gdsf::kCloseOutput, &Plain<gdsf::kCloseOutput>);
  put(gdsf::kCloseHandle, &Plain<gdsf::kCloseHandle>);
  put(gdsf::kHostVariables, &Host);
  return table;
}

// Built while the library's statics are initialised and never changed afterwards, so the pointer
// C_GetGDSFAddr hands out holds for as long as the library stays loaded.
const std::array<fa::GdsfEntry, fa::kGdsfEntries> table = MakeTable();

}  // namespace

extern "C" {

// Reason 1 is the process attaching and 0 its detaching. Returning 1 lets the load succeed.
__attribute__((visibility("default"))) int DllMain(unsigned, unsigned reason, void*) {
  StubRecord(reason == 1 ? "load support" : reason == 0 ? "unload support" : "thread");
  return 1;
}

// The setting goes through atoi, so QND_FILTER_NO_CGI has to be a nonzero number to make the open
// answer 0; a word such as yes counts as unset.
__attribute__((visibility("default"))) fa::CgiHandle C_OpenCGI(int32_t) {
  errorPending = false;
  return StubSetting("QND_FILTER_NO_CGI") ? 0 : 5;
}

__attribute__((visibility("default"))) const fa::GdsfEntry* C_GetGDSFAddr(fa::CgiHandle) { return table.data(); }
}
