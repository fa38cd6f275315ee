// bxCOutlineView: the presentation as slide titles and indented body
// paragraphs in the tabbed view's Outline tab. It keeps its own copy of
// the text (bxOutlineModel), edits it first and tells the engine through
// edit lists (bxOutlineEditor); it lays out, draws and scrolls by whole
// lines, and serves printing through Paginate and DrawLines.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/idle_view.h"
#include "outline/outline_appearance.h"
#include "outline/outline_editor.h"
#include "outline/outline_layout.h"
#include "shell/qnd_view.h"

// Where a paragraph is laid out and where lines are drawn: the screen's
// line bitmap, or a printer's page.
struct bxOutlineDrawContext {
  LONG printing = 0;
  HDC dc = 0;
  RECT textRect{};
  RECT clipRect{};
  LONG firstPara = 0;
  LONG firstLine = 0;
  LONG third = 0;
  LONG lineHeight = 0;
  LONG textOffset = kTextOffset;
  LONG iconRoom = kIconRoom;
  LONG tabWidth = kTabWidth;
  LONG marginOffsets[2] = {4, 1};
  LONG baseIndent = kBaseIndent;
  LONG levelIndent = kLevelIndent;
  LONG ascent = 0;
  LONG internalLeading = 0;
  LONG externalLeading = 0;
  LONG overhang = 0;
  LONG includeHidden = 0;
  LONG slideFilter = 0;  // 0 every slide, 2 the slides listed
  std::vector<qxObject*> slides;
  HPEN marginPen = 0;
  HFONT boldFont = 0;
  HFONT normalFont = 0;

  // The measures above, the rest in proportion to the level indent.
  bxOutlineGeometry Geometry() const;
  // A printer's context keeps the screen's measures in proportion to its
  // resolution against the screen's.
  void ScaleFor(int dpi, int screenDpi);
};

// Parts of the outline under a point.
enum bxOutlineHit { kHitOutside = 0, kHitMargin = 1, kHitSlideIcon = 2, kHitItemMarker = 3, kHitExpander = 4, kHitText = 5 };

class bxCOutlineView : public bxCQndView, public qndIdleView {
  DECLARE_DYNCREATE(bxCOutlineView)
 public:
  bxCOutlineView();
  ~bxCOutlineView() override;

  WORD GetZoom() override { return 0; }
  int GetControlBarMask() override { return 73; }
  void OnInitialUpdate() override;
  BOOL OnActivateInFrame() override;
  void OnActivated() override;
  LRESULT OnObjectChanged(qxChangeNotice* notice) override;
  LRESULT OnPageChanged(qxSelectionNotice* notice) override;
  LONG InsertObject(qxLoadRequest* request, bxFileProperties* properties, BOOL placeAtPoint,
                    const POINT* point) override;
  // While the view is active the outline toolbar follows the caret.
  void OnIdleUpdate() override;

  // Tests run the view over an engine of their own; the view's own is the
  // document's presentation.
  void UseEngine(bxOutlineEngine* engine);
  bxOutlineModel& Model() { return *m_model; }
  bxOutlineEditor& Editor() { return *m_editor; }
  bxOutlinePos GetCaret() const { return m_caret; }
  void SetCaret(bxOutlinePos pos, bool extend);
  bxOutlinePos GetSelectionStart() const { return m_anchor; }
  bxOutlinePos GetSelectionEnd() const { return m_end; }
  bool HasSelection() const { return m_anchor.para >= 0; }
  int GetLineHeight() const { return m_lineHeight; }
  LONG GetFirstShownLine() const { return m_firstShownLine; }
  LONG GetTotalLines() const { return m_totalLines; }
  bool IsToolEnabled(UINT id);

  // The outline appearance of every outline view (0..5).
  static void SetOutlinerAppearance(int index);
  BOOL ApplyAppearance(const bxOutlineAppearance& appearance, BOOL repaint);

  bxOutlineDrawContext GetDrawContext();
  // Lays the paragraph out for the context (none: the screen).
  bool LayoutParagraph(long index, const bxOutlineDrawContext* context = nullptr);
  // Pages for printing: entries of paragraph, line, 0; -1 on failure.
  LONG Paginate(bxOutlineDrawContext& context, std::vector<bxOutlinePage>& pages);
  void DrawLines(HDC dc, bxOutlineDrawContext& context);
  void UpdateScrollBar(BOOL recount);
  void ScrollCaretIntoView();
  // What lies under a client point, and the position there.
  bxOutlineHit HitTest(POINT point, bxOutlinePos* pos);

