// The object model's calls on text records that the flat calls do not make in one step.
#include "text/txengine.h"

void txResetContext(void* context) {
  if (auto* c = tx::AsContext(context)) {
    for (tx::qxTextInstance* t = c->firstInstance; t != nullptr; t = t->next) {
      tx::ResetInsertionFormat(t);
      tx::RebuildLines(t);
    }
  }
}

void txSetStyleColor(void* instance, LONG style, COLORREF rgb, LONG link) {
  auto* t = tx::AsInstance(instance);
  if (t == nullptr) return;
  const tx::ColorEntry entry{rgb, link};
  LONG reference = 0;
  if (!txFindOrAddColor(t->context, &entry, &reference)) return;
  if (tx::Style* s = txGetStyleByNumber(t->context, style)) {
    s->format.color = reference;
    s->bulletFormat.color = reference;
    s->stamp = tx::NewStamp(t->context);
  }
}

void txInheritStyleFormat(void* instance) {
  const tx::qxTextInstance* t = tx::AsInstance(instance);
  if (t == nullptr || t->anchor != t->caret) return;
  txSetFont(instance, tx::kInherit);
  txSetFontSize(instance, tx::kInherit);
  txSetRunAttr(instance, tx::kInherit, 0x7FF);
  txSetRunColor(instance, tx::kInherit);
}

void txTurn(void* instance, LONG tenths) {
  auto* t = tx::AsInstance(instance);
  if (t == nullptr) return;
  t->angle = static_cast<LONG>((static_cast<int64_t>(t->angle) + tenths) % 3600);
  tx::RebuildLines(t);
}

LONG txTurnedTenths(const void* instance) {
  const auto* t = tx::AsInstance(instance);
  return t != nullptr ? (t->angle % 3600 + 3600) % 3600 : 0;
}
