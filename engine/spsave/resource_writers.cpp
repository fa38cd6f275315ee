// The resource section of a save and the writers of its records: masters,
// data links with their fill data, pictures with their data (DIB, codec
// data, metafile or the stored record copied unchanged), print masters and
// the document information; and the preview pictures.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/paths.h>
#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/halftone.h>
#include <qndul50/imagefiles.h>
#include <qndul50/picapi.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "errors/error_report.h"
#include "loader/aliases.h"
#include "loader/dib16.h"
#include "loader/flburst.h"
#include "loader/media_loader.h"
#include "spfileio/file_state.h"
#include "metafile/metafile.h"
#include "model/model.h"
#include "model/pictographs.h"
#include "chart/cht_items.h"
#include "spsave/object_writers.h"
#include "spfileio/spfileio.h"
#include "spsave/record_writers.h"
#include "spsave/resource_writers.h"
#include "spsave/save_state.h"
#include "transdib/picture_writer.h"
#include "transdib/texture_picture.h"
#include "transdib/transdib.h"

using namespace spsave;

namespace {

#define TRY(expression)                              \
  do {                                               \
    if (LONG failed_ = (expression)) return failed_; \
  } while (0)

// The bytes a writer puts on a memory stream.
template <class Write>
bool BytesOf(std::string& out, Write&& write) {
  const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  if (memory == -1) return false;
  const bool ok = write(memory);
  const LONG size = bxGetSize(memory);
  if (ok && size > 0) {
    out.resize(static_cast<size_t>(size));
    bxSetPos(memory, 0, 0);
    bxLread(memory, out.data(), size);
  }
  bxClose(memory, nullptr);
  return ok && size > 0;
}

// The codec's data for a DIB deeper than 8 bits when the save's picture code asks for it.
bool CodecData(const void* dib, std::string& out) {
  const LONG code = spSave().options.pictureCode;
  BITMAPINFOHEADER info{};
  if (spPictureCodeClass(code) == 0 || !bxDibInfo(const_cast<void*>(dib), &info) || info.biBitCount <= 8) return false;
  return BytesOf(out, [&](LONG stream) {
    bxImageRequest request{};
    request.format = BXIMG_JPEG;
    request.dib = const_cast<void*>(dib);
    request.quality = static_cast<DWORD>(spPictureCodeClass(code));
    return bxSaveFileImage(stream, &request) == BXIR_OK;
  });
}

LONG WriteDib(HGLOBAL handle, DWORD tag = spTag("DBPX")) {
  void* dib = GlobalLock(handle);
  if (dib == nullptr) return SPS_FAIL(engine_message::kCannotLoadResource);
  std::string codec;
  const spDibPayload payload{dib, CodecData(dib, codec) ? &codec : nullptr};
  const LONG result = spWriteTaggedRecord(tag, &payload);
  GlobalUnlock(handle);
  return result;
}

bool Embedded(const qxPicture* picture) {
  return spSave().options.has(save_option::kEmbedResources) || picture->embedded != 0 || picture->path[0] == '\0';
}

DWORD LinkedKindTag(const qxPicture* picture) {
  switch (picture->state.kind) {
    case media_kind::kPict: return spTag("PITP");
    case media_kind::kCgm: return spTag("PICM");
    case media_kind::kMetafile: return spTag("MFTP");
    case media_kind::kDrawing: return spTag("ADAD");
    default: return spTag("DBPX");
  }
}

// A linked picture's source path; the previous version's players take the
// short form of a path that exists.
std::string LinkedPath(const qxPicture* picture) {
  if (spSave().options.previousVersion()) {
    CHAR shortPath[MAX_PATH] = {};
    const DWORD n = GetShortPathNameA(picture->path, shortPath, MAX_PATH);
    if (n > 0 && n < MAX_PATH) return shortPath;
  }
  return picture->path;
}

// The DIB record ("DB", "DZ" or "DJ") stored in the picture's record of the
// file it was read from, when this save would write that form and the DIB in
// memory (if any) is still the one read from it: its raw bytes, else empty.
// Codec data then reopens byte for byte, however often it is saved.
std::string StoredDibRecord(qxPicture* picture) {
  const qxMediaState& state = picture->state;
  // A DIB kept in memory (its file may change) stands for its record only
  // while the record is still the one it was read from.
  const bool inMemory = picture->dib != 0;
  if ((inMemory && picture->dib != picture->storedDib) || state.kind != media_kind::kDib || state.fileAlias == 0 ||
      (!inMemory && (state.flags & media_flag::kReloadable) == 0) || spSave().options.olderChoices())
    return {};
  const bool clear = engGetErrorState().pending == 0;
  std::string out;
  std::string record = flbReadStoredRecord(&state);
  if (inMemory && (static_cast<LONG>(record.size()) != picture->storedRecordSize ||
                   flbRecordSum(record) != picture->storedRecordSum))
    record.clear();
  if (!record.empty()) {
    const LONG memory = bxOpenMemFileEx(record.data(), BXF_MEMPTR, static_cast<LONG>(record.size()));
    spFileSession session(spFileSession::Kind::Load, memory);
    for (;;) {
      DWORD tag = 0;
      if (spReadTag(memory, &tag) != 0 || tag == kSpEndTag) break;
      if (spFamilyOf(tag) != spFamily("DB")) {
        if (spTagPayloadSize(memory, tag) != 0) break;
        continue;
      }
      const DWORD raw = session.state().lastTag;
      const WORD family = spFamilyOf(raw);
      const spSaveOptions& options = spSave().options;
      const bool codec = options.pictureCode != picture_code::kNone;
      const bool same = (family == spFamily("DJ") && codec) || (family == spFamily("DZ") && options.compress() && !codec) ||
                        (family == spFamily("DB") && !options.compress());
      LONG size = 0;
      bxFileCompressed(memory, BX_COMPRESS_NONE);
      const LONG at = bxGetPos(memory);
      if (same && spReadDword(memory, &size) == 0 && size >= 0 && at + 4 + size <= static_cast<LONG>(record.size()))
        out = record.substr(static_cast<size_t>(at) - 4, static_cast<size_t>(size) + 8);
      break;
    }
    bxClose(memory, nullptr);
  }
  if (clear) engSetError(0, 0);
  return out;
}

LONG WritePictureData(qxPicture* picture) {
  if (const std::string stored = StoredDibRecord(picture); !stored.empty())
    return spWriteBytes(spCurrentFile().file, static_cast<LONG>(stored.size()), stored.data());
  if (picture->dib == 0 && picture->metafile == 0 && picture->drawingData == 0)
    flbLoadMedia(&picture->state, picture->head.presentation, picture);
  if (picture->dib != 0) return WriteDib(picture->dib);
  // The "MF" family's writer takes the picture itself.
  if (picture->metafile != 0) return spWriteTaggedRecord(spTag("MFTP"), picture);
  if (picture->drawingData != 0) {
    const spRecordPayload payload{picture, [](LONG, const void* data) {
                                    return flbWriteDataBlock(static_cast<qxPicture*>(const_cast<void*>(data)));
                                  }};
    return spWriteTaggedRecord(spTag("ADAD"), &payload);
  }
  return SPS_FAIL(engine_message::kCannotLoadResource);
}

// A picture's media in a file of its own: a metafile as a placeable
// metafile, a DIB through the image writer (JPEG under the save's picture
// code, else a DIB file).
LONG WriteSeparatePicture(qxPicture* picture, LPSTR path) {
  const bool loaded = picture->dib != 0 || picture->metafile != 0;
  if (!loaded) flbLoadMedia(&picture->state, picture->head.presentation, picture);
  LONG result = 0;
  if (picture->metafile != 0) {
    result = spWriteSeparateMedia(picture->path, "wmf", [](LONG stream, const void* data) {
      return mfWritePlaceable(static_cast<qxPicture*>(const_cast<void*>(data)), stream);
    }, picture, path);
  } else if (picture->dib != 0) {
    struct Image {
      void* dib;
      bool jpeg;
    } image{GlobalLock(picture->dib), false};
    BITMAPINFOHEADER info{};
    image.jpeg = image.dib != nullptr && bxDibInfo(image.dib, &info) && info.biBitCount > 8 &&
                 spPictureCodeClass(spSave().options.pictureCode) != 0;
    result = image.dib == nullptr ? SPS_FAIL(engine_message::kCannotLoadResource)
                                  : spWriteSeparateMedia(picture->path, image.jpeg ? "jpg" : "bmp", [](LONG stream, const void* data) -> LONG {
                                      const auto* i = static_cast<const Image*>(data);
                                      bxImageRequest request{};
                                      request.format = i->jpeg ? BXIMG_JPEG : BXIMG_BMP;
                                      request.dib = i->dib;
                                      request.quality = static_cast<DWORD>(spPictureCodeClass(spSave().options.pictureCode));
                                      return bxSaveFileImage(stream, &request) == BXIR_OK ? 0 : SPS_FAIL(engine_message::kWriteFailed);
                                    }, &image, path);
    if (image.dib != nullptr) GlobalUnlock(picture->dib);
  } else {
    result = SPS_FAIL(engine_message::kCannotLoadResource);
  }
  if (!loaded && (picture->state.flags & media_flag::kReloadable) != 0)
    flbUnloadMedia(&picture->state, picture->head.presentation, picture);
  return result;
}

LONG WriteColorEntries(const qxPicture* picture) {
  if (picture->colorCount == 0 || picture->colorEntries == nullptr) return 0;
  TRY(Word(spTag("SHRT"), picture->colorCount));
  const auto* entries = static_cast<const qxColorEntry*>(picture->colorEntries);
  for (WORD i = 0; i < picture->colorCount; ++i) {
    const qxColorEntry& e = entries[i];
    if (e.firstSet != 0) TRY(Dword(spTag("LOP1"), e.first));
    TRY(Color(spTag("CLR1"), e.firstColor));
    TRY(Dword(spTag("LOP2"), e.second));
    TRY(Color(spTag("CLR2"), e.secondColor));
    TRY(Color(spTag("CLR3"), e.replacement));
  }
  return 0;
}

// A mask bitmap ("BM"): its pixel map description and its rows of bits.
LONG WriteMask(DWORD tag, HBITMAP mask) {
  BITMAP info{};
  if (mask == 0 || GetObjectA(mask, sizeof info, &info) != sizeof info || info.bmWidth <= 0 || info.bmHeight <= 0)
    return SPS_FAIL(engine_message::kCannotLoadResource);
  std::vector<BYTE> bits(static_cast<size_t>(info.bmWidthBytes) * static_cast<size_t>(info.bmHeight));
  if (GetBitmapBits(mask, static_cast<LONG>(bits.size()), bits.data()) != static_cast<LONG>(bits.size()))
    return SPS_FAIL(engine_message::kCannotLoadResource);
  struct MaskRows {
    BITMAP info;
    std::vector<BYTE> bits;
  };
  const MaskRows rows{info, std::move(bits)};
  const spRecordPayload payload{&rows, [](LONG, const void* data) -> LONG {
                                  const auto* mask = static_cast<const MaskRows*>(data);
                                  const spRecordPayload head{&mask->info, [](LONG stream, const void* b) -> LONG {
                                                               const auto* m = static_cast<const BITMAP*>(b);
                                                               TRY(spWriteDword(stream, 0));
                                                               TRY(spWriteWord(stream, static_cast<WORD>(m->bmWidthBytes)));
                                                               TRY(spWriteRect(stream, 0, 0, m->bmWidth, m->bmHeight));
                                                               for (int i = 0; i < 2; ++i) TRY(spWriteWord(stream, 0));
                                                               for (int i = 0; i < 3; ++i) TRY(spWriteDword(stream, 0));
                                                               TRY(spWriteWord(stream, 0));
                                                               TRY(spWriteWord(stream, 1));
                                                               TRY(spWriteWord(stream, 1));
                                                               TRY(spWriteWord(stream, 1));
                                                               for (int i = 0; i < 3; ++i) TRY(spWriteDword(stream, 0));
                                                               return 0;
                                                             }};
                                  TRY(spWriteTaggedRecord(spTag("HAPM"), &head));
                                  const spRecordPayload bytes{&mask->bits, [](LONG stream, const void* r) -> LONG {
                                                                const auto& v = *static_cast<const std::vector<BYTE>*>(r);
                                                                return spWriteBytes(stream, static_cast<LONG>(v.size()), v.data());
                                                              }};
                                  TRY(spWriteTaggedRecord(spTag("HABA"), &bytes));
                                  return End();
                                }};
  return spWriteTaggedRecord(tag, &payload);
}

// A texture description ("TT"): its name, points, two colour lists and scale.
LONG WriteTexture(const qxPictureExtra* texture) {
  TRY(Word(spTag("SHID"), texture->id));
  TRY(String(spTag("STNM"), texture->name));
  TRY(String(spTag("STCN"), texture->secondName));
  TRY(Word(spTag("SHNP"), texture->declaredPoints));
  const spRecordPayload points{texture, [](LONG stream, const void* data) -> LONG {
                                 const auto* t = static_cast<const qxPictureExtra*>(data);
                                 const LONG count = t->points != nullptr ? std::clamp<LONG>(t->pointCount, 0, 0xFFFF) : 0;
                                 TRY(spWriteWord(stream, static_cast<WORD>(count)));
                                 for (LONG i = 0; i < count; ++i) {
                                   TRY(spWriteWord(stream, t->points[i].code));
                                   TRY(spWriteDword(stream, t->points[i].x));
                                   TRY(spWriteDword(stream, t->points[i].y));
                                 }
                                 return 0;
                               }};
  TRY(spWriteTaggedRecord(spTag("XPPM"), &points));
  static constexpr const char* kCounts[2] = {"SHNA", "SHNB"};
  static constexpr const char* kLists[2] = {"XCCA", "XCCB"};
  for (int which = 0; which < 2; ++which) {
    const LONG count = texture->stops[which] != nullptr ? std::clamp<LONG>(texture->stopCounts[which], 0, 0xFFFF) : 0;
    TRY(Word(spTag(*reinterpret_cast<const char(*)[5]>(kCounts[which])), count));
    const std::pair<const qxTextureStop*, LONG> list{texture->stops[which], count};
    const spRecordPayload stops{&list, [](LONG stream, const void* data) -> LONG {
                                  const auto* l = static_cast<const std::pair<const qxTextureStop*, LONG>*>(data);
                                  TRY(spWriteWord(stream, static_cast<WORD>(l->second)));
                                  for (LONG i = 0; i < l->second; ++i) {
                                    TRY(spWriteWord(stream, l->first[i].position));
                                    TRY(spWriteColor(stream, &l->first[i].color));
                                  }
                                  return 0;
                                }};
    TRY(spWriteTaggedRecord(spTag(*reinterpret_cast<const char(*)[5]>(kLists[which])), &stops));
  }
  TRY(Word(spTag("SHXX"), texture->scaleX));
  TRY(Word(spTag("SHXY"), texture->scaleY));
  TRY(Byte(spTag("BLTL"), texture->flag));
  return End();
}

const qxPictureExtra* TextureDescription(const qxPicture* picture) {
  const auto* extra = reinterpret_cast<const qxPictureExtra*>(picture->texture);
  return extra != nullptr && extra->kind == kTextureDescription ? extra : nullptr;
}

// A command list: one "STCL" per command.
LONG WriteCommandList(const qxStringNode* first) {
  for (const qxStringNode* node = first; node != nullptr; node = node->next) TRY(String(spTag("STCL"), node->text));
  return End();
}

LONG WriteMCIScript(const qxMCIScript* script) {
  TRY(String(spTag("STNM"), script->name));
  TRY(Word(spTag("SHMI"), script->saveId));
  static constexpr const char* kLists[4] = {"MLRI", "MLTI", "MLRO", "MLTO"};
  for (int i = 0; i < 4; ++i) {
    const spRecordPayload list{script->commands[i], [](LONG, const void* data) {
                                 return WriteCommandList(static_cast<const qxStringNode*>(data));
                               }};
    TRY(spWriteTaggedRecord(spTag(*reinterpret_cast<const char(*)[5]>(kLists[i])), &list));
  }
  return End();
}

// A movie's cue list: 40-byte entries (the millisecond pair, the counted
// name) up to the end record whose name begins with 0xFF.
LONG WriteMovieCues(LONG stream, const qxMediaMarker* markers) {
  for (const qxMediaMarker* m = markers; static_cast<BYTE>(m->name[0]) != 0xFF; ++m) {
    BYTE entry[40] = {};
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < 4; ++i) entry[4 * k + i] = static_cast<BYTE>(static_cast<DWORD>(m->milliseconds[k]) >> (24 - 8 * i));
    }
    const size_t length = std::min<size_t>(std::strlen(m->name), 31);
    entry[8] = static_cast<BYTE>(length);
    std::memcpy(entry + 9, m->name, length);
    TRY(spWriteBytes(stream, sizeof entry, entry));
  }
  return 0;
}

