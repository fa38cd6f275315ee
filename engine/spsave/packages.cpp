// The web package and the player package.
#include "spsave/packages.h"

#include <platform/core.h>
#include <platform/files.h>
#include <platform/modules.h>
#include <qndul50/compress.h>
#include <qndul50/filekinds.h>
#include <qndul50/streams.h>
#include <qndul50/tempfiles.h>

#include "errors/error_state.h"
#include "errors/message_box.h"
#include "model/records.h"
#include "webexport/numbered_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

#define PACKAGE_FAIL(id) engSetError((id), EngWhere(engine_module::kSpsave, __LINE__))

constexpr DWORD kPackedKinds = 0x1DF;  // pictures, sounds, movies and presentation data
constexpr LONG kJpegKind = 7;
constexpr LONG kSmallSegment = 32000;
constexpr LONG kWorthPacking = 81;  // percent of the plain size from which a segment is stored plain
constexpr LONG kCopyPiece = 65536;
constexpr UINT kPlayerString = 239;
constexpr UINT kPreviousPlayerString = 241;
constexpr LONG kPreviewWidth = 320;
constexpr LONG kPreviewHeight = 240;

// A redirected stream: the segment it becomes and the temporary file it is written to.
struct Redirect {
  std::string segment;
  std::string temporary;
};

spWebPackage g_web{};
std::map<LONG_PTR, Redirect> g_redirects;
LONG_PTR g_nextRedirect = 1;

std::string Printf(const char* pattern, LONG number) {
  char text[MAX_PATH];
  std::snprintf(text, sizeof text, pattern, number);
  return text;
}

std::string WithExtension(const std::string& path, const char* extension) {
  size_t folder = path.find_last_of("\\/");
  size_t dot = path.find_last_of('.');
  std::string stem = dot == std::string::npos || (folder != std::string::npos && dot < folder) ? path : path.substr(0, dot);
  return stem + "." + extension;
}

