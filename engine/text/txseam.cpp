#include "text/txseam.h"

#include "model/seam.h"
#include "text/txobject.h"

BOOL TextSeam::ApplyCharFormat(qxObject* instance, LONG value, LONG code) {
  return txApplyCharFormat(instance, value, code);
}
void TextSeam::ClearCharAttrs(qxObject* instance, LONG bits) { txClearCharAttrs(instance, bits); }
BOOL TextSeam::OpenEditor(qxObject* instance, HWND parent, LONG option) {
  return txOpenEditor(instance, parent, option);
}
void TextSeam::SetBackground(qxObject* instance, COLORREF colour) { txSetBackground(instance, colour); }
LONG TextSeam::FormatOverrides(qxObject* instance) { return txFormatOverrides(instance); }
LONG TextSeam::FontClass(qxObject* instance) { return txFontClass(instance); }
BOOL TextSeam::FontMetrics(qxObject* context, LONG index, LONG metrics[15]) {
  return txFontMetrics(context, index, metrics);
}

namespace {

engine::Seam<TextSeam> g_standIn;

}  // namespace

TextSeam& txSeam() { return g_standIn.get(); }
void txInstallSeam(TextSeam* seam) { g_standIn.install(seam); }
