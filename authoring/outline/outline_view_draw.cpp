// The outline view's layout, drawing, scrolling and caret. Paragraphs are
// laid out when they are first shown and kept until their text, the width
// or the fonts change; lines are drawn one by one through a line bitmap.
#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/properties.h>

#include <algorithm>
#include <climits>

#include "outline/outline_view.h"
#include "app/qndapp.h"
#include "preferences/app_settings.h"

namespace {

constexpr int kLineBitmapWidth = 2048;
constexpr int kMarkerSize = 12;
constexpr int kExpanderX = 54;
constexpr int kSlideIconX = 25;
constexpr int kItemMarkerX = 30;
constexpr int kContentIcon = 16;
constexpr int kContentBits = 9;
constexpr COLORREF kItemLetterColor = 0x800000;
// This is a cell number, multiplied by the 12-pixel marker size when used: 9 * 12 puts the cell at
// pixel 108 of the marker strip.
constexpr int kItemMarkerCell = 9;
// This is already a pixel offset, not a cell number. The nine content icons take 9 * 16 = 144
// pixels from the left of the icon strip, and the slide icon starts right after them. A change to
// kContentBits or kContentIcon has to move it too.
constexpr int kSlideIconCell = 144;
constexpr int kSlideIconWidth = 17;
constexpr int kSlideIconHeight = 14;

// Measures through a device context in the outline's fonts; the font
// chosen stays selected from one run to the next and the DC's own comes
// back at the end.
class DcMeasure : public bxTextMeasure {
 public:
  // The DC and both fonts are borrowed and must outlive this object, because the destructor still
  // selects into the DC. No font is selected until the first Extents call.
  DcMeasure(HDC dc, HFONT normal, HFONT bold) : m_dc(dc), m_normal(normal), m_bold(bold) {}
  ~DcMeasure() override {
    if (m_old != 0) ::SelectObject(m_dc, m_old);
  }
  DcMeasure(const DcMeasure&) = delete;
  DcMeasure& operator=(const DcMeasure&) = delete;
  // Fills rightEdges with the running width from the start of the text to the right edge of each
  // character, so the caller must provide room for `count` ints. Without a fit pointer no width
  // limit applies, and the whole run is measured.
  bool Extents(bool bold, const char* text, int count, int* rightEdges) override {
    HFONT wanted = bold ? m_bold : m_normal;
    if (wanted != m_selected) {
      const HGDIOBJ previous = ::SelectObject(m_dc, wanted);
      // Only the first selection returns the DC's own font. Later ones return the other outline
      // font, which must not be put back at the end.
      if (m_old == 0) m_old = previous;
      m_selected = wanted;
    }
    SIZE size{};
    return ::GetTextExtentExPointA(m_dc, text, count, INT_MAX, nullptr, rightEdges, &size) != FALSE;
  }

 private:
  HDC m_dc;
  HFONT m_normal;
  HFONT m_bold;
  HFONT m_selected = 0;
  HGDIOBJ m_old = 0;
};

// Without an application object the icons count as switched on.
bool IconsPreference() {
  bxCQndApp* app = qndGetApp();
  return app == nullptr || app->GetPreference(9) != 0;
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(dc, x1, y1, nullptr);
  ::LineTo(dc, x2, y2);
}

// Copies a cell of a picture strip, selected into `strip`, into the line.
void Blit(HDC dc, int x, int y, int width, int height, HDC strip, int sourceX) {
  if (strip != 0) ::BitBlt(dc, x, y, width, height, strip, sourceX, 0, SRCCOPY);
}

// The marker strip's cell for a paragraph: 0 no subpoints, 1 collapsed, 2 expanded.
int ExpanderCell(DWORD flags) {
  if ((flags & kParaHasSubpoints) == 0) return 0;
  return (flags & kParaCollapsed) != 0 ? 1 : 2;
}

}  // namespace

// The index is stored before the main window is looked for, so the choice holds even when there is
// no window yet. Only windows exactly two levels below the main window are reached. A view that
// cannot make the new fonts keeps its old look, since the result of ApplyAppearance is not
// examined.
void bxCOutlineView::SetOutlinerAppearance(int index) {
  if (index < 0 || index >= kOutlineAppearanceCount) return;
  g_nOutlinerAppearance = index;
  CWnd* main = AfxGetMainWnd();
  if (main == nullptr) return;
  for (CWnd* child = main->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
    for (CWnd* view = child->GetWindow(GW_CHILD); view != nullptr; view = view->GetWindow(GW_HWNDNEXT))
      if (auto* outline = dynamic_cast<bxCOutlineView*>(view)) outline->ApplyAppearance(bxGetOutlineAppearance(index), TRUE);
  }
}