std::string NameOf(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

LONG OpenForWriting(const std::string& path, DWORD extra) {
  char name[MAX_PATH] = {};
  lstrcpynA(name, path.c_str(), MAX_PATH);
  return bxOpenEx(name, BXF_CREATE | BXF_WRITE | extra);
}

void PutDword(BYTE* at, DWORD value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<BYTE>(value >> (8 * i));
}

DWORD GetDword(const BYTE* at) {
  return static_cast<DWORD>(at[0]) | static_cast<DWORD>(at[1]) << 8 | static_cast<DWORD>(at[2]) << 16 |
         static_cast<DWORD>(at[3]) << 24;
}

bool WriteHeader(LONG out, DWORD flags) {
  std::array<BYTE, kSpSegmentHeaderSize> header{};
  PutDword(header.data(), kSpSegmentSignature);
  PutDword(header.data() + 8, flags);
  return bxLwrite(out, header.data(), kSpSegmentHeaderSize) == kSpSegmentHeaderSize;
}

// Writes the temporary stream's bytes into the segment: a header and
// implode blocks for media, a header and the bytes for JPEG data, the bytes
// alone for the rest. The segment's size, or -1.
LONG WriteSegment(LONG source, LONG size, const std::string& segment, DWORD flags, bool* created) {
  LONG out = OpenForWriting(segment, BXF_NOHOOK);
  *created = out != -1;
  if (out == -1) return -1;
  bool ok = bxSetPos(source, 0, 0) == 0 && (flags == 0 || WriteHeader(out, flags));
  if (ok && flags == kSpSegmentImploded) {
    // One implode block per piece, each with its sizes.
    bxFileCompressed(out, BX_COMPRESS_IMPLODE);
    std::vector<BYTE> piece(kCopyPiece);
    for (LONG left = size; ok && left > 0;) {
      LONG n = std::min(left, kCopyPiece);
      ok = bxLread(source, piece.data(), n) == n && bxHwrite(out, piece.data(), n) == n;
      left -= n;
    }
  } else {
    ok = ok && bxFileCopyData(source, out, size, kCopyPiece, nullptr) >= 0;
  }
  LONG written = ok ? bxGetSize(out) : -1;
  if (bxClose(out, nullptr) != 0) written = -1;
  return written;
}

void PackSegment(LONG handle, const Redirect& r) {
  LONG size = bxGetSize(handle);
  if (size <= 0) return;
  bxSetPos(handle, 0, 0);
  bxFileProperties kind{};
  kind.size = BXFP_SIZE;
  kind.version = BXFP_VERSION;
  bxGetFileProperties(handle, &kind);
  DWORD flags = kind.kind == kJpegKind ? kSpSegmentJpeg : (kind.kindFlags & kPackedKinds) ? kSpSegmentImploded : 0;
  bool created = false;
  LONG written = WriteSegment(handle, size, r.segment, flags, &created);
  if (created) ++g_web.fileCount;
  if (written >= 0 && flags == kSpSegmentImploded && written > kSmallSegment &&
      std::lround(100.0 * written / size) >= kWorthPacking)
    written = WriteSegment(handle, size, r.segment, 0, &created);
  if (written < 0) {
    g_web.failed = TRUE;
    return;
  }
  g_web.spaceNeeded += written;
}

// The manifest's lines, in order.
std::vector<std::string> ManifestLines(BOOL hasCharts) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char date[96];
  std::snprintf(date, sizeof date, "CREATE DATE: %d.%02d.%02d %d:%d:%d ", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  std::vector<std::string> lines = {"QUENDAR WEB PRESENTATION", "QUENDAR MINIMUM VERSION: 2.00", date,
                                    "URL: " + NameOf(Printf(g_web.pattern, 0)),
                                    "NUMBER OF FILES: " + std::to_string(g_web.fileCount),
                                    "SPACENEEDED: " + std::to_string(g_web.spaceNeeded)};
  if (hasCharts) lines.push_back("HAS CHARTS");
  lines.push_back("FIRST SLIDE: 1");
  lines.push_back("PRELOAD: 1");
  return lines;
}

LONG WriteUploadList(const std::string& target) {
  std::string listPath = WithExtension(target, "ftp");
  LONG list = OpenForWriting(listPath, BXF_NOHOOK);
  if (list == -1) return PACKAGE_FAIL(engine_message::kCannotCreate);
  LONG error = spWriteManifestLine(list, target.c_str(), 0);
  error = spWriteManifestLine(list, WithExtension(target, "jpg").c_str(), error);
  for (LONG n = 0; n < g_web.nextSegment; ++n) error = spWriteManifestLine(list, Printf(g_web.pattern, n).c_str(), error);
  if (bxClose(list, nullptr) != 0 && error == 0) error = PACKAGE_FAIL(engine_message::kWriteFailed);
  return error;
}

LONG CopyPlayerBytes(LONG player, LONG output, LONG count) {
  std::vector<BYTE> buffer(kCopyPiece);
  while (count > 0) {
    LONG piece = std::min(count, kCopyPiece);
    if (bxLread(player, buffer.data(), piece) != piece) return PACKAGE_FAIL(engine_message::kReadFailed);
    if (bxLwrite(output, buffer.data(), piece) != piece) return PACKAGE_FAIL(engine_message::kWriteFailed);
    count -= piece;
  }
  return 0;
}

// Which sections the presentation's movies need: 2 for player kind 6, 3 for kind 9.
std::array<bool, kSpPlayerSections> NeededSections(qxPresentation* presentation) {
  std::array<bool, kSpPlayerSections> needed{false, true, false, false, false};
  for (qxMediaResource* r = presentation ? presentation->firstMovie : nullptr; r; r = r->next) {
    const auto* movie = reinterpret_cast<const qxMovie*>(r);
    if (movie->playerKind == 6) needed[2] = true;
    if (movie->playerKind == 9) needed[3] = true;
  }
  return needed;
}

}  // namespace

spWebPackage& spCurrentWebPackage() { return g_web; }

extern "C" LONG spSegmentPattern(LPCSTR target, LPSTR pattern) {
  if (!target || !pattern) return PACKAGE_FAIL(engine_message::kUnspecified);
  std::string path = target;
  size_t cut = path.find_last_of("\\/:");
  std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  name += "____";
  std::string part;
  for (size_t i = 0; i < name.size();) {
    size_t width = IsDBCSLeadByte(static_cast<BYTE>(name[i])) && i + 1 < name.size() ? 2 : 1;
    if (part.size() + width > 5) break;
    part.append(name, i, width);
    i += width;
  }
  CharLowerBuffA(part.data(), static_cast<DWORD>(part.size()));
  std::string made = folder + part + "%0.3d.qsz";
  if (made.size() >= MAX_PATH) return PACKAGE_FAIL(engine_message::kUnspecified);
  lstrcpynA(pattern, made.c_str(), MAX_PATH);
  return 0;
}

