/*
 * Tells what kind of file an open stream holds and fills the caller's record with a kind number,
 * flags, info bytes and, on request, a picture. bxGetFileProperties checks the record, serves the
 * hook requests and sends the call to the installed hook or to detect. detect reads the first
 * bytes, then tries the streams of a compound file, signatures, the movie probe, the presentation
 * header, the picture readers and the weak tests in that order; extension, MCI device, text and
 * associated program come last. The steps on the caller's handle share its one stream position,
 * which is put back around them.
 */
#include <platform/core.h>
#include <platform/profile.h>
#include <qndul50/compress.h>
#include <qndul50/filekinds.h>
#include <qndul50/imagefiles.h>
#include <qndul50/storage.h>
#include <qndul50/streams.h>
#include <qndul50/tagged.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "association.h"
#include "imagefiles/picture_probe.h"
#include "preview.h"
#include "signatures.h"

using namespace qndul::filekinds;

namespace {

// Process-wide, installed by the engine (request 0x4000).
bxFileKindHook hook = nullptr;

// Restores the caller's stream position on every return.
class PositionGuard {
 public:
  explicit PositionGuard(LONG handle) : handle_(handle), position_(bxGetPos(handle)) {}
  ~PositionGuard() {
    // A negative position means bxGetPos failed, so there is nothing to go back to.
    if (position_ >= 0) bxSetPos(handle_, position_, 0);
  }
  PositionGuard(const PositionGuard&) = delete;
  PositionGuard& operator=(const PositionGuard&) = delete;