  // The keys and characters the window receives, for injected input too.
  void KeyDown(UINT key, bool shift, bool ctrl);
  void Char(UINT ch, bool shift, bool ctrl);

  BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
  // Commands.
  void ChangeLevelCommand(int step);
  void MoveCommand(int direction);
  BOOL CopySelection();
  BOOL PasteClipboard();
  void SelectAll();
  // Duplicate Slide and Delete Slide(s) over the slides of the selection.
  void DuplicateSlides();
  void DeleteSlides();
  std::vector<qxObject*> SelectedSlides() const;
  void ClearSelection();
  // Plain text pasted or imported at the caret.
  BOOL PasteBlock(const struct bxOutlineBlock& block);

  // Find and Replace and the spelling check, while the outline is the
  // active view. An item's text position as its paragraph number and the
  // offset in it.
  static BOOL TextPosToParagraph(qxObject* item, LONG position, LONG* paragraph, LONG* offset);
  // Selects the hit, shows and remembers it; FALSE when the paragraph is
  // not in the outline, the hit runs past its text, or a spelling scope
  // does not hold the slide or item.
  BOOL ShowTextHit(qxObject* slide, qxObject* item, LONG paragraph, LONG offset, LONG length);
  // The remembered hit's text in the outline's copy (the engine's text is
  // the caller's to change), selected again.
  void ReplaceTextHit(const std::string& text);
  // Forgets the hit and selects the slide alone in the view port.
  LONG ClearTextHit(qxObject* slide);
  // Spelling of the selection's items (40700), its slides (40701) or the
  // presentation (40702): the check set here runs with the scope in force.
  static constexpr UINT kSpellSelection = 40700;
  static constexpr UINT kSpellSlide = 40701;
  static constexpr UINT kSpellPresentation = 40702;
  static constexpr int kSpellingMode = 2;
  static constexpr int kScopeItems = 0;
  static constexpr int kScopeSlides = 1;
  using bxSpellingCheck = std::function<void(bxCOutlineView& view, int mode)>;
  static void SetSpellingCheck(bxSpellingCheck check);
  void CheckSpelling(UINT command);
  // The scope while a check runs: none, or the slides or items listed.
  bool HasSpellingScope() const { return m_bSpellingScope; }
  int GetSpellingScopeKind() const { return m_spellingScopeKind; }
  const std::vector<qxObject*>& GetSpellingScope() const { return m_spellingScope; }

  // Typing undo: a snapshot of the item typed in, the paragraphs' flags and
  // the view's positions; kind 61 recorded with the engine when `record`.
  // Without an item the snapshot goes (kind 0 recorded while shown).
  void TakeUndoSnapshot(const bxOutlineItem* item, bool typing, bool record);
  void DropUndoSnapshot() { TakeUndoSnapshot(nullptr, false, true); }
  // Undo or Redo of the last typing.
  void UndoTyping();
  CString UndoMenuText();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDraw(CDC* dc) override;

 private:
  bxOutlineEngine& Engine();
  void Refresh();
  void FreeDrawingObjects();
  bool Shown(long index) const;
  int Level(long index) const;
  bool IsTitle(long index) const;
  // The shown line number of a position, counted from the outline's top.
  LONG LineNumberOf(long para, int line) const;
  // The position at a shown line number.
  bxOutlinePos PosOfLine(LONG number) const;
  void PlaceCaret(bool rememberX);
  void MoveCaret(bxOutlinePos pos, bool extend, bool rememberX = true);
  void SelectRange(bxOutlinePos from, bxOutlinePos to);
  bxOutlinePos NormalPos(long para, int offset);
  long NextShown(long para, int step) const;
  void DeleteSelection();
  void OnVScroll(UINT code);
  void OnMouse(UINT message, WPARAM flags, POINT point);
  void SelectWordAt(bxOutlinePos pos);
  // Cut, Copy, Paste and Select All at a screen point (-1, -1: the caret),
  // the choice going to the main window.
  void ShowContextMenu(POINT screen);
  // The level bar, drawn and taken away by inverting it.
  void InvertLevelBar(int level);
  // The paragraph a move drag would drop before at the point (-1 the end).
  long DropLineAt(POINT point);
  void ShowDropLine(long para);
  void UpdateToolbarState();
  void OnEnter(bool shift, bool ctrl);
  // Tab and Backspace promotions keep the item's snapshot from level 2 on.
  void SnapshotForLevelChange();
  void OnBackspace();
  void OnDelete();
  void RegisterClipboardFormats();
  // The outline's index of a paragraph named by slide, item and number, -1.
  long FindTextHitParagraph(qxObject* slide, qxObject* item, LONG paragraph) const;