// A source's extension without its dot, "dat" without one.
std::string Extension(const std::string& source) {
  const size_t slash = source.find_last_of("/\\:");
  const size_t dot = source.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == source.size()) return "dat";
  std::string extension = source.substr(dot + 1, 8);
  for (char& c : extension) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) c = '_';
  }
  return extension;
}

// A movie's own file: the bytes of its stored length, or all of them.
LONG WriteMovieFile(LONG stream, const qxMovie* movie) {
  const LONG source = bxOpenEx(const_cast<char*>(movie->path), BXF_READ);
  if (source == -1) return SPS_FAIL(engine_message::kCannotLoadResource);
  const LONG size = movie->embeddedSize > 0 ? std::min(movie->embeddedSize, bxGetSize(source)) : bxGetSize(source);
  LONG result = size > 0 ? spCopyFromFile(source, stream, size) : 0;
  if (bxClose(source, nullptr) != 0 && result == 0) result = SPS_FAIL(engine_message::kCannotClose);
  return result;
}

LONG WriteMovie(const qxMovie* movie) {
  const spSaveOptions& options = spSave().options;
  bool embedded = !options.playerFormat() && (options.has(save_option::kEmbedResources) ||
                                              (movie->ownsTempCopy != 0 && movie->embeddedSize > 0));
  TRY(String(spTag("STNM"), movie->name));
  // The file it was copied from; an embedded movie keeps only its name.
  std::string source = movie->ownsTempCopy != 0 && movie->copyPath[0] != '\0' ? movie->copyPath : movie->path;
  const bool separate = options.has(save_option::kSeparateMovies) && movie->path[0] != '\0' &&
                        (options.has(save_option::kSeparateMasters) || movie->embeddedSize > 0);
  if (separate) {
    CHAR path[MAX_PATH] = {};
    TRY(spWriteSeparateMedia(source.c_str(), Extension(source).c_str(), [](LONG out, const void* m) {
      return WriteMovieFile(out, static_cast<const qxMovie*>(m));
    }, movie, path));
    source = path;
    embedded = false;
  } else if (embedded) {
    source = source.substr(source.find_last_of("/\\:") + 1);
  }
  TRY(String(spTag("STPN"), source.c_str()));
  TRY(Word(spTag("SHQI"), movie->saveId));
  if (movie->markers != nullptr) {
    const spRecordPayload cues{movie->markers, [](LONG out, const void* data) {
                                 return WriteMovieCues(out, static_cast<const qxMediaMarker*>(data));
                               }};
    TRY(spWriteTaggedRecord(spTag("HAQM"), &cues));
  }
  if (const qxMoviePlayer* player = movie->player; player != nullptr && !options.playerFormat()) {
    TRY(Word(spTag("SHVT"), player->openState));
    TRY(String(spTag("STVD"), player->device));
    TRY(Byte(spTag("BLVS"), player->vs));
    TRY(Word(spTag("SHDT"), player->dt));
    TRY(Byte(spTag("BLUF"), player->useFile));
    TRY(Byte(spTag("BLCE"), player->ceFlag));
    TRY(Dword(spTag("LOCE"), player->ce));
    TRY(Word(spTag("SHKS"), player->ks));
    TRY(Dword(spTag("LOKK"), player->kk));
    TRY(Point(spTag("PTEX"), player->ex));
  }
  if (embedded) {
    const spRecordPayload data{movie, [](LONG out, const void* m) { return WriteMovieFile(out, static_cast<const qxMovie*>(m)); }};
    TRY(spWriteTaggedRecord(spTag("HAQF"), &data));
  }
  return End();
}

