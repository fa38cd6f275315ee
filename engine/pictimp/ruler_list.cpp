// The marks a text's ruler shows: its left and first-line indents, the left
// edge of the line the caret is on, and its tab stops.
#include <qndul50/memory.h>

#include <algorithm>
#include <vector>

#include "pictimp/import_builder.h"
#include "text/txengine.h"
#include "text/txrecords.h"

namespace {

constexpr LONG kLeftIndentCode = 10;
constexpr LONG kFirstIndentCode = 11;
constexpr LONG kQuery = 0x4000;

struct RulerMark {
  LONG value;
  LONG kind;
};

}  // namespace

extern "C" LONG txGetRulerList(qxObject* instance, arrArray* out) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr || out == nullptr || !arrAlloc(out, 4, 8, sizeof(RulerMark))) return 0;
  const LONG line = t->lines.empty() ? 0 : t->lines[static_cast<size_t>(std::clamp<LONG>(t->caretLine, 0, static_cast<LONG>(t->lines.size()) - 1))].left;
  const RulerMark marks[] = {{txParagraphAttr(instance, 0, kLeftIndentCode | kQuery), 5},
                             {txParagraphAttr(instance, 0, kFirstIndentCode | kQuery), 6},
                             {line, 7}};
  bool added = true;
  for (const RulerMark& mark : marks) added = added && arrAdd(out, &mark);
  const std::vector<tx::TabEntry>& tabs = t->tabs.empty() ? t->context->tabs : t->tabs;
  for (const tx::TabEntry& tab : tabs) {
    const RulerMark mark{tab.position, tab.kind & 0x7F};
    added = added && arrAdd(out, &mark);
  }
  if (!added) {
    arrFree(out);
    return 0;
  }
  return out->count;
}