// Makes and measures both new fonts before it touches the current ones, so a failure returns FALSE
// with the view unchanged. It also works before the window exists; the caret, scroll bar and
// repaint steps are then left out.
BOOL bxCOutlineView::ApplyAppearance(const bxOutlineAppearance& appearance, BOOL repaint) {
  HDC screen = ::GetDC(0);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(0, screen);
  // A negative height asks GDI for the character height without internal leading. Points become
  // pixels with the fraction dropped: 10 points at 96 dpi give 960 / 72 = 13, passed as -13.
  const int height = -(appearance.size * dpi / 72);
  HFONT normal = ::CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0, appearance.face);
  HFONT bold = ::CreateFontA(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY, 0, appearance.face);
  TEXTMETRICA metrics{};
  HGDIOBJ old = bold != 0 ? ::SelectObject(m_lineDC, bold) : 0;
  const BOOL measured = bold != 0 && normal != 0 && ::GetTextMetricsA(m_lineDC, &metrics);
  // The bold font has to leave the DC before the failure path below, because GDI does not delete a
  // font that is still selected.
  if (old != 0) ::SelectObject(m_lineDC, old);
  if (!measured) {
    if (normal != 0) ::DeleteObject(normal);
    if (bold != 0) ::DeleteObject(bold);
    return FALSE;
  }
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(m_normalFont), static_cast<HGDIOBJ>(m_boldFont),
                         static_cast<HGDIOBJ>(m_background), static_cast<HGDIOBJ>(m_rulePen),
                         static_cast<HGDIOBJ>(m_marginPen)})
    if (object != 0) ::DeleteObject(object);
  m_appearance = appearance;
  m_normalFont = normal;
  m_boldFont = bold;
  m_background = ::CreateSolidBrush(appearance.background);
  m_rulePen = ::CreatePen(PS_SOLID, 1, appearance.ruleColor);
  m_marginPen = ::CreatePen(PS_SOLID, 1, appearance.marginColor);
  // tmHeight already contains the internal leading, so adding it again makes the row taller than
  // the character cell: 16 + 3 gives rows of 19 pixels. Both fonts share this height, taken from
  // the bold one.
  m_lineHeight = metrics.tmHeight + metrics.tmInternalLeading;
  m_ascent = metrics.tmAscent;
  m_overhang = metrics.tmOverhang;
  // Line breaks depend on the fonts. The old line counts stay in the records, so the recount below
  // works with them until LayoutParagraph replaces each and corrects the totals by the difference.
  for (auto& para : m_model->Lists().paras) para->laidOut = false;
  if (m_hWnd != 0) {
    // The caret's height is fixed when it is created, so a new line height needs a new caret. With
    // rows of 19 pixels it is 15 high, and PlaceCaret sets it 2 pixels down, which leaves 2 free
    // above and below.
    if (m_bCaretCreated) {
      ::DestroyCaret();
      m_bCaretCreated = FALSE;
    }
    if (m_bFocus) {
      m_bCaretCreated = ::CreateCaret(m_hWnd, 0, 1, std::max(1, m_lineHeight - 4));
      if (m_bCaretCreated) ::ShowCaret(m_hWnd);
    }
    // The recount must come before PlaceCaret, which works out the caret's row from
    // m_firstShownLine and m_shownLines.
    UpdateScrollBar(TRUE);
    if (repaint) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    PlaceCaret(false);
  }
  return TRUE;
}

bool bxCOutlineView::Shown(long index) const {
  const bxOutlinePara* para = m_model->Para(index);
  return para != nullptr && (para->flags & kParaHidden) == 0;
}

int bxCOutlineView::Level(long index) const { return m_model->GetLevel(m_model->Para(index)); }
bool bxCOutlineView::IsTitle(long index) const { return m_model->IsInTitleItem(m_model->Para(index)); }

