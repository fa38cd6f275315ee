// Creating, copying, trimming and destroying text contexts and instances,
// and the registry of live records that every call checks first.
#include "text/txengine.h"

#include <qndul50/fixed.h>

#include <memory>
#include <utility>
#include <unordered_map>

namespace tx {
namespace {

// Addresses map to signatures, and lookups compare the pointer value without reading through it,
// so a stale or null pointer can be tested. The function-local static is built on first use,
// whichever source file calls first.
std::unordered_map<const void*, DWORD>& Live() {
  static std::unordered_map<const void*, DWORD> live;
  return live;
}

struct TextOptions {
  LONG clipMode = 0;
  BYTE clipValue = 0;
};
TextOptions& Options() {
  static TextOptions options;
  return options;
}

// Factors are pixels per inch with 8 fraction bits. With bxFixMul as a 16.16 product, scale
// 0x10000 at 72 dpi gives 72 * 65536, and the shift leaves 18432, which is 72 * 256.
void ComputeFactors(qxTextInstance* t) {
  t->factorX = bxFixMul(t->scaleX, t->context->dpiFixX) >> 8;
  t->factorY = bxFixMul(t->scaleY, t->context->dpiFixY) >> 8;
}

// Adding 127 rounds to the nearest pixel, with an exact half going down: 128/256 gives 0 and
// 129/256 gives 1.
LONG UnitsToPixels(LONG value, LONG factor) { return (bxFixMul(value, factor) + 127) >> 8; }

void Unlink(qxTextInstance* t) {
  qxTextContext* c = AsContext(t->context);
  if (c == nullptr) return;
  // Walking the address of each link lets the head and later entries be removed by the same
  // assignment.
  for (qxTextInstance** link = &c->firstInstance; *link != nullptr; link = &(*link)->next) {
    if (*link == t) {
      *link = t->next;
      break;
    }
  }
  t->next = nullptr;
}

}  // namespace

void Register(const void* record, DWORD signature) { Live()[record] = signature; }
void Unregister(const void* record) { Live().erase(record); }

qxTextContext* AsContext(const void* record) {
  auto it = Live().find(record);
  if (it == Live().end() || it->second != kContextSignature) return nullptr;
  return static_cast<qxTextContext*>(const_cast<void*>(record));
}

// The context pointer is read only after the registry has vouched for the instance. An instance
// whose context is gone yields null here although it is still registered.
qxTextInstance* AsInstance(const void* record) {
  auto it = Live().find(record);
  if (it == Live().end() || it->second != kInstanceSignature) return nullptr;
  auto* t = static_cast<qxTextInstance*>(const_cast<void*>(record));
  return AsContext(t->context) != nullptr ? t : nullptr;
}

LONG ClipMode() { return Options().clipMode; }
BYTE ClipValue() { return Options().clipValue; }

}  // namespace tx

using namespace tx;

