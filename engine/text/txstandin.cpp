#include "text/txstandin.h"

#include "model/seam.h"
#include "text/txobject.h"

BOOL TextStandIn::ApplyCharFormat(qxObject* instance, LONG value, LONG code) {
  return txApplyCharFormat(instance, value, code);
}
void TextStandIn::ClearCharAttrs(qxObject* instance, LONG bits) { txClearCharAttrs(instance, bits); }
BOOL TextStandIn::OpenEditor(qxObject* instance, HWND parent, LONG option) {
  return txOpenEditor(instance, parent, option);
}
void TextStandIn::SetBackground(qxObject* instance, COLORREF colour) { txSetBackground(instance, colour); }
LONG TextStandIn::FormatOverrides(qxObject* instance) { return txFormatOverrides(instance); }
LONG TextStandIn::FontClass(qxObject* instance) { return txFontClass(instance); }
BOOL TextStandIn::FontMetrics(qxObject* context, LONG index, LONG metrics[15]) {
  return txFontMetrics(context, index, metrics);
}

namespace {

engine::Seam<TextStandIn> g_standIn;

}  // namespace

TextStandIn& txStandIn() { return g_standIn.get(); }
void txInstallStandIn(TextStandIn* standIn) { g_standIn.install(standIn); }