 private:
  LONG handle_;
  LONG position_;
};

// flReadLL returns these codes for matched table entries. In readHeader they must differ from the
// kinds in the same table, since a code it does not handle itself goes out as the kind.
constexpr LONG kPlatform = 1, kMacintosh = 2, kPage = 3, kPreview = 4, kGoOn = 5;
constexpr LONG kPageBitmap = 7, kPageEnd = 8;

// Copies at most four bytes without a terminator; a shorter tag such as "SI" leaves the remaining
// bytes zero from the initializer.
flTagTable entry(LONG code, DWORD type, const char* tag) {
  flTagTable e{code, type, {}, 0, FLF_SWAP};
  std::memcpy(e.tag, tag, std::min<size_t>(4, std::strlen(tag)));
  return e;
}

// With FLF_PACKED the entry also matches the packed variant of its tag, such as "DZBM" for "DBBM";
// takePacked then tells which of the two was found.
flTagTable packedEntry(LONG code, const char* tag) {
  flTagTable e = entry(code, FLT_tg, tag);
  e.flags |= FLF_PACKED;
  return e;
}

// Filled record by record, so a false return of readHeader may leave it half filled; both callers
// use it only after true.
struct HeaderResult {
  DWORD kind = 0;
  BYTE formatClass = 0, subVersion = 0;
  bool platform = false, macintosh = false;
  DWORD pages = 0;
  OwnedDib preview;
};

// True when the record just matched is the packed variant of its tag; the
// stream leaves the packed mode again, the body is read by its own rules.
bool takePacked(LONG stream) {
  // The query has to come before the reset, which wipes the answer.
  bool packed = bxFileCompressed(stream, BX_COMPRESS_QUERY) == BX_COMPRESS_IMPLODE;
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  return packed;
}

// The preview of a page record: its "DBBM" record, looked for up to "END ".
OwnedDib readPagePreview(LONG stream, LONG position, LONG end) {
  // The type holds the first two letters of a tag: FLT_EN with "D " matches "END ".
  flTagTable table[] = {{0, 1, {}, 0, FLF_SWAP}, packedEntry(kPageBitmap, "DBBM"), entry(kPageEnd, FLT_EN, "D "),
                        {0, 0, {}, 0, 0}};
  if (bxSetPos(stream, position, 0) != position) return nullptr;
  LONG value[4] = {};
  // The page's end is the limit, so a later page's bitmap is not taken. On a match, position
  // stands at the body and value[1] holds its end.
  if (flReadLL(stream, &position, end, table, value, sizeof value, 0) != kPageBitmap) return nullptr;
  const bool packed = takePacked(stream);
  return ReadPictureRecord(stream, position, value[1], packed);
}

// Reads the presentation header records from the current position: the
// platform record ("KTND", the header the suite writes, or the older
// "QWND"), pages and previews, until a document record gives the kind.
// Records the table does not name are skipped by their big-endian length.
// With `wantedPage`, the preview of that page (counted from 0) is read.
bool readHeader(LONG stream, HeaderResult& result, std::optional<DWORD> wantedPage = std::nullopt) {
  // Codes from 27 up are the kinds themselves. Several tags may share one: ITIT, ITEM and SNSS all
  // give 32.
  std::vector<flTagTable> table = {
      {0, 1, {}, 0, FLF_SWAP},
      entry(kPlatform, FLT_tg, "KTND"), entry(kPlatform, FLT_tg, "QWND"), entry(kMacintosh, FLT_tg, "QMAC"),
      entry(kGoOn, FLT_SH, "SI"), packedEntry(kPreview, "DBPV"), entry(kPage, FLT_tg, "PMMP"),
      entry(kGoOn, FLT_LO, "TS"), entry(44, FLT_tg, "DCDC"), entry(29, FLT_tg, "DCMS"), entry(28, FLT_tg, "DCLB"),
      entry(30, FLT_tg, "SLSL"), entry(27, FLT_tg, "SLMS"), entry(31, FLT_tg, "SLHM"), entry(32, FLT_tg, "ITIT"),
      entry(32, FLT_tg, "ITEM"), entry(32, FLT_tg, "SNSS"), entry(33, FLT_tg, "CUST"), entry(34, FLT_tg, "CSCS"),
      entry(35, FLT_tg, "GFPC"), entry(35, FLT_tg, "GRAF"), entry(37, FLT_tg, "PHTD"), {0, 0, {}, 0, 0}};
  LONG position = bxGetPos(stream);
  LONG limit = bxGetSize(stream);
  if (position < 0 || limit < 0) return false;
  for (;;) {
    LONG value[4] = {};
    LONG code = flReadLL(stream, &position, limit, table.data(), value, sizeof value, 0);
    // Running out of records before a document record is a failure, even when a platform record or
    // pages were found.
    if (code == FL_NOMATCH || code <= 0) return false;
    if (code == kPlatform || code == kMacintosh) {
      LONG end = value[1];
      if (code == kPlatform) {
        BYTE body[4];
        if (value[0] != 4 || !flReadStuff(stream, &position, limit, body, 4)) return false;
        // The second and fourth bytes decide: 0,4,0,0 gives class 4, 0,2,0,0 class 2, and a 1 in
        // both places class 1 with sub-version 5. Other pairs reject the whole header.
        if (body[3] == 1 && body[1] == 1) {
          result.formatClass = 1;
          result.subVersion = 5;
        } else if (body[3] == 0 && (body[1] == 2 || body[1] == 4)) {
          result.formatClass = body[1];
        } else {
          return false;
        }
      } else {
        result.formatClass = 2;
        result.macintosh = true;
      }
      result.platform = true;
      // Skips what is left of the body: nothing after the four bytes read above, all of it for a
      // Macintosh record.
      if (end < position || !flSkipTagLL(stream, &position, end - position)) return false;
    } else if (code == kPage || code == kPreview) {
      // Counted before the comparison, so the first page has index 0. Counting goes on after the
      // wanted page, because applyHeader stores the total.
      ++result.pages;
      const LONG end = value[1];
      // Needed for unwanted pages too, or the stream would stay in packed mode for the next
      // records.
      const bool packed = takePacked(stream);
      if (end < position) return false;
      if (wantedPage && !result.preview && result.pages - 1 == *wantedPage)
        result.preview = code == kPreview ? ReadPictureRecord(stream, position, end, packed)
                                          : readPagePreview(stream, position, end);
      // The preview readers move the stream, so position and stream are both set to the record's
      // end. An unreadable preview does not fail the header.
      position = end;
      if (bxSetPos(stream, end, 0) != end) return false;
    } else if (code != kGoOn) {
      result.kind = static_cast<DWORD>(code);
      return true;
    }
  }
}

// Info layout: byte 0 the format class, 1 the sub-version, 4 and 5 a bit set (1 platform known, 2
// Macintosh, 4 pages counted), 8 and 9 the page count. Two pages under a "KTND" record give 5 in
// byte 4.
void applyHeader(bxFileProperties* record, const HeaderResult& header, DWORD extensionKind) {
  record->kind = header.kind;
  // The same document record serves both kinds, and only the .qst extension (kind 29) tells them
  // apart.
  if (header.kind == 44 && header.formatClass == 4 && extensionKind == 29) record->kind = 29;
  record->kindFlags |= 0x10;
  std::memset(record->info, 0, sizeof record->info);
  WORD info = 0;
  if (header.platform) {
    record->info[0] = header.formatClass;
    record->info[1] = header.subVersion;
    info = header.macintosh ? 3 : 1;
  }
  if (header.pages) {
    info |= 4;
    // Low byte first: 300 pages are stored as 0x2C, 0x01.
    record->info[8] = static_cast<BYTE>(header.pages);
    record->info[9] = static_cast<BYTE>(header.pages >> 8);
  }
  record->info[4] = static_cast<BYTE>(info);
  record->info[5] = static_cast<BYTE>(info >> 8);
}

// The streams of a compound file that tell its kind, in the order tried.
bool detectCompound(LONG handle, bxFileProperties* record, DWORD extensionKind, std::optional<DWORD> wantedPage,
                    OwnedDib& picture) {
  struct StreamKind {
    const char* name;
    DWORD kind;
    BYTE formatClass;
  };
  static constexpr std::array<StreamKind, 6> kStreams = {{{"Quendar Data", 44, 4},
                                                          {"PP40", 45, 4},
                                                          {"PowerPoint Document", 45, 7},
                                                          {"FLDATA", 46, 3},
                                                          {"Book", 36, 4},
                                                          {"Workbook", 36, 4}}};
  // The first stream that opens settles the matter: later names are not tried, and the result is
  // true even when its content gives no kind.
  for (const StreamKind& s : kStreams) {
    LONG stream = bxOpenStreamFromHandle(handle, s.name);
    if (stream == -1) continue;
    HeaderResult header;
    bool presentation = s.kind == 44 && readHeader(stream, header, wantedPage);
    if (presentation) {
      applyHeader(record, header, extensionKind);
      picture = std::move(header.preview);
    } else {
      // Reached for the other streams and for a "Quendar Data" stream without a valid header. Only
      // the length counts: 21 bytes must be readable, their values are not looked at.
      BYTE probe[21];
      bxSetPos(stream, 0, 0);
      if (bxLread(stream, probe, sizeof probe) == sizeof probe) {
        record->kind = s.kind;
        std::memset(record->info, 0, sizeof record->info);
        record->info[0] = s.formatClass;
        record->info[4] = 1;
      }
    }
    bxClose(stream, nullptr);
    return true;
  }
  return false;
}

// Sets a kind found in the first bytes, with the class of the other
// programs' presentation data.
void applyDetected(bxFileProperties* record, const Detected& d, BYTE firstByte) {
  // Also called with kind 0 when nothing matched. Flags are added, so the compound bit 0x20 set by
  // detect survives.
  record->kind = d.kind;
  record->kindFlags |= d.flags;
  if (d.kind != 45 && d.kind != 46) return;
  std::memset(record->info, 0, sizeof record->info);
  record->info[0] = d.kind == 45 ? 3 : 2;
  // The two byte orders of the kind 45 magic are told apart here: 0B AD DE ED gives 3, ED DE AD 0B
  // gives 1.
  record->info[4] = d.kind == 45 && firstByte == 0x0B ? 3 : 1;
}

std::string lowered(std::string text) {
  if (!text.empty()) CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// The MCI device type registered for an extension in WIN.INI, lowered.
std::string mciDevice(const std::string& extension) {
  char device[128] = {};
  GetProfileStringA("mci extensions", extension.c_str(), "", device, sizeof device);
  return lowered(device);
}

// Media that only an MCI device plays, told by the extension's device type.
void detectMci(bxFileProperties* record, std::string_view name) {
  size_t slash = name.find_last_of("\\/");
  size_t dot = name.rfind('.');
  // A dot before the last slash belongs to a folder, as in "C:\a.b\file".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return;
  std::string extension = lowered(std::string(name.substr(dot + 1)));
  if (extension.empty()) return;
  std::string device = mciDevice(extension);
  if (device.empty()) return;
  // Devices of known types serve as a yardstick: one that also plays "au" is audio even if its
  // name does not say so.
  std::string auDevice = mciDevice("au"), mpgDevice = mciDevice("mpg");
  bool audio = device.find("audio") != std::string::npos || (!auDevice.empty() && device == auDevice);
  bool video = device.find("video") != std::string::npos || (!mpgDevice.empty() && device == mpgDevice);
  // Matches mp1 to mp6 but not mpg. With a device registered for mp2 these count as audio,
  // although their own device may have "video" in its name.
  bool mpegAudio = extension.size() == 3 && extension.starts_with("mp") && extension[2] >= '1' && extension[2] <= '6';
  if (mpegAudio && !mciDevice("mp2").empty()) {
    audio = true;
    video = false;
  }
  if (video) {
    record->kind = 21;
    record->kindFlags = 0x8C002;
  } else if (audio) {
    record->kind = 26;
    record->kindFlags = 0x88088;
  } else {
    record->kind = 50;
    // The low four flag bits must stay clear, for detect wipes info when one of them is set, and
    // the device name with it.
    record->kindFlags = 0x100000;
    std::memset(record->info, 0, sizeof record->info);
    std::memcpy(record->info, device.data(), std::min(device.size(), sizeof record->info - 1));
  }
}

// A stream inside a compound file, or a file whose bytes are one.
bool isCompound(LONG handle, std::span<const BYTE> bytes) {
  static constexpr BYTE kCompound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kCompound, 8) == 0) return true;
  // The bytes of a stream inside a compound file carry no magic of their own, so the handle is
  // asked.
  bxStorageInfo info{};
  return bxGetStorageInfo(handle, &info) != FALSE;
}

