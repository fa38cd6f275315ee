// The outline view's caret and selection, keys, characters and mouse.
#include <platform/user.h>
#include <qnden50/objects.h>
#include <qndul50/bitmapmenu.h>

#include <algorithm>
#include <cstring>

#include "app/qnddoc.h"
#include "app/resources/quendar_ids.h"
#include "outline/outline_view.h"

namespace {

constexpr UINT kSlideViewCommand = 40200;
constexpr UINT kHelpHitTest = 0x0366;
constexpr LRESULT kHelpContext = 0x170001;
constexpr UINT_PTR kAutoScrollTimer = 1;
// A pointer x, taken from the left of the text area, becomes a level by subtracting this and
// dividing by kLevelIndent; the bar itself is drawn from kLevelBarX.
constexpr int kLevelBarBase = 48;
constexpr int kLevelBarX = 58;
constexpr int kLevelBarWidth = 5;
constexpr int kDropBand = 6;
constexpr COLORREF kDropColor = 0x000080;
constexpr int kContextPopup = 7;

// An apostrophe is not in the list, so "don't" is one word, while a hyphen or underscore splits
// one. strchr also matches the closing null, so a zero character counts as a break.
bool IsWordBreak(char c) {
  static const char kBreaks[] = "\r\n,.;\\/()!@#$%^&*{}[]\"<>;|`~_-+?=";
  return c == ' ' || c == '\t' || std::strchr(kBreaks, c) != nullptr;
}

bool Held(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// Turns a paragraph and offset into a full position. The paragraph is laid out first because the
// line number comes from its layout, and the offset is held within the text: 9 in a text of 5
// characters becomes 5. A missing paragraph gives para -1, which MoveCaret ignores.
bxOutlinePos bxCOutlineView::NormalPos(long index, int offset) {
  const bxOutlinePara* para = m_model->Para(index);
  if (para == nullptr) return {-1, 0, 0};
  LayoutParagraph(index);
  offset = std::clamp(offset, 0, static_cast<int>(para->text.size()));
  return {index, bxLineOfOffset(*para, offset), offset};
}

// Walks until Para returns null past either end, so step must be 1 or -1 and the result is -1 when
// only hidden paragraphs remain.
long bxCOutlineView::NextShown(long index, int step) const {
  for (long i = index + step; m_model->Para(i) != nullptr; i += step)
    if (Shown(i)) return i;
  return -1;
}

// Accepts its ends in either order and stores them sorted, so m_anchor never lies after m_end. The
// caret goes to the second argument as given, which leaves it at the front when a selection is
// drawn backwards.
void bxCOutlineView::SelectRange(bxOutlinePos from, bxOutlinePos to) {
  bxOutlinePos a = from;
  bxOutlinePos b = to;
  if (b.para < a.para || (b.para == a.para && b.offset < a.offset)) std::swap(a, b);
  m_bWholeParagraphs = FALSE;
  const bxOutlinePara* first = m_model->Para(a.para);
  if (a.para == b.para && !m_model->IsPlaceholder(first)) {
    // An empty range inside one paragraph means no selection, so the anchor is cleared rather than
    // set equal to the end.
    if (a.offset == b.offset) {
      m_anchor = {};
    } else {
      m_anchor = a;
      m_end = b;
    }
  } else {
    // Across paragraphs the selection covers them whole; a title takes its whole slides.
    bool title = false;
    for (long i = a.para; i <= b.para; ++i) title = title || IsTitle(i);
    long start = a.para;
    // With paragraphs 3 to 5 where 5 is a title and 3 is body text, the start walks back to the
    // title above 3.
    if (title)
      while (start > 0 && !IsTitle(start)) --start;
    const bxOutlinePara* last = m_model->Para(b.para);
    m_anchor = NormalPos(start, 0);
    m_end = {b.para, last->lineCount - 1, static_cast<int>(last->text.size())};
  }
  m_caret = to;
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Keys, typing and mouse drags end here: it updates caret and selection, scrolls, moves the port
// to the caret's slide and refreshes the toolbar. The position is used as given, so callers pass
// one that already fits the layout.
void bxCOutlineView::MoveCaret(bxOutlinePos pos, bool extend, bool rememberX) {
  if (pos.para < 0) return;
  if (extend) {
    // The first extending move fixes the origin at the old caret. Later ones keep it, so the
    // selection can shrink and turn over around that point.
    if (!HasSelection()) m_origin = m_caret;
    SelectRange(m_origin, pos);
  } else {
    if (HasSelection() && m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    m_anchor = {};
    m_origin = pos;
    m_caret = pos;
    // A placeholder never holds a bare caret: it is selected whole, which replaces the anchor
    // cleared just above.
    if (m_model->IsPlaceholder(m_model->Para(pos.para))) SelectRange(NormalPos(pos.para, 0), NormalPos(pos.para, 0));
  }
  ScrollCaretIntoView();
  // The caret's slide becomes the view port's current page.
  if (qxObject* port = GetPort()) {
    qxObject* slide = m_model->Resolve(m_model->Para(m_caret.para)->item->slide->slide);
    // Only a resolved object that differs from the current page is selected; a value that is still
    // a handle is not passed to qxSelect.
    if (slide != nullptr && !bxIsHandle(slide) && slide != GetCurrentPage()) {
      m_bOwnPortSelection = TRUE;
      bxCQndDoc* doc = GetQndDoc();
      qxSelect(port, doc != nullptr ? doc->GetPresentation() : nullptr, slide, 0);
      m_bOwnPortSelection = FALSE;
    }
  }
  UpdateToolbarState();
  PlaceCaret(rememberX);
}

// Only the paragraph and offset of the argument count; the line is worked out anew.
void bxCOutlineView::SetCaret(bxOutlinePos pos, bool extend) { MoveCaret(NormalPos(pos.para, pos.offset), extend); }

// Grows outwards from the offset to the nearest breaks: offset 5 in "one two" gives 4 to 7.
// Between two break characters nothing is selected.
void bxCOutlineView::SelectWordAt(bxOutlinePos pos) {
  const bxOutlinePara* para = m_model->Para(pos.para);
  if (para == nullptr || m_model->IsPlaceholder(para)) return;
  const std::string& text = para->text;
  int start = std::min(pos.offset, static_cast<int>(text.size()));
  int end = start;
  while (start > 0 && !IsWordBreak(text[start - 1])) --start;
  while (end < static_cast<int>(text.size()) && !IsWordBreak(text[end])) ++end;
  if (start == end) return;
  m_origin = NormalPos(pos.para, start);
  SelectRange(m_origin, NormalPos(pos.para, end));
  PlaceCaret(true);
}

void bxCOutlineView::DeleteSelection() {
  if (!HasSelection()) return;
  // Both ends are copied because the anchor is cleared before the deletion, and the deletion
  // changes the paragraphs they point into.
  const bxOutlinePos a = m_anchor;
  const bxOutlinePos b = m_end;
  m_anchor = {};
  if (a.para == b.para) {
    TakeUndoSnapshot(m_model->Para(a.para)->item, true, true);
    m_editor->DeleteText(a.para, a.offset, b.offset - a.offset);
    m_editor->Model().UpdateChildFlags();
    Refresh();
    MoveCaret(NormalPos(a.para, a.offset), false);
    return;
  }
  bool titles = false;
  for (long i = a.para; i <= b.para; ++i) titles = titles || IsTitle(i);
  if (titles) {
    // Whole slides go through Delete Slide(s); never all of them, and never
    // leaving body paragraphs without their title.
    const bxOutlinePara* after = m_model->Para(b.para + 1);
    const bool everySlide = a.para == 0 && after == nullptr;
    if (everySlide || (after != nullptr && !m_model->IsInTitleItem(after))) return;
    DeleteSlides();
    return;
  }
  if (!m_editor->DeleteParagraphs(a.para, b.para)) return;
  Refresh();
  // Deleting the last paragraphs leaves a.para past the end: with 8 and 9 gone out of 10, the
  // caret goes to 7. If none remain the index is -1 and MoveCaret does nothing.
  MoveCaret(NormalPos(std::min<long>(a.para, static_cast<long>(m_model->ParaCount()) - 1), 0), false);
}

void bxCOutlineView::OnEnter(bool shift, bool ctrl) {
  // Ctrl+Enter is left to the character message that follows, where Char turns the line feed into
  // a line break within the paragraph.
  if (ctrl && !shift) return;
  if (m_caret.para < 0) return;
  DropUndoSnapshot();
  long at = m_caret.para;
  int offset = m_caret.offset;
  // Selected text is kept: the new paragraph starts from the end of the selection.
  if (HasSelection()) {
    at = m_end.para;
    offset = m_end.offset;
    m_anchor = {};
  }
  // Enter on a title with hidden subpoints starts the new slide after them.
  const bxNewParagraph kind = shift && ctrl ? bxNewParagraph::kBodyItem
                              : shift       ? bxNewParagraph::kSlide
                                            : bxNewParagraph::kSameStyle;
  const long made = m_editor->NewParagraph(at, offset, kind);
  Refresh();
  if (made >= 0) {
    // Clears the hidden flag so that the caret does not land in a paragraph without a visible
    // line.
    m_model->Para(made)->flags &= ~kParaHidden;
    MoveCaret(NormalPos(made, 0), false);
  }
}

// Deletes the selection, or the character before the caret. At the start of a paragraph a title is
// merged into what precedes it, while body text moves up one level instead of joining its
// neighbour.
void bxCOutlineView::OnBackspace() {
  if (m_caret.para < 0) return;
  // A selected placeholder is passed over here; its caret stands at offset 0, so it is treated
  // below as the start of a paragraph.
  if (HasSelection() && !m_model->IsPlaceholder(m_model->Para(m_anchor.para))) {
    DeleteSelection();
    return;
  }
  if (m_caret.offset == 0) {
    if (m_caret.para == 0) return;
    if (IsTitle(m_caret.para)) {
      // The pair is the paragraph that took the text and the offset where the two parts meet; a
      // negative paragraph leaves the caret alone.
      const auto [para, join] = m_editor->MergeIntoPrevious(m_caret.para);
      Refresh();
      if (para >= 0) MoveCaret(NormalPos(para, join), false);
    } else {
      SnapshotForLevelChange();
      ChangeLevelCommand(-1);
    }
    return;
  }
  TakeUndoSnapshot(m_model->Para(m_caret.para)->item, true, true);
  m_editor->DeleteText(m_caret.para, m_caret.offset - 1, 1);
  // The text has changed, so the layout is renewed before the scroll bar and the caret position
  // are worked out from it.
  LayoutParagraph(m_caret.para);
  UpdateScrollBar(TRUE);
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  MoveCaret(NormalPos(m_caret.para, m_caret.offset - 1), false);
}

void bxCOutlineView::OnDelete() {
  if (m_caret.para < 0) return;
  if (HasSelection()) {
    const bxOutlinePara* para = m_model->Para(m_anchor.para);
    // Delete on the placeholder of a slide's only item removes the slide itself.
    if (m_anchor.para == m_end.para && m_model->IsPlaceholder(para) && para->item->slide->itemCount == 1) {
      DeleteSlides();
      return;
    }
    DeleteSelection();
    return;
  }
  const bxOutlinePara* para = m_model->Para(m_caret.para);
  // At the end of the text nothing happens; the next paragraph is not pulled up.
  if (m_caret.offset >= static_cast<int>(para->text.size())) return;
  TakeUndoSnapshot(para->item, true, true);
  m_editor->DeleteText(m_caret.para, m_caret.offset, 1);
  LayoutParagraph(m_caret.para);
  UpdateScrollBar(TRUE);
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  MoveCaret(NormalPos(m_caret.para, m_caret.offset), false);
}

// Runs before ChangeLevelCommand, since the snapshot must hold the state before the change. Below
// level 2 none is taken and a pending one is dropped.
void bxCOutlineView::SnapshotForLevelChange() {
  const bxOutlinePara* para = m_model->Para(m_caret.para);
  if (para != nullptr && m_model->GetLevel(para) >= 2) TakeUndoSnapshot(para->item, false, true);
  else DropUndoSnapshot();
}

void bxCOutlineView::KeyDown(UINT key, bool shift, bool ctrl) {
  if (!m_bDrawingReady || m_caret.para < 0) return;
  const bxOutlinePara* para = m_model->Para(m_caret.para);
  const int width = static_cast<int>(m_textArea.right - m_textArea.left);
  // Marks a selection that covers whole paragraphs. Without Shift the arrow keys then leave from
  // its edge, not from the caret.
  const bool wide = HasSelection() && (m_anchor.para != m_end.para || m_model->IsPlaceholder(para));
  bxOutlinePos pos = m_caret;
  switch (key) {
    case VK_BACK: OnBackspace(); return;
    case VK_RETURN: OnEnter(shift, ctrl); return;
    case VK_DELETE: OnDelete(); return;
    case VK_HOME:
      if (ctrl) pos = NormalPos(0, 0);
      else pos.offset = bxLineStart(*para, pos.line);
      break;
    case VK_END:
      if (ctrl) {
        long last = static_cast<long>(m_model->ParaCount()) - 1;
        while (last > 0 && !Shown(last)) --last;
        pos = NormalPos(last, static_cast<int>(m_model->Para(last)->text.size()));
      } else {
        int end = bxLineEnd(*para, pos.line);
        // A line closed by a line break includes that character, so End stops before it: in
        // "ab\rcd" the first line ends at 3 and the caret goes to 2.
        if (end > bxLineStart(*para, pos.line) && para->text[end - 1] == '\r') --end;
        // The line is kept along with the offset, because at a wrap the same offset is also the
        // start of the next line. Passing this through NormalPos could move the caret to the other
        // line.
        pos.offset = end;
      }
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      const int step = key == VK_LEFT ? -1 : 1;
      const int size = static_cast<int>(para->text.size());
      if (wide && !shift) {
        // Left goes to the end of the paragraph before the selection, Right to the start of the
        // one after. With none there, pos is still the caret and the selection just closes.
        const long next = NextShown(key == VK_LEFT ? m_anchor.para : m_end.para, step);
        if (next >= 0) pos = NormalPos(next, step < 0 ? static_cast<int>(m_model->Para(next)->text.size()) : 0);
        break;
      }
      if ((step < 0 && pos.offset == 0) || (step > 0 && pos.offset >= size)) {
        const long next = NextShown(pos.para, step);
        if (next < 0) return;
        pos = NormalPos(next, step < 0 ? static_cast<int>(m_model->Para(next)->text.size()) : 0);
        break;
      }
      int offset = pos.offset + step;
      if (ctrl) {
        // Stops where a break is followed by a word character. In "one two", Ctrl+Right from 0
        // stops at 4 and Ctrl+Left from 4 runs back to 0.
        while (offset > 0 && offset < size && !(IsWordBreak(para->text[offset - 1]) && !IsWordBreak(para->text[offset])))
          offset += step;
      }
      pos = NormalPos(pos.para, offset);
      // At a wrap one offset fits two lines. When a step right reaches the end of its line after
      // anything but a space, the caret is put on the following line; the test against the line
      // start keeps offset - 1 within this line.
      if (step > 0 && pos.line < para->lineCount - 1 && offset == bxLineEnd(*para, pos.line) &&
          offset > bxLineStart(*para, pos.line) && para->text[offset - 1] != ' ')
        ++pos.line;
      break;
    }
    case VK_UP:
    case VK_DOWN: {
      const int step = key == VK_UP ? -1 : 1;
      // Up and Down count in lines of the whole outline, and with Ctrl they move by the number of
      // lines shown. With 40 lines and 12 shown, Ctrl+Down from 35 asks for 47, which the clamp
      // below makes 39.
      LONG number = LineNumberOf(pos.para, pos.line) + (ctrl ? step * m_shownLines : step);
      if (wide && !shift) {
        const long next = NextShown(key == VK_UP ? m_anchor.para : m_end.para, step);
        if (next < 0) return;
        pos = NormalPos(next, 0);
        break;
      }
      number = std::clamp<LONG>(number, 0, std::max<LONG>(0, m_totalLines - 1));
      bxOutlinePos line = PosOfLine(number);
      if (line.para < 0) return;
      LayoutParagraph(line.para);
      const bxOutlinePara* target = m_model->Para(line.para);
      // Laying out the target may leave it with fewer lines than PosOfLine went by, so the line is
      // limited again.
      line.line = std::min(line.line, target->lineCount - 1);
      // The column comes from the remembered x, not the caret's present one, and MoveCaret is told
      // not to renew it. Passing through a short line therefore does not lose the column.
      line.offset = bxHitCharacter(*target, Level(line.para), line.line, m_rememberedX, width);
      MoveCaret(line, shift, false);
      return;
    }
    default: return;
  }
  MoveCaret(pos, shift);
}

// Backspace and Enter arrive here as well, but KeyDown has already handled them, so they are
// dropped.
void bxCOutlineView::Char(UINT ch, bool shift, bool ctrl) {
  if (!m_bDrawingReady || m_caret.para < 0 || ch == '\b' || ch == '\r') return;
  if (ch == '\t') {
    if (shift && !HasSelection() && m_caret.offset > 0 && m_model->Para(m_caret.para)->text[m_caret.offset - 1] == '\t') {
      m_editor->DeleteText(m_caret.para, m_caret.offset - 1, 1);
      m_caret = NormalPos(m_caret.para, m_caret.offset - 1);
    }
    // Tab changes the level when something is selected or the caret is at the start of the text.
    // Elsewhere a plain Tab is typed as a character, and one with Shift or Ctrl only places the
    // caret.
    if (!ctrl && (HasSelection() || m_caret.offset == 0)) {
      SnapshotForLevelChange();
      ChangeLevelCommand(shift ? -1 : 1);
      return;
    }
    if (shift || ctrl) {
      MoveCaret(m_caret, false);
      return;
    }
  }
  if (HasSelection()) {
    const bxOutlinePara* first = m_model->Para(m_anchor.para);
    // Typing never replaces a selection that spans paragraphs.
    if (m_anchor.para != m_end.para) return;
    if (!m_model->IsPlaceholder(first)) DeleteSelection();
    m_anchor = {};
  }
  if (!m_model->IsPlaceholder(m_model->Para(m_caret.para))) TakeUndoSnapshot(m_model->Para(m_caret.para)->item, true, true);
  // A line feed is stored as a carriage return, the character that breaks a line inside a
  // paragraph.
  const std::string text(1, ch == '\n' ? '\r' : static_cast<char>(ch));
  const int offset = m_editor->InsertText(m_caret.para, m_caret.offset, text);
  LayoutParagraph(m_caret.para);
  UpdateScrollBar(TRUE);
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  MoveCaret(NormalPos(m_caret.para, offset), false);
}

// Fills pos for every result except kHitOutside, so callers must check for that before using it.
// Icon, marker and expander are tried before the text, and only on a paragraph's first line.
bxOutlineHit bxCOutlineView::HitTest(POINT point, bxOutlinePos* pos) {
  if (!m_bDrawingReady || !::PtInRect(&m_textArea, point)) return kHitOutside;
  const LONG row = (point.y - m_textArea.top) / std::max(1, m_lineHeight) + m_firstShownLine;
  if (row >= m_totalLines) return kHitOutside;
  bxOutlinePos at = PosOfLine(row);
  if (at.para < 0) return kHitOutside;
  LayoutParagraph(at.para);
  const bxOutlinePara* para = m_model->Para(at.para);
  const int x = point.x - m_textArea.left;
  const int level = Level(at.para);
  const int width = static_cast<int>(m_textArea.right - m_textArea.left);
  at.offset = bxHitCharacter(*para, level, at.line, x, width);
  if (pos != nullptr) *pos = at;
  const bool icons = m_appearance.icons != 0;
  if (at.line == 0) {
    if (icons && IsTitle(at.para) && x >= 25 && x < 42) return kHitSlideIcon;
    if (icons && !IsTitle(at.para) && m_model->IsItemFirstParagraph(para) && x >= 30 && x < 42) return kHitItemMarker;
    if (x >= 54 + kLevelIndent * level && x < 66 + kLevelIndent * level) return kHitExpander;
  }
  return x >= bxTextLeft(level) - 4 ? kHitText : kHitMargin;
}

// m_dragMode carries a drag from press to release: 0 selects text, 1 is a press on a slide icon, 2
// is a press on whole paragraphs with no direction yet, 3 changes their level and 4 moves them.
// Release carries out modes 3 and 4 and returns to 0.
void bxCOutlineView::OnMouse(UINT message, WPARAM flags, POINT point) {
  const bool shift = (flags & MK_SHIFT) != 0;
  bxOutlinePos pos;
  switch (message) {
    case WM_LBUTTONDOWN: {
      const bxOutlineHit hit = HitTest(point, &pos);
      if (hit == kHitOutside) return;
      ::SetFocus(m_hWnd);
      ::SetCapture(m_hWnd);
      m_pressPoint = point;
      m_pressed = pos;
      if (hit == kHitExpander || hit == kHitItemMarker) {
        const bxOutlinePara* para = m_model->Para(pos.para);
        long first = pos.para;
        long last = hit == kHitExpander ? m_model->LastSubpoint(pos.para) : pos.para;
        if (hit == kHitItemMarker) {
          first = m_model->FindParagraphIndex(para->item->firstPara);
          last = first + para->item->paraCount - 1;
        }
        m_origin = NormalPos(first, 0);
        const bxOutlinePara* lastPara = m_model->Para(last);
        SelectRange(m_origin, {last, lastPara->lineCount - 1, static_cast<int>(lastPara->text.size())});
        // SelectRange clears an empty range, so the ends are set directly here; otherwise a
        // paragraph without text could not be picked up.
        if (first == last) {
          m_anchor = NormalPos(first, 0);
          m_end = {last, lastPara->lineCount - 1, static_cast<int>(lastPara->text.size())};
        }
        // Must follow SelectRange, which resets this flag.
        m_bWholeParagraphs = TRUE;
        m_dragMode = 2;
        UpdateToolbarState();
        PlaceCaret(false);
        return;
      }
      m_dragMode = hit == kHitSlideIcon ? 1 : 0;
      if (hit == kHitText || hit == kHitMargin) MoveCaret(pos, shift);
      return;
    }
    case WM_MOUSEMOVE: {
      if (::GetCapture() != m_hWnd || (flags & MK_LBUTTON) == 0) return;
      if (m_dragMode == 2) {
        const int dx = point.x - m_pressPoint.x;
        const int dy = point.y - m_pressPoint.y;
        // Small movements do not start a drag: with a line height of 18 the pointer must travel 6
        // pixels. The larger direction then decides, and a tie counts as vertical.
        if (std::max(std::abs(dx), std::abs(dy)) < m_lineHeight / 3) return;
        if (std::abs(dy) < std::abs(dx)) {
          if (m_anchor.para <= 0) return;
          m_dragMode = 3;
          m_dragLevel = Level(m_anchor.para);
          InvertLevelBar(m_dragLevel);
        } else {
          m_dragMode = 4;
        }
      }
      if (m_dragMode == 3) {
        const int current = Level(m_anchor.para);
        int target = std::clamp((point.x - static_cast<int>(m_textArea.left) - kLevelBarBase) / kLevelIndent, 0, 6);
        // Towards the present level until one the selection may take.
        while (target != current && !m_editor->ChangeLevel(m_anchor.para, m_end.para, target - current, true, true))
          target += target < current ? 1 : -1;
        // The bar is inverted once at the old level to erase it and once at the new one to show
        // it, so it is touched only when the level changes.
        if (target != m_dragLevel) {
          InvertLevelBar(m_dragLevel);
          m_dragLevel = target;
          InvertLevelBar(m_dragLevel);
        }
        return;
      }
      if (m_dragMode == 4) {
        ShowDropLine(DropLineAt(point));
        return;
      }
      if (m_dragMode != 0) return;
      // The point is pulled inside the area so that a drag beyond its edge still extends the
      // selection. The right and bottom edges lie outside for PtInRect, hence the - 1.
      POINT inside{std::clamp(point.x, m_textArea.left, m_textArea.right - 1),
                   std::clamp(point.y, m_textArea.top, m_textArea.bottom - 1)};
      // 0 scrolls up, 1 scrolls down and -1 stops; WM_TIMER reads this on each tick.
      m_autoScroll = point.y < m_textArea.top ? 0 : point.y >= m_textArea.bottom ? 1 : -1;
      if (m_autoScroll >= 0) ::SetTimer(m_hWnd, kAutoScrollTimer, 250, nullptr);
      else ::KillTimer(m_hWnd, kAutoScrollTimer);
      if (HitTest(inside, &pos) != kHitOutside) MoveCaret(pos, true);
      return;
    }
    case WM_LBUTTONUP: {
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      ::KillTimer(m_hWnd, kAutoScrollTimer);
      m_autoScroll = -1;
      if (m_dragMode == 3 && HasSelection()) {
        InvertLevelBar(m_dragLevel);
        const int step = m_dragLevel - Level(m_anchor.para);
        if (step != 0) {
          DropUndoSnapshot();
          ChangeLevelCommand(step);
        }
      } else if (m_dragMode == 4 && HasSelection()) {
        // Read before ShowDropLine(-2) takes the line away and overwrites m_dropPara.
        const long target = m_dropPara;
        ShowDropLine(-2);
        if (target != m_pressed.para) {
          DropUndoSnapshot();
          // The paragraph is remembered by pointer because its index changes with the move.
          const bxOutlinePara* moved = m_model->Para(m_anchor.para);
          if (m_editor->MoveParagraphs(m_anchor.para, m_end.para, 0, target, false)) {
            Refresh();
            MoveCaret(NormalPos(m_model->FindParagraphIndex(moved), 0), false);
          }
        }
      }
      m_dragMode = 0;
      return;
    }
    case WM_LBUTTONDBLCLK: {
      const bxOutlineHit hit = HitTest(point, &pos);
      if (hit == kHitExpander) {
        m_editor->ExpandCollapse(pos.para, 2, false);
        Refresh();
      } else if (hit == kHitSlideIcon) {
        MoveCaret(NormalPos(pos.para, 0), false);
        // Posted rather than sent, so the command runs after this mouse message is finished.
        if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, kSlideViewCommand, 0);
      } else if (hit == kHitText && !shift) {
        const bxOutlinePara* para = m_model->Para(pos.para);
        const int start = bxLineStart(*para, pos.line);
        if (pos.offset > start && pos.offset <= bxLineEnd(*para, pos.line)) SelectWordAt(pos);
      }
      return;
    }
    default: return;
  }
}

// Inverting the same strip twice restores the pixels, so calls must come in pairs for each level,
// with m_dragLevel naming the bar now on screen.
void bxCOutlineView::InvertLevelBar(int level) {
  if (m_hWnd == 0) return;
  HDC dc = ::GetDC(m_hWnd);
  ::PatBlt(dc, m_textArea.left + kLevelBarX + kLevelIndent * level, m_textArea.top, kLevelBarWidth,
           m_textArea.bottom - m_textArea.top, DSTINVERT);
  ::ReleaseDC(m_hWnd, dc);
}

// Gives the paragraph to drop in front of, or -1 below the last line. A point inside the dragged
// paragraphs gives their first one, and a dragged title walks back to the nearest title.
long bxCOutlineView::DropLineAt(POINT point) {
  const LONG row = std::max<LONG>(0, (point.y - m_textArea.top) / std::max(1, m_lineHeight)) + m_firstShownLine;
  if (row >= m_totalLines) return -1;
  long para = PosOfLine(row).para;
  // Within the moved run: its start; a slide drag drops on titles only.
  if (para >= m_anchor.para && para <= m_end.para) para = m_anchor.para;
  if (IsTitle(m_anchor.para))
    while (para > 0 && !IsTitle(para)) --para;
  return para;
}

// Takes a paragraph index, -1 for the end of the outline or -2 for no line. The line is a solid
// fill that cannot undo itself, so the old band is repainted at once before the new one is drawn.
void bxCOutlineView::ShowDropLine(long para) {
  const auto band = [this](long at) {
    const LONG row = (at < 0 ? m_totalLines : LineNumberOf(at, 0)) - m_firstShownLine;
    const int y = static_cast<int>(row * m_lineHeight) + m_textArea.top;
    return RECT{m_textArea.left, y - kDropBand / 2, m_textArea.right, y + kDropBand / 2};
  };
  if (m_dropPara != -2 && m_dropPara != para && m_hWnd != 0) {
    const RECT old = band(m_dropPara);
    m_dropPara = -2;
    ::InvalidateRect(m_hWnd, &old, FALSE);
    ::UpdateWindow(m_hWnd);
  }
  m_dropPara = para;
  if (para == -2 || m_hWnd == 0) return;
  const RECT now = band(para);
  HDC dc = ::GetDC(m_hWnd);
  HBRUSH swatch = ::CreateSolidBrush(kDropColor);
  ::FillRect(dc, &now, swatch);
  ::DeleteObject(swatch);
  ::ReleaseDC(m_hWnd, dc);
}

void bxCOutlineView::ShowContextMenu(POINT screen) {
  // From the keyboard the menu opens at the caret.
  if (screen.x == -1 && screen.y == -1) {
    // Both sources are client coordinates, converted below; without a caret the menu opens at the
    // corner of the text area.
    if (!m_bCaretCreated || !::GetCaretPos(&screen)) screen = {m_textArea.left, m_textArea.top};
    ::ClientToScreen(m_hWnd, &screen);
  }
  bxCBitmapMenu menu;
  if (!menu.LoadSubMenu(IDR_DROP_MENU, kContextPopup)) return;
  CWnd* main = AfxGetMainWnd();
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, main != nullptr ? main : this);
}

LRESULT bxCOutlineView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CREATE && message != WM_NCCREATE && m_hWnd != 0) Engine();
  switch (message) {
    case WM_CREATE: {
      const LRESULT created = bxCQndView::WindowProc(message, wParam, lParam);
      RegisterClipboardFormats();
      return created;
    }
    // Reports the background as erased, so nothing is cleared before painting.
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE: {
      const int width = LOWORD(lParam);
      // Lines wrap by width, so a change of height alone keeps the layouts.
      const bool changed = width != m_textArea.right - m_textArea.left;
      ::SetRect(&m_textArea, 0, 0, width, HIWORD(lParam));
      if (changed)
        for (auto& para : m_model->Lists().paras) para->laidOut = false;
      Refresh();
      break;
    }
    case WM_VSCROLL: OnVScroll(static_cast<UINT>(wParam)); return 0;
    case WM_TIMER:
      if (wParam == kAutoScrollTimer && m_autoScroll >= 0) {
        OnVScroll(m_autoScroll == 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
      }
      break;
    case WM_KEYDOWN: KeyDown(static_cast<UINT>(wParam), Held(VK_SHIFT), Held(VK_CONTROL)); return 0;
    case WM_CHAR: Char(static_cast<UINT>(wParam) & 0xFF, Held(VK_SHIFT), Held(VK_CONTROL)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      // The casts to short keep coordinates negative when a captured pointer is left of or above
      // the window.
      OnMouse(message, wParam, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case WM_RBUTTONDBLCLK: return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        POINT point{};
        ::GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
        bxOutlinePos pos;
        const bxOutlineHit hit = HitTest(point, &pos);
        // A hit outside leaves pos unset, so the comparison with kHitText must come first.
        const bool text = hit == kHitText && !m_model->IsPlaceholder(m_model->Para(pos.para));
        ::SetCursor(::LoadCursorA(0, hit == kHitExpander ? IDC_SIZEALL : text ? IDC_IBEAM : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_SETFOCUS:
      m_bFocus = TRUE;
      m_editor->FlushCommands();
      DropUndoSnapshot();
      if (!m_bCaretCreated) m_bCaretCreated = ::CreateCaret(m_hWnd, 0, 1, std::max(1, m_lineHeight - 4));
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      PlaceCaret(false);
      return 0;
    case WM_KILLFOCUS:
      m_bFocus = FALSE;
      m_editor->FlushCommands();
      DropUndoSnapshot();
      if (m_bCaretCreated) ::DestroyCaret();
      // The system caret exists only while the view has focus; clearing the flag lets the next
      // WM_SETFOCUS create it again.
      m_bCaretCreated = FALSE;
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
      return 0;
    case WM_CONTEXTMENU:
      ShowContextMenu({static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return 0;
    case kHelpHitTest: return kHelpContext;
    default: break;
  }
  return bxCQndView::WindowProc(message, wParam, lParam);
}
