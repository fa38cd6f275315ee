#include "webexport/export_driver.h"

#include "webexport/export_pictures.h"
#include "webexport/item_pictures.h"
#include "webexport/page_encoding.h"
#include "webexport/page_names.h"
#include "webexport/text_lines.h"

#include "loader/media_loader.h"
#include "model/page_sound.h"
#include "progress/progress.h"
#include "render/draw_state.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/paint_state.h"
#include "render/picture_paint.h"
#include "render/render_to_bitmap.h"
#include "services/services.h"
#include "sndport/playback_service.h"
#include "spfile/raw_media.h"

#include <platform/files.h>
#include <platform/rect.h>
#include <qndul50/imagefiles.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

constexpr BYTE kCodeBits = 0x3F;
constexpr LONG kGoToAddress = 9;  // of the action word; the go-to byte says where the show goes
constexpr BYTE kComponentKind = 69;
constexpr LONG kCannotAnimate = 2200;
const char* const kNavigationFiles[4] = {"FIRST.GIF", "PREV.GIF", "NEXT.GIF", "LAST.GIF"};

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

std::string LastPart(const std::string& path) {
  size_t separator = path.find_last_of(":\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string ItemName(const qxItem* item) {
  const auto* name = static_cast<const CHAR*>(item->buffer);
  return name != nullptr ? Trimmed(name) : std::string();
}

std::string PageExtension(const qxPage* page) {
  const auto* extension = static_cast<const CHAR*>(page->buffers[2]);
  return extension != nullptr ? extension : "";
}

COLORREF FillColour(const qxItem* item) {
  const qxColor& c = item->style->colors[0];
  return RGB(c.red, c.green, c.blue);
}

// A rectangle whose style paints one plain fill and nothing else.
bool IsPlainColour(const qxItem* item) {
  return (item->type & 0xFF) == item_kind::kRectangle && item->style != nullptr && item->style->picture == nullptr &&
         item->style->dataPair == nullptr && (item->style->flags & 0x1707) == 1;
}

bool PlainBackground(const qxItem* background) {
  return background == nullptr || background->style == nullptr ||
         (background->style->picture == nullptr && background->style->dataPair == nullptr);
}

// Paints the items in page coordinates moved by the params' offset.
void PaintMoved(HDC dc, const gfxPaintParams* p, COLORREF background) {
  const HDC previous = gfxSetCurrentDC(dc);
  gfxPaintModes& modes = gfxPaintState();
  const BOOL silhouette = std::exchange(modes.silhouetteMode, TRUE);
  const COLORREF colour = std::exchange(modes.silhouetteColour, background);
  for (LONG i = 0; i < p->count; ++i) {
    qxItem* item = p->items[i];
    RECT target = p->stateRectMode ? p->stateRect : item->frame.unscaled;
    if (!p->stateRectMode) OffsetRect(&target, p->offset.x, p->offset.y);
    gfxPaintItemMapped(item, item->frame.unscaled, target, !p->stateRectMode);
  }
  modes.silhouetteMode = silhouette;
  modes.silhouetteColour = colour;
  gfxSetCurrentDC(previous);
}

// The items drawn into a DIB that covers `rect` of the page; uncovered pixels transparent.
bxPackedDib RenderArea(std::vector<qxItem*>& items, const RECT& rect) {
  gfxPaintParams params{items.data(), static_cast<LONG>(items.size()), {-rect.left, -rect.top}, FALSE, {}, nullptr,
                        nullptr};
  const RECT bitmap{0, 0, rect.right - rect.left, rect.bottom - rect.top};
  if (items.size() == 1 && expPaintsWholeArea(items.front(), rect))
    return gfxRenderToDIB(bitmap, PaintMoved, &params, nullptr);
  return gfxRenderMasked(bitmap, PaintMoved, &params);
}

// The background item stretched over the page and its margins.
bxPackedDib RenderBackground(qxItem* background, const RECT& page) {
  qxItem* items[1] = {background};
  gfxPaintParams params{items, 1, {}, TRUE, {0, 0, page.right - page.left + 20, page.bottom - page.top + 28}, nullptr,
                        nullptr};
  return gfxRenderToDIB(params.stateRect, PaintMoved, &params, nullptr);
}

constexpr uint64_t kDigestStart = 14695981039346656037ull;

// The FNV-1a digest `digest` carried on over the bytes.
uint64_t Digest(uint64_t digest, const void* bytes, size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < count; ++i) digest = (digest ^ p[i]) * 1099511628211ull;
  return digest;
}

