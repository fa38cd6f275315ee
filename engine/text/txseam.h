// The text engine's calls that tests stand in for: a refusal the engine
// never gives (a character format it will not take) and what it keeps no
// record of yet (the editor option, which attributes a reset names, a
// background colour, overrides apart from the runs, font classes and
// metrics), where only a stand-in shows what the object model hands over
// and makes of the answers. Every other text call goes straight to
// text/txobject.h or text/txengine.h.
#pragma once

#include <qnden50/objects.h>

class TextSeam {
 public:
  virtual ~TextSeam() = default;
  // One character or paragraph attribute of the selection; FALSE when refused.
  virtual BOOL ApplyCharFormat(qxObject* instance, LONG value, LONG code);
  // Resets character attributes of the selection (1 font, 2 size, 4 colour,
  // 8 style, 0x200 further ones) to the style's values.
  virtual void ClearCharAttrs(qxObject* instance, LONG bits);
  // The editor window opened as a child of the parent (closed with none); TRUE when done.
  virtual BOOL OpenEditor(qxObject* instance, HWND parent, LONG option);
  virtual void SetBackground(qxObject* instance, COLORREF colour);
  // The attribute bits set on the text itself rather than taken from its style.
  virtual LONG FormatOverrides(qxObject* instance);
  // Which kinds of characters the instance's font draws: 2, 1 or 0.
  virtual LONG FontClass(qxObject* instance);
  // The 15 metric words of a context's font `index`.
  virtual BOOL FontMetrics(qxObject* context, LONG index, LONG metrics[15]);
};

// The installed stand-in, or the text engine itself.
TextSeam& txSeam();
// Null restores the text engine's own; the caller keeps the stand-in alive while installed.
void txInstallSeam(TextSeam* seam);
