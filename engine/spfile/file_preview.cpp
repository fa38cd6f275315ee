// The engine's side of the file-kind service: after the utility library has
// told the file's kind, media that only the engine reads (page and item
// files, vector pictures, movies, sounds) are loaded into a temporary
// presentation, described in the record's kind information, drawn as a
// preview, or, for a sound, played.
#include "sndport/playback_service.h"
#include "spfile/file_preview.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>
#include <qnden50/objects.h>

#include <algorithm>
#include <vector>

#include "model/model.h"
#include "movies/vid_player.h"
#include "render/render_to_bitmap.h"
#include "services/services.h"
#include "show/media_shows.h"
#include "spfile/loaders.h"
#include "spfile/spfile.h"
#include "render/picture_paint.h"

namespace {

constexpr DWORD kPropertiesWanted = BXFP_PICTURE;
constexpr DWORD kBackgroundGiven = 0x1000;
constexpr DWORD kPlay = 0x80000;
constexpr LONG kPlacementFit = 0;
// Where a sound plays when the record gives no rectangle: off the screen.
constexpr RECT kUnseen{21000, 21000, 100, 100};

qxObject* AsObject(void* object) { return static_cast<qxObject*>(object); }

// The media description in the kind information: 32-bit values from the start.
void Describe(bxFileProperties* record, std::initializer_list<LONG> values) {
  std::fill(std::begin(record->info), std::end(record->info), BYTE{0});
  size_t at = 0;
  for (LONG value : values) {
    for (int i = 0; i < 4; ++i) record->info[at + i] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i));
    at += 4;
  }
}

bool RendersAsPicture(DWORD kind) {
  switch (kind) {
    case file_kind::kMasterFile:
    case file_kind::kSlidesFile:
    case file_kind::kItemsFile:
    case file_kind::kCgm:
    case file_kind::kPict:
    case file_kind::kMetafile:
    case file_kind::kVector: return true;
    default: return false;
  }
}

// The frame placed in the target: centred and scaled to fit when asked,
// else at its own size in the corner.
RECT Place(LONG width, LONG height, const RECT& target, bool fit) {
  const LONG w = target.right - target.left;
  const LONG h = target.bottom - target.top;
  if (!fit || width <= 0 || height <= 0) return {0, 0, width, height};
  LONG fw = w, fh = MulDiv(height, w, width);
  if (fh > h) fh = h, fw = MulDiv(width, h, height);
  const LONG x = (w - fw) / 2, y = (h - fh) / 2;
  return {x, y, x + fw, y + fh};
}

// Draws into a bitmap of the target's size on the background and keeps the
// result in the record as a DIB; false when nothing could be made.
template <class Paint>
bool RenderPreview(bxFileProperties* record, LONG width, LONG height, Paint paint) {
  RECT target = record->target;
  if (target.right <= target.left || target.bottom <= target.top) target = {0, 0, width, height};
  const LONG w = target.right - target.left;
  const LONG h = target.bottom - target.top;
  if (w <= 0 || h <= 0) return false;
  HDC screen = GetDC(0);
  HDC dc = screen ? CreateCompatibleDC(screen) : HDC{};
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(screen, w, h) : HBITMAP{};
  bxPackedDib dib = nullptr;
  if (bitmap) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF background = (record->request & kBackgroundGiven) ? record->reserved2 & 0xFFFFFF : 0;
    HBRUSH brush = CreateSolidBrush(background);
    const RECT all{0, 0, w, h};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    paint(dc, Place(width, height, target, (record->request & BXFP_FIT) != 0));
    SelectObject(dc, old);
    dib = bxDibFromBitmap(bitmap, 0, 24, 0, DIB_RGB_COLORS);
    DeleteObject(bitmap);
  }
  if (dc) DeleteDC(dc);
  if (screen) ReleaseDC(0, screen);
  if (!dib) return false;
  if (record->preview) GlobalFree(record->preview);
  record->preview = GlobalHandle(dib);
  return true;
}

