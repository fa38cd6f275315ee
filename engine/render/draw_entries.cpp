// The host draws engine objects into its device contexts (#60, #61), prints
// pages (#62) and switches the text engines to its printer (#63).
#include <qnden50/drawing.h>

#include <platform/gdi.h>
#include <platform/modules.h>
#include <platform/user.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "library/module_table.h"
#include "model/model.h"
#include "model/seam.h"
#include "objects/object_list.h"
#include "render/draw_state.h"
#include "render/fill.h"
#include "render/item_painter.h"
#include "render/item_tree.h"
#include "render/paint.h"
#include "render/palettes.h"
#include "render/print_settings.h"
#include "render/print_state.h"
#include "render/shape_item.h"
#include "render/shapes.h"
#include "services/services.h"
#include "render/picture_paint.h"
#include "text/txdevice.h"

namespace {

constexpr LONG kSoundBitmap = 14001;
constexpr LONG kMCIBitmap = 14002;
constexpr LONG kBitmapSize = 24;
constexpr DWORD kSubstituteMedia = 2;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr DWORD kMediaTypeField = 0x08000000;
constexpr DWORD kTransparencyMedia = 2;

// Set while a page prints: nested print calls and previews do nothing.
constinit bool g_printing = false;

}  // namespace

BOOL gfxPrintingPage() { return g_printing ? TRUE : FALSE; }

namespace {

bool EmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The media flag word says the data is there: zero, or the substitute value 2.
bool MediaFlagOk(LONG flags) { return flags == 0 || flags == static_cast<LONG>(kSubstituteMedia); }

// 0, 23 when the object's data is not there, 4 for a type that is not drawn.
LONG Availability(qxObject* object) {
  const DWORD type = TypeOf(object);
  if (IsItemType(type) || type == type_code::kSound || type == type_code::kMCIScript ||
      type == type_code::kPictograph || type == type_code::kPictureExtra) {
    return qxOK;
  }
  switch (type) {
    // A movie not opened yet still counts as available as long as it has a path; only one with
    // neither player nor path is reported as missing.
    case type_code::kMovie: return reinterpret_cast<qxMovie*>(object)->player == nullptr &&
                                   reinterpret_cast<qxMovie*>(object)->path[0] == '\0' ? qxNoMedia : qxOK;
    case type_code::kPicture: return MediaFlagOk(reinterpret_cast<qxPicture*>(object)->state.flags) ? qxOK : qxNoMedia;
    case type_code::kActor: {
      const auto* actor = reinterpret_cast<qxActor*>(object);
      if (!MediaFlagOk(actor->state.flags)) return qxNoMedia;
      // An actor is judged by its own data and its first frame's. Later frames are not checked,
      // and an actor without frames passes.
      return actor->firstFrame == nullptr || MediaFlagOk(actor->firstFrame->state.flags) ? qxOK : qxNoMedia;
    }
    default: return IsPageType(type) ? qxOK : qxWrongType;
  }
}

RECT PageRect(const qxPage* page) {
  // A page without a setup is mapped as 640 by 480, so the painter still has a source rectangle to
  // scale from.
  return page->pageSetup != nullptr ? page->pageSetup->unscaled : RECT{0, 0, 640, 480};
}

// Draws the page item by item, mapped from the page into the target.
void DrawPage(qxPage* page, const RECT& target) {
  engine::ItemPainter& painting = engine::itemPainter();
  const RECT source = PageRect(page);
  // The background goes first and the items follow in list order, so later items cover earlier
  // ones. No device context is passed: the painter draws into the current one, which the caller's
  // DrawScope has set.
  if (page->background != nullptr) painting.gfxPaintItemMapped(page->background, source, target, FALSE);
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) {
    painting.gfxPaintItemMapped(item, source, target, FALSE);
  }
}