// Describes a screen drawing that starts at the first shown line. The clip is the whole text area
// here; OnDraw narrows it to the part that needs painting.
bxOutlineDrawContext bxCOutlineView::GetDrawContext() {
  bxOutlineDrawContext context;
  context.dc = m_lineDC;
  context.textRect = m_textArea;
  context.clipRect = m_textArea;
  context.firstPara = m_firstPara;
  context.firstLine = m_firstLine;
  context.lineHeight = m_lineHeight;
  context.ascent = m_ascent;
  context.overhang = m_overhang;
  context.marginPen = m_marginPen;
  context.boldFont = m_boldFont;
  context.normalFont = m_normalFont;
  return context;
}

bxOutlineGeometry bxOutlineDrawContext::Geometry() const {
  bxOutlineGeometry geometry;
  geometry.textOffset = static_cast<int>(textOffset);
  geometry.baseIndent = static_cast<int>(baseIndent);
  geometry.levelIndent = std::max(1, static_cast<int>(levelIndent));
  geometry.iconRoom = static_cast<int>(iconRoom);
  geometry.tabWidth = static_cast<int>(tabWidth);
  geometry.bodyRoom = geometry.Scale(kBodyRoom);
  geometry.minWrap = geometry.Scale(kMinWrap);
  return geometry;
}

// The margin offsets are scaled in place from the values they hold, while the other fields are set
// afresh. Call this once per context, or the margin offsets are scaled again.
void bxOutlineDrawContext::ScaleFor(int dpi, int screenDpi) {
  const bxOutlineGeometry geometry = bxOutlineGeometry::Scaled(dpi, screenDpi);
  textOffset = geometry.textOffset;
  iconRoom = geometry.iconRoom;
  tabWidth = geometry.tabWidth;
  baseIndent = geometry.baseIndent;
  levelIndent = geometry.levelIndent;
  for (LONG& offset : marginOffsets) offset = geometry.Scale(static_cast<int>(offset));
}

// Without a context this lays out for the screen and reuses a finished layout. With one it
// measures anew every time, using the context's rectangle, fonts and geometry. Both results go
// into the same paragraph record, so a caller laying out for paper must clear laidOut afterwards,
// as Paginate and DrawLines do. Returns false for a missing paragraph or before drawing is ready.
bool bxCOutlineView::LayoutParagraph(long index, const bxOutlineDrawContext* context) {
  bxOutlinePara* para = m_model->Para(index);
  if (para == nullptr || !m_bDrawingReady) return false;
  if (para->laidOut && context == nullptr) return true;
  const RECT& area = context != nullptr ? context->textRect : m_textArea;
  const bxLayoutFrame frame{static_cast<int>(area.right - area.left), context != nullptr && context->printing != 0,
                            IconsPreference(), context != nullptr ? context->Geometry() : bxOutlineGeometry{}};
  HDC dc = context != nullptr && context->dc != 0 ? context->dc : m_lineDC;
  DcMeasure measure(dc, context != nullptr ? context->normalFont : m_normalFont,
                    context != nullptr ? context->boldFont : m_boldFont);
  if (context != nullptr) para->laidOut = false;
  const int before = para->lineCount;
  const bool done = bxLayoutParagraph(*para, Level(index), IsTitle(index), frame, measure);
  // A shown paragraph laid out for the screen keeps the line counts true
  // without counting the whole outline again.
  if (context == nullptr && para->lineCount != before && Shown(index) && m_totalLines >= 0) {
    // A negative total means the lines are yet to be counted, and there is then nothing to
    // correct.
    m_totalLines += para->lineCount - before;
    // Growth above the first shown paragraph moves its line number too, so the same text stays at
    // the top. If a paragraph up there goes from 1 line to 3, both the total and the first shown
    // line rise by 2. Growth in the first shown paragraph itself does not count, as its earlier
    // lines keep their numbers.
    if (index < m_firstPara) m_firstShownLine += para->lineCount - before;
  }
  return done;
}

LONG bxCOutlineView::LineNumberOf(long para, int line) const {
  LONG number = 0;
  for (long i = 0; i < para; ++i)
    if (Shown(i)) number += m_model->Para(i)->lineCount;
  return number + line;
}