// A kind the picture readers told by their own numbering.
Detected fromPictureFormat(DWORD format) {
  // Format 0 means no reader knew the file. Bit 0x1 in the flags later sends the kind to
  // readPicture.
  if (!format) return {};
  DWORD flags = 0x20041;
  if (format == 5) flags |= 0x4000;
  if (format >= 40 && format <= 42) flags |= 0x200;
  return {format, flags};
}

// The picture of a picture kind through the picture readers: its header and
// format into the kind information, the picture itself when one is asked for.
bool readPicture(LONG handle, bxFileProperties* record, OwnedDib& picture) {
  bxImageRequest request{};
  request.flags = BXIR_INFO | BXIR_FORMAT;
  if (record->request & (BXFP_PREVIEW | BXFP_PICTURE)) request.flags |= BXIR_PICTURE;
  // GIF and the vector kinds are formats the readers are told directly.
  if (record->kind == BXIMG_GIF || (record->kind >= BXIMG_CGM && record->kind <= BXIMG_METAFILE)) {
    request.flags |= BXIR_HASFORMAT;
    request.format = record->kind;
  }
  const LONG start = bxGetPos(handle);
  const LONG result = bxGetFileImage(handle, &request);
  bxSetPos(handle, start, 0);
  // Owned before the result is checked, so a picture delivered along with a failure is freed too.
  OwnedDib read(request.dib);
  if (result != BXIR_OK) return false;
  const BITMAPINFOHEADER& h = request.info;
  BYTE* out = record->info;
  auto put32 = [&out](DWORD v) {
    for (int i = 0; i < 4; ++i) *out++ = static_cast<BYTE>(v >> (8 * i));
  };
  auto put16 = [&out](WORD v) {
    *out++ = static_cast<BYTE>(v);
    *out++ = static_cast<BYTE>(v >> 8);
  };
  // The calls' order is the layout: the header's fields fill bytes 0 to 39, low byte first, and
  // the format follows at byte 40.
  put32(h.biSize), put32(static_cast<DWORD>(h.biWidth)), put32(static_cast<DWORD>(h.biHeight));
  put16(h.biPlanes), put16(h.biBitCount), put32(h.biCompression), put32(h.biSizeImage);
  put32(static_cast<DWORD>(h.biXPelsPerMeter)), put32(static_cast<DWORD>(h.biYPelsPerMeter));
  put32(h.biClrUsed), put32(h.biClrImportant);
  put32(request.format);
  picture = std::move(read);
  return true;
}