void Draw(qxObject* object, HDC dc, const RECT& rect, LONG actorFrame) {
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) {
    auto* item = reinterpret_cast<qxItem*>(object);
    // The item's own frame is the source rectangle, so the item fills the target wherever it sits
    // on its slide. A frame from 100,100 to 300,200 drawn into 0,0 to 400,200 is doubled in both
    // directions.
    engine::itemPainter().gfxPaintItemMapped(item, item->frame.unscaled, rect, FALSE);
  } else if (IsPageType(type)) {
    DrawPage(reinterpret_cast<qxPage*>(object), rect);
  } else if (type == type_code::kPicture) {
    gfxDrawPictureOrDib(dc, reinterpret_cast<qxMediaResource*>(object), nullptr, rect, 0);
  } else if (type == type_code::kActor) {
    auto* actor = reinterpret_cast<qxActor*>(object);
    gfxDrawActor(&actor->head, gfxNthActorFrame(actor, std::max<LONG>(actorFrame, 0)), rect);
  } else if (type == type_code::kMovie) {
    gfxDrawMovieFrame(reinterpret_cast<qxMediaResource*>(object), rect);
  } else if (type == type_code::kSound || type == type_code::kMCIScript) {
    gfxDrawBitmapResource(dc, rect.left, rect.top, rect.right, rect.bottom,
                          type == type_code::kSound ? kSoundBitmap : kMCIBitmap);
  } else if (type == type_code::kPictograph) {
    // Only pages[1] is looked at; a pictograph without it draws nothing.
    if (qxPage* page = reinterpret_cast<qxPictograph*>(object)->pages[1]) DrawPage(page, rect);
  }
}

// A copy of the engine palette for the caller.
HPALETTE CopyEnginePalette() {
  const HPALETTE source = gfxEnginePalette();
  // With no buffer the call returns the number of entries, which sizes the block. A missing or
  // empty palette gives 0; otherwise the caller owns the new handle and has to delete it.
  const UINT count = source != 0 ? GetPaletteEntries(source, 0, 0, nullptr) : 0;
  if (count == 0) return 0;
  std::vector<BYTE> block(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(count);
  GetPaletteEntries(source, 0, count, palette->palPalEntry);
  return CreatePalette(palette);
}

// The device context current and the engine palette selected while it lives.
class DrawScope {
 public:
  // Members initialise in the order they are declared, so the device context is current before the
  // palette is selected, and the destructor undoes the two in reverse. Reordering the fields would
  // change that. Copying is disabled because a second destructor would restore twice.
  explicit DrawScope(HDC dc) : dc_(dc), previous_(gfxSetCurrentDC(dc)), palette_(gfxSelectEnginePalette(dc, nullptr)) {}
  ~DrawScope() {
    if (palette_ != 0) SelectPalette(dc_, palette_, FALSE);
    gfxSetCurrentDC(previous_);
  }
  DrawScope(const DrawScope&) = delete;
  DrawScope& operator=(const DrawScope&) = delete;

 private:
  HDC dc_;
  HDC previous_;
  HPALETTE palette_;
};

// The placeholders of a kind in depth-first order.
std::vector<qxItem*> Placeholders(qxPage* page, BYTE kind) {
  std::vector<qxItem*> out;
  for (qxItem* item = page->firstItem; item != nullptr; item = objNextItemInTree(item)) {
    if ((item->type & 0xFF) == kind) out.push_back(item);
  }
  return out;
}

// The slide a printed-slide or speaker-notes placeholder shows; anything but a page clears it.
void HandSlide(const qxItem* placeholder, qxObject* slide) {
  gfxSetPrintedSlide(placeholder, slide != nullptr && IsPageType(TypeOf(slide)) ? reinterpret_cast<qxPage*>(slide) : nullptr);
}

void PrintPage(qxObject* object, const qxPrintRequest& request, HDC dc) {
  engine::PrintSettings& rendering = engine::printSettings();
  const DWORD type = TypeOf(object);
  if (IsItemType(type)) {
    auto* item = reinterpret_cast<qxItem*>(object);
    std::array<LONG, 6> saved{};
    rendering.gfxGetPrintSettings(saved.data());
    // An item print changes only the first setting and keeps the other five, unlike the page print
    // below, which sets all six.
    std::array<LONG, 6> settings = saved;
    settings[0] = request.printValue;
    rendering.gfxSetPrintSettings(settings.data());
    engine::itemPainter().gfxPaintItemMapped(item, item->frame.unscaled, request.clip, FALSE);
    rendering.gfxSetPrintSettings(saved.data());
    return;
  }
  auto* page = reinterpret_cast<qxPage*>(object);
  std::array<LONG, 6> saved{};
  rendering.gfxGetPrintSettings(saved.data());
  // The two switches are inverted on the way: a request value of 0 becomes setting 1, and anything
  // else becomes 0.
  const std::array<LONG, 6> settings{request.printValue, request.options[0], request.options[1], request.options[2],
                                     request.switches[0] == 0, request.switches[1] == 0};
  rendering.gfxSetPrintSettings(settings.data());
  std::vector<qxItem*> handed;
  if (type == type_code::kPrintMaster) {
    const std::vector<qxObject*> slides = objListMembers(request.slides);
    for (BYTE kind : {item_kind::kPrintedSlide, item_kind::kSpeakerNotes}) {
      // Counting restarts for each kind, so the first printed-slide and the first notes
      // placeholder show the same slide. With slides A and B, three printed-slide placeholders get
      // A, B and nothing, and two notes placeholders get A and B.
      size_t next = 0;
      for (qxItem* placeholder : Placeholders(page, kind)) {
        HandSlide(placeholder, next < slides.size() ? slides[next++] : nullptr);
        handed.push_back(placeholder);
      }
    }
  }
  DrawPage(page, request.clip);
  // The assignments are taken back after drawing, so that no placeholder goes on referring to a
  // slide of this request.
  for (qxItem* placeholder : handed) HandSlide(placeholder, nullptr);
  rendering.gfxSetPrintSettings(saved.data());
  (void)dc;
}

}  // namespace