// The bytes of a source file.
LONG CopySourceFile(LONG stream, const char* source) {
  const LONG file = bxOpenEx(const_cast<char*>(source), BXF_READ);
  if (file == -1) return SPS_FAIL(engine_message::kCannotLoadResource);
  const LONG size = bxGetSize(file);
  LONG result = size > 0 ? spCopyFromFile(file, stream, size) : 0;
  if (bxClose(file, nullptr) != 0 && result == 0) result = SPS_FAIL(engine_message::kCannotClose);
  return result;
}

// A DIB of 8 bits or fewer with its colour table at full length, the form
// the reader gives it, so that a frame reads back as it was written. The
// given DIB is consumed; null when memory runs out.
bxPackedDib WithFullTable(bxPackedDib dib) {
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  const DWORD full = info.biBitCount <= 8 ? 1u << info.biBitCount : 0;
  if (full == 0 || info.biClrUsed == full) return dib;
  const LONG height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  bxPackedDib whole = bxCreateDib(info.biBitCount, info.biWidth, height);
  if (whole != nullptr) {
    const DWORD used = info.biClrUsed == 0 ? full : std::min(info.biClrUsed, full);
    std::memcpy(bxDibPalettePtr(whole), bxDibPalettePtr(dib), used * sizeof(RGBQUAD));
    const size_t stride = ((static_cast<size_t>(info.biWidth) * info.biBitCount + 31) / 32) * 4;
    for (LONG y = 0; y < height; ++y) std::memcpy(bxDibXY(whole, 0, y), bxDibXY(dib, 0, y), stride);
    auto* header = static_cast<BITMAPINFOHEADER*>(whole);
    header->biClrUsed = full;
    header->biClrImportant = info.biClrImportant;
  }
  bxFreeDibBlock(dib);
  return whole;
}