// Without a picture request the result says whether a kind was found; with one, whether a picture
// was obtained or the file is text. The kind stays in the record even when the result is FALSE.
BOOL detect(LONG handle, bxFileProperties* record) {
  record->kind = 0;
  record->kindFlags = 0;
  const bool wantPicture = record->request & (BXFP_PREVIEW | BXFP_PICTURE);
  if (wantPicture) record->preview = 0;
  std::optional<DWORD> wantedPage;
  // A page is looked up only for a preview; BXFP_PICTURE alone leaves this empty.
  if (record->request & BXFP_PREVIEW) wantedPage = (record->request & BXFP_PAGE) ? record->pictureIndex : 0;
  bxFileDesc desc{};
  record->fileName[0] = '\0';
  if (bxFileDescFromHandle(handle, &desc)) std::memcpy(record->fileName, desc.fileName, sizeof record->fileName);
  record->fileName[sizeof record->fileName - 1] = '\0';
  std::string_view name(record->fileName);
  DWORD extensionKind = ExtensionKind(name);

  std::vector<BYTE> bytes(4096);
  LONG start = bxGetPos(handle);
  // The tests rely on this size: Photo CD looks at byte 2048, and the MPEG scan wants all 4096.
  LONG n = bxLread(handle, bytes.data(), static_cast<LONG>(bytes.size()));
  bxSetPos(handle, start, 0);
  bytes.resize(n > 0 ? static_cast<size_t>(n) : 0);
  // An empty file is judged by its extension alone and cannot satisfy a picture request.
  if (bytes.empty()) {
    record->kind = extensionKind;
    return record->kind != 0 && !wantPicture;
  }
  if (bytes.size() < 4) return FALSE;

  OwnedDib picture;
  bool compound = isCompound(handle, bytes);
  if (compound) record->kindFlags |= 0x20;
  if (!(compound && detectCompound(handle, record, extensionKind, wantedPage, picture))) {
    HeaderResult header;
    if (Detected d = FromSignatures(bytes, extensionKind, name); d.kind) {
      applyDetected(record, d, bytes[0]);
    } else if (qnd::imagefiles::ProbeMovie(handle)) {
      applyDetected(record, {16, 0x444}, bytes[0]);
    } else if (readHeader(handle, header, wantedPage)) {
      applyHeader(record, header, extensionKind);
      // Marks a header in a plain stream: 0x410 in all, against 0x30 inside a compound file.
      record->kindFlags |= 0x400;
      picture = std::move(header.preview);
    } else {
      // readHeader has moved the stream, and the picture probe must begin at the file's start.
      bxSetPos(handle, start, 0);
      Detected p = fromPictureFormat(qnd::imagefiles::ProbePictureFormat(handle));
      applyDetected(record, p.kind ? p : FromWeakTests(bytes, extensionKind), bytes[0]);
    }
    bxSetPos(handle, start, 0);
  }
  // A spreadsheet extension overrules whatever the bytes said, and the assignment drops earlier
  // flags.
  if (!name.empty() && extensionKind == 36) {
    record->kind = 36;
    record->kindFlags = 0x80000;
  } else if (!name.empty() && record->kind == 0) {
    detectMci(record, name);
  } else if (name.empty() && record->kind == 0 && bytes.size() > 48 &&
             std::memcmp(bytes.data(), "Netscape\0", 9) == 0) {
    record->kind = 10;
    record->kindFlags = 0x41;
  }
  bool text = false;
  if (record->kind == 0) {
    Detected d = FromText(bytes, extensionKind);
    record->kind = d.kind;
    record->kindFlags |= d.flags;
    text = d.kind != 0;
    if (!text && !name.empty()) {
      std::string program = AssociatedProgram(name);
      if (!program.empty()) {
        record->kind = 51;
        record->kindFlags |= 0x200000;
        std::memset(record->info, 0, sizeof record->info);
        std::memcpy(record->info, program.data(), std::min(program.size(), sizeof record->info - 1));
      }
    }
  }
  // Must come before readPicture, which writes its description into the cleared bytes.
  if (record->kindFlags & 0xF) std::memset(record->info, 0, sizeof record->info);
  if (record->request & BXFP_PAGE) {
    // Only kinds with the presentation bit 0x10 have pages beyond index 0.
    if (record->pictureIndex != 0 && !(record->kindFlags & 0x10)) return FALSE;
  } else {
    record->pictureIndex = 0;
  }
  if ((record->kindFlags & 0x1) && !readPicture(handle, record, picture)) picture.reset();
  if (!wantPicture) return record->kind != 0;
  if ((record->request & BXFP_PREVIEW) && (record->request & BXFP_FIT) && !FitPicture(picture, record->target))
    picture.reset();
  // From here the caller owns the memory and frees it.
  record->preview = HandOver(std::move(picture));
  return record->preview != 0 || text;
}

}  // namespace

extern "C" BOOL bxGetFileProperties(LONG handle, bxFileProperties* record) {
  if (!record || record->size != BXFP_SIZE || record->version != BXFP_VERSION) return FALSE;
  if (record->request & BXFP_SETHOOK) {
    // The hook's address travels in the first bytes of info. Hook requests return before the
    // handle is looked at.
    std::memcpy(&hook, record->info, sizeof hook);
    return TRUE;
  }
  if (record->request & BXFP_CLEARHOOK) {
    hook = nullptr;
    return TRUE;
  }
  if (bxGetPos(handle) < 0) return FALSE;
  PositionGuard guard(handle);
  if (hook && !(record->request & BXFP_INHOOK)) {
    // The flag lets the hook call back for the normal detection without being entered again.
    record->request |= BXFP_INHOOK;
    BOOL result = hook(handle, record);
    record->request &= ~BXFP_INHOOK;
    return result;
  }
  return detect(handle, record);
}