void DrawDib(HDC dc, const RECT& at, const void* dib) {
  BITMAPINFOHEADER info{};
  if (!dib || !bxDibInfo(const_cast<void*>(dib), &info)) return;
  const auto* header = static_cast<const BITMAPINFO*>(dib);
  const auto* bits = static_cast<const BYTE*>(dib) + info.biSize + bxDibNumColors(const_cast<void*>(dib)) * sizeof(RGBQUAD);
  StretchDIBits(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, 0, 0, info.biWidth, std::abs(info.biHeight),
                bits, header, DIB_RGB_COLORS, SRCCOPY);
}

bool DrawPackedDib(bxFileProperties* record, bxPackedDib dib) {
  BITMAPINFOHEADER info{};
  if (!dib || !bxDibInfo(dib, &info)) return false;
  return RenderPreview(record, info.biWidth, std::abs(info.biHeight), [&](HDC dc, const RECT& at) { DrawDib(dc, at, dib); });
}

// A load context for the stream into the temporary presentation.
struct PreviewLoad {
  qxLoadRequest request{};
  qxLoadContext context;
  PreviewLoad(LONG stream, const bxFileProperties& record, qxPresentation* presentation, LONG operation) {
    request.operation = operation;
    request.target = AsObject(presentation);
    context.request = &request;
    context.kind = record;
    context.sourceStream = context.dataStream = stream;
    context.presentation = presentation;
    bxFileDescFromHandle(stream, &context.source);
    spDisplayName(context.source.fileName, context.displayName);
  }
};

// A sound: its format and length; with play asked, it starts and it and the
// presentation are kept for the catalogue.
LONG SoundPreview(LONG stream, bxFileProperties* record, qxPresentation* presentation, DWORD fileKind, bool* kept) {
  PreviewLoad load(stream, *record, presentation, load_op::kSound);
  qxSound* sound = nullptr;
  if (spNewSoundFromFile(&load.context, fileKind, &sound) != qxOK) return 0;
  if (qxInsertObject(AsObject(presentation), AsObject(sound), nullptr) != qxOK) {
    qxDisposeObject(AsObject(sound));
    return 0;
  }
  LONG format[3] = {};
  engine::playback().sndWaveFormat(sound, format);
  Describe(record, {format[0], format[1], format[2], sound->length});
  if (!(record->request & kPlay)) return 1;
  qxPlayRecord play{};
  const RECT& given = record->target;
  play.rect = given.right > given.left && given.bottom > given.top ? given : kUnseen;
  play.owner = static_cast<HWND>(record->reserved1);
  if (qxPlay(AsObject(sound), &play) != qxOK) return 0;
  record->request &= ~kPlay;
  record->reserved2 = engKeepMediaShow(AsObject(sound));
  record->target.left = static_cast<LONG>(engKeepMediaPresentation(presentation));
  *kept = true;
  return 1;
}

LONG MoviePreview(LONG stream, bxFileProperties* record, qxPresentation* presentation, bool picture, bool* kept) {
  PreviewLoad load(stream, *record, presentation, load_op::kMovie);
  if (spLoadMovie(&load.context) != qxOK || !load.request.result) {
    // What the movie player cannot open may still play as an MCI sound.
    if (!(record->request & kPropertiesWanted)) return 0;
    return SoundPreview(stream, record, presentation, file_kind::kMciSound, kept);
  }
  auto* movie = reinterpret_cast<qxMovie*>(load.request.result);
  Describe(record, {movie->width, movie->height, movie->duration});
  LONG result = 1;
  if (picture) {
    const HGLOBAL poster = movie->player ? movie->player->poster : HGLOBAL{};
    result = poster && DrawPackedDib(record, GlobalLock(poster)) ? 1 : 0;
    if (poster) GlobalUnlock(poster);
  }
  qxDisposeObject(load.request.result);
  return result;
}