// A maskless frame's DIB with its transparent colour made the convention's
// black. The pixels of that colour are found at 16 bits (5-5-5, so that
// colours that differ only below that go with it); they are made 0 and
// opaque black ones lifted off 0 in the frame's own pixels, which keep
// their colours exactly (a 1-bit frame, or one whose colour table has no
// room for the clear entry, goes at 16 bits). The mask made on the way goes
// to the older formats. The frame itself is left as it was.
class MarkedFrame {
 public:
  MarkedFrame() = default;
  ~MarkedFrame() {
    if (dib_ != nullptr) bxFreeDibBlock(dib_);
    if (mask_ != 0) DeleteObject(mask_);
  }
  MarkedFrame(const MarkedFrame&) = delete;
  MarkedFrame& operator=(const MarkedFrame&) = delete;

  // 0, with nothing made when the frame keeps its form (a mask, a black
  // transparent colour or a compressed DIB); 2100 when memory runs out.
  LONG Make(const qxMediaInstance* frame) {
    const qxColor& key = frame->transparent;
    if (frame->mask != 0 || (key.red | key.green | key.blue) == 0) return 0;
    auto* source = static_cast<bxPackedDib>(GlobalLock(frame->dib));
    BITMAPINFOHEADER info{};
    const bool plain = bxDibInfo(source, &info) && info.biCompression == BI_RGB;
    bxPackedDib wide = plain ? flbDibTo16Bits(source) : nullptr;
    bxPackedDib own = plain && info.biBitCount > 1 ? bxCopyDib(source) : nullptr;
    GlobalUnlock(frame->dib);
    if (!plain) return 0;
    if (wide == nullptr || !bxMaskFromDIB(&wide, BXKEY_COLOR | RGB(key.red, key.green, key.blue), 0, &mask_, nullptr) ||
        mask_ == 0) {
      if (wide != nullptr) bxFreeDibBlock(wide);
      if (own != nullptr) bxFreeDibBlock(own);
      return SPS_FAIL(engine_message::kNoMemory);
    }
    // A colour table with no room left for the clear entry keeps the 16-bit form.
    if (own != nullptr && dib8MakeTransparent(own, mask_, 0)) {
      bxFreeDibBlock(wide);
      dib_ = WithFullTable(own);
      return dib_ != nullptr ? 0 : SPS_FAIL(engine_message::kNoMemory);
    }
    if (own != nullptr) bxFreeDibBlock(own);
    dib_ = wide;
    return dib8MakeTransparent(dib_, mask_, 0) ? 0 : SPS_FAIL(engine_message::kNoMemory);
  }
  // The DIB to write: the marked one, else the frame's own.
  HGLOBAL Dib(const qxMediaInstance* frame) const { return dib_ != nullptr ? GlobalHandle(dib_) : frame->dib; }
  HBITMAP Mask(const qxMediaInstance* frame) const { return mask_ != 0 ? mask_ : frame->mask; }
  // The colour that is transparent in the DIB written.
  qxColor Transparent(const qxMediaInstance* frame) const { return dib_ != nullptr ? qxColor{} : frame->transparent; }