extern "C" BOOL gfxDrawBitmapResource(HDC dc, LONG left, LONG top, LONG right, LONG bottom, LONG id) {
  if (dc == 0) return FALSE;
  // The bitmap is looked up in the module that contains this code, not in the host's executable,
  // which a null module handle would mean.
  const HMODULE self = platform::ModuleForAddress(reinterpret_cast<const void*>(&gfxDrawBitmapResource));
  const HBITMAP bitmap = LoadBitmapA(self, MAKEINTRESOURCEA(id));
  if (bitmap == 0) return FALSE;
  const HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ old = SelectObject(source, bitmap);
  SetStretchBltMode(dc, COLORONCOLOR);
  const BOOL done = StretchBlt(dc, left, top, right - left, bottom - top, source, 0, 0, kBitmapSize, kBitmapSize, SRCCOPY);
  // GDI cannot delete a bitmap while it is selected, so the old one goes back in before the
  // cleanup.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(bitmap);
  return done;
}

extern "C" LONG qxDrawObject(qxObject* object, const qxDrawRequest* request) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || request == nullptr) return qxBadArgument;
  const bool check = (request->flags & kDrawCheckOnly) != 0;
  if (!check && (request->context == nullptr || request->context->dc == 0)) return qxBadArgument;
  const LONG available = Availability(object);
  // Only a wrong type stops a drawing call. Missing data is reported to a check-only call, but
  // otherwise drawing goes ahead and the call returns qxOK.
  if (available == qxWrongType) return available;
  if (check) return available;
  const RECT rect{request->left, request->top, request->right, request->bottom};
  // An empty rectangle ends the call before the palette is handed out, so the caller's palette
  // variable is left untouched.
  if (EmptyRect(rect)) return qxOK;
  {
    DrawScope scope(request->context->dc);
    Draw(object, request->context->dc, rect, request->actorFrame);
  }
  if (request->palette != nullptr) *request->palette = CopyEnginePalette();
  return qxOK;
}