LONG PagePreview(LONG stream, bxFileProperties* record, qxPresentation* presentation) {
  qxPage* first = nullptr;
  if (spLoadPages(stream, presentation, &first) != 0 || !first) return 0;
  const RECT size{0, 0, record->target.right - record->target.left, 0};
  bxPackedDib dib = gfxRenderSlideToDIB(first, size.right > 0 ? &size : nullptr);
  const bool drawn = DrawPackedDib(record, dib);
  bxFreeDibBlock(dib);
  return drawn ? 1 : 0;
}

LONG ItemPreview(LONG stream, bxFileProperties* record, qxPresentation* presentation) {
  qxPage* slide = presentation->firstSlide;
  qxItem* first = nullptr;
  if (!slide || spLoadItemsFromStream(stream, slide, &first) != 0 || !first) return 0;
  gfxRenderRequest request{};
  request.items = &first;
  request.count = 1;
  bxPackedDib dib = gfxRenderItemsToDIB(&request);
  const bool drawn = DrawPackedDib(record, dib);
  bxFreeDibBlock(dib);
  return drawn ? 1 : 0;
}

LONG PicturePreview(LONG stream, bxFileProperties* record, qxPresentation* presentation) {
  PreviewLoad load(stream, *record, presentation, load_op::kPicture);
  if (spLoadPicture(&load.context) != qxOK || !load.request.result) return 0;
  auto* picture = reinterpret_cast<qxPicture*>(load.request.result);
  qxInsertObject(AsObject(presentation), AsObject(picture), nullptr);
  RECT frame = picture->frame;
  if (frame.left == -32000 || frame.right <= frame.left || frame.bottom <= frame.top) frame = {0, 0, 320, 240};
  const bool drawn = RenderPreview(record, frame.right - frame.left, frame.bottom - frame.top, [&](HDC dc, const RECT& at) {
    gfxDrawPictureOrDib(dc, &picture->head, nullptr, at, kPlacementFit);
  });
  return drawn ? 1 : 0;
}

// The description and preview of the file at the stream's position.
LONG Render(LONG stream, bxFileProperties* record) {
  // The utility library's own detection, never the hook that leads back here.
  const DWORD inHook = record->request & BXFP_INHOOK;
  record->request |= BXFP_INHOOK;
  record->kind = 0;
  record->kindFlags = 0;
  const LONG described = bxGetFileProperties(stream, record) ? 1 : 0;
  record->request = (record->request & ~BXFP_INHOOK) | inHook;
  if (record->kind == 0) return 0;
  const DWORD kind = record->kind;
  const DWORD flags = record->kindFlags;
  const bool picture = (record->request & BXFP_PREVIEW) != 0;
  const bool properties = (record->request & kPropertiesWanted) != 0;
  const bool sound = (flags & kind_flag::kSound) != 0;
  const bool movie = !sound && kind != file_kind::kActorFile && (flags & kind_flag::kMovie) != 0;
  if (sound && !properties) return 1;
  if (movie && !picture && !properties) return 1;
  if (!sound && !movie && !picture) return 1;
  // Other kinds keep what the file-kind service made of them.
  if (!sound && !movie && !RendersAsPicture(kind)) return described;
  qxObject* made = nullptr;
  if (qxCreateObject(type_code::kPresentation, &made, nullptr) != qxOK || !made) return 0;
  auto* presentation = reinterpret_cast<qxPresentation*>(made);
  bool kept = false;
  LONG result = 0;
  if (sound)
    result = SoundPreview(stream, record, presentation, kind, &kept);
  else if (movie)
    result = MoviePreview(stream, record, presentation, picture, &kept);
  else if (kind == file_kind::kMasterFile || kind == file_kind::kSlidesFile)
    result = PagePreview(stream, record, presentation);
  else if (kind == file_kind::kItemsFile)
    result = ItemPreview(stream, record, presentation);
  else
    result = PicturePreview(stream, record, presentation);
  if (!kept) qxDisposeObject(made);
  return result;
}

}  // namespace

extern "C" LONG spRenderFilePreview(LONG stream, bxFileProperties* record) {
  if (!record) return 0;
  const LONG start = bxGetPos(stream);
  const LONG result = Render(stream, record);
  if (start >= 0) bxSetPos(stream, start, 0);
  return result;
}