  bxOutlineEngine* m_testEngine = nullptr;
  std::unique_ptr<bxPresentationOutlineEngine> m_ownEngine;
  std::unique_ptr<bxOutlineModel> m_model;
  std::unique_ptr<bxOutlineEditor> m_editor;

  BOOL m_bShown = FALSE;
  BOOL m_bDrawingReady = FALSE;
  bxOutlineAppearance m_appearance{};
  HDC m_lineDC = 0;
  HBITMAP m_lineBitmap = 0;
  HBITMAP m_oldLineBitmap = 0;
  HBITMAP m_markers = 0;  // bitmap 201
  HBITMAP m_icons = 0;    // bitmap 280
  HDC m_markerDC = 0;     // the strips, selected for copying
  HDC m_iconDC = 0;
  HGDIOBJ m_oldMarker = 0;
  HGDIOBJ m_oldIcon = 0;
  HFONT m_normalFont = 0;
  HFONT m_boldFont = 0;
  HBRUSH m_background = 0;
  HPEN m_rulePen = 0;
  HPEN m_marginPen = 0;
  int m_lineHeight = 16;
  int m_ascent = 12;
  int m_overhang = 0;
  RECT m_textArea{};

  // What the scroll bar was last given: total, page and position.
  struct ScrollState {
    LONG total = -1, page = -1, position = -1;
    bool operator==(const ScrollState&) const = default;
  };
  ScrollState m_scrollShown;
  LONG m_totalLines = -1;
  LONG m_firstShownLine = 0;
  LONG m_shownLines = 1;
  long m_firstPara = 0;
  int m_firstLine = 0;

  bxOutlinePos m_caret{};
  bxOutlinePos m_anchor{};  // para -1: no selection
  bxOutlinePos m_end{};
  bxOutlinePos m_origin{};
  BOOL m_bWholeParagraphs = FALSE;
  int m_rememberedX = 0;
  BOOL m_bOwnPortSelection = FALSE;
  BOOL m_bCaretCreated = FALSE;
  BOOL m_bFocus = FALSE;

  // Toolbar state: the range it was computed for and what is enabled.
  long m_toolFirst = -1;
  long m_toolLast = -1;
  bool m_tools[6] = {};

  int m_dragMode = 0;  // 0 none or text, 1 slide icon, 2 marker pressed, 3 level drag, 4 move drag
  int m_dragLevel = 0;
  long m_dropPara = -2;  // the paragraph the drop band stands above, -1 the end, -2 none
  bxOutlinePos m_pressed{};
  POINT m_pressPoint{};
  int m_autoScroll = -1;

  struct ViewState {
    long firstPara = 0;
    int firstLine = 0;
    bxOutlinePos caret, origin, anchor, end;
    BOOL whole = FALSE;
    int rememberedX = 0;
  };
  ViewState SaveState() const;
  void RestoreState(const ViewState& state);
  qxObject* m_undoItem = nullptr;
  bool m_undoTyping = false;
  std::vector<DWORD> m_undoFlags;
  ViewState m_undoState;

  struct TextHit {
    bool shown = false;
    qxObject* slide = nullptr;
    qxObject* item = nullptr;
    LONG paragraph = 0;
    LONG offset = 0;
    LONG length = 0;
  };
  TextHit m_textHit;
  bool m_bSpellingScope = false;
  int m_spellingScopeKind = kScopeItems;
  std::vector<qxObject*> m_spellingScope;

  UINT m_outlineFormat = 0;
  UINT m_slideFormat = 0;
  UINT m_itemFormat = 0;
  UINT m_rtfFormat = 0;
};

// Puts the outline view in the tabbed view's Outline tab.
void bxUseOutlineView();
