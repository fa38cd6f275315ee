// Paragraph styles (the ten built-in ones, resolving references, completing
// partial styles, finding, adding and packing own styles), the colour
// tables and the tab-stop tables.
#include "text/txengine.h"

#include <platform/core.h>

#include <algorithm>
#include <string>
#include <type_traits>

namespace tx {
namespace {

struct BuiltIn {
  LONG size;
  LONG bulletSize;  // 0: the same as the size
  LONG demote;
  LONG promote;
};
constexpr BuiltIn kBuiltIns[10] = {
    {192, 0, 0, 0},   {384, 0, 4, 0},   {320, 0, 0, 0},   {288, 288, 0, 2}, {256, 256, 6, 0},
    {192, 192, 7, 5}, {192, 192, 8, 6}, {192, 192, 9, 7}, {192, 192, 10, 8}, {192, 192, 0, 9},
};

struct Owner {
  qxTextContext* context = nullptr;
  qxTextInstance* instance = nullptr;
};

Owner OwnerOf(void* record) {
  if (qxTextContext* c = AsContext(record)) return {c, nullptr};
  if (qxTextInstance* t = AsInstance(record)) return {t->context, t};
  return {};
}

Style* ByNumber(const Owner& o, LONG number, LONG* outId) {
  if (o.instance != nullptr) {
    auto& own = o.instance->ownStyles;
    for (size_t i = 0; i < own.size(); ++i) {
      if (own[i].complete && own[i].number == number) {
        if (outId) *outId = kOwnBase + static_cast<LONG>(i);
        return &own[i];
      }
    }
  }
  auto& styles = o.context->styles;
  for (size_t i = 0; i < styles.size(); ++i) {
    if (styles[i].complete && styles[i].number == number) {
      if (outId) *outId = static_cast<LONG>(i);
      return &styles[i];
    }
  }
  return nullptr;
}

// The style a reference names, without completing it.
Style* Lookup(const Owner& o, LONG id, LONG* outId) {
  if (id >= 0 && static_cast<size_t>(id) < o.context->styles.size()) {
    if (outId) *outId = id;
    return &o.context->styles[static_cast<size_t>(id)];
  }
  if (id > kNumberBase && id <= kNumberBase + 10) return ByNumber(o, id - kNumberBase, outId);
  if (o.instance != nullptr && id >= kOwnBase) {
    auto index = static_cast<size_t>(id - kOwnBase);
    if (index < o.instance->ownStyles.size()) {
      if (outId) *outId = id;
      return &o.instance->ownStyles[index];
    }
  }
  return nullptr;
}

// Completes a partial style from its base: the base's fields, overridden by
// the ones the partial style's mask names. A partial style that carries its
// base's stamp is already complete.
void Complete(const Owner& o, Style& s, int depth = 0) {
  if (s.complete || depth > 8) return;
  Style* base = Lookup(o, s.id, nullptr);
  if (base == nullptr || base == &s) return;
  Complete(o, *base, depth + 1);
  if (base->stamp == s.stamp) return;
  Style done = *base;
  done.id = s.id;
  done.complete = 0;
  done.mask = s.mask;
  done.stamp = base->stamp;
  if (s.mask & kOvFirstIndent) done.firstIndent = s.firstIndent;
  if (s.mask & kOvLeftIndent) done.leftIndent = s.leftIndent;
  if (s.mask & kOvSpaceBefore) done.spaceBefore = s.spaceBefore;
  if (s.mask & kOvRightIndent) done.rightIndent = s.rightIndent;
  if (s.mask & kOvSpaceAfter) done.spaceAfter = s.spaceAfter;
  if (s.mask & kOvLineSpacing) done.lineSpacing = s.lineSpacing;
  if (s.mask & kOvAlignment) done.alignment = (done.alignment & ~7) | (s.alignment & 7);
  if (s.mask & kOvCharSpacing) done.charSpacing = s.charSpacing;
  if (s.mask & kOvBullet) done.bullet = s.bullet;
  if (s.mask & kOvBulletFormat) done.bulletFormat = s.bulletFormat;
  if (s.mask & kOvCharFormat) {
    done.format = s.format;
    done.defines = s.defines;
  }
  s = done;
}

// Complete candidates are compared on every field after the id and the
// complete flag; partial ones on every field.
// The stamp is bookkeeping of when a style last changed, not part of what
// the style says, so it never keeps two equal styles apart.
bool SameStyle(const Style& candidate, const Style& wanted) {
  Style a = candidate;
  Style b = wanted;
  a.stamp = b.stamp = 0;
  if (a.complete) {
    a.id = b.id = 0;
    a.complete = b.complete = 0;
  }
  return a == b;
}

std::vector<TabEntry>* TabsOf(void* record) {
  if (qxTextContext* c = AsContext(record)) return &c->tabs;
  if (qxTextInstance* t = AsInstance(record)) return &t->tabs;
  return nullptr;
}

bool Repeating(const TabEntry& e) { return (e.kind & 0x80) != 0; }

LONG Scale(LONG size, LONG numerator, LONG denominator) {
  return size == kInherit ? size : MulDiv(size, numerator, denominator);
}

bool ScaleStyles(std::vector<Style>& styles, LONG numerator, LONG denominator) {
  bool changed = false;
  for (Style& s : styles) {
    for (LONG* size : {&s.format.size, &s.bulletFormat.size}) {
      LONG scaled = Scale(*size, numerator, denominator);
      changed = changed || scaled != *size;
      *size = scaled;
    }
  }
  return changed;
}

}  // namespace

LONG NewStamp(qxTextContext* c) { return ++c->nextStamp; }

bool AddBuiltInStyles(qxTextContext* c) {
  const LONG font = DefaultFont(c);
  for (LONG n = 1; n <= 10; ++n) {
    if (std::any_of(c->styles.begin(), c->styles.end(), [n](const Style& s) { return s.number == n; })) continue;
    const BuiltIn& b = kBuiltIns[n - 1];
    Style s;
    s.id = static_cast<LONG>(c->styles.size());
    s.complete = 1;
    s.stamp = NewStamp(c);
    s.number = n;
    s.demote = b.demote;
    s.promote = b.promote;
    s.defines = 15;
    s.format.font = font;
    s.format.size = b.size;
    s.bulletFormat = s.format;
    s.bulletFormat.size = b.bulletSize != 0 ? b.bulletSize : b.size;
    if (n >= 6) {
      s.level = n - 6;
      s.bullet = '-';
      s.leftIndent = 0x4000 * (s.level + 1);
      s.firstIndent = 0x4000 * s.level;
    }
    c->styles.push_back(s);
  }
  return true;
}

}  // namespace tx