// The inverse of LineNumberOf. With paragraphs of 2 and 3 lines, number 4 becomes 4 - 2 = 2, the
// third line of paragraph 1. A number past the end gives the last line of the last shown
// paragraph, and a negative one gives the first line. If nothing is shown, para stays -1, which
// callers must handle.
bxOutlinePos bxCOutlineView::PosOfLine(LONG number) const {
  bxOutlinePos pos{-1, 0, 0};
  for (long i = 0; const bxOutlinePara* para = m_model->Para(i); ++i) {
    if (!Shown(i)) continue;
    pos = {i, para->lineCount - 1, 0};
    if (number < para->lineCount) {
      pos.line = static_cast<int>(std::max<LONG>(0, number));
      break;
    }
    number -= para->lineCount;
  }
  return pos;
}

// Brings the line totals, the top position and the scroll bar into step. Pass TRUE when line
// counts or hidden flags may have changed outside LayoutParagraph; a negative total forces the
// recount anyway.
void bxCOutlineView::UpdateScrollBar(BOOL recount) {
  if (!m_bDrawingReady) {
    m_totalLines = 0;
    m_firstShownLine = 0;
    m_shownLines = 1;
    return;
  }
  const LONG height = m_textArea.bottom - m_textArea.top;
  // Rounded up, so a partly visible row counts: 100 pixels with rows of 19 give 6.
  // ScrollCaretIntoView rounds down instead, to 5, because the caret's line should be wholly
  // visible.
  m_shownLines = std::max<LONG>(1, (height + m_lineHeight - 1) / std::max(1, m_lineHeight));
  if (recount || m_totalLines < 0) {
    m_totalLines = LineNumberOf(static_cast<long>(m_model->ParaCount()), 0);
    m_firstShownLine = LineNumberOf(m_firstPara, m_firstLine);
  }
  // When the whole outline fits, a scrolled position would leave lines out of reach above the top,
  // so the view returns to its start.
  if (m_totalLines <= m_shownLines && m_firstShownLine != 0) {
    m_firstShownLine = 0;
    m_firstPara = 0;
    m_firstLine = 0;
    if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  }
  if (!m_bShown || m_hWnd == 0) return;
  // Unchanged, the bar is left as it stands.
  const ScrollState state{m_totalLines, m_shownLines, m_firstShownLine};
  if (state == m_scrollShown) return;
  if (CScrollBar* bar = GetScrollBarCtrl(SB_VERT)) {
    // Remembered only once a bar exists, so a bar that appears later still receives its first
    // values.
    m_scrollShown = state;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // Windows lets the thumb go up to nMax - nPage + 1, which with these values is the same limit
    // that OnVScroll computes as `largest`. Change the two together.
    info.nMax = static_cast<int>(m_totalLines);
    info.nPage = static_cast<UINT>(m_shownLines);
    info.nPos = static_cast<int>(m_firstShownLine);
    bar->SetScrollInfo(&info, TRUE);
  }
}

void bxCOutlineView::OnVScroll(UINT code) {
  if (!m_bDrawingReady || m_totalLines <= 0 || (m_totalLines <= m_shownLines && m_firstShownLine == 0)) return;
  const LONG largest = std::max<LONG>(0, m_totalLines - m_shownLines + 1);
  LONG position = m_firstShownLine;
  CScrollBar* bar = GetScrollBarCtrl(SB_VERT);
  switch (LOWORD(code)) {
    case SB_LINEUP: position = std::max<LONG>(0, position - 1); break;
    case SB_LINEDOWN: position = std::min(largest, position + 1); break;
    case SB_PAGEUP: position = std::max<LONG>(0, position - m_shownLines); break;
    case SB_PAGEDOWN: position = std::min(largest, position + m_shownLines); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS | SIF_POS;
      // The bar is asked first because it holds 32-bit positions, while the message carries only
      // 16 bits.
      if (bar != nullptr && bar->GetScrollInfo(&info, info.fMask)) {
        position = LOWORD(code) == SB_THUMBTRACK ? info.nTrackPos : info.nPos;
      } else {
        // The message's 16-bit position, widened against the current one.
        const LONG low = static_cast<LONG>(HIWORD(code));
        position = (m_firstShownLine & ~0xFFFFL) | low;
        if (position > m_firstShownLine + 0x8000) position -= 0x10000;
        if (position < m_firstShownLine - 0x8000) position += 0x10000;
      }
      position = std::clamp<LONG>(position, 0, largest);
      break;
    }
    case SB_TOP: position = 0; break;
    default: return;
  }
  if (position == m_firstShownLine) return;
  const LONG delta = position - m_firstShownLine;
  m_firstShownLine = position;
  // m_firstShownLine, m_firstPara and m_firstLine name the same line in two ways and must change
  // together.
  const bxOutlinePos first = PosOfLine(position);
  m_firstPara = std::max(0L, first.para);
  m_firstLine = first.line;
  if (m_hWnd != 0) {
    // After a jump down by a windowful or more none of the pixels can be reused, so the whole
    // window is invalidated instead of scrolled.
    if (delta < 0 || delta < m_shownLines) {
      ::ScrollWindowEx(m_hWnd, 0, static_cast<int>(-delta * m_lineHeight), &m_textArea, &m_textArea, 0, nullptr,
                       SW_INVALIDATE);
    } else {
      ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
    UpdateScrollBar(FALSE);
  }
  PlaceCaret(false);
}