extern "C" LONG spRedirectSegment(char* workArea, DWORD flags) {
  if (!(flags & (BXF_CREATE | BXF_WRITE | BXF_READWRITE))) return 0;
  if (g_web.failed) return -1;
  Redirect r;
  r.segment = Printf(g_web.pattern, g_web.nextSegment);
  char temporary[MAX_PATH] = {};
  LONG stream = -1;
  if (bxGetTempFile(&stream, temporary, nullptr, 0, BXT_SYSTEM_TEMP | BXT_OPEN) != 0 || stream == -1) return -1;
  ++g_web.nextSegment;
  r.temporary = temporary;
  lstrcpynA(workArea, r.segment.c_str(), MAX_PATH);
  LONG_PTR key = g_nextRedirect++;
  g_redirects.emplace(key, std::move(r));
  bxFileUserData(stream, BXUD_CLOSEVALUE, key);
  bxFileUserData(stream, BXUD_CLOSENOTIFY, reinterpret_cast<LONG_PTR>(&spPackSegment));
  return stream;
}

extern "C" void spPackSegment(LONG handle, LONG_PTR value) {
  auto found = g_redirects.find(value);
  if (found == g_redirects.end()) return;
  if (handle != 0) {
    PackSegment(handle, found->second);
    return;
  }
  DeleteFileA(found->second.temporary.c_str());
  g_redirects.erase(found);
}

extern "C" LONG spWriteManifestLine(LONG stream, LPCSTR text, LONG earlier) {
  if (earlier != 0) return earlier;
  std::string line = std::string(text ? text : "") + "\r\n";
  LONG n = static_cast<LONG>(line.size());
  if (bxLwrite(stream, line.data(), n) != n) return PACKAGE_FAIL(engine_message::kWriteFailed);
  return 0;
}

LONG spBeginWebPackage(const spSaveTarget* target, LONG* segmentZero) {
  *segmentZero = -1;
  bxFileDesc described{};
  if (!target || target->stream == -1 || !bxFileDescFromHandle(target->stream, &described))
    return PACKAGE_FAIL(engine_message::kUnspecified);
  g_web = spWebPackage{};
  g_web.segmentZero = -1;
  if (LONG error = spSegmentPattern(target->targetName, g_web.pattern)) return error;
  bxFileUserData(0, BXUD_OPENHOOK, reinterpret_cast<LONG_PTR>(&spRedirectSegment));
  LONG stream = OpenForWriting(Printf(g_web.pattern, 0), 0);
  if (stream == -1) {
    bxFileUserData(0, BXUD_OPENHOOK, 0);
    return PACKAGE_FAIL(engine_message::kCannotCreate);
  }
  g_web.segmentZero = *segmentZero = stream;
  return 0;
}

LONG spFinishWebPackage(const spSaveTarget* target, qxPresentation* presentation, BOOL hasCharts) {
  LONG error = 0;
  if (g_web.segmentZero != -1 && bxClose(g_web.segmentZero, nullptr) != 0)
    error = PACKAGE_FAIL(engine_message::kCannotClose);
  g_web.segmentZero = -1;
  bxFileUserData(0, BXUD_OPENHOOK, 0);
  if (error == 0 && g_web.failed) error = PACKAGE_FAIL(engine_message::kWriteFailed);
  for (const std::string& line : ManifestLines(hasCharts)) error = spWriteManifestLine(target->stream, line.c_str(), error);
  if (error != 0) return error;
  std::string manifest = target->targetName;
  if (LONG listed = WriteUploadList(manifest)) return listed;
  expPictureRequest preview{};
  qxPage* first = presentation ? presentation->firstSlide : nullptr;
  preview.presentation = presentation;
  std::string previewPath = WithExtension(manifest, "jpg");
  preview.path = previewPath.c_str();
  preview.stream = -1;
  preview.pages = &first;
  preview.count = 1;
  preview.kind = kJpegKind;
  preview.rect = {0, 0, kPreviewWidth, kPreviewHeight};
  return expSaveNumberedPictures(preview);
}