using namespace tx;

extern "C" {

Style* txGetStyleEntry(void* record, LONG id, LONG* outId) {
  Owner o = OwnerOf(record);
  if (o.context == nullptr) return nullptr;
  Style* s = Lookup(o, id, outId);
  if (s != nullptr) Complete(o, *s);
  return s;
}

Style* txGetStyleByNumber(void* record, LONG number) {
  if (number < 1 || number > 10) return nullptr;
  return txGetStyleEntry(record, kNumberBase + number, nullptr);
}

Style* txGetStyle(void* instance, LONG id) {
  Owner o = OwnerOf(instance);
  if (o.context == nullptr) return nullptr;
  Style* s = txGetStyleEntry(instance, id, nullptr);
  if (s == nullptr && !o.context->styles.empty()) s = &o.context->styles.front();
  return s;
}

LONG txFindOrAddStyle(void* instance, const Style* style) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || style == nullptr) return kOwnFull;
  Owner o{t->context, t};
  Style wanted = *style;
  Complete(o, wanted);
  for (size_t i = 0; i < t->ownStyles.size(); ++i)
    if (SameStyle(t->ownStyles[i], wanted)) return kOwnBase + static_cast<LONG>(i);
  for (size_t i = 0; i < t->context->styles.size(); ++i)
    if (SameStyle(t->context->styles[i], wanted)) return static_cast<LONG>(i);
  if (t->ownStyles.size() >= static_cast<size_t>(kOwnFull)) return kOwnFull;
  t->ownStyles.push_back(wanted);
  return kOwnBase + static_cast<LONG>(t->ownStyles.size() - 1);
}

