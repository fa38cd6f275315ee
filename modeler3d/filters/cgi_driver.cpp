/*
 * Runs CGI functions one block at a time against a single device held in the file-level state
 * pointer. CgiDriverEntry is the way in: request 0 builds the state and its buffers, request 2
 * looks a function code up in kDispatch, and request -1 tears it all down. A callback runs only
 * when its mask shares a bit with the device value, and some callbacks change that value and so
 * decide what may run next. Attribute callbacks pass their values to the picture builder the block
 * names, while inquiries leave their answer in the reply buffer.
 */
#include "filters/cgi_driver.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <platform/memory.h>

#include "filters/cgi_callbacks.h"
#include "filters/filter_links.h"
#include "filters/filter_trace.h"
#include "filters/meta_font_name.h"
#include "filters/meta_picture_builder.h"

namespace fa = filter_abi;

namespace {

using namespace device_state;

constexpr size_t kDeviceStateBytes = 9488;

// A movable zero-filled block, locked while it is held.
struct LockedBlock {
  HGLOBAL handle = 0;
  uint8_t* data = nullptr;
  uint32_t size = 0;
  // Overwrites the handle without looking at it, so a block still held must go through Free first.
  // When the lock fails the handle stays set, and Free still releases it.
  bool Allocate(uint32_t bytes) {
    // Zero bytes are asked for as one, because a movable block of size zero cannot be locked. size
    // still records 0, so Reply copies nothing into it.
    handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes ? bytes : 1);
    data = handle ? static_cast<uint8_t*>(GlobalLock(handle)) : nullptr;
    size = bytes;
    return data != nullptr;
  }
  // Resets the members afterwards, which makes a second Free do nothing.
  void Free() {
    if (handle) {
      GlobalUnlock(handle);
      GlobalFree(handle);
    }
    *this = LockedBlock();
  }
};

// Laid over zero-filled memory without a constructor run, so a new member must be valid when all
// its bytes are zero.
struct DeviceState {
  // State bits that the dispatch masks are tested against, or kNoDevice.
  int32_t value;
  int16_t functionResult;
  LockedBlock reply;
  LockedBlock second;
  LockedBlock indexMap;
  LockedBlock rgbTable;
  LockedBlock paletteTable;
  double vdcExtent[6];
  int32_t errorCount;
  int32_t errorOverflow;
};
static_assert(sizeof(DeviceState) <= kDeviceStateBytes);

// Owns the memory that state points into; Open sets the two together and Close clears both.
LockedBlock stateBlock;
DeviceState* state = nullptr;
// Kept outside the device state, so it outlives Close and stays until it is set or cleared
// explicitly.
int32_t failureCode = 0;

using Callback = void (*)(const CgiBlock&);

// One shared bit between mask and device value is enough: mask 40 (32 + 8) lets the callback run
// when either bit is set.
struct Dispatch {
  int32_t code;
  Callback callback;
  int32_t mask;
};

// Cuts the answer to the buffer the caller sized at open: 48 bytes into a 20-byte reply copy 20. A
// null answer writes zeros instead.
void Reply(const void* answer, size_t bytes) {
  if (!state || !state->reply.data) return;
  const size_t cut = std::min<size_t>(bytes, state->reply.size);
  if (answer)
    std::memcpy(state->reply.data, answer, cut);
  else
    std::memset(state->reply.data, 0, cut);
}

void OpenDevice(const CgiBlock&) { SetDeviceStateValue(kOpen); }
void CloseDevice(const CgiBlock&) { SetDeviceStateValue(kClosed); }
void BeginBody(const CgiBlock&) { SetDeviceStateValue(kInBody); }
// Adds its bit and keeps the others, where the three callbacks above replace the whole value.
void BeginDefaults(const CgiBlock&) { state->value |= kDefaultsReplacement; }

void Background(const CgiBlock& block) {
  const uint8_t rgb[3] = {block.Get<uint8_t>(16), block.Get<uint8_t>(17), block.Get<uint8_t>(18)};
  if (MetaPictureBuilder* builder = block.Builder()) builder->SetBackgroundColour({rgb[0], rgb[1], rgb[2]});
  // Stored even when the block has no builder, since InquireBackground answers from this copy.
  StoreBackground(rgb);
}

MetaRgb ColourOf(const CgiBlock& block) {
  return {block.Get<uint8_t>(16), block.Get<uint8_t>(17), block.Get<uint8_t>(18)};
}

void TextColour(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder()) builder->SetTextColour(ColourOf(block));
}
void FillColour(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder()) builder->SetFillColour(ColourOf(block));
}
void EdgeColour(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder()) builder->SetLineColour(ColourOf(block));
}

void CharacterHeight(const CgiBlock& block) {
  const double height = block.Get<double>(16);
  // A negative height becomes 1.0, while zero is passed on as it is.
  if (MetaPictureBuilder* builder = block.Builder()) builder->SetCharHeight(height < 0.0 ? 1.0 : height);
}

void CharacterOrientation(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder())
    builder->SetPendingOrientation(std::make_unique<MetaCharOrientation>(
        block.Get<double>(16), block.Get<double>(24), block.Get<double>(32), block.Get<double>(40)));
}

