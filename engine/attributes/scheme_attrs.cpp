// The colour scheme of a presentation, page or scheme object (#94, #95).
#include <qnden50/objects.h>

#include <cstdlib>
#include <cstring>

#include "attributes/attr_apply.h"
#include "library/module_table.h"
#include "model/alloc.h"
#include "model/model.h"
#include "startup/colors.h"
#include "views/notice_sink.h"

namespace {

// The size of the whole colour table, which is copied and compared as one block.
constexpr size_t kColorsSize = sizeof(qxColor) * 24;

// SchemeOf treats whatever is neither a presentation nor a scheme as a page, so its callers must
// pass this test first.
bool TakesScheme(DWORD type) {
  return type == type_code::kPresentation || type == type_code::kSlide || type == type_code::kMaster ||
         type == type_code::kPrintMaster || type == type_code::kColorScheme;
}

// The presentation's own scheme, a page's effective one, or the object itself.
qxColorScheme* SchemeOf(qxObject* object) {
  switch (TypeOf(object)) {
    case type_code::kPresentation: return reinterpret_cast<qxPresentation*>(object)->scheme;
    case type_code::kColorScheme: return reinterpret_cast<qxColorScheme*>(object);
    default: return const_cast<qxColorScheme*>(clrGetScheme(reinterpret_cast<qxPage*>(object)));
  }
}

// The scheme is returned as a borrowed pointer to the first object's record, while the colours are
// a malloc copy that the caller owns.
LONG GetScheme(LONG index, qxObject* object, void* record) {
  auto* attrs = static_cast<qxSchemeAttrs*>(record);
  if (!TakesScheme(TypeOf(object))) return qxNotApplicable;
  const qxColorScheme* scheme = SchemeOf(object);
  if (attrWanted(attrs->all, attrs->schemeState)) {
    if (scheme == nullptr) {
      attrs->schemeState = kStateNotApplicable;
      attrs->scheme = nullptr;
    } else if (index == 0) {
      attrs->scheme = reinterpret_cast<qxObject*>(const_cast<qxColorScheme*>(scheme));
      attrSetValid(&attrs->schemeState);
    } else if (attrState(attrs->schemeState) == kStateValid &&
               (attrs->scheme == nullptr || std::memcmp(attrs->scheme, scheme, sizeof *scheme) != 0)) {
      attrs->schemeState = kStateMixed;
      attrs->scheme = nullptr;
    }
  }
  if (attrWanted(attrs->all, attrs->colorsState)) {
    if (scheme == nullptr) {
      std::free(attrs->colors);
      attrs->colors = nullptr;
      attrs->colorsState = kStateNotApplicable;
    } else if (index == 0) {
      attrs->colors = static_cast<DWORD*>(std::malloc(kColorsSize));
      if (attrs->colors == nullptr) return qxOutOfMemory;
      std::memcpy(attrs->colors, scheme->colors, kColorsSize);
      attrSetValid(&attrs->colorsState);
    } else if (attrState(attrs->colorsState) == kStateValid && std::memcmp(attrs->colors, scheme->colors, kColorsSize) != 0) {
      // The copy from the first object is released as soon as a member disagrees, since a mixed
      // field carries no value.
      std::free(attrs->colors);
      attrs->colors = nullptr;
      attrs->colorsState = kStateMixed;
    }
  }
  return qxOK;
}

// Redraws a page whose colours changed: re-resolved and announced.
void Redraw(qxPage* page) {
  // The colours are resolved before the notice goes out, so a view that redraws on it finds the
  // new ones.
  clrResolveSlideColors(page, nullptr);
  engine::notices().vwChangeNotice(nullptr, reinterpret_cast<qxObject*>(page->presentation),
                                     reinterpret_cast<qxObject*>(page), 0);
}

// A given scheme is installed first and given colours are then written over it, so when both are
// present the colours win.
LONG SetScheme(LONG, qxObject* object, void* record) {
  auto* attrs = static_cast<qxSchemeAttrs*>(record);
  const DWORD type = TypeOf(object);
  if (!TakesScheme(type)) return qxNotApplicable;
  const auto* given = reinterpret_cast<const qxColorScheme*>(attrs->scheme);
  const bool setScheme = attrState(attrs->schemeState) == kStateValid && given != nullptr;
  const bool setColors = attrState(attrs->colorsState) == kStateValid && attrs->colors != nullptr;
  if (type == type_code::kPresentation) {
    auto* p = reinterpret_cast<qxPresentation*>(object);
    if (setScheme) {
      // The copy is complete before the old record is freed. The given scheme may be that very
      // record, since GetScheme hands out the pointer itself, and a failed allocation leaves the
      // old scheme in place.
      qxColorScheme* copy = objNewAuxRecord();
      if (copy == nullptr) return qxOutOfMemory;
      *copy = *given;
      objFreeRecord(p->scheme);
      p->scheme = copy;
      objNotifyChange(p, nullptr, 8);
    }
    // Colours alone need an existing scheme to go into; a presentation without one ignores them.
    if (setColors && p->scheme != nullptr) std::memcpy(p->scheme->colors, attrs->colors, kColorsSize);
    clrResolvePresentationColors(p);
  } else if (type == type_code::kColorScheme) {
    if (setColors) std::memcpy(reinterpret_cast<qxColorScheme*>(object)->colors, attrs->colors, kColorsSize);
  } else {
    auto* page = reinterpret_cast<qxPage*>(object);
    bool redraw = false;
    if (setScheme) {
      const qxColorScheme* effective = clrGetScheme(page);
      // A page gets a scheme record of its own only when the colours differ from those already in
      // effect. Setting the effective scheme again thus does not detach a page that has none of
      // its own.
      if (effective == nullptr || std::memcmp(effective->colors, given->colors, kColorsSize) != 0) {
        qxColorScheme* copy = objNewAuxRecord();
        if (copy == nullptr) return qxOutOfMemory;
        *copy = *given;
        objFreeRecord(page->scheme);
        page->scheme = copy;
        redraw = true;
      }
      objNotifyChange(page->presentation, page, 10);
    }
    // The colours go into the page's own scheme, never into one it merely inherits, which other
    // pages may be using. A page without its own record ignores them.
    if (setColors && page->scheme != nullptr) {
      std::memcpy(page->scheme->colors, attrs->colors, kColorsSize);
      redraw = true;
    }
    // Both changes share one redraw, made after the last colour is stored.
    if (redraw) Redraw(page);
  }
  return qxOK;
}

LONG ApplyScheme(qxObject* object, qxSchemeAttrs* attrs, AttrCallback callback) {
  if (LONG status = engEntryStatus()) return status;
  if (object == nullptr || attrs == nullptr) return qxBadArgument;
  // An object list is let through here, and its members are tested one by one in the callbacks.
  if (TypeOf(object) != type_code::kObjectList && !TakesScheme(TypeOf(object))) return qxWrongType;
  return attrApply(object, attrs, callback, 0, false);
}

}  // namespace

extern "C" LONG qxGetColorScheme(qxObject* object, qxSchemeAttrs* attrs) { return ApplyScheme(object, attrs, GetScheme); }

extern "C" LONG qxSetColorScheme(qxObject* object, qxSchemeAttrs* attrs) { return ApplyScheme(object, attrs, SetScheme); }