 private:
  bxPackedDib dib_ = nullptr;
  HBITMAP mask_ = 0;
};

// An actor's frame (media instance): its offsets, values and rectangle and
// its DIB, brought into memory for the save.
LONG WriteActorFrame(const qxActor* actor, qxMediaInstance* frame) {
  const bool player = spSave().options.playerFormat();
  if (frame->dib == 0) flbLoadMedia(&frame->state, actor->head.presentation, frame);
  if (frame->dib == 0) return SPS_FAIL(engine_message::kCannotLoadResource);
  TRY(Word(spTag("SHOX"), player ? 0 : frame->offsets[0]));
  TRY(Word(spTag("SHOY"), player ? 0 : frame->offsets[2]));
  TRY(Word(spTag("SHRX"), frame->offsets[1]));
  TRY(Word(spTag("SHRY"), frame->offsets[3]));
  TRY(Word(spTag("NCKD"), frame->kind));
  TRY(Rect(spTag("REEX"), frame->rect));
  // Without a stored mask the transparent colour says which pixels are clear.
  MarkedFrame marked;
  TRY(marked.Make(frame));
  if (frame->mask == 0) TRY(Color(spTag("CLAC"), marked.Transparent(frame)));
  TRY(WriteDib(marked.Dib(frame), spTag("DBCL")));
  if (spSave().options.olderChoices() && marked.Mask(frame) != 0) TRY(WriteMask(spTag("BMMK"), marked.Mask(frame)));
  if (frame->secondValue != 0) TRY(Word(spTag("SHRN"), frame->secondValue));
  if (frame->delay != 0) TRY(Dword(spTag("LODY"), frame->delay));
  return End();
}

LONG WriteActor(const qxActor* actor) {
  const spSaveOptions& options = spSave().options;
  const bool separate = options.has(save_option::kSeparatePictures);
  const bool embedded = (!separate && (options.has(save_option::kEmbedResources) || actor->framesInFile != 0 ||
                                       actor->fileName[0] == '\0')) ||
                        (separate && actor->fileName[0] == '\0');
  // Frames with no file of their own stay embedded: a separate file needs a source.
  const bool separateFile = separate && actor->fileName[0] != '\0';
  TRY(String(spTag("STNM"), actor->name));
  if (!separate) TRY(String(spTag("STPN"), actor->fileName));
  TRY(Word(spTag("SHAI"), actor->saveId));
  TRY(Rect(spTag("REAR"), actor->rect));
  TRY(Word(spTag("NCKD"), actor->kd));
  LONG frames = 0;
  for (const qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) ++frames;
  if (frames > 1) TRY(Word(spTag("SHLO"), actor->lo));
  TRY(Byte(spTag("BLEM"), embedded));
  if (separateFile) {
    CHAR path[MAX_PATH] = {};
    TRY(spWriteSeparateMedia(actor->fileName, Extension(actor->fileName).c_str(), [](LONG out, const void* a) {
      return CopySourceFile(out, static_cast<const qxActor*>(a)->fileName);
    }, actor, path));
    TRY(String(spTag("STPN"), path));
  }
  if (embedded) {
    if (actor->firstFrame == nullptr) flbLoadMedia(const_cast<qxMediaState*>(&actor->state), actor->head.presentation, const_cast<qxActor*>(actor));
    for (qxMediaInstance* f = actor->firstFrame; f != nullptr; f = f->next) {
      const std::pair<const qxActor*, qxMediaInstance*> frame{actor, f};
      const spRecordPayload payload{&frame, [](LONG, const void* data) {
                                      const auto* pair = static_cast<const std::pair<const qxActor*, qxMediaInstance*>*>(data);
                                      return WriteActorFrame(pair->first, pair->second);
                                    }};
      TRY(spWriteTaggedRecord(spTag("CHCL"), &payload));
    }
    if (!spSave().wholeDocument) {
      spIdStamp stamp{actor->stampTime, actor->stampSequence};
      spStampId(&stamp, 0);
      TRY(spWriteTaggedRecord(spTag("TMAC"), &stamp));
    }
    TRY(Word(spTag("SHBN"), actor->bn));
  }
  return End();
}

// A pictograph: its name, number, values and its two pages.
LONG WritePictograph(const qxPictograph* pair) {
  TRY(String(spTag("STNM"), pair->name));
  TRY(Word(spTag("SHID"), pair->saveId));
  TRY(Word(spTag("SHHH"), pair->scale));
  TRY(Word(spTag("SHHZ"), pair->filterWord));
  TRY(Byte(spTag("BLHZ"), pair->zero));
  if (pair->pages[0] != nullptr) TRY(spWriteTaggedRecord(spTag("SLZR"), pair->pages[0]));
  if (pair->pages[1] != nullptr) TRY(spWriteTaggedRecord(spTag("SLHN"), pair->pages[1]));
  return End();
}