void bxCOutlineView::ScrollCaretIntoView() {
  if (m_caret.para < 0) return;
  const LONG number = LineNumberOf(m_caret.para, m_caret.line);
  LONG position = m_firstShownLine;
  const LONG full = std::max<LONG>(1, (m_textArea.bottom - m_textArea.top) / std::max(1, m_lineHeight));
  if (number < m_firstShownLine) position = number;
  else if (number >= m_firstShownLine + full) position = number - full + 1;
  if (position == m_firstShownLine) return;
  m_firstShownLine = position;
  const bxOutlinePos first = PosOfLine(position);
  m_firstPara = std::max(0L, first.para);
  m_firstLine = first.line;
  UpdateScrollBar(FALSE);
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void bxCOutlineView::PlaceCaret(bool rememberX) {
  if (m_caret.para < 0 || m_model->Para(m_caret.para) == nullptr) return;
  // Layout comes first: the line limit and the x position depend on it, and it may shift
  // m_firstShownLine, from which the row is computed further down.
  LayoutParagraph(m_caret.para);
  const bxOutlinePara* para = m_model->Para(m_caret.para);
  m_caret.line = std::min(m_caret.line, para->lineCount - 1);
  const int width = static_cast<int>(m_textArea.right - m_textArea.left);
  const int x = bxCaretX(*para, Level(m_caret.para), m_caret.line, m_caret.offset, width);
  // Stored before the test for a caret, so the column is kept even while none exists. Calls made
  // after scrolling or repainting pass false and leave the remembered column alone.
  if (rememberX) m_rememberedX = x;
  if (!m_bCaretCreated || m_hWnd == 0) return;
  const LONG row = LineNumberOf(m_caret.para, m_caret.line) - m_firstShownLine;
  if (row < 0 || row >= m_shownLines || HasSelection()) {
    ::HideCaret(m_hWnd);
    return;
  }
  ::SetCaretPos(m_textArea.left + x, static_cast<int>(row * m_lineHeight) + m_textArea.top + 2);
  ::ShowCaret(m_hWnd);
}

// Lays out every paragraph for paper, then splits the lines into pages. Returns the number of
// pages, or -1 if the line height is not positive, a layout fails or memory runs out.
LONG bxCOutlineView::Paginate(bxOutlineDrawContext& context, std::vector<bxOutlinePage>& pages) {
  if (context.lineHeight <= 0) return -1;
  // Paper's line counts stand in the records until the screen lays them
  // out again: the screen's total is counted afresh then.
  m_totalLines = -1;
  for (long i = 0; i < static_cast<long>(m_model->ParaCount()); ++i) {
    if (!LayoutParagraph(i, &context)) return -1;
    m_model->Para(i)->laidOut = false;
  }
  // Whole lines only, which must agree with the foot test in DrawLines: 700 pixels with lines of
  // 48 give 14 per page. If the two differed, lines would be lost or repeated between pages.
  const int perPage = std::max<int>(1, (context.textRect.bottom - context.textRect.top) / context.lineHeight);
  // DrawLines applies this same choice of paragraphs. Keep both alike, or the pages will not start
  // where the drawing expects.
  const auto shown = [&context](const bxOutlinePara& para) {
    if (context.includeHidden == 0 && (para.flags & kParaHidden) != 0) return false;
    if (context.slideFilter != 2) return true;
    return std::find(context.slides.begin(), context.slides.end(), para.item->slide->slide) != context.slides.end();
  };
  try {
    pages = bxPaginate(*m_model, context.firstPara, perPage, shown);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return static_cast<LONG>(pages.size());
}

// Draws from the context's first paragraph and line down to the foot of the clip. On screen each
// line is built at 0,0 in m_lineDC and then copied to the target, which avoids flicker; on paper
// the target is drawn on directly. Hence `dc`, `top` and `x0` differ between the two while the
// drawing code is shared.
void bxCOutlineView::DrawLines(HDC target, bxOutlineDrawContext& context) {
  if (!m_bDrawingReady) return;
  const bool printing = context.printing != 0;
  const int width = static_cast<int>(context.textRect.right - context.textRect.left);
  const int lh = static_cast<int>(context.lineHeight);
  const bool icons = m_appearance.icons != 0;
  const bxOutlineGeometry geometry = context.Geometry();
  long selFirst = -1, selLast = -1;
  int selStart = 0, selEnd = 0;
  if (HasSelection() && (m_bFocus || !printing) && !printing) {
    // The anchor is taken as the start and m_end as the finish in document order. The other way
    // round, nothing would be marked. The selection is never printed.
    selFirst = m_anchor.para;
    selLast = m_end.para;
    selStart = m_anchor.offset;
    selEnd = m_end.offset;
  }
  LONG y = context.textRect.top;
  // Paper takes whole lines only: the line that does not fit starts the next page.
  const auto pastFoot = [&] { return y >= context.clipRect.bottom || (printing && y + lh > context.clipRect.bottom); };
  for (long i = context.firstPara; const bxOutlinePara* para = m_model->Para(i); ++i) {
    if (pastFoot()) break;
    if (context.includeHidden == 0 && (para->flags & kParaHidden) != 0) continue;
    if (context.slideFilter == 2 &&
        std::find(context.slides.begin(), context.slides.end(), para->item->slide->slide) == context.slides.end())
      continue;
    // For the screen this is where a paragraph gets its layout when first shown; later paints
    // reuse it.
    if (printing) LayoutParagraph(i, &context);
    else LayoutParagraph(i);
    const int level = Level(i);
    const bool title = IsTitle(i);
    for (int line = i == context.firstPara ? static_cast<int>(context.firstLine) : 0; line < para->lineCount; ++line) {
      if (pastFoot()) break;
      // Rows wholly above the clip are stepped over but still advance y. With rows of 19 and a
      // clip starting at 40, the rows at 0 and 19 are passed, and the one at 38 is drawn.
      if (y + lh <= context.clipRect.top) {
        y += lh;
        continue;
      }
      HDC dc = printing ? target : m_lineDC;
      const int top = printing ? static_cast<int>(y) : 0;
      const int x0 = printing ? static_cast<int>(context.textRect.left) : 0;
      // The line's characters without leading returns and trailing returns and spaces.
      int start = bxLineStart(*para, line);
      int end = bxLineEnd(*para, line);
      while (start < end && para->text[start] == '\r') ++start;
      while (end > start && (para->text[end - 1] == '\r' || para->text[end - 1] == ' ')) --end;
      const auto xOf = [&](int offset) { return x0 + bxCaretX(*para, level, line, offset, width, geometry); };
      // Only the part of the line bitmap that holds something goes through
      // it; the rest of the line is background drawn in place. A glyph may
      // reach a little past its advance.
      int used = width;
      // Titles with content icons and selected paragraphs keep the full width, because the icons
      // sit at the right edge and the highlight may reach it. For other lines a text end at 200
      // with rows of 19 gives 219, provided the marker ends before 200.
      if (!printing && !(title && icons && IconsPreference()) && !(i >= selFirst && i <= selLast && selFirst >= 0))
        used = std::min(width, std::max(xOf(end), kExpanderX + kLevelIndent * level + kMarkerSize) + lh);
      if (!printing) {
        // The bitmap still holds the previous line, so it is cleared over the width that will be
        // copied.
        RECT fill{0, 0, used, lh};
        ::FillRect(dc, &fill, m_background);
        if (m_appearance.ruled != 0) {
          HGDIOBJ pen = ::SelectObject(dc, m_rulePen);
          Line(dc, 0, lh - 1, used, lh - 1);
          ::SelectObject(dc, pen);
        }
        if (m_appearance.margin != 0) {
          HGDIOBJ pen = ::SelectObject(dc, m_marginPen);
          for (LONG offset : context.marginOffsets)
            Line(dc, static_cast<int>(context.textOffset - offset), 0, static_cast<int>(context.textOffset - offset), lh);
          ::SelectObject(dc, pen);
        }
      }
      const auto drawText = [&](COLORREF color) {
        ::SetTextColor(dc, color);
        // Tabs are not drawn; each run between them is placed by its own caret position, which
        // keeps drawing and caret in agreement. "ab", a tab and "cd" become two calls, at xOf(0)
        // and xOf(3).
        for (int k = start; k < end;) {
          if (para->text[k] == '\t') {
            ++k;
            continue;
          }
          int runEnd = k;
          while (runEnd < end && para->text[runEnd] != '\t') ++runEnd;
          ::TextOutA(dc, xOf(k), top + static_cast<int>(context.ascent), para->text.data() + k, runEnd - k);
          k = runEnd;
        }
      };
      HGDIOBJ font = ::SelectObject(dc, title ? context.boldFont : context.normalFont);
      ::SetBkMode(dc, TRANSPARENT);
      ::SetTextAlign(dc, TA_BASELINE | TA_LEFT);
      drawText(title ? m_appearance.titleColor : m_appearance.bodyColor);
      if (i >= selFirst && i <= selLast && selFirst >= 0) {
        const int lineStart = bxLineStart(*para, line);
        const int lineEnd = bxLineEnd(*para, line);
        const int from = i == selFirst ? std::max(lineStart, selStart) : lineStart;
        const int to = i == selLast ? std::min(lineEnd, selEnd) : lineEnd;
        // Lines before the selection's start or after its end give from > to and get no band. The
        // second half lets an empty line inside the selection still show one, except in the last
        // paragraph.
        if (from < to || (i != selLast && from == to && lineStart == lineEnd)) {
          // The band runs to the right edge where the selection goes on into the next paragraph.
          // In the last one it stops at the selected text: with selEnd 5 on a line of 0 to 12, it
          // ends at xOf(5).
          RECT band{xOf(from), top, i == selLast || to < lineEnd ? xOf(to) : width, top + lh};
          if (band.right <= band.left) band.right = band.left + 4;
          ::FillRect(dc, &band, ::GetSysColorBrush(COLOR_HIGHLIGHT));
          // The whole line is drawn again in the highlight colour but clipped to the band, so the
          // characters stay exactly where the first pass put them. RestoreDC then brings back both
          // the clip and the text colour.
          const int saved = ::SaveDC(dc);
          ::IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
          drawText(::GetSysColor(COLOR_HIGHLIGHTTEXT));
          ::RestoreDC(dc, saved);
        }
      }
      ::SelectObject(dc, font);
      if (line == 0) {
        const int mid = top + (lh - kMarkerSize) / 2;
        if (!printing)
          Blit(dc, x0 + kExpanderX + kLevelIndent * level, mid, kMarkerSize, kMarkerSize, m_markerDC,
               ExpanderCell(para->flags) * kMarkerSize);
        if (icons && title) {
          if (!printing) {
            Blit(dc, x0 + kSlideIconX, top + (lh - kSlideIconHeight) / 2, kSlideIconWidth, kSlideIconHeight, m_iconDC,
                 kSlideIconCell);
          } else {
            char number[16];
            // The index counts from 0 and the printed number from 1. An int needs at most 12
            // characters with its terminator, so the buffer suffices.
            wsprintfA(number, "%d", static_cast<int>(m_model->FindSlideIndex(para->item->slide) + 1));
            const int left = x0 + geometry.Scale(kSlideIconX);
            RECT box{left, top, left + geometry.Scale(kSlideIconWidth), top + lh};
            ::Rectangle(dc, box.left, box.top + 1, box.right, box.bottom - 1);
            // DrawText places text by its rectangle, so the baseline alignment used for the line
            // is switched to top alignment first. The next line sets the baseline again before its
            // text.
            HGDIOBJ normal = ::SelectObject(dc, context.normalFont);
            ::SetTextAlign(dc, TA_TOP | TA_LEFT);
            ::DrawTextA(dc, number, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            ::SelectObject(dc, normal);
          }
        } else if (icons && m_model->IsItemFirstParagraph(para)) {
          if (!printing) {
            Blit(dc, x0 + kItemMarkerX, mid, kMarkerSize, kMarkerSize, m_markerDC, kItemMarkerCell * kMarkerSize);
          } else {
            const int left = x0 + geometry.Scale(kItemMarkerX);
            RECT box{left, top, left + geometry.Scale(kMarkerSize), top + lh};
            HGDIOBJ bold = ::SelectObject(dc, context.boldFont);
            ::SetTextColor(dc, kItemLetterColor);
            ::SetTextAlign(dc, TA_TOP | TA_LEFT);
            ::DrawTextA(dc, "T", 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            ::SelectObject(dc, bold);
          }
        }
        if (icons && title && !printing && IconsPreference()) {
          // This value stays if the slide cannot be resolved or its properties cannot be read. It
          // has only bit 5 set, which selects the icon at 5 * 16 = 80 in the strip.
          DWORD mask = 32;
          qxPageProps props{};
          props.contentsState = qxStateValid;
          if (qxObject* slide = m_model->Resolve(para->item->slide->slide);
              slide != nullptr && !bxIsHandle(slide) && qxGetObjectProperties(slide, &props) == qxOK)
            mask = static_cast<DWORD>(props.contents);
          // Icons are placed from the right, highest bit first, without gaps for unset bits. At a
          // width of 500 a mask of 33 puts bit 5 at 466 and bit 0 at 450.
          int x = width - 18 - kContentIcon;
          for (int bit = kContentBits - 1; bit >= 0; --bit) {
            if ((mask & (1u << bit)) == 0) continue;
            Blit(dc, x, top + (lh - kContentIcon) / 2, kContentIcon, std::min(kContentIcon, lh), m_iconDC, bit * kContentIcon);
            x -= kContentIcon;
          }
        }
      }
      if (!printing) {
        const int left = static_cast<int>(context.textRect.left);
        ::BitBlt(target, left, static_cast<int>(y), used, lh, m_lineDC, 0, 0, SRCCOPY);
        // This part never went through the bitmap, so the background and the rule are repeated
        // here to continue the line without a break.
        if (used < width) {
          RECT rest{left + used, y, left + width, y + lh};
          ::FillRect(target, &rest, m_background);
          if (m_appearance.ruled != 0) {
            HGDIOBJ pen = ::SelectObject(target, m_rulePen);
            Line(target, left + used, static_cast<int>(y) + lh - 1, left + width, static_cast<int>(y) + lh - 1);
            ::SelectObject(target, pen);
          }
        }
      }
      y += lh;
    }
    // Laid out for paper: the screen lays the paragraph out anew, and counts its lines again.
    if (printing) {
      m_model->Para(i)->laidOut = false;
      m_totalLines = -1;
    }
  }
  // Repaints are requested here without erasing, so the space below the last line must be filled
  // too, or old lines would remain there. Paper is left blank.
  if (!printing && y < context.clipRect.bottom) {
    RECT rest{context.textRect.left, y, context.textRect.right, context.clipRect.bottom};
    ::FillRect(target, &rest, m_background);
  }
}

void bxCOutlineView::OnDraw(CDC* dc) {
  RECT clip{};
  if (dc == nullptr || ::GetClipBox(dc->m_hDC, &clip) == NULLREGION || ::IsRectEmpty(&clip)) return;
  bxOutlineDrawContext context = GetDrawContext();
  context.clipRect = clip;
  // Taken before drawing, because DrawLines may lay paragraphs out and so change the total.
  const LONG before = m_totalLines;
  DrawLines(dc->m_hDC, context);
  // A running drag shows its mark over what was drawn.
  if (m_dragMode == 4 && m_dropPara != -2) ShowDropLine(m_dropPara);
  if (m_dragMode == 3) InvertLevelBar(m_dragLevel);
  // Lines laid out for the first time may have changed the total.
  UpdateScrollBar(FALSE);
  // A changed total can mean that the caret's line now stands on another row, so the caret is
  // placed again.
  if (before != m_totalLines) PlaceCaret(false);
}