void txPackStyles(void* instance) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr) return;
  const size_t count = t->ownStyles.size();
  std::vector<bool> keep(count, false);
  auto mark = [&](LONG ref) {
    if (ref >= kOwnBase && static_cast<size_t>(ref - kOwnBase) < count) keep[static_cast<size_t>(ref - kOwnBase)] = true;
  };
  for (size_t i = 0; i < count; ++i) keep[i] = keep[i] || t->ownStyles[i].complete != 0;
  for (const RunPair& p : t->runs[kStyleRun]) mark(p.value);
  std::vector<LONG> renumber(count, -1);
  std::vector<Style> packed;
  for (size_t i = 0; i < count; ++i) {
    if (!keep[i]) continue;
    renumber[i] = kOwnBase + static_cast<LONG>(packed.size());
    packed.push_back(t->ownStyles[i]);
  }
  auto rewrite = [&](LONG& ref) {
    if (ref >= kOwnBase && static_cast<size_t>(ref - kOwnBase) < count && renumber[static_cast<size_t>(ref - kOwnBase)] >= 0)
      ref = renumber[static_cast<size_t>(ref - kOwnBase)];
  };
  for (RunPair& p : t->runs[kStyleRun]) rewrite(p.value);
  rewrite(t->insertion.style);
  for (Style& s : packed) rewrite(s.id);
  t->ownStyles = std::move(packed);
}

LONG txFindOrAddColor(void* record, const ColorEntry* color, LONG* outReference) {
  if (color == nullptr) return 0;
  std::vector<ColorEntry>* table = nullptr;
  LONG base = 0;
  if (qxTextContext* c = AsContext(record)) {
    table = &c->colors;
  } else if (qxTextInstance* t = AsInstance(record)) {
    table = &t->ownColors;
    base = kOwnBase;
  } else {
    return 0;
  }
  auto it = std::find(table->begin(), table->end(), *color);
  if (it != table->end()) {
    if (outReference) *outReference = base + static_cast<LONG>(it - table->begin());
    return 1;
  }
  if (table->size() >= (base == 0 ? static_cast<size_t>(kOwnBase) : 0xBFFFu)) return 0;
  table->push_back(*color);
  if (outReference) *outReference = base + static_cast<LONG>(table->size() - 1);
  return 2;
}

ColorEntry* txGetColor(void* record, LONG reference) {
  Owner o = OwnerOf(record);
  if (o.context == nullptr || reference < 0) return nullptr;
  if (reference < kOwnBase) {
    if (static_cast<size_t>(reference) < o.context->colors.size()) return &o.context->colors[static_cast<size_t>(reference)];
    return nullptr;
  }
  if (o.instance != nullptr && static_cast<size_t>(reference - kOwnBase) < o.instance->ownColors.size())
    return &o.instance->ownColors[static_cast<size_t>(reference - kOwnBase)];
  return nullptr;
}

BOOL txSetTabs(void* record, LONG count, const TabEntry* entries) {
  std::vector<TabEntry>* tabs = TabsOf(record);
  if (tabs == nullptr || count < 0 || (count > 0 && entries == nullptr)) return 0;
  std::vector<TabEntry> sorted(entries, entries + count);
  for (TabEntry& e : sorted)
    if (e.fill == 0) e.fill = 32;
  // Pairwise exchange passes until nothing moves: by position, repeating last.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
      const TabEntry& a = sorted[i];
      const TabEntry& b = sorted[i + 1];
      bool out = Repeating(a) ? !Repeating(b) : (!Repeating(b) && a.position > b.position);
      if (out) {
        std::swap(sorted[i], sorted[i + 1]);
        swapped = true;
      }
    }
  }
  *tabs = std::move(sorted);
  if (qxTextInstance* t = AsInstance(record)) RebuildLines(t);
  return 1;
}

BOOL txSetDefaultTab(void* record, BYTE kind, LONG fill, LONG interval) {
  const TabEntry entry{interval, static_cast<BYTE>(kind | 0x80), fill};
  return txSetTabs(record, 1, &entry);
}

void txScaleFontSizes(void* instance, void* context, LONG numerator, LONG denominator) {
  if (denominator == 0) return;
  if (qxTextInstance* t = AsInstance(instance)) {
    bool changed = ScaleStyles(t->ownStyles, numerator, denominator);
    for (RunPair& p : t->runs[kSizeRun]) {
      LONG scaled = Scale(p.value, numerator, denominator);
      changed = changed || scaled != p.value;
      p.value = scaled;
    }
    if (changed) RebuildLines(t);
  }
  if (qxTextContext* c = AsContext(context)) ScaleStyles(c->styles, numerator, denominator);
}

