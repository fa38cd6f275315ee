/*
 * Fills the movie settings with a video compressor, either found by default or picked by the user
 * in the system's dialog. FindDefaultCompressors searches separately for 8-bit and 24-bit movies,
 * while ChooseCompressor changes only the entry for the current bit depth. Both describe the
 * frames with FrameTemplate and copy the compressor's name, handler, rates and state out before
 * its handle is given up.
 */
#include "render/devices/compressor_choice.h"

#include <platform/gdi/records.h>
#include <platform/vfw.h>

#include <cstring>
#include <span>

#include "geometry/scalar_math.h"

namespace {

// A sample frame that stands for the movie's depth, not its real size. 320 * 240 is 76800 bytes at
// 8 bits and three times that, 230400, at 24; both row lengths are multiples of 4, so no padding
// is added.
BITMAPINFOHEADER FrameTemplate(int bits) {
  BITMAPINFOHEADER bi{};
  bi.biSize = sizeof bi;
  bi.biWidth = 320;
  bi.biHeight = 240;
  bi.biPlanes = 1;
  bi.biBitCount = static_cast<WORD>(bits);
  bi.biSizeImage = bits == 8 ? 76800 : 230400;
  bi.biClrUsed = bits == 8 ? 256 : 0;
  return bi;
}

// The short name as 8-bit characters, at most 16 of them.
void StoreName(const ICINFO& info, CompressorSettings& s) {
  std::memset(s.name, 0, sizeof s.name);
  for (size_t i = 0; i < 16 && info.szName[i] != 0; ++i) {
    const WCHAR c = info.szName[i];
    // Characters from 0x100 up do not fit one byte and become question marks.
    s.name[i] = c < 0x100 ? static_cast<char>(c) : '?';
  }
}

uint32_t AskValue(HIC hic, UINT message) {
  // The compressor writes its answer through the pointer, so one that does not answer leaves 0.
  DWORD value = 0;
  ICSendMessage(hic, message, reinterpret_cast<DWORD_PTR>(&value), sizeof value);
  return value;
}

// The compressor's state block, when it keeps one.
void FetchState(HIC hic, uint32_t size, CompressorState* state) {
  if (!state) return;
  // The block is sized before the compressor writes into it; a size of 0 just empties it.
  state->assign(size, 0);
  if (size != 0) ICSendMessage(hic, ICM_GETSTATE, reinterpret_cast<DWORD_PTR>(state->data()), size);
}

void FindFor(std::span<const DWORD> handlers, int bits, CompressorSettings& s, CompressorState* state) {
  const BITMAPINFOHEADER bi = FrameTemplate(bits);
  HIC hic = 0;
  // The handlers are tried in order and the first that can compress the sample frame wins. If none
  // can, the settings and the state stay as they were.
  for (const DWORD handler : handlers) {
    hic = ICLocate(ICTYPE_VIDEO, handler, &bi, nullptr, ICMODE_COMPRESS);
    if (hic != 0) break;
  }
  if (hic == 0) return;
  ICINFO info{};
  if (ICGetInfo(hic, &info, sizeof info) != 0) {
    StoreName(info, s);
    s.handler = info.fccHandler;
    s.quality = AskValue(hic, ICM_GETDEFAULTQUALITY);
    s.keyFrameRate = AskValue(hic, ICM_GETDEFAULTKEYFRAMERATE);
    s.dataRate = 0;
    // Without a buffer, ICM_GETSTATE returns the number of bytes that the state needs.
    s.stateSize = static_cast<uint32_t>(ICSendMessage(hic, ICM_GETSTATE, 0, 0));
    if (s.stateSize != 0) FetchState(hic, s.stateSize, state);
  } else {
    DebugTrace("Failed to get compressor information.\n");
  }
  ICClose(hic);
}

}  // namespace

int FindDefaultCompressors(MovieOutputSettings* settings, CompressorState* state8, CompressorState* state24) {
  if (!settings) return 1;
  const DWORD for8[] = {mmioFOURCC('M', 'R', 'L', 'E'), 0, 0xFFFFFFFFu};
  const DWORD for24[] = {mmioFOURCC('c', 'v', 'i', 'd'), mmioFOURCC('M', 'S', 'V', 'C'), 0, 0xFFFFFFFFu};
  FindFor(for8, 8, settings->compressor8, state8);
  FindFor(for24, 24, settings->compressor24, state24);
  return 1;
}

int ChooseCompressor(HWND parent, MovieOutputSettings* settings, CompressorState* state8, CompressorState* state24) {
  if (!settings) return 0;
  const bool eight = settings->bitDepth == 8;
  CompressorSettings& s = eight ? settings->compressor8 : settings->compressor24;
  COMPVARS cv{};
  cv.cbSize = sizeof cv;
  cv.dwFlags = ICMF_COMPVARS_VALID;
  cv.fccType = ICTYPE_VIDEO;
  cv.fccHandler = s.handler;
  cv.lKey = static_cast<LONG>(s.keyFrameRate);
  cv.lDataRate = static_cast<LONG>(s.dataRate);
  cv.lQ = static_cast<LONG>(s.quality);
  BITMAPINFOHEADER bi = FrameTemplate(eight ? 8 : 24);
  // The dialog starts from the current settings. When it is cancelled or fails, 0 is returned and
  // neither the settings nor the state has changed.
  if (!ICCompressorChoose(parent, ICMF_CHOOSE_KEYFRAME | ICMF_CHOOSE_DATARATE, &bi, nullptr, &cv, nullptr)) return 0;

  const uint32_t stateSize = cv.cbState > 0 ? static_cast<uint32_t>(cv.cbState) : 0;
  CompressorState fresh;
  FetchState(cv.hic, stateSize, &fresh);
  // The caller's block is replaced even by an empty state, so it agrees with the stateSize stored
  // below.
  if (CompressorState* kept = eight ? state8 : state24) *kept = std::move(fresh);
  s.quality = static_cast<uint32_t>(cv.lQ);
  s.keyFrameRate = static_cast<uint32_t>(cv.lKey);
  s.dataRate = static_cast<uint32_t>(cv.lDataRate);
  s.handler = cv.fccHandler;
  s.stateSize = stateSize;
  if (cv.hic != 0) {
    ICINFO info{};
    if (ICGetInfo(cv.hic, &info, sizeof info) != 0) StoreName(info, s);
  }
  // This gives up what the dialog left in cv, so the state and the name are fetched through cv.hic
  // before it.
  ICCompressorFree(&cv);
  return 1;
}