LONG spBeginPlayerPackage(spPlayerPackage* package, LONG output, BOOL previousFormat) {
  *package = spPlayerPackage{};
  package->player = -1;
  char path[MAX_PATH] = {};
  DWORD n = GetModuleFileNameA(engInstance(), path, MAX_PATH);
  std::string folder = std::string(path, n);
  folder = folder.substr(0, folder.find_last_of("\\/") + 1);
  std::string program = folder + engString(previousFormat ? kPreviousPlayerString : kPlayerString);
  lstrcpynA(path, program.c_str(), MAX_PATH);
  LONG player = bxOpenEx(path, BXF_READ | BXF_NOHOOK);
  if (player == -1) return PACKAGE_FAIL(engine_message::kFileNotFound);
  package->player = player;
  LONG size = bxGetSize(player);
  std::array<BYTE, kSpPlayerTrailerSize> trailer{};
  if (size < kSpPlayerTrailerSize || bxSetPos(player, size - kSpPlayerTrailerSize, 0) == -1)
    return PACKAGE_FAIL(engine_message::kSeekFailed);
  if (bxLread(player, trailer.data(), kSpPlayerTrailerSize) != kSpPlayerTrailerSize)
    return PACKAGE_FAIL(engine_message::kReadFailed);
  // The offset table ends 78 bytes before the end and holds T/4 - 1 offsets,
  // each within the program before the table, in order.
  const DWORD tableBytes = GetDword(trailer.data());
  const LONG tableStart = size - 78 - static_cast<LONG>(std::min<DWORD>(tableBytes, 0x7FFFFFFF));
  if (tableBytes < 8 || tableBytes % 4 != 0 || tableBytes > static_cast<DWORD>(size) || tableStart < 0)
    return PACKAGE_FAIL(engine_message::kBadData);
  if (bxSetPos(player, tableStart, 0) == -1) return PACKAGE_FAIL(engine_message::kSeekFailed);
  package->sections = std::min<LONG>(kSpPlayerSections, static_cast<LONG>(tableBytes / 4 - 1));
  std::array<BYTE, 4 * kSpPlayerSections> table{};
  if (bxLread(player, table.data(), 4 * kSpPlayerSections) != 4 * kSpPlayerSections)
    return PACKAGE_FAIL(engine_message::kReadFailed);
  LONG previous = 0;
  for (LONG k = 0; k < package->sections; ++k) {
    DWORD offset = GetDword(table.data() + 4 * k);
    if (offset > static_cast<DWORD>(tableStart) || static_cast<LONG>(offset) < previous)
      return PACKAGE_FAIL(engine_message::kBadData);
    package->offsets[k] = previous = static_cast<LONG>(offset);
  }
  if (bxSetPos(player, 0, 0) != 0) return PACKAGE_FAIL(engine_message::kSeekFailed);
  if (LONG error = CopyPlayerBytes(player, output, package->offsets[0])) return error;
  package->recordsStart = bxGetPos(output);
  return 0;
}

LONG spFinishPlayerPackage(spPlayerPackage* package, LONG output, qxPresentation* presentation) {
  LONG error = 0;
  if (package->player == -1) return PACKAGE_FAIL(engine_message::kFileNotFound);
  std::array<BYTE, kSpPlayerTrailerSize> trailer{};
  PutDword(trailer.data(), static_cast<DWORD>(bxGetPos(output) - package->recordsStart));
  PutDword(trailer.data() + 10, 0x10000);
  if (presentation) {
    size_t length = strnlen(presentation->name, sizeof presentation->name);
    std::memcpy(trailer.data() + 14, presentation->name, std::min<size_t>(length, 63));
  }
  std::memcpy(trailer.data() + 78, "DOC ", 4);
  if (bxLwrite(output, trailer.data(), kSpPlayerTrailerSize) != kSpPlayerTrailerSize)
    error = PACKAGE_FAIL(engine_message::kWriteFailed);
  const auto needed = NeededSections(presentation);
  for (LONG k = 1; k < package->sections && error == 0; ++k) {
    LONG length = package->offsets[k] - package->offsets[k - 1];
    if (needed[k])
      error = CopyPlayerBytes(package->player, output, length);
    else if (bxSetPos(package->player, length, 1) == -1)
      error = PACKAGE_FAIL(engine_message::kSeekFailed);
  }
  if (bxClose(package->player, nullptr) != 0 && error == 0) error = PACKAGE_FAIL(engine_message::kCannotClose);
  package->player = -1;
  return error;
}