void TextPath(const CgiBlock& block) {
  // Swaps the last two directions: CGI path 2 becomes 3 for the builder and 3 becomes 2.
  static constexpr int32_t kBuilderPath[] = {0, 1, 3, 2};
  const int16_t path = block.Get<int16_t>(16, -1);
  // The range test must come before the lookup; a path outside 0 to 3 leaves the builder's path
  // unchanged.
  if (path < 0 || path > 3) return;
  if (MetaPictureBuilder* builder = block.Builder()) builder->SetTextPath(kBuilderPath[path]);
}

// The parameters are packed: two 16-bit values at 16 and 18, then doubles straight after them at
// 20 and 28.
void TextAlignment(const CgiBlock& block) {
  if (MetaPictureBuilder* builder = block.Builder())
    builder->SetPendingAlignment(std::make_unique<MetaTextAlignment>(
        block.Get<int16_t>(16), block.Get<int16_t>(18), block.Get<double>(20), block.Get<double>(28)));
}

// A font by its CGI name, parsed into face and style.
void TextFont(const CgiBlock& block) {
  const int32_t length = block.Get<int32_t>(16);
  // A negative length has to be refused before the cast, which would turn it into a huge size.
  if (length < 0 || !block.Has(20, static_cast<size_t>(length))) return;
  const auto* name = reinterpret_cast<const char*>(block.Data() + 20);
  std::string text(name, static_cast<size_t>(length));
  // Ends the name at its first zero byte: a length of 8 with a zero in the sixth byte leaves five
  // characters. Working on the copy gives strlen a terminator even if the block holds none.
  text.resize(std::strlen(text.c_str()));
  auto font = std::make_unique<MetaFontRecord>();
  ParseMetaFontName(text.c_str(), font.get());
  if (MetaPictureBuilder* builder = block.Builder()) builder->SetFont(std::move(font));
}

void InquireDeviceWindow(const CgiBlock&) { Reply(state->vdcExtent, sizeof state->vdcExtent); }
void InquireBackground(const CgiBlock&) { Reply(state->rgbTable.data, 3); }
void InquireDeviceViewport(const CgiBlock&) { Reply(nullptr, 48); }
void ErrorQueueReport(const CgiBlock&) {}
void ErrorQueueRead(const CgiBlock& block) {
  // The count answered is never positive: a request for 5 gives 0, one for -2 gives -2.
  const int32_t count = std::min(block.Get<int32_t>(16), int32_t{0});
  Reply(&count, sizeof count);
}
void ErrorQueueClear(const CgiBlock&) { state->errorCount = state->errorOverflow = 0; }
void TextRecordInquiry(const CgiBlock&) { Reply(nullptr, 120); }

void ApplicationData(const CgiBlock& block) {
  const int32_t id = block.Get<int32_t>(16);
  if ((id == -1104 || id == -1102 || id == -1101) && block.Has(24, 4))
    TraceFilterObjectRecord(block.Data() + 24, block.Size() - 24);
}

// Functions without an effect (the metafile description, the attributes
// nothing reads back, the drawing primitives the program does not record)
// run as No Operation and are left out.
constexpr Dispatch kDispatch[] = {
    {1, OpenDevice, 1},
    {2, CloseDevice, 126},
    {3, BeginPicture, 18},
    {4, BeginBody, 4},
    {5, EndPicture, 8},
    {6, BeginSegment, 40},
    {7, EndSegment, 40},
    {8, BeginFigure, 8},
    {9, EndFigure, 32},
    {268, BeginDefaults, 2},
    {518, SetVdcExtent, 4},
    {519, Background, 4},
    {520, SetDeviceViewport, 4},
    {521, SetViewportSpecMode, 4},
    {767, InquireDeviceWindow, 108},
    {766, InquireBackground, 108},
    {765, InquireDeviceViewport, 108},
    {1025, Polyline, 40},
    {1028, Text, 8},
    {1030, AppendText, 72},
    {1031, Polygon, 40},
    {1032, PolygonSet, 40},
    {1033, CellArray, 8},
    {1034, DrawingPrimitive, 40},
    {1533, TextFont, 72},
    {1294, TextColour, 72},
    {1295, CharacterHeight, 72},
    {1296, CharacterOrientation, 8},
    {1297, TextPath, 8},
    {1298, TextAlignment, 8},
    {1303, FillColour, 8},
    {1309, EdgeColour, 8},
    {1314, ColourTable, 8},
    {1794, ApplicationData, 127},
    {3841, ErrorQueueReport, 127},
    {3842, ErrorQueueRead, 127},
    {3843, ErrorQueueClear, 127},
    {1788, TextRecordInquiry, 8},
};

// Needs a device. The state block itself stays, so Open can use it again after a failure.
void FreeBuffers() {
  state->reply.Free();
  state->second.Free();
  state->indexMap.Free();
  state->rgbTable.Free();
  state->paletteTable.Free();
}