BOOL txCopyStyles(void* target, void* source, const DWORD* mask) {
  Owner to = OwnerOf(target);
  Owner from = OwnerOf(source);
  if (to.context == nullptr || from.context == nullptr) return 0;
  if (to.instance != nullptr) txUpdateStyles(to.instance, 0, 1);
  BOOL placedAll = 1;
  for (LONG n = 1; n <= 10; ++n) {
    const Style* src = txGetStyleByNumber(source, n);
    LONG id = 0;
    Style* dst = ByNumber(to, n, &id);
    if (src == nullptr || dst == nullptr || dst == src) continue;
    const DWORD bits = mask != nullptr ? mask[n - 1] : 0xFFFFFFFFu;
    // A colour reference lives in the table of the record that holds the style.
    void* colors = id >= kOwnBase ? static_cast<void*>(to.instance) : static_cast<void*>(to.context);
    auto color = [&](LONG reference, LONG& into) {
      const LONG placed = PlaceColor(source, colors, reference);
      if (placed < 0) placedAll = 0;
      else into = placed;
    };
    if (bits & 1) dst->lineSpacing = src->lineSpacing;
    if (bits & 2) dst->charSpacing = src->charSpacing;
    if (bits & 4) dst->spaceAfter = src->spaceAfter;
    if (bits & 8) dst->format.font = PlaceFont(from.context, to.context, src->format.font);
    if (bits & 0x10) dst->format.attrs = src->format.attrs;
    if (bits & 0x20) dst->format.size = src->format.size;
    if (bits & 0x40) color(src->format.color, dst->format.color);
    if (bits & 0x80) dst->bullet = src->bullet;
    if (bits & 0x100) dst->bulletFormat.font = PlaceFont(from.context, to.context, src->bulletFormat.font);
    if (bits & 0x200) dst->bulletFormat.attrs = src->bulletFormat.attrs;
    if (bits & 0x400) dst->bulletFormat.size = src->bulletFormat.size;
    if (bits & 0x800) color(src->bulletFormat.color, dst->bulletFormat.color);
    if (bits & 0x1000) dst->firstIndent = src->firstIndent;
    if (bits & 0x2000) dst->leftIndent = src->leftIndent;
    if (bits & 0x4000) dst->spaceBefore = src->spaceBefore;
    if (bits & 0x8000) dst->rightIndent = src->rightIndent;
    if (bits & 0x10000) dst->alignment = src->alignment;
    dst->defines = src->defines;
    dst->stamp = NewStamp(to.context);
  }
  if (to.instance != nullptr) RebuildLines(to.instance);
  else
    for (qxTextInstance* t = to.context->firstInstance; t != nullptr; t = t->next) RebuildLines(t);
  return placedAll;
}

// Entries copied whole into a style basis: without padding, equal entries
// give equal bytes.
static_assert(std::has_unique_object_representations_v<Style>);
static_assert(std::has_unique_object_representations_v<ColorEntry>);
static_assert(std::has_unique_object_representations_v<FontEntry>);

BOOL txStyleBasis(const void* context, std::string* out) {
  const qxTextContext* c = AsContext(context);
  if (c == nullptr || out == nullptr) return FALSE;
  out->clear();
  auto put = [out](const auto& value) { out->append(reinterpret_cast<const char*>(&value), sizeof value); };
  auto putAll = [out](const auto& entries) {
    if (!entries.empty())
      out->append(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof entries.front());
  };
  put(c);
  put(c->styles.size());
  putAll(c->styles);
  put(c->colors.size());
  putAll(c->colors);
  put(c->fonts.size());
  putAll(c->fonts);
  put(c->tabs.size());
  for (const TabEntry& tab : c->tabs) {
    put(tab.position);
    put(tab.kind);
    put(tab.fill);
  }
  for (LONG value : {c->technology, c->dpiX, c->dpiY, c->dpiFixX, c->dpiFixY}) put(value);
  put(c->windowColor);
  put(c->colorHook);
  put(c->hookUser);
  put(c->flags);
  return TRUE;
}

BOOL txUpdateStyles(void* record, LONG number, LONG flag) {
  if (qxTextContext* c = AsContext(record)) return AddBuiltInStyles(c);
  qxTextInstance* t = AsInstance(record);
  if (t == nullptr || number < 0 || number > 10) return 0;
  if (!flag) {
    CopySelectionIntoStyles(t, number);
    return 1;
  }
  for (Style& s : t->ownStyles) {
    s.stamp = NewStamp(t->context);
    if (s.number < 1 || s.number > 10) continue;
    LONG id = 0;
    if (Style* builtIn = ByNumber({t->context, nullptr}, s.number, &id)) {
      s.id = id;
      s.demote = builtIn->demote;
      s.promote = builtIn->promote;
    }
  }
  return 1;
}

}  // extern "C"