// A cue list: 44-byte entries of a sound (a zero word, the first value pair,
// the counted name), up to the end record whose name begins with 0xFF.
LONG WriteSoundCues(LONG stream, const qxMediaMarker* markers) {
  for (const qxMediaMarker* m = markers; static_cast<BYTE>(m->name[0]) != 0xFF; ++m) {
    BYTE entry[44] = {};
    auto put = [&](int at, LONG v) {
      for (int i = 0; i < 4; ++i) entry[at + i] = static_cast<BYTE>(static_cast<DWORD>(v) >> (24 - 8 * i));
    };
    put(4, m->positions[0]);
    put(8, m->positions[1]);
    const size_t length = std::min<size_t>(std::strlen(m->name), 31);
    entry[12] = static_cast<BYTE>(length);
    std::memcpy(entry + 13, m->name, length);
    TRY(spWriteBytes(stream, sizeof entry, entry));
  }
  return 0;
}

// The sound's data: its bytes in the file it was read from, or its own file.
LONG WriteSoundData(LONG stream, const qxSound* sound) {
  const bool inPresentation = sound->dataPosition > 0 && sound->embeddedSize > 0;
  const LONG source = flbOpenAliasOrPath(inPresentation ? sound->dataAlias : 0, sound->sourceFile);
  if (source == -1) return SPS_FAIL(engine_message::kCannotLoadResource);
  LONG result = 0;
  LONG size = bxGetSize(source);
  if (inPresentation) {
    size = sound->embeddedSize;
    if (bxSetPos(source, sound->dataPosition, 0) == -1) result = SPS_FAIL(engine_message::kSeekFailed);
  }
  if (result == 0 && size > 0) result = spCopyFromFile(source, stream, size);
  if (bxClose(source, nullptr) != 0 && result == 0) result = SPS_FAIL(engine_message::kCannotClose);
  return result;
}

constexpr WORD kCdTrack = 516;
constexpr WORD kWave = 522;
constexpr WORD kMidi = 523;
constexpr WORD kStreamed = 4176;
constexpr WORD kOtherFile = 4177;

LONG WriteSound(const qxSound* sound) {
  const spSaveOptions& options = spSave().options;
  const bool streamedOnly = sound->streamAddress != nullptr && options.has(save_option::kStreamedSounds);
  const WORD port = sound->deviceKind;
  const bool separate = !streamedOnly && sound->sourceFile[0] != '\0' &&
                        ((port == kWave && options.has(save_option::kSeparateWaves)) ||
                         ((port == kMidi || port == kStreamed || port == kOtherFile) &&
                          (options.has(save_option::kSeparateWaves) || options.has(save_option::kSeparateSounds))));
  const bool embedded = !streamedOnly && !separate && port != kCdTrack &&
                        (options.has(save_option::kEmbedResources) || sound->embedded != 0);
  TRY(Word(spTag("NCTY"), sound->deviceKind));
  TRY(String(spTag("STNM"), sound->name));
  if (separate) {
    CHAR path[MAX_PATH] = {};
    TRY(spWriteSeparateMedia(sound->sourceFile, Extension(sound->sourceFile).c_str(), [](LONG out, const void* data) {
      return WriteSoundData(out, static_cast<const qxSound*>(data));
    }, sound, path));
    TRY(String(spTag("STPN"), path));
  } else if (!embedded && port != kCdTrack) {
    TRY(String(spTag("STPN"), sound->sourceFile));
  }
  TRY(Word(spTag("SHSI"), sound->saveId));
  TRY(Byte(spTag("BLEM"), embedded));
  if (sound->markers != nullptr) {
    const spRecordPayload cues{sound->markers, [](LONG out, const void* data) {
                                 return WriteSoundCues(out, static_cast<const qxMediaMarker*>(data));
                               }};
    TRY(spWriteTaggedRecord(spTag("HAMK"), &cues));
  }
  if (sound->streamAddress != nullptr) TRY(String(spTag("STUR"), sound->streamAddress));
  if (embedded && !spSave().wholeDocument) {
    spIdStamp stamp{sound->stampTime, sound->stampSequence};
    spStampId(&stamp, 0);
    TRY(spWriteTaggedRecord(spTag("TMSD"), &stamp));
  }
  const spRecordPayload data{sound, [](LONG out, const void* s) { return WriteSoundData(out, static_cast<const qxSound*>(s)); }};
  switch (sound->deviceKind) {
    case kCdTrack: {
      TRY(Dword(spTag("LOFR"), sound->dataPosition));
      TRY(Dword(spTag("LOTO"), sound->deleteTemp));
      // The track record as the array record of seven 32-bit values it was read from.
      LONG track[7] = {};
      std::memcpy(track, sound->cdTrack, sizeof track);
      TRY(spWriteTag(spCurrentFile().file, spTag("ARID")));
      TRY(spWriteArray(spCurrentFile().file, track, spFamily("LO"), 7));
      break;
    }
    case kWave:
      if (embedded) TRY(spWriteTaggedRecord(spTag("HASS"), &data));
      TRY(Byte(spTag("BLNA"), sound->na));
      break;
    case kMidi:
      if (embedded) TRY(spWriteTaggedRecord(spTag("HAMI"), &data));
      break;
    case kStreamed:
      if (embedded) TRY(spWriteTaggedRecord(spTag("HARA"), &data));
      break;
    case kOtherFile:
      if (embedded) TRY(spWriteTaggedRecord(spTag("HAOT"), &data));
      break;
    default: break;
  }
  return End();
}

}  // namespace