// Returns 300 when memory runs out, 61 when the progress callback answers nonzero, otherwise 0.
// With 61 the device is opened all the same.
int32_t Open(fa::CgiOpenBlock* open) {
  if (!state) {
    if (!stateBlock.Allocate(kDeviceStateBytes)) return 300;
    state = reinterpret_cast<DeviceState*>(stateBlock.data);
    // Stays the value until every buffer exists, so after a failed open CgiDriverEntry lets
    // request 0 try again.
    state->value = kNoDevice;
  }
  int32_t result = 0;
  if (open && open->driver && open->driver->progress &&
      open->driver->progress(open->driver->status, 0, -2, 100, 0, 0, 0) != 0)
    result = 61;
  state->errorCount = state->errorOverflow = 0;
  const uint32_t replySize = open ? open->replySize : 0;
  const uint32_t secondSize = open ? open->secondSize : 0;
  if (!state->reply.Allocate(replySize) || !state->second.Allocate(secondSize) || !state->indexMap.Allocate(1024) ||
      !state->rgbTable.Allocate(768) || !state->paletteTable.Allocate(768)) {
    FreeBuffers();
    return 300;
  }
  if (open) {
    open->replySize = replySize;
    open->secondSize = secondSize;
    // The caller gets the driver's own memory, valid until Close frees it.
    open->replyBuffer = state->reply.data;
  }
  state->value = kClosed;
  if (open && open->description) {
    // The caller's table must hold at least 60 entries. Entries not named below, such as 6 to 8
    // and 30, keep what the caller put there.
    int32_t* table = open->description;
    table[0] = 300;
    for (int i : {1, 4, 32, 33, 37, 41}) table[i] = -1;
    for (int i : {38, 39, 40}) table[i] = 1;
    for (int i : {2, 3, 5, 31, 34, 35, 36, 44, 45, 47}) table[i] = 0;
    for (int i = 9; i <= 29; ++i) table[i] = 0;
    for (int i = 55; i <= 59; ++i) table[i] = 0;
  }
  return result;
}

void Close() {
  if (!state) return;
  // The sign is tested first because kNoDevice is -1, which has every bit set and would look like
  // an open picture.
  if (state->value > 0 && (state->value & (kInPicture | kInBody | kInFigure))) {
    uint8_t none[fa::kCgiParams] = {};
    // Ends the picture while state and buffers still exist, with a block of zeros that carries no
    // parameters.
    EndPicture(CgiBlock(none, sizeof none));
  }
  if (state->value != kClosed) SetDeviceStateValue(kClosed);
  FreeBuffers();
  state->value = kNoDevice;
  // Cleared before the memory goes, so the accessors below find no device instead of a freed one.
  // FreeBuffers has to run earlier, as it reads state.
  state = nullptr;
  stateBlock.Free();
}

// The caller must have checked that a device exists. A code missing from the table, or one its
// mask rules out, does nothing and is not an error.
int32_t Execute(uint8_t* block) {
  state->functionResult = 0;
  if (state->value < 1) return 0;
  const int32_t code = fa::Read<int32_t>(block, fa::kCgiCode);
  // Header plus the parameter length the block declares.
  const size_t size = fa::kCgiParams + size_t{fa::Read<uint32_t>(block, fa::kCgiLength)};
  for (const Dispatch& entry : kDispatch) {
    if (entry.code != code) continue;
    if (entry.mask & state->value) entry.callback(CgiBlock(block, size));
    break;
  }
  // state is tested again because a callback or a message handled in the pump may have closed the
  // device. A failure code already set skips the pump.
  if (failureCode == 0 && PumpPendingMessages() == 0) return state ? state->functionResult : 0;
  return -1;
}

}  // namespace

// Needs a device, and the reference dies with it in Close; SetDeviceStateValue may be called
// without one.
int32_t& DeviceStateValue() { return state->value; }

void SetDeviceStateValue(int32_t value) {
  if (state) state->value = value;
}

void StoreVdcExtent(const double corners[6]) {
  if (state) std::memcpy(state->vdcExtent, corners, sizeof state->vdcExtent);
}

void StoreBackground(const uint8_t rgb[3]) {
  if (state && state->rgbTable.data) std::memcpy(state->rgbTable.data, rgb, 3);
}

extern "C" int32_t CgiDriverEntry(void*, int16_t request, void* block) {
  switch (request) {
    case -2:
      if (block) fa::Write<int32_t>(block, 0, fa::kDriverVersion);
      return 4;
    case 0:
      // Opening a device that is already open answers 0 and leaves its state and buffers
      // untouched.
      if (state && state->value != kNoDevice) return 0;
      return Open(static_cast<fa::CgiOpenBlock*>(block));
    case 2: return state && block ? Execute(static_cast<uint8_t*>(block)) : 0;
    case -1: Close(); return 0;
    default: return 0;
  }
}

int32_t CgiFailureCode() { return failureCode; }
void SetCgiFailureCode(int32_t code) { failureCode = code; }
void ClearCgiFailureCode() { failureCode = 0; }

int32_t CgiDeviceStateValue() { return state ? state->value : kNoDevice; }
const uint8_t* CgiReplyBuffer() { return state ? state->reply.data : nullptr; }