extern "C" {

qxTextContext* txNewContext() {
  auto c = std::make_unique<qxTextContext>();
  c->windowColor = GetSysColor(COLOR_WINDOW);
  static constexpr COLORREF kColors[8] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                          RGB(0, 0, 255),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
  for (COLORREF rgb : kColors) c->colors.push_back({rgb, 0});
  c->tabs.push_back({kInch, 0x81, 32});
  // Registration comes before the setup calls because they take the record as a handle and look it
  // up.
  Register(c.get(), kContextSignature);
  txSetDevice(c.get(), nullptr, nullptr, nullptr, nullptr);
  if (c->fonts.empty() || !AddBuiltInStyles(c.get())) {
    // The entry must go before the unique_ptr frees the record, or the registry would keep a dead
    // address.
    Unregister(c.get());
    return nullptr;
  }
  return c.release();
}

qxTextInstance* txNewInstance(void* context) {
  qxTextContext* c = AsContext(context);
  if (c == nullptr) return nullptr;
  auto t = std::make_unique<qxTextInstance>();
  t->context = c;
  // The factors must exist before txSetLayoutSize below turns the layout box into pixels.
  ComputeFactors(t.get());
  t->runs[kStyleRun].push_back({0, 0});
  Register(t.get(), kInstanceSignature);
  t->next = c->firstInstance;
  c->firstInstance = t.get();
  ResetInsertionFormat(t.get());
  // The layout size starts at 0, so this call always sees a change and builds the first lines.
  // 1000 inches is also the upper clamp.
  txSetLayoutSize(t.get(), 1000 * kInch, 1000 * kInch);
  return t.release();
}

void txDestroy(void* instance) {
  // The registry is searched directly because AsInstance rejects an instance that has lost its
  // context, and such a one must still be freed here.
  auto it = Live().find(instance);
  if (it == Live().end() || it->second != kInstanceSignature) return;
  std::unique_ptr<qxTextInstance> t(static_cast<qxTextInstance*>(instance));
  if (t->editWindow != 0 && GetCapture() == t->editWindow) ReleaseCapture();
  // DestroyWindow delivers its messages before it returns, so the record is still registered and
  // whole at this point.
  if (t->editWindow != 0 && IsWindow(t->editWindow)) DestroyWindow(t->editWindow);
  EmptyFontCache();
  // The undo copy is a registered instance of its own and goes the same way; a null pointer ends
  // the recursion at the lookup.
  txDestroy(std::exchange(t->undoCopy, nullptr));
  Unlink(t.get());
  Unregister(t.get());
  t->signature = 0;
}

void txDestroyContext(void* context) {
  qxTextContext* found = AsContext(context);
  if (found == nullptr) return;
  std::unique_ptr<qxTextContext> c(found);
  txRemoveEmbeddedFonts(c.get());
  EmptyFontCache();
  // Instances still linked lose their context: they fail every later
  // validity test and only txDestroy still frees them.
  for (qxTextInstance* t = c->firstInstance; t != nullptr;) {
    // The successor is saved first because the link is cleared below.
    qxTextInstance* next = t->next;
    t->context = nullptr;
    t->next = nullptr;
    t = next;
  }
  Unregister(c.get());
  c->signature = 0;
}

// Bit 4 works for a context or an instance, bits 8 and 1 only for an instance. The result is 1
// when at least one requested step ran. Packing precedes shrinking, so the vectors are shrunk as
// txPackStyles leaves them.
LONG txTrimMemory(void* record, DWORD flags) {
  LONG result = 0;
  if (flags & 4) {
    if (AsContext(record) == nullptr && AsInstance(record) == nullptr) return 0;
    EmptyFontCache();
    result = 1;
  }
  qxTextInstance* t = AsInstance(record);
  if (t == nullptr) return result;
  if (flags & 8) {
    txPackStyles(t);
    result = 1;
  }
  if (flags & 1) {
    t->text.shrink_to_fit();
    for (auto& run : t->runs) run.shrink_to_fit();
    t->lines.shrink_to_fit();
    t->ownStyles.shrink_to_fit();
    t->ownColors.shrink_to_fit();
    result = 1;
  }
  return result;
}

qxTextInstance* txClone(void* instance) {
  qxTextInstance* source = AsInstance(instance);
  if (source == nullptr) return nullptr;
  auto t = std::make_unique<qxTextInstance>(*source);
  // The member-wise copy also took the window and the undo copy. Both stay with the source,
  // otherwise destroying the two instances would release them twice.
  t->editWindow = 0;
  t->undoCopy = nullptr;
  t->undoMode &= ~2u;
  qxTextContext* c = source->context;
  Register(t.get(), kInstanceSignature);
  t->next = c->firstInstance;
  c->firstInstance = t.get();
  RebuildLines(t.get());
  return t.release();
}

void txSetScale(void* instance, LONG x, LONG y) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || (t->layoutFlags & 2)) return;
  t->scaleX = x;
  t->scaleY = y;
  ComputeFactors(t);
  // Only the pixel size follows the scale; the layout box is in inches, so the lines are not
  // rebuilt. One inch at 72 dpi and scale 0x20000 becomes 144 pixels.
  t->viewWidth = UnitsToPixels(t->layoutWidth, t->factorX);
  t->viewHeight = UnitsToPixels(t->layoutHeight, t->factorY);
  t->displayFlags |= 1;
}

void txSetLayoutSize(void* instance, LONG width, LONG height) {
  qxTextInstance* t = AsInstance(instance);
  // Clamping before the comparison makes repeated calls with an out-of-range size a no-op: 0
  // becomes 1 and matches the stored 1.
  width = txLayoutExtent(width);
  height = txLayoutExtent(height);
  if (t == nullptr || (width == t->layoutWidth && height == t->layoutHeight)) return;
  t->layoutWidth = width;
  t->layoutHeight = height;
  t->viewWidth = UnitsToPixels(width, t->factorX);
  t->viewHeight = UnitsToPixels(height, t->factorY);
  RebuildLines(t);
}

LONG txGetKind(const void* record) {
  if (AsContext(record) != nullptr) return kContextSignature;
  if (AsInstance(record) != nullptr) return kInstanceSignature;
  return 0;
}

// These settings are shared by all contexts and instances. Kind 1 is accepted without storing
// anything, and kind 3 keeps the low byte, so 0x1FF is stored as 0xFF.
LONG txSetOption(LONG kind, LONG value) {
  switch (kind) {
    case 1: return 1;
    case 2: Options().clipMode = value; return 1;
    case 3: Options().clipValue = static_cast<BYTE>(value); return 1;
    default: return 0;
  }
}

}  // extern "C"
