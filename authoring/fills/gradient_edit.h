// bxCGradEdit: the gradient strip, a multi-thumb slider whose thumbs are
// colour stops over the range 0..32767 and whose track shows the gradient
// they make. Its two end thumbs stay at the ends for the control's life.
// Dialog templates place it by the class name "bxCGradEdit".
#pragma once

#include "fills/gradient_stops.h"
#include "fills/owned_object.h"

#include <qndul50/multislider.h>

#include <vector>

class bxCGradientThumb : public bxCSliderThumb {
 public:
  using bxCSliderThumb::bxCSliderThumb;
  DWORD m_color = 0;  // red, green, blue, 0
};

class bxCGradEdit : public bxTRegisteredControl<bxCGradEdit, bxCMultiSlider> {
 public:
  static const bxControlClassInfo kClassInfo;

  bxCGradEdit();

  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Range 0..32767 with only the ends: black at 0, white at the end.
  void Reset();
  // Recolours the thumb and tells the owner through a new selection of the
  // current thumb.
  BOOL SetThumbColor(bxCSliderThumb* thumb, DWORD color, BOOL repaint);
  static DWORD GetThumbColor(const bxCSliderThumb* thumb);
  bxCSliderThumb* GetStartThumb() const { return m_pStart; }
  bxCSliderThumb* GetEndThumb() const { return m_pEnd; }
  BOOL IsEndThumb(const bxCSliderThumb* thumb) const { return thumb != nullptr && (thumb == m_pStart || thumb == m_pEnd); }
  // The ends take the first and last colours, the stops between become
  // thumbs at their positions.
  void LoadStops(const std::vector<bxGradientStop>& stops);
  // The thumbs from the lowest value, positions on 0..32767.
  std::vector<bxGradientStop> GetStops() const;
  // Writes the thumbs into the gradient object the track shows.
  BOOL UpdateGradientObject();
  qxObject* GetGradientObject() const { return m_gradient.get(); }
  BOOL IsChanged() const { return m_bChanged; }

  BOOL RemoveThumb(bxCSliderThumb* thumb, BOOL notify, BOOL redraw) override;
  BOOL MoveThumb(bxCSliderThumb* thumb, LONG value, BOOL notify, BOOL redraw) override;
  std::unique_ptr<bxCSliderThumb> CreateThumb(LONG value) override;
  void DrawGroove(const bxMultiSliderDraw& draw) override;
  BOOL OnQueryDragRemove(bxCSliderThumb* thumb) override;
  BOOL OnQueryMove(bxCSliderThumb* thumb, LONG value) override;
  void OnThumbAdded(bxCSliderThumb* thumb) override;
  void OnThumbRemoved(bxCSliderThumb* thumb, LONG value) override;
  void OnThumbMoved(bxCSliderThumb* thumb) override;

 private:
  bxOwnedObject m_gradient;
  bxCSliderThumb* m_pStart = nullptr;
  bxCSliderThumb* m_pEnd = nullptr;
  BOOL m_bChanged = FALSE;
};

// Registers "bxCGradEdit" once; the class name.
LPCSTR RegisterGradEditClass();