namespace {

constexpr LONG kGradientObjectFill = 3;

// A gradient object's stops as it is drawn on slides; nothing for another
// object or one without stops.
void FillWithGradient(HDC dc, const RECT& rect, const qxShapeOutline* outline, qxObject* object) {
  if (TypeOf(object) != type_code::kDataPair) return;
  gfxGradient gradient{};
  if (!gfxGradientOfPair(*reinterpret_cast<const qxDataPair*>(object), &gradient)) return;
  gfxFillSpec spec;
  spec.gradient = &gradient;
  gfxFillShape(dc, rect, outline, spec, FALSE);
}

}  // namespace

extern "C" LONG qxDrawShapePreview(LONG kind, const qxShapePreviewTarget* target, const qxShapePreviewStyle* style) {
  if (LONG status = engEntryStatus()) return status;
  if (target == nullptr || style == nullptr || target->dc == nullptr || target->dc->dc == 0) return qxBadArgument;
  if (g_printing) return qxOK;
  if (style->fill.kind == 0 && style->line.kind == 0 && style->shadow.kind == 0) return qxOK;
  // The shape painter works from an item style, so the preview's fill, line and shadow are put
  // into a temporary one that is freed at the end.
  qxItemStyle* temporary = objNewItemStyle();
  if (temporary == nullptr) return qxOutOfMemory;
  const RECT rect = target->rect;
  qxShapeOutline* built = nullptr;
  qxShapeOutline* outline = nullptr;
  // These kinds use the outline the caller passes in, which stays the caller's. Only an outline
  // made here goes into built and is freed below. Kinds in neither list are drawn with no outline.
  if (kind == 5 || kind == 6 || kind == 33 || kind == 60) {
    outline = style->outline;
  } else if (kind == 11 || kind == 13 || (kind >= 21 && kind <= 29) || (kind >= 44 && kind <= 47)) {
    gfxShapeSettings& shapes = gfxShapes();
    // The side and point counts live in the shared shape settings, so they are changed for this
    // one call and put back straight after. Counts of 2 or less become 5: kind 11 with pointCount
    // 2 gets 5 sides, with 8 it gets 8.
    const gfxShapeSettings saved = shapes;
    const LONG points = style->pointCount <= 2 ? 5 : style->pointCount;
    if (kind == 11) shapes.sides = points;
    if (kind == 13) shapes.starPoints = points;
    built = gfxShapeOutline(rect, kind, nullptr, 0);
    shapes = saved;
    outline = built;
  }
  // Splits the value from its lowest byte up: 0x04332211 gives 0x11, 0x22, 0x33 and 0x04.
  auto colour = [](DWORD value) {
    return qxColor{static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                   static_cast<BYTE>(value >> 24)};
  };
  {
    DrawScope scope(target->dc->dc);
    if (style->shadow.kind != 0 && style->noShadow == 0) {
      temporary->colors[4] = colour(style->shadow.colors[0]);
      temporary->colors[5] = colour(style->shadow.colors[1]);
      temporary->shadowPattern = style->shadow.mode;
      temporary->flags = kStyleFills;
      RECT moved = rect;
      OffsetRect(&moved, style->shadow.dx, style->shadow.dy);
      gfxDrawShapeItem(moved, kind, outline, 0, temporary, FALSE, nullptr);
    }
    temporary->colors[2] = colour(style->line.colors[0]);
    temporary->colors[3] = colour(style->line.colors[1]);
    temporary->linePattern = style->line.mode;
    temporary->colors[0] = colour(style->fill.colors[0]);
    temporary->colors[1] = colour(style->fill.colors[1]);
    temporary->fillPattern = style->fill.mode;
    const bool gradient = style->fill.kind == kGradientObjectFill;
    // A gradient is painted here directly, and the fill flag is then left out so that the shape
    // painter adds only the line and does not cover it. With a gradient and no line the flags are
    // 0 and the painter is not called.
    if (gradient) FillWithGradient(target->dc->dc, rect, outline, style->fill.object);
    temporary->flags = static_cast<WORD>((style->fill.kind != 0 && !gradient ? kStyleFills : 0) |
                                         (style->line.kind != 0 ? kStyleFrames : 0));
    if (temporary->flags != 0) gfxDrawShapeItem(rect, kind, outline, 0, temporary, FALSE, nullptr);
  }
  objFreeItemStyle(temporary);
  gfxFreeOutline(built);
  if (target->palette != nullptr) *target->palette = CopyEnginePalette();
  return qxOK;
}