namespace spsave {

LONG WriteResourceRecord(DWORD tag, const void* resource) {
  switch (spFamilyOf(tag)) {
    case spFamily("SS"): return WriteSound(static_cast<const qxSound*>(resource));
    case spFamily("MC"): return WriteMCIScript(static_cast<const qxMCIScript*>(resource));
    case spFamily("QH"): return WriteMovie(static_cast<const qxMovie*>(resource));
    case spFamily("AH"): return WriteActor(static_cast<const qxActor*>(resource));
    case spFamily("CU"): return WritePictograph(static_cast<const qxPictograph*>(resource));
    default: return SPS_FAIL(engine_message::kBadTag);
  }
}

LONG WriteDibPayload(LONG stream, const spDibPayload* payload) {
  if (payload->codec != nullptr)
    return spWriteBytes(stream, static_cast<LONG>(payload->codec->size()), payload->codec->data());
  std::string bytes;
  if (!BytesOf(bytes, [&](LONG memory) { return spWriteDib(memory, const_cast<void*>(payload->dib)) == 0; }))
    return SPS_FAIL(engine_message::kCannotLoadResource);
  // One write: in compressed mode the whole DIB is one block.
  return spWriteBytes(stream, static_cast<LONG>(bytes.size()), bytes.data());
}

LONG WritePictureResource(LONG, DWORD, const qxPicture* constPicture, const qxItem*) {
  auto* picture = const_cast<qxPicture*>(constPicture);
  const bool separate = spSave().options.has(save_option::kSeparatePictures);
  // With texture bitmaps a texture's picture is generated and goes with it.
  const qxPictureExtra* texture = TextureDescription(picture);
  const bool textureBitmap = texture != nullptr && spSave().options.has(save_option::kTextureBitmaps);
  const bool embedded = !separate && (textureBitmap || Embedded(picture));
  TRY(String(spTag("STNM"), picture->name));
  TRY(Word(spTag("SHPI"), picture->dataIndex));
  TRY(Rect(spTag("REBR"), picture->frame));
  if (picture->linkAddress != nullptr) TRY(String(spTag("STUR"), picture->linkAddress));
  TRY(WriteColorEntries(picture));
  if (!separate) {
    TRY(Byte(spTag("BLEM"), embedded));
    if (picture->state.kind == media_kind::kDrawing) TRY(Dword(spTag("LODS"), picture->dataSize));
  }
  if (texture != nullptr) {
    const spRecordPayload description{texture, [](LONG, const void* data) {
                                        return WriteTexture(static_cast<const qxPictureExtra*>(data));
                                      }};
    TRY(spWriteTaggedRecord(spTag("TTTX"), &description));
  }
  if (separate) {
    CHAR path[MAX_PATH] = {};
    TRY(WriteSeparatePicture(picture, path));
    TRY(String(spTag("STPN"), path));
  } else if (embedded) {
    // A texture has no data but its description: embedded, its picture is generated for the file.
    if (texture != nullptr && picture->dib == 0) TRY(flbGenerateTexture(picture));
    if (picture->mask != 0) TRY(WriteMask(spTag("BMMK"), picture->mask));
    TRY(WritePictureData(picture));
    if (!spSave().wholeDocument) {
      spIdStamp stamp{};
      spStampId(&stamp, 2);
      TRY(spWriteTaggedRecord(spTag("TMPI"), &stamp));
    }
    if ((picture->state.flags & media_flag::kReloadable) != 0)
      flbUnloadMedia(&picture->state, picture->head.presentation, picture);
  } else {
    TRY(String(spTag("STPN"), LinkedPath(picture).c_str()));
    // The previous version's players read such a file through the image adapter only when told.
    if (spSave().options.previousVersion() && picture->state.kind == media_kind::kDib) TRY(Dword(spTag("LOWP"), 1));
    TRY(Dword(spTag("LOTY"), static_cast<LONG>(LinkedKindTag(picture))));
  }
  return End();
}

LONG WriteDataPair(LONG, const qxDataPair* stored) {
  // The drawn orientation goes back to the stored one on a copy.
  qxDataPair* pair = objCopyDataPair(stored);
  if (pair == nullptr) return SPS_FAIL(engine_message::kNoMemory);
  spFinishDataPair(pair);
  LONG result = 0;
  auto field = [&](LONG r) {
    if (result == 0) result = r;
  };
  const spRecordPayload colors{pair, [](LONG stream, const void* data) -> LONG {
                                 const auto* p = static_cast<const qxDataPair*>(data);
                                 const auto* list = reinterpret_cast<const qxColor*>(p->values);
                                 for (LONG i = 0; list != nullptr && i < p->kind; ++i) TRY(spWriteColor(stream, &list[i]));
                                 return 0;
                               }};
  field(spWriteTaggedRecord(spTag("HACL"), &colors));
  field(Byte(spTag("BYDR"), pair->reference));
  field(Rect(spTag("REBR"), pair->rect));
  field(Byte(spTag("BYBD"), pair->value));
  field(Color(spTag("CLEC"), pair->color));
  field(Word(spTag("SHES"), pair->es));
  field(Byte(spTag("BYED"), pair->ed));
  field(Byte(spTag("BYET"), pair->et));
  field(Byte(spTag("BLMC"), pair->mc));
  objFreeDataPair(pair);
  return result;
}

LONG WriteDataLink(LONG stream, const qxDataLink* link) {
  if (link->pair != nullptr) TRY(WriteDataPair(stream, link->pair));
  TRY(Word(spTag("SHGI"), link->saveId));
  return End();
}

// A preview picture record ("PM"): the picture's data records ("DBBM", or
// its source passed through) and "END ", as the file-kind service reads a
// page preview; "MF" a metafile.
LONG WritePreview(LONG, DWORD tag, const qxPicture* preview) {
  if (spFamilyOf(tag) == spFamily("MF"))
    return mfWriteMetafileRecord(const_cast<qxPicture*>(preview));
  return spWritePicture(const_cast<qxPicture*>(preview));
}

}  // namespace spsave

namespace {

bool PageHasCharts(const qxPage* page) {
  for (const qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next) {
    if (item->chart != nullptr) return true;
  }
  return false;
}

// Whether the presentation holds chart data to save: chart items on its
// slides or masters, or chart holders.
bool HasChartData(const qxPresentation* p) {
  if (p->chartEngine == nullptr) return false;
  if (p->firstChart != nullptr) return true;
  for (const qxPage* list : {p->firstSlide, p->firstMaster}) {
    for (const qxPage* page = list; page != nullptr; page = page->next) {
      if (PageHasCharts(page)) return true;
    }
  }
  return false;
}

// The chart document; its series name pictographs by their save ids while
// it is written, as the reader relinks them.
LONG WriteChartData(qxPresentation* p) {
  std::vector<qxPictograph*> swapped;
  for (qxPictograph* g = p->firstPictograph; g != nullptr; g = g->next) {
    if (g->saveId == 0 || !chtPictographInUse(p, g)) continue;
    chtRelinkPictograph(p, objPictographNumber(g), static_cast<DWORD>(g->saveId), 0);
    swapped.push_back(g);
  }
  const LONG result = spWriteTaggedRecord(spTag("GMPM"), p);
  for (qxPictograph* g : swapped) chtRelinkPictograph(p, static_cast<DWORD>(g->saveId), objPictographNumber(g), 0);
  return result;
}

void MarkPictures(const qxPage* page) {
  for (const qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next) {
    if (item->style != nullptr && item->style->picture != nullptr && item->style->picture->presentation != nullptr)
      Mark(item->style->picture);
    MarkPictures(item->groupContents);
  }
}

}  // namespace

