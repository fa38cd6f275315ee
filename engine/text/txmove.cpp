// Moving texts between contexts: fonts, colours and styles that a text
// names in its old context are found or added in the new one, so the text
// keeps its look.
#include "text/txengine.h"

#include <algorithm>

namespace tx {

LONG PlaceFont(qxTextContext* from, qxTextContext* into, LONG font) {
  if (from == into || font < 1 || font > static_cast<LONG>(from->fonts.size())) return font;
  const FontEntry& e = from->fonts[static_cast<size_t>(font - 1)];
  const LONG placed = txLookupFont(into, e.logfont.lfFaceName, &e.logfont, e.type);
  return placed != 0 ? placed : font;
}

LONG PlaceColor(void* from, void* into, LONG reference) {
  if (reference == kInherit) return reference;
  const ColorEntry* entry = txGetColor(from, reference);
  if (entry == nullptr) return reference;
  LONG placed = 0;
  return txFindOrAddColor(into, entry, &placed) != 0 ? placed : -1;
}

namespace {

void Unlink(qxTextInstance* t) {
  for (qxTextInstance** link = &t->context->firstInstance; *link != nullptr; link = &(*link)->next) {
    if (*link == t) {
      *link = t->next;
      break;
    }
  }
  t->next = nullptr;
}

// Re-points every reference of the instance that indexes its context's
// tables at the same font, colour or style of the new context, then links
// the instance at the head of the new context's list.
void Rehome(qxTextInstance* t, qxTextContext* into) {
  qxTextContext* from = t->context;
  auto font = [&](LONG& f) {
    if (f != kInherit) f = PlaceFont(from, into, f);
  };
  auto color = [&](LONG& c) {
    if (c == kInherit || c >= kOwnBase) return;
    const LONG placed = PlaceColor(from, into, c);
    if (placed >= 0) c = placed;
  };
  // A shared style: the new context's style of the same number, or the old
  // style carried along as one of the instance's own.
  std::vector<std::pair<LONG, Style>> carried;
  auto style = [&](LONG& ref) {
    if (ref < 0 || static_cast<size_t>(ref) >= from->styles.size()) return;
    const Style& old = from->styles[static_cast<size_t>(ref)];
    if (old.number >= 1 && old.number <= 10) {
      for (size_t i = 0; i < into->styles.size(); ++i) {
        if (into->styles[i].complete && into->styles[i].number == old.number) {
          ref = static_cast<LONG>(i);
          return;
        }
      }
    }
    for (auto& [key, s] : carried) {
      if (key == ref) {
        ref = s.id;
        return;
      }
    }
    Style copy = old;
    copy.complete = 1;
    font(copy.format.font);
    font(copy.bulletFormat.font);
    color(copy.format.color);
    color(copy.bulletFormat.color);
    const LONG own = kOwnBase + static_cast<LONG>(t->ownStyles.size() + carried.size());
    carried.emplace_back(ref, copy);
    carried.back().second.id = own;
    ref = own;
  };
  for (RunPair& p : t->runs[kFontRun]) font(p.value);
  for (RunPair& p : t->runs[kColorRun]) color(p.value);
  for (RunPair& p : t->runs[kStyleRun]) style(p.value);
  for (Style& s : t->ownStyles) {
    font(s.format.font);
    font(s.bulletFormat.font);
    color(s.format.color);
    color(s.bulletFormat.color);
    if (!s.complete) style(s.id);
  }
  font(t->insertion.font);
  color(t->insertion.color);
  style(t->insertion.style);
  for (auto& [ignored, s] : carried) t->ownStyles.push_back(s);
  Unlink(t);
  t->context = into;
  t->next = into->firstInstance;
  into->firstInstance = t;
  t->cellStart = -1;
  t->cellCounter = -1;
}

}  // namespace
}  // namespace tx

using namespace tx;

extern "C" {

BOOL txCopyContextStyles(void* context, void* other) {
  qxTextContext* from = AsContext(context);
  qxTextContext* into = AsContext(other);
  if (from == nullptr || into == nullptr) return 0;
  if (from == into) return 1;
  // The first context's own styles keep indices of its own font table: the
  // texts take what they use of them along as they move.
  while (qxTextInstance* t = from->firstInstance) {
    Rehome(t, into);
    txUpdateStyles(t, 0, 1);
    RebuildLines(t);
  }
  into->nextStamp = std::max(into->nextStamp, from->nextStamp) + 1;
  return 1;
}

void txMoveToContext(void* instance, void* context) {
  qxTextInstance* t = AsInstance(instance);
  qxTextContext* into = AsContext(context);
  if (t == nullptr || into == nullptr || t->context == into) return;
  for (Style& s : into->styles) s.stamp = NewStamp(into);
  Rehome(t, into);
  txUpdateStyles(t, 0, 1);
  RebuildLines(t);
}

}  // extern "C"