extern "C" LONG qxPrintPage(qxObject* object, const qxPrintRequest* request) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || request == nullptr || request->printer == nullptr || request->printer->dc == 0) {
    return qxBadArgument;
  }
  const DWORD type = TypeOf(object);
  const BYTE kind = static_cast<BYTE>(type & 0xFF);
  // Of the items, only handout rules and speaker notes can be printed alone; any other object must
  // be a slide or a print master.
  const bool printedPage = IsItemType(type) && (kind == item_kind::kHandoutRules || kind == item_kind::kSpeakerNotes);
  if (!printedPage && type != type_code::kSlide && type != type_code::kPrintMaster) return qxWrongType;
  // A print started while one runs does nothing, and says so.
  if (g_printing) return qxNothingDone;
  g_printing = true;
  const HDC dc = request->printer->dc;
  // The clip rectangle has two uses: the page or item is always mapped to it, and with clipSwitch
  // set it also limits drawing. The context is saved only in that case, as the narrowed clip
  // region is what has to be undone.
  const int state = request->clipSwitch != 0 ? SaveDC(dc) : 0;
  if (request->clipSwitch != 0) {
    IntersectClipRect(dc, request->clip.left, request->clip.top, request->clip.right, request->clip.bottom);
  }
  {
    DrawScope scope(dc);
    PrintPage(object, *request, dc);
  }
  if (state != 0) RestoreDC(dc, state);
  // Every path that set the flag comes through here; an early return added in between would leave
  // later prints doing nothing.
  g_printing = false;
  return qxOK;
}

extern "C" LONG qxSetPrintMode(qxObject* object, const qxPrinterInfo* printer, LONG on) {
  if (LONG status = engEntryStatus()) return status;
  // A printer is required even for switching off, because its device mode is read further down.
  if (object == nullptr || printer == nullptr) return qxBadArgument;
  if (TypeOf(object) != type_code::kPresentation) return qxWrongType;
  auto* presentation = reinterpret_cast<qxPresentation*>(object);
  for (qxObject* context : {presentation->textContext, presentation->secondTextContext}) {
    if (context == nullptr) continue;
    if (on != 0) {
      txDevice().SetPrintDevice(context, printer->dc, printer->devMode);
    } else {
      txDevice().SetPrintDevice(context, 0, nullptr);
    }
  }
  const DEVMODEA* mode = printer->devMode;
  const bool transparency = mode != nullptr && (mode->dmFields & kMediaTypeField) != 0 &&
                            mode->dmMediaType == kTransparencyMedia;
  engine::printSettings().gfxSetPrinterOutput(on != 0, on != 0 && !transparency ? kWhite : 0);
  return qxOK;
}

namespace engine {

// The base class keeps nothing: settings read as six zeros and whatever is set is dropped, so the
// save and restore in PrintPage has no effect on it.
void PrintSettings::gfxGetPrintSettings(LONG settings[6]) { std::fill_n(settings, 6, 0); }
void PrintSettings::gfxSetPrintSettings(const LONG*) {}
void PrintSettings::gfxSetPrinterOutput(BOOL, COLORREF) {}

namespace {
Seam<PrintSettings> g_printSettings;
}  // namespace

PrintSettings& printSettings() { return g_printSettings.get(); }
void InstallPrintSettings(PrintSettings* settings) { g_printSettings.install(settings); }

}  // namespace engine