void spMarkPictographPictures(const qxPictograph* pictograph) {
  MarkPictures(pictograph->pages[0]);
  MarkPictures(pictograph->pages[1]);
}

void spMarkChartPictographs(qxPresentation* p, qxObject* chart) {
  if (p == nullptr || chart == nullptr) return;
  for (const DWORD number : chtChartPictographs(chart)) {
    for (qxPictograph* g = p->firstPictograph; g != nullptr; g = g->next) {
      if (g->number != number) continue;
      Mark(g);
      spMarkPictographPictures(g);
    }
  }
}

void spMarkPageChartPictographs(qxPresentation* p, const qxPage* page) {
  for (const qxItem* item = page != nullptr ? page->firstItem : nullptr; item != nullptr; item = item->next)
    spMarkChartPictographs(p, item->chart);
}

extern "C" LONG spWriteResources(qxPresentation* p, LONG mode) {
  if (p == nullptr) return SPS_FAIL(engine_message::kDataMissing);
  spSaveState& save = spSave();
  const bool embed = save.options.has(save_option::kEmbedResources);
  const bool counting = mode < 0;
  LONG weight = 0;
  auto wanted = [&](const void* resource) { return mode == 0 || Marked(resource); };
  for (qxPage* master = p->firstMaster; master != nullptr; master = master->next) {
    if (save.mastersOnly || wanted(master)) {
      if (!counting) TRY(spWriteSeparateFile(spTag("SLMS"), error_object::kMaster, master));
    } else {
      const LONG items = spCountItems(reinterpret_cast<qxObject*>(master));
      if (counting) {
        weight += items;
      } else {
        spSaveProgressStep(items);
      }
    }
  }
  LONG position = 0;
  for (qxDataLink* link = p->firstPresentationLink; link != nullptr; link = link->next) {
    link->saveId = ++position;
    if (counting) {
      ++weight;
    } else {
      TRY(spWriteObjectRecord(spTag("GIDG"), error_object::kGradient, link));
      spSaveProgressStep(1);
    }
  }
  for (qxMediaResource* r = p->firstPicture; r != nullptr; r = r->next) {
    const auto* picture = reinterpret_cast<const qxPicture*>(r);
    const LONG pictureWeight = embed || picture->embedded != 0 ? 200 : 1;
    if (!(Marked(r) || (mode == 0 && picture->head.presentation != nullptr))) continue;
    if (counting) {
      weight += pictureWeight;
      continue;
    }
    TRY(spWriteObjectRecord(spTag("PHDP"), error_object::kPicture, picture));
    spSaveProgressStep(pictureWeight);
  }
  const struct {
    qxMediaResource* first;
    DWORD tag;
    LONG errorKind;
    LONG embeddedWeight;
  } lists[] = {{p->firstMovie, spTag("QHDQ"), error_object::kMovie, 300},
               {p->firstActor, spTag("AHDA"), error_object::kActor, 50},
               {p->firstSound, spTag("SSDS"), error_object::kSound, 100},
               {p->firstMCIScript, spTag("MCID"), error_object::kMCIScript, 10}};
  for (const auto& list : lists) {
    for (qxMediaResource* r = list.first; r != nullptr; r = r->next) {
      if (mode != 0 && !Marked(r)) continue;
      const bool heavy = list.tag == spTag("MCID") || embed ||
                         (list.tag == spTag("SSDS") && reinterpret_cast<const qxSound*>(r)->embedded != 0) ||
                         (list.tag == spTag("AHDA") && reinterpret_cast<const qxActor*>(r)->framesInFile != 0);
      // An actor with a bitmap frame record goes out as "AHBL".
      const DWORD tag = list.tag == spTag("AHDA") && reinterpret_cast<const qxActor*>(r)->bn != 0 ? spTag("AHBL") : list.tag;
      const LONG resourceWeight = heavy ? list.embeddedWeight : 1;
      if (counting) {
        weight += resourceWeight;
        continue;
      }
      TRY(spWriteObjectRecord(tag, list.errorKind, r));
      spSaveProgressStep(resourceWeight);
    }
  }
  for (qxPictograph* pair = p->firstPictograph; pair != nullptr; pair = pair->next) {
    if (mode != 0 && !Marked(pair)) continue;
    if (counting) {
      weight += 10;
      continue;
    }
    TRY(spWriteObjectRecord(spTag("CUST"), error_object::kPictograph, pair));
    spSaveProgressStep(10);
  }
  if (HasChartData(p)) {
    if (counting) {
      weight += 20;
    } else {
      TRY(WriteChartData(p));
      spSaveProgressStep(20);
    }
  }
  if (mode == 0) {
    for (qxChartHead* holder = p->firstChart; holder != nullptr; holder = holder->next) {
      if (counting) {
        weight += 10;
        continue;
      }
      TRY(spWriteTaggedRecord(spTag("GFPC"), holder));
      spSaveProgressStep(10);
    }
  }
  const bool printMasters = !save.options.playerExport() || save.mastersOnly;
  if (printMasters && (mode == 0 || save.mastersOnly || save.kind == save_content::kPrintMasters)) {
    for (qxPage* page = p->firstPrintMaster; page != nullptr; page = page->next) {
      if (save.kind == save_content::kPrintMasters && !Marked(page)) continue;
      if (counting) {
        weight += spCountItems(reinterpret_cast<qxObject*>(page));
      } else {
        TRY(spWriteObjectRecord(spTag("SLHM"), error_object::kMaster, page));
      }
      if (save.options.olderChoices()) break;
    }
  }
  if (counting) return weight;
  if (save.presentationWritten && !save.options.playerExport()) TRY(spWriteTaggedRecord(spTag("DIST"), p));
  return 0;
}