// Compares two files block by block.
bool SameBytes(const std::string& a, const std::string& b) {
  HANDLE x = CreateFileA(a.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  HANDLE y = CreateFileA(b.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  bool same = x != INVALID_HANDLE_VALUE && y != INVALID_HANDLE_VALUE;
  std::vector<char> p(65536), q(65536);
  while (same) {
    DWORD n = 0, m = 0;
    if (!ReadFile(x, p.data(), static_cast<DWORD>(p.size()), &n, nullptr) ||
        !ReadFile(y, q.data(), static_cast<DWORD>(q.size()), &m, nullptr) || n != m ||
        std::memcmp(p.data(), q.data(), n) != 0) {
      same = false;
    } else if (n == 0) {
      break;
    }
  }
  if (x != INVALID_HANDLE_VALUE) CloseHandle(x);
  if (y != INVALID_HANDLE_VALUE) CloseHandle(y);
  return same;
}

}  // namespace

std::vector<std::string> expPresentationBaseNames(const qxPresentation* presentation) {
  std::vector<std::string> names;
  for (const qxPage* page = presentation ? presentation->firstSlide : nullptr; page != nullptr; page = page->next)
    names.push_back(Bounded(page->name, sizeof page->name));
  return expSlideBaseNames(names, "");
}

expStaticExport::expStaticExport(expExportSettings& settings, expOutputFiles& files, std::vector<expExportSlide> slides)
    : settings_(settings), files_(files), slides_(std::move(slides)) {
  format_ = expPictureFormatWord(settings.jpegQuality);
  std::vector<std::string> names;
  for (const expExportSlide& slide : slides_) names.push_back(Bounded(slide.page->name, sizeof slide.page->name));
  const bool both = (settings.exportFlags & (expStaticPages | expPlayerPages)) == (expStaticPages | expPlayerPages);
  baseNames_ = expSlideBaseNames(names, "");
  std::vector<std::string> suffixed = expSlideBaseNames(names, both ? "St" : "");
  for (size_t i = 0; i < slides_.size(); ++i)
    pageFiles_.push_back(expAppendPageExtension(suffixed[i], PageExtension(slides_[i].page)));
  pagePlaced_.resize(slides_.size());
  backgroundPlaced_.assign(slides_.size(), -1);
}

int expStaticExport::pageOf(const qxPage* slide) const {
  for (size_t i = 0; i < slides_.size(); ++i)
    if (slides_[i].page == slide) return static_cast<int>(i) + 1;
  return 0;
}

std::string expStaticExport::expSlidePageName(const qxPage* slide) const {
  int page = pageOf(slide);
  return page > 0 ? pageFiles_[static_cast<size_t>(page) - 1] : std::string();
}

// The page the slide advances to: a chosen slide, the slide of a chosen
// marker, else the next page (the first after the last); `none` when the
// slide does not advance.
int expStaticExport::advanceTarget(int page, bool* none) const {
  const qxPage* slide = slides_[static_cast<size_t>(page) - 1].page;
  *none = false;
  if (slide->target == reinterpret_cast<void*>(static_cast<intptr_t>(-1))) {
    *none = true;
    return 0;
  }
  const qxPage* target = nullptr;
  if (slide->target != nullptr)
    target = slide->targetIsMarker ? static_cast<const qxMarker*>(slide->target)->page
                                   : static_cast<const qxPage*>(slide->target);
  if (target != nullptr && pageOf(target) > 0) return pageOf(target);
  return page < pageCount() ? page + 1 : 1;
}

std::string expStaticExport::soundLink(qxItem* soundItem) {
  if (soundItem == nullptr || soundItem->sound == nullptr) return {};
  auto* sound = reinterpret_cast<qxSound*>(soundItem->sound);
  const char* address = engine::playback().sndSourceName(sound, TRUE);
  if (address != nullptr && *address != '\0' && expUrlScheme(address) != 0) {
    files_.expTrackFile(address, "", -2, true, true);
    return address;
  }
  const char* source = engine::playback().sndSourceName(sound, FALSE);
  if (source == nullptr || *source == '\0') return embeddedSoundName(sound);
  LONG size = 0, status = 0;
  std::string name;
  if (!files_.expCopyToOutput(source, "", &size, &status, &name)) {
    files_.expSetErrorDetail(expResourceFailed, source);
    return {};
  }
  return name;
}

// A sound kept in the presentation is written beside the pages once, as "Snd%dSt.WAV".
std::string expStaticExport::embeddedSoundName(qxSound* sound) {
  for (const auto& [written, name] : embeddedSounds_)
    if (written == sound) return name;
  const std::string file = expSoundBaseName(static_cast<int>(embeddedSounds_.size()) + 1, "St") + ".WAV";
  std::string path = files_.directory() + file;
  LONG stream = bxOpenEx(path.data(), BXF_WRITE | BXF_CREATE);
  if (stream == -1) {
    files_.expSetErrorDetail(expCreateFailed, path);
    files_.expLogMessage(expLogCannotOpen, 0, 0, 0, path);
    return {};
  }
  const LONG status = sndSaveSoundData(stream, sound);
  const LONG size = bxGetSize(stream);
  bxClose(stream, nullptr);
  if (status != 0) {
    files_.expSetErrorDetail(expResourceFailed, path);
    files_.expLogMessage(status == expResourceFailed ? expLogNotWave : expLogCannotOpen, 0, 0, 0, path);
    DeleteFileA(path.c_str());
    return {};
  }
  files_.expTrackFile(path, "", size, false, true);
  embeddedSounds_.emplace_back(sound, file);
  return file;
}

std::string expStaticExport::itemLink(const qxInteraction* interaction, int page) {
  if (interaction == nullptr) return {};
  if ((interaction->secondFlags & kCodeBits) == kGoToAddress && interaction->media.data != nullptr) {
    std::string address = Trimmed(static_cast<const CHAR*>(interaction->media.data));
    switch (expUrlScheme(address)) {
      case 0: break;
      case 4: {
        LONG size = 0, status = 0;
        std::string name;
        if (files_.expCopyToOutput(address.substr(8), "", &size, &status, &name))
          return "HREF=\"" + expHtmlEscape(expFileAddress(name)) + "\"";
        break;
      }
      default: return expAddressHref(address);
    }
  }
  int target = 0;
  const int last = pageCount();
  switch (interaction->targetFlags & kCodeBits) {
    case 1: target = page < last ? page + 1 : page; break;
    case 2: target = page > 1 ? page - 1 : 1; break;
    case 3:
    case 7: target = 1; break;
    case 4: target = last; break;
    case 6:
    case 25: target = pageOf(interaction->pageTargets[0]); break;
    case 8: return "HREF=\"javascript:history.back()\"";
    case 9: {
      const qxItem* item = interaction->itemTargets[0];
      const qxPage* holder = item != nullptr ? item->page : nullptr;
      target = pageOf(holder) == page ? 0 : pageOf(holder);
      break;
    }
    case 27: {
      bool none = false;
      target = advanceTarget(page, &none);
      if (!none && target == 1 && page == last) target = page;
      break;
    }
    default: break;
  }
  if (target > 0 && target <= last)
    return "HREF=\"" + expHtmlEscape(expFileAddress(pageFiles_[static_cast<size_t>(target) - 1])) + "\"";
  if (interaction->soundItem != nullptr) {
    std::string sound = soundLink(interaction->soundItem);
    if (!sound.empty())
      return "HREF=\"" + expHtmlEscape(expUrlScheme(sound) != 0 ? sound : expFileAddress(sound)) + "\"";
  }
  return {};
}

// Writes the DIB as the record's picture unless an equal file is there already.
bool expStaticExport::writePicture(expPlacedItem& record, bxPackedDib dib, const std::string& file, bool background) {
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  DWORD format = format_;
  if (info.biBitCount <= 8) format = (format & ~expKindMask) | expKindGif;
  std::string name = background ? file : expWithPictureExtension(file, format);
  std::string bytes;
  const LONG status = expWritePictureFile(name, dib, format, &bytes);
  if (status == 2006) {
    files_.expSetErrorDetail(expCreateFailed, name);
    files_.expLogMessage(expLogCannotOpen, 0, 0, 0, name);
    return false;
  }
  if (status != 0) {
    files_.expSetErrorDetail(expResourceFailed, name);
    files_.expLogMessage(expLogPictureError, status, 0, 0, name);
    DeleteFileA(name.c_str());
    return false;
  }
  digests_[name] = Digest(kDigestStart, bytes.data(), bytes.size());
  return keepPicture(record, name, static_cast<LONG>(bytes.size()));
}

// An FNV-1a digest of the file's bytes, read once per file.
uint64_t expStaticExport::digestOf(const std::string& path) {
  if (auto known = digests_.find(path); known != digests_.end()) return known->second;
  uint64_t digest = kDigestStart;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  if (file != INVALID_HANDLE_VALUE) {
    digestBlock_.resize(65536);
    DWORD n = 0;
    while (ReadFile(file, digestBlock_.data(), static_cast<DWORD>(digestBlock_.size()), &n, nullptr) && n > 0)
      digest = Digest(digest, digestBlock_.data(), n);
    CloseHandle(file);
  }
  digests_.emplace(path, digest);
  return digest;
}

// Tracks a newly written picture of `size` bytes, or takes an earlier file of the same bytes in its place.
bool expStaticExport::keepPicture(expPlacedItem& record, const std::string& name, LONG size) {
  // Identical pictures are kept once; a digest of each file spares reading
  // every file of the same size again for every new picture.
  const uint64_t digest = digestOf(name);
  for (const expTrackedFile& tracked : files_.files()) {
    if (tracked.size != size || !tracked.subFolder.empty() || tracked.path == name) continue;
    if (digestOf(tracked.path) == digest && SameBytes(tracked.path, name)) {
      DeleteFileA(name.c_str());
      digests_.erase(name);
      record.pictureName = tracked.path;
      return true;
    }
  }
  files_.expTrackFile(name, "", size, true, false, true, record.rect.right - record.rect.left,
                      record.rect.bottom - record.rect.top);
  record.pictureName = name;
  return true;
}

// The picture the player pages wrote for the item, when it shows the item's whole area.
bool expStaticExport::usePlayerPicture(expPlacedItem& record, qxItem* item, const RECT& visible) {
  if (settings_.pictureLookup == nullptr) return false;
  RECT own{};
  objItemVisibleRect(item, &own);
  if (!EqualRect(&own, &visible)) return false;
  char name[MAX_PATH] = {};
  if (!settings_.pictureLookup(settings_.pictureLookupData, reinterpret_cast<qxObject*>(item), name, sizeof name) ||
      name[0] == '\0')
    return false;
  record.pictureName = files_.directory() + name;
  record.hasPicture = true;
  return true;
}

// A picture shown at its natural size whose file is a GIF or a JPEG serves
// as it is: copied byte for byte under the item picture's name.
bool expStaticExport::copyOwnPicture(expPlacedItem& record, qxItem* item, const RECT& visible,
                                     const std::string& file) {
  if ((item->type & 0xFF) != item_kind::kPicture || item->style == nullptr || (format_ & expWantKeyColour) != 0 ||
      !EqualRect(&item->frame.unscaled, &item->bounds.unscaled))
    return false;
  auto* picture = reinterpret_cast<qxPicture*>(item->style->picture);
  if (picture == nullptr || TypeOf(picture) != type_code::kPicture || picture->path[0] == '\0') return false;
  RECT natural{};
  if (objItemNaturalSize(&picture->head, &natural) == 0 ||
      natural.right - natural.left != visible.right - visible.left ||
      natural.bottom - natural.top != visible.bottom - visible.top)
    return false;
  std::string source = Bounded(picture->path, sizeof picture->path);
  LONG stream = bxOpenEx(source.data(), BXF_READ);
  if (stream == -1) return false;
  bxImageRequest request{};
  request.flags = BXIR_INFO | BXIR_FORMAT;
  const LONG read = bxGetFileImage(stream, &request);
  bxClose(stream, nullptr);
  const bool png = request.format == expKindPng && (format_ & expAllowPng) != 0;
  if (read != BXIR_OK || (request.format != expKindGif && request.format != expKindJpeg && !png)) return false;
  const std::string name = expWithPictureExtension(file, request.format);
  if (!CopyFileA(source.c_str(), name.c_str(), FALSE)) {
    files_.expSetErrorDetail(expWriteFailed, name);
    files_.expLogMessage(expLogPictureError, expWriteFailed, 0, 0, name);
    DeleteFileA(name.c_str());
    return false;
  }
  HANDLE copy = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  const LONG size = copy != INVALID_HANDLE_VALUE ? static_cast<LONG>(GetFileSize(copy, nullptr)) : 0;
  if (copy != INVALID_HANDLE_VALUE) CloseHandle(copy);
  record.hasPicture = keepPicture(record, name, size);
  return record.hasPicture;
}

// An actor of several frames as one animated GIF; false when it cannot be
// made, and the actor is drawn as a still picture instead.
bool expStaticExport::writeAnimation(expPlacedItem& record, qxItem* item, const std::string& file) {
  auto* actor = reinterpret_cast<qxActor*>(item->actor);
  std::vector<expActorFrame> frames;
  std::vector<HGLOBAL> locked;
  LONG status = 0;
  for (qxMediaInstance* frame = actor->firstFrame; frame != nullptr && status == 0; frame = frame->next) {
    if (frame->dib == 0) status = flbLoadMedia(&frame->state, actor->head.presentation, frame);
    void* dib = frame->dib != 0 ? GlobalLock(frame->dib) : nullptr;
    if (dib == nullptr) {
      if (status == 0) status = kCannotAnimate;
      break;
    }
    locked.push_back(frame->dib);
    expActorFrame out;
    out.dib = dib;
    out.duration = static_cast<DWORD>(std::max<LONG>(frame->delay, 0));
    out.hasMask = frame->mask != 0;
    out.keyColour = RGB(frame->transparent.red, frame->transparent.green, frame->transparent.blue);
    out.offset = {frame->rect.left - actor->rect.left, frame->rect.top - actor->rect.top};
    frames.push_back(out);
  }
  bool written = false;
  if (status == 0) {
    std::string name = file;
    LONG stream = bxOpenEx(name.data(), BXF_WRITE | BXF_CREATE);
    if (stream == -1) {
      files_.expSetErrorDetail(expCreateFailed, name);
      files_.expLogMessage(expLogCannotOpen, 0, 0, 0, name);
    } else {
      status = expSaveAnimatedGif(stream, frames, item->file.lpSwitch != 0, item->file.values[1]);
      const LONG size = bxGetSize(stream);
      bxClose(stream, nullptr);
      if (status == 0) {
        written = keepPicture(record, name, size);
        record.hasPicture = written;
      } else {
        DeleteFileA(name.c_str());
        if (status != kCannotAnimate) {
          files_.expSetErrorDetail(expResourceFailed, name);
          files_.expLogMessage(expLogPictureError, status, 0, 0, name);
        }
      }
    }
  }
  for (HGLOBAL dib : locked) GlobalUnlock(dib);
  return written;
}

// A movie that a browser can play is copied beside the page and its picture links to the copy.
void expStaticExport::copyOwnMovie(const qxItem* item, expPlacedItem& record) {
  if ((item->type & 0xFF) != item_kind::kMovie || item->movie == nullptr) return;
  const auto* movie = reinterpret_cast<const qxMovie*>(item->movie);
  const LONG kind = movie->playerKind;
  if ((kind != 2 && kind != 4 && kind != 5 && kind != 6 && kind != 8) || movie->path[0] == '\0') return;
  LONG size = 0, status = 0;
  std::string name;
  if (files_.expCopyToOutput(Bounded(movie->path, sizeof movie->path), "", &size, &status, &name)) {
    record.ownFile = true;
    record.ownFileName = name;
  } else {
    files_.expSetErrorDetail(expResourceFailed, movie->path);
  }
}

void expStaticExport::placeBackground(size_t slideIndex) {
  const expExportSlide& slide = slides_[slideIndex];
  if (slide.background == nullptr || PlainBackground(slide.background)) return;
  expPlacedItem record;
  record.rect = slide.slideRect;
  record.pictureNumber = -1;
  record.slidePosition = static_cast<int>(slideIndex);
  record.altText = ItemName(slide.background);
  bxPackedDib dib = RenderBackground(slide.background, slide.slideRect);
  if (dib == nullptr) return;
  std::string file = files_.directory() + baseNames_[slideIndex] + "BGst.jpg";
  record.hasPicture = writePicture(record, dib, file, true);
  bxFreeDibBlock(dib);
  backgroundPlaced_[slideIndex] = static_cast<long>(placed_.size());
  placed_.push_back(std::move(record));
}

void expStaticExport::placeItem(size_t slideIndex, const expExportItem& item, int number) {
  expExportSlide& slide = slides_[slideIndex];
  expPlacedItem record;
  record.rect = item.rect;
  record.pictureNumber = number;
  record.slidePosition = static_cast<int>(slideIndex);
  qxItem* first = item.items.front();
  record.altText = item.group ? std::string() : ItemName(first);
  const int page = static_cast<int>(slideIndex) + 1;
  if (!item.group && (first->type & 0xFF) == item_kind::kText && expTextStaysText(first, settings_.textAsPictures)) {
    const bool raw = expItemText(first).starts_with("^rAw");
    if (!raw && item.line < 0 && expTextExtent(first, &record.rect))
      IntersectRect(&record.rect, &record.rect, &slide.slideRect);
    const expLinkText link = [this, page](const qxInteraction* interaction) { return itemLink(interaction, page); };
    record.text = expReadTextItem(first, number, item.line, link);
    placed_.push_back(std::move(record));
    pagePlaced_[slideIndex].push_back(placed_.size() - 1);
    return;
  }
  // A text drawn as a picture shows only the part its laid-out text covers.
  RECT extent{};
  if (!item.group && !item.moved && (first->type & 0xFF) == item_kind::kText && expTextExtent(first, &extent) &&
      IntersectRect(&extent, &extent, &item.rect))
    record.rect = extent;
  if (!item.group) {
    qxRegionEntry* regions = nullptr;
    LONG count = objCollectItemRegions(first, &regions, TRUE);
    const RECT shown{0, 0, record.rect.right - record.rect.left, record.rect.bottom - record.rect.top};
    for (LONG i = 0; i < count; ++i) {
      expClickRegion region;
      region.kind = regions[i].shape;
      region.rect = regions[i].rect;
      OffsetRect(&region.rect, first->bounds.unscaled.left - record.rect.left,
                 first->bounds.unscaled.top - record.rect.top);
      // Rectangles end at the picture's edges.
      if (region.kind != 1 && region.kind != 2 && !IntersectRect(&region.rect, &region.rect, &shown)) continue;
      region.href = itemLink(regions[i].interaction, page);
      record.regions.push_back(std::move(region));
    }
    bxDisposPtr(regions);
  }
  if (!item.group && (first->type & 0xFF) == kComponentKind) {
    record.component = expComponentOf(first);
    placed_.push_back(std::move(record));
    pagePlaced_[slideIndex].push_back(placed_.size() - 1);
    return;
  }
  if (!item.group && IsPlainColour(first)) {
    record.plainColour = true;
    record.colour = FillColour(first);
    placed_.push_back(std::move(record));
    pagePlaced_[slideIndex].push_back(placed_.size() - 1);
    return;
  }
  if (!item.group) copyOwnMovie(first, record);
  RECT visible{};
  IntersectRect(&visible, &item.rect, &slide.slideRect);
  if (!item.group && !item.moved) {
    RECT own{};
    objItemVisibleRect(first, &own);
    if (!EqualRect(&own, &visible)) files_.expLogMessage(expLogCropped, number);
  }
  IntersectRect(&visible, &visible, &record.rect);
  if (!item.group && !item.moved && usePlayerPicture(record, first, visible)) {
    placed_.push_back(std::move(record));
    pagePlaced_[slideIndex].push_back(placed_.size() - 1);
    return;
  }
  char name[64];
  std::snprintf(name, sizeof name, "%d%.8sItem%dst.gif", page, settings_.imageNamePrefix, number);
  if (!item.group && !item.moved && copyOwnPicture(record, first, visible, files_.directory() + name)) {
    placed_.push_back(std::move(record));
    pagePlaced_[slideIndex].push_back(placed_.size() - 1);
    return;
  }
  if (!item.group && expIsAnimatedActor(first) && writeAnimation(record, first, files_.directory() + name)) {
    placed_.push_back(std::move(record));
    pagePlaced_[slideIndex].push_back(placed_.size() - 1);
    return;
  }
  std::vector<qxItem*> items = item.items;
  RECT area = item.moved ? RECT{item.rect} : visible;
  bxPackedDib dib = nullptr;
  if (item.moved) {
    const gfxRenderRequest request{items.data(), 1, 0, nullptr, kRenderTransparent | kRenderTo24};
    dib = gfxRenderItemsToDIB(&request);
  } else {
    dib = RenderArea(items, area);
  }
  if (dib == nullptr) {
    files_.expSetErrorDetail(expResourceFailed, "");
  } else {
    record.hasPicture = writePicture(record, dib, files_.directory() + name, false);
    bxFreeDibBlock(dib);
  }
  placed_.push_back(std::move(record));
  pagePlaced_[slideIndex].push_back(placed_.size() - 1);
}

LONG expStaticExport::expSaveSlidePictures() {
  LONG total = 0;
  for (const expExportSlide& slide : slides_) total += static_cast<LONG>(slide.items.size());
  engProgressBegin(total, reinterpret_cast<const CHAR*>(static_cast<uintptr_t>(1947)));
  LONG done = 0;
  int number = 0;
  for (size_t s = 0; s < slides_.size(); ++s) {
    placeBackground(s);
    for (const expExportItem& item : slides_[s].items) {
      placeItem(s, item, ++number);
      engProgressUpdate(++done, -1, nullptr);
    }
  }
  engProgressEnd();
  return 0;
}

LONG expStaticExport::copyPlayerPictures() {
  std::string directory = Trimmed(Bounded(settings_.playerFilesDirectory, sizeof settings_.playerFilesDirectory));
  if (!directory.empty() && directory.back() != '\\' && directory.back() != '/') directory += '\\';
  LONG result = 0;
  auto copy = [&](const char* file, std::string& out) {
    LONG size = 0, status = 0;
    std::string name;
    if (files_.expCopyToOutput(directory + file, "", &size, &status, &name)) out = name;
    else if (status != expOpenFailed && result == 0) result = status;
  };
  copy("TABLETOP.GIF", spacer_);
  const bool bars = settings_.navigationTop != 0 || settings_.navigationBottom != 0;
  if (result == 0 && pageCount() >= 2 && bars && settings_.navigationPictures != 0) {
    for (int i : {0, 2, 1, 3}) copy(kNavigationFiles[i], navigation_[static_cast<size_t>(i)]);
  }
  return result;
}

LONG expStaticExport::expWriteSlidePage(int page) {
  const expExportSlide& slide = slides_[static_cast<size_t>(page) - 1];
  const qxPage* source = slide.page;
  expPageSpec spec;
  spec.fileName = pageFiles_[static_cast<size_t>(page) - 1];
  spec.head.title = Bounded(source->name, sizeof source->name);
  bool none = false;
  int target = advanceTarget(page, &none);
  if (!none && target > 0) {
    spec.head.refreshSeconds = expRefreshSeconds(objSlideTiming(source));
    spec.head.refreshPage = pageFiles_[static_cast<size_t>(target) - 1];
  }
  if ((settings_.exportFlags & (expStaticPages | expPlayerPages)) == (expStaticPages | expPlayerPages)) {
    spec.head.playerPage = expAppendPageExtension(baseNames_[static_cast<size_t>(page) - 1], PageExtension(source));
    spec.head.javascriptPlayer = settings_.playerFlavour != 0;
  }
  const long background = backgroundPlaced_[static_cast<size_t>(page) - 1];
  if (background >= 0 && placed_[static_cast<size_t>(background)].hasPicture) {
    const std::string& picture = placed_[static_cast<size_t>(background)].pictureName;
    spec.head.backgroundPicture = LastPart(picture);
    files_.expCountReference(picture);
  } else if (slide.background != nullptr && slide.background->style != nullptr) {
    spec.head.backgroundColour = FillColour(slide.background);
  }
  if (slide.pageSound != nullptr) {
    spec.head.soundName = soundLink(slide.pageSound);
    if (!spec.head.soundName.empty()) spec.head.soundRepeat = objItemLoop(slide.pageSound);
  }
  spec.navigation.page = page;
  spec.navigation.pageCount = pageCount();
  spec.navigation.pageWidth = slide.slideRect.right - slide.slideRect.left;
  spec.navigation.pictures = settings_.navigationPictures != 0;
  spec.navigation.pictureNames = navigation_;
  spec.navigation.pageFile = [this](int n) { return pageFiles_[static_cast<size_t>(n) - 1]; };
  const auto* top = static_cast<const CHAR*>(source->buffers[0]);
  const auto* bottom = static_cast<const CHAR*>(source->buffers[1]);
  spec.topFile = top != nullptr ? Trimmed(top) : "";
  spec.bottomFile = bottom != nullptr ? Trimmed(bottom) : "";
  spec.width = slide.slideRect.right - slide.slideRect.left;
  spec.height = slide.slideRect.bottom - slide.slideRect.top;
  for (size_t index : pagePlaced_[static_cast<size_t>(page) - 1]) {
    expPlacedItem& record = placed_[index];
    OffsetRect(&record.rect, -slide.slideRect.left, -slide.slideRect.top);
    spec.onSlide.push_back(index);
  }
  if (settings_.truncatePage != 0) {
    int lowest = 1;
    for (size_t index : spec.onSlide) lowest = std::max<int>(lowest, placed_[index].rect.bottom);
    spec.height = lowest;
  }
  return expWritePage(files_, settings_, spacer_, placed_, spec);
}
