// The outline view's commands: the outline toolbar, the edit commands with
// the clipboard, and plain text files inserted as slides.
#include <platform/clipboard.h>
#include <platform/files.h>
#include <platform/memory.h>
#include <platform/user.h>
#include <qnden50/files.h>
#include <qnden50/objects.h>
#include <qnden50/text.h>
#include <qnden50/undo.h>
#include <qndul50/filekinds.h>
#include <qndul50/prompts.h>

#include <algorithm>
#include <cstring>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "app/resources/quendar_ids.h"
#include "objects/walk_helpers.h"
#include "outline/outline_block.h"
#include "outline/outline_view.h"
#include "preferences/app_settings.h"
#include "frame/status_bar.h"
#include "shell/main_wnd.h"
#include "shell/toolbars.h"

namespace {

// The toolbar ids run without a gap from kPromote to kCollapseAll. UpdateToolbarState hands
// InvalidateButtons those two as the ends of the range, so a new id has to keep the run whole.
constexpr UINT kPromote = 42090;
constexpr UINT kDemote = 42091;
constexpr UINT kMoveUp = 42092;
constexpr UINT kMoveDown = 42093;
constexpr UINT kExpand = 42094;
constexpr UINT kExpandAll = 42095;
constexpr UINT kCollapse = 42096;
constexpr UINT kCollapseAll = 42097;
constexpr UINT kStyleList = 1012;
constexpr int kOutlineBar = 8;
constexpr LONG kClipboardKind = 4;
constexpr LONG kSlidesOperation = 1101;
constexpr LONG kItemsOperation = 1102;
constexpr DWORD kTextFileKind = 49;
constexpr int kOutlineImportPreference = 8;
constexpr LONG kUndoNothing = 0;
constexpr LONG kUndoCannot = 1;
constexpr LONG kUndoTypingKind = 61;
constexpr UINT kTypingUndoText = 52399;
constexpr UINT kDuplicateSlide = 40303;
constexpr size_t kProgressFrom = 1000;
constexpr UINT kDeleteSlides = 40304;
constexpr UINT kDeleteQuestion = 47007;
constexpr UINT kProgramTitle = 57344;
constexpr LONG kUndoDeleteSlides = 26;

// Commands of the other views, never offered here.
constexpr UINT kOtherViews[] = {40027, 40026, 40300, 40301, 42082, 40332, 42104,
                                42100, 42101, 40327, 40331, 40603, 40218};

// These are indexes into m_tools, which has six slots. Expand All and Collapse All have no entry
// because OnCmdMsg keeps them enabled whatever the selection.
enum Tool { kToolExpand, kToolCollapse, kToolPromote, kToolDemote, kToolMoveUp, kToolMoveDown };

}  // namespace

// The names are the contract with other processes: Windows gives every program that registers the
// same string the same format number. Changing one would cut the view off from data stored under
// the old name. A failed registration gives 0, which the Paste update test skips.
void bxCOutlineView::RegisterClipboardFormats() {
  m_slideFormat = ::RegisterClipboardFormatA("Quendar 4.0 Slide");
  m_itemFormat = ::RegisterClipboardFormatA("Quendar 4.0 Item");
  m_outlineFormat = ::RegisterClipboardFormatA("Quendar 4.0 Outline");
  m_rtfFormat = ::RegisterClipboardFormatA("Rich Text Format");
}

// Works out the state of the six tools and the style list for the range of selected paragraphs, or
// the caret's paragraph without a selection. IsToolEnabled calls it for every button asked about,
// so the answer is kept until the range changes.
void bxCOutlineView::UpdateToolbarState() {
  if (m_caret.para < 0) return;
  const long first = HasSelection() ? m_anchor.para : m_caret.para;
  const long last = HasSelection() ? m_end.para : m_caret.para;
  // The cache compares paragraph numbers, not their contents. Code that changes levels, styles or
  // flags within the same range must set m_toolFirst to -1, or the buttons keep their former
  // state.
  if (first == m_toolFirst && last == m_toolLast) return;
  m_toolFirst = first;
  m_toolLast = last;
  bool expand = true, collapse = true;
  // The starting values lie so that the first paragraph narrows them. Paragraphs at levels 1 and 3
  // give lowest 1 and highest 3, which allows both Promote and Demote.
  int lowest = 6, highest = 0;
  for (long i = first; i <= last; ++i) {
    const bxOutlinePara* para = m_model->Para(i);
    lowest = std::min(lowest, Level(i));
    highest = std::max(highest, Level(i));
    const bool subpoints = (para->flags & kParaHasSubpoints) != 0;
    // Expand needs each paragraph to be hidden or collapsed over subpoints; Collapse needs each to
    // have subpoints and be open. A collapsed title selected with its hidden body therefore offers
    // Expand but not Collapse, and one visible paragraph without subpoints turns both off.
    if ((para->flags & kParaHidden) == 0 && !(subpoints && (para->flags & kParaCollapsed) != 0)) expand = false;
    if (!subpoints || (para->flags & kParaCollapsed) != 0) collapse = false;
  }
  m_tools[kToolExpand] = expand;
  m_tools[kToolCollapse] = collapse;
  // Paragraph 0 keeps its level, so a range that begins there can be neither promoted nor demoted.
  // Otherwise one paragraph at level 0 blocks Promote for the whole range, and one at level 8
  // blocks Demote.
  m_tools[kToolPromote] = first != 0 && lowest > 0;
  m_tools[kToolDemote] = first != 0 && highest < 8;
  // With true as the last argument the editor is asked whether the move is possible; MoveCommand
  // passes false to carry it out. The buttons and the command thus follow the same rules.
  m_tools[kToolMoveUp] = m_editor->MoveParagraphs(first, last, -1, 0, true);
  m_tools[kToolMoveDown] = m_editor->MoveParagraphs(first, last, 1, 0, true);
  bxCMainWnd* main = qndGetMainWnd();
  if (main == nullptr) return;
  if (auto* bar = dynamic_cast<bxCOutlineBar*>(main->GetControlBar(kOutlineBar))) {
    bar->InvalidateButtons(kPromote, kCollapseAll);
    // Mixed styles end as 0. The combo counts from 0 and styles from 1, so style 3 selects entry
    // 2, while a mix passes -1, which leaves the list without a selection.
    int common = m_model->Para(first)->style;
    for (long i = first; i <= last; ++i)
      if (m_model->Para(i)->style != common) common = 0;
    bar->GetStyleCombo().SetCurSel(common >= 1 ? common - 1 : -1);
  }
}

bool bxCOutlineView::IsToolEnabled(UINT id) {
  UpdateToolbarState();
  switch (id) {
    case kPromote: return m_tools[kToolPromote];
    case kDemote: return m_tools[kToolDemote];
    case kMoveUp: return m_tools[kToolMoveUp];
    case kMoveDown: return m_tools[kToolMoveDown];
    case kExpand: return m_tools[kToolExpand];
    case kCollapse: return m_tools[kToolCollapse];
    default: return true;
  }
}

// Changes the level by a step, -1 or 1 from the toolbar, and then finds the selection or caret
// again by paragraph record, since the change can renumber paragraphs.
void bxCOutlineView::ChangeLevelCommand(int step) {
  if (m_caret.para < 0) return;
  const long first = HasSelection() ? m_anchor.para : m_caret.para;
  const long last = HasSelection() ? m_end.para : m_caret.para;
  // Records are taken before the change because an index from before it may name another paragraph
  // afterwards. FindParagraphIndex turns them back into indexes once the editor is done.
  const bxOutlinePara* caretPara = m_model->Para(m_caret.para);
  const int offset = m_caret.offset;
  const bool selection = HasSelection();
  const bxOutlinePara* firstPara = m_model->Para(first);
  const bxOutlinePara* lastPara = m_model->Para(last);
  if (!m_editor->ChangeLevel(first, last, step, true, false)) {
    Refresh();
    return;
  }
  Refresh();
  // The selection survives the restructuring by its records.
  if (selection) {
    // A negative index means that the record is no longer in the outline. If either end is lost,
    // the code falls through and places the caret alone.
    m_origin = NormalPos(m_model->FindParagraphIndex(firstPara), 0);
    const long end = m_model->FindParagraphIndex(lastPara);
    if (m_origin.para >= 0 && end >= 0) {
      // The new selection runs from the start of the first paragraph to the end of the last, even
      // if it covered less before. With a last paragraph of 12 characters, the end lies at offset
      // 12.
      SelectRange(m_origin, NormalPos(end, static_cast<int>(lastPara->text.size())));
      PlaceCaret(false);
      return;
    }
  }
  const long at = m_model->FindParagraphIndex(caretPara);
  // When the caret's paragraph is gone, the caret goes to the start of the outline, because its
  // old offset means nothing in another paragraph.
  MoveCaret(NormalPos(at >= 0 ? at : 0, at >= 0 ? offset : 0), false);
}

void bxCOutlineView::MoveCommand(int direction) {
  if (m_caret.para < 0) return;
  const long first = HasSelection() ? m_anchor.para : m_caret.para;
  const long last = HasSelection() ? m_end.para : m_caret.para;
  const bxOutlinePara* moved = m_model->Para(first);
  // A refused move returns before Refresh, so caret and selection stay as they were. After a move
  // the caret goes to the start of the first moved paragraph, wherever that now stands.
  if (!m_editor->MoveParagraphs(first, last, direction, 0, false)) return;
  Refresh();
  MoveCaret(NormalPos(m_model->FindParagraphIndex(moved), 0), false);
}

void bxCOutlineView::SelectAll() {
  if (m_model->ParaCount() == 0) return;
  const long last = static_cast<long>(m_model->ParaCount()) - 1;
  // The end position below names the last line of the paragraph, so the paragraph is laid out
  // first to make lineCount current.
  LayoutParagraph(last);
  const bxOutlinePara* para = m_model->Para(last);
  m_anchor = NormalPos(0, 0);
  m_end = {last, para->lineCount - 1, static_cast<int>(para->text.size())};
  m_caret = m_anchor;
  // This flag makes even a one-paragraph outline count as a selection of whole paragraphs, which
  // Copy and Paste treat differently from a stretch of text within one.
  m_bWholeParagraphs = TRUE;
  m_toolFirst = -1;
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  PlaceCaret(false);
}

// Without a selection, Clear acts like the Delete key pressed at the caret with neither Shift nor
// Ctrl.
void bxCOutlineView::ClearSelection() {
  if (HasSelection()) DeleteSelection();
  else KeyDown(VK_DELETE, false, false);
}

// Copies in one of three forms, tried from the largest unit down: whole slides, whole items, then
// paragraphs of text. The engine writes the first two to the clipboard through saveList; the text
// form is built here from the outline's own copy.
BOOL bxCOutlineView::CopySelection() {
  if (!HasSelection()) return FALSE;
  // The engine saves slides and items from its own text, so edits still waiting in the editor have
  // to reach it first, or the clipboard would hold older text.
  m_editor->FlushCommands();
  const bxOutlinePara* first = m_model->Para(m_anchor.para);
  const bool several = m_anchor.para != m_end.para || m_bWholeParagraphs;
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  // Gathers the objects in a temporary list in the order given, saves that list to the clipboard
  // and disposes of it whether or not the save succeeded.
  const auto saveList = [&](const std::vector<qxObject*>& objects, UINT format, LONG operation, qxObject* container,
                            LONG selector) {
    qxObject* list = nullptr;
    if (qxCreateObject(qxTypeObjectList, &list, nullptr) != qxOK) return FALSE;
    const qxPlacement end{qxPlaceLast, nullptr, 0, 0, nullptr};
    for (qxObject* object : objects) qxInsertObject(list, object, &end);
    qxSaveRequest request{};
    request.targetKind = kClipboardKind;
    request.clipboardFormat = format;
    request.operation = operation;
    request.object = list;
    request.container = container;
    request.selector = selector;
    const LONG status = qxSavePresentation(&request, nullptr);
    qxDisposeObject(list);
    return status == qxOK ? TRUE : FALSE;
  };
  // A selection that starts in a title and takes in more than part of one paragraph copies slides,
  // as does one that starts in a placeholder. A few words selected inside a title fall through to
  // the text form.
  if ((m_model->IsInTitleItem(first) && several) || m_model->IsPlaceholder(first)) {
    std::vector<qxObject*> slides;
    for (long i = m_anchor.para; i <= m_end.para; ++i) {
      // Several paragraphs share a slide, so each slide is added once: a title with four body
      // paragraphs passes here five times and gives one entry. A slide that no longer resolves is
      // skipped.
      qxObject* slide = m_model->Resolve(m_model->Para(i)->item->slide->slide);
      if (slide != nullptr && std::find(slides.begin(), slides.end(), slide) == slides.end()) slides.push_back(slide);
    }
    return saveList(slides, m_slideFormat, kSlidesOperation, presentation, 0);
  }
  const bxOutlinePara* last = m_model->Para(m_end.para);
  // Items are copied whole or not at all. If the selection starts or ends in the middle of an
  // item, the text form is used instead.
  if (several && m_model->IsItemFirstParagraph(first) && m_model->IsItemLastParagraph(last)) {
    std::vector<qxObject*> items;
    for (long i = m_anchor.para; i <= m_end.para; ++i) {
      qxObject* item = m_model->Resolve(m_model->Para(i)->item->item);
      if (item != nullptr && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    qxObject* page = nullptr;
    // The save request names one container for the list, and it is taken from the last item
    // selected.
    if (!items.empty()) qxGetParent(items.back(), &page);
    return saveList(items, m_itemFormat, kItemsOperation, page, 1);
  }
  bxOutlineBlock block;
  block.partial = !several;
  for (long i = m_anchor.para; i <= m_end.para; ++i) {
    const bxOutlinePara* para = m_model->Para(i);
    std::string text = para->text;
    // A partial copy lies in one paragraph with its anchor not after its end, so the difference is
    // the length: offsets 4 and 9 give 5 characters.
    if (!several) text = text.substr(m_anchor.offset, m_end.offset - m_anchor.offset);
    block.paras.push_back({para->style, text});
  }
  const std::vector<BYTE> bytes = bxWriteOutlineBlock(block);
  // The clipboard requires memory allocated as movable.
  HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, bytes.size());
  if (memory == 0) return FALSE;
  std::memcpy(::GlobalLock(memory), bytes.data(), bytes.size());
  ::GlobalUnlock(memory);
  if (!::OpenClipboard(m_hWnd)) {
    ::GlobalFree(memory);
    return FALSE;
  }
  ::EmptyClipboard();
  const bool placed = ::SetClipboardData(m_outlineFormat, memory) != 0;
  ::CloseClipboard();
  // Once SetClipboardData succeeds the system owns the memory, and freeing it here would destroy
  // the clipboard's data. After a failure it is still ours to free.
  if (!placed) ::GlobalFree(memory);
  return placed ? TRUE : FALSE;
}

// Puts the block's paragraphs at the caret, replacing a selection within one paragraph, and
// returns FALSE when the place does not accept them. PasteClipboard uses it for both its outline
// and its plain text forms.
BOOL bxCOutlineView::PasteBlock(const bxOutlineBlock& block) {
  if (m_caret.para < 0 || block.paras.empty()) return FALSE;
  if (HasSelection() && (m_anchor.para != m_end.para || m_bWholeParagraphs)) return FALSE;
  const bxOutlinePara* caretPara = m_model->Para(m_caret.para);
  // Whole paragraphs do not go into a title that already has an item of its own. A placeholder
  // title does take them, and so does a title when the block is partial.
  if (!block.partial && m_model->IsInTitleItem(caretPara) && !m_model->IsPlaceholder(caretPara)) return FALSE;
  // A placeholder has no title item to hold text, so one is created before anything is inserted.
  // The caret is then normalised again at offset 0 of the same paragraph.
  if (m_model->IsPlaceholder(caretPara)) {
    m_anchor = {};
    if (!m_editor->CreateTitleItem(m_caret.para)) return FALSE;
    m_caret = NormalPos(m_caret.para, 0);
  } else if (HasSelection()) {
    DeleteSelection();
  }
  long para = m_caret.para;
  int offset = m_caret.offset;
  if (block.paras.size() == 1 || m_model->IsInTitleItem(m_model->Para(para))) {
    // Text into a title stays one paragraph.
    for (const bxOutlineBlockPara& pasted : block.paras) offset = m_editor->InsertText(para, offset, pasted.text);
  } else {
    // Several paragraphs in body text keep their styles and go to the editor as one batch, which
    // returns the last paragraph and the offset where the caret belongs, or a negative paragraph
    // on failure.
    std::vector<std::pair<WORD, std::string>> paras;
    paras.reserve(block.paras.size());
    for (const bxOutlineBlockPara& pasted : block.paras) paras.emplace_back(pasted.style, pasted.text);
    // Long pastes show their progress in the status bar.
    bxCMainWnd* main = qndGetMainWnd();
    bxCStatusBar* bar = main != nullptr && paras.size() >= kProgressFrom ? &main->GetStatusBar() : nullptr;
    const bool shown = bar != nullptr && bar->m_hWnd != 0 &&
                       bar->BeginProgress(0, static_cast<LONG>(paras.size()), BX_PROGRESS_PERCENT, "%d%", 200);
    const auto [last, end] = m_editor->PasteParagraphs(para, offset, paras, [&](size_t done, size_t) {
      if (shown) bar->SetProgressPos(static_cast<LONG>(done));
    });
    if (shown) bar->EndProgress();
    if (last < 0) return FALSE;
    para = last;
    offset = end;
  }
  // The engine is brought up to date first, then the outline's links are rebuilt, and Refresh
  // comes after both so that the view shows the finished structure. The caret is normalised last,
  // against that structure.
  m_editor->FlushCommands();
  m_model->RelinkOutline();
  Refresh();
  MoveCaret(NormalPos(std::max(0L, para), offset), false);
  return TRUE;
}

// Takes the richest form on the clipboard: slides, then items, then the outline's own block, then
// plain text. The engine loads the first two itself, while the others are read here and passed to
// PasteBlock.
BOOL bxCOutlineView::PasteClipboard() {
  m_editor->FlushCommands();
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  const auto load = [&](UINT format, LONG operation, qxObject* target, LONG selector) {
    qxLoadRequest request{};
    request.sourceKind = kClipboardKind;
    request.source = reinterpret_cast<void*>(static_cast<UINT_PTR>(format));
    request.operation = operation;
    request.target = target;
    request.selector = selector;
    request.quiet = 1;
    const LONG status = qxLoadPresentation(&request);
    // The list of what came is the caller's.
    if (request.result != nullptr && TypeCodeOf(request.result) == qxTypeObjectList) qxDisposeObject(request.result);
    return status == qxOK ? TRUE : FALSE;
  };
  if (::IsClipboardFormatAvailable(m_slideFormat)) return load(m_slideFormat, kSlidesOperation, presentation, 0);
  if (::IsClipboardFormatAvailable(m_itemFormat)) return load(m_itemFormat, kItemsOperation, GetCurrentPage(), 1);
  const bool outline = ::IsClipboardFormatAvailable(m_outlineFormat) != 0;
  if (!outline && !::IsClipboardFormatAvailable(CF_TEXT)) return FALSE;
  // PasteBlock makes the same test; making it here spares opening and reading the clipboard for a
  // paste that would be refused.
  if (HasSelection() && (m_anchor.para != m_end.para || m_bWholeParagraphs)) return FALSE;
  if (!::OpenClipboard(m_hWnd)) return FALSE;
  std::optional<bxOutlineBlock> block;
  // The handle belongs to the clipboard, so the data is copied out under the lock and the handle
  // is not freed.
  if (HANDLE data = ::GetClipboardData(outline ? m_outlineFormat : CF_TEXT)) {
    const SIZE_T size = ::GlobalSize(data);
    if (const auto* bytes = static_cast<const BYTE*>(::GlobalLock(data))) {
      if (outline) {
        block = bxReadOutlineBlock(bytes, size);
      } else {
        // The memory block can be larger than its text, so the text ends at the first zero byte:
        // 16 bytes that begin with "abc" and a zero give 3 characters. Without a zero the whole
        // block counts.
        const auto* end = static_cast<const BYTE*>(std::memchr(bytes, 0, size));
        const std::string text(reinterpret_cast<const char*>(bytes), end != nullptr ? end - bytes : size);
        // Pasted lines take the style of the caret's paragraph, or style 5 when there is no caret.
        block = bxBlockFromText(text, m_caret.para >= 0 ? m_model->Para(m_caret.para)->style : 5);
      }
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  // The clipboard is closed by now, so other programs are not kept waiting during a long paste.
  return block ? PasteBlock(*block) : FALSE;
}

// A plain text file becomes slides through the engine's outline import; every other kind goes to
// the base class. The result is 2 when the file cannot be opened, 1 when there is no text,
// document or application, and otherwise the import's own status.
LONG bxCOutlineView::InsertObject(qxLoadRequest* request, bxFileProperties* properties, BOOL placeAtPoint,
                                  const POINT* point) {
  if (properties == nullptr || properties->kind != kTextFileKind)
    return bxCQndView::InsertObject(request, properties, placeAtPoint, point);
  HANDLE file = ::CreateFileA(properties->fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, 0);
  if (file == INVALID_HANDLE_VALUE) return 2;
  std::string text;
  char buffer[65536];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  ::CloseHandle(file);
  // The import receives a zero-terminated string, so the text is cut at its first zero byte. A
  // file that begins with one counts as empty.
  text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
  if (text.empty()) return 1;
  bxCQndDoc* doc = GetQndDoc();
  bxCQndApp* app = qndGetApp();
  if (doc == nullptr || app == nullptr) return 1;
  m_editor->FlushCommands();
  return qxImportOutlineText(doc->GetPresentation(), text.c_str(),
                             static_cast<LONG>(app->GetPreference(kOutlineImportPreference)),
                             reinterpret_cast<LPCSTR>(app->GetPreference(bxCQndAppSettings::kDefaultOLMaster)));
}

// Gives the slides of the selection or caret in outline order, each once. A slide for which
// Resolve yields nothing or still a handle is left out, so the result can be empty even with a
// caret.
std::vector<qxObject*> bxCOutlineView::SelectedSlides() const {
  std::vector<qxObject*> slides;
  if (m_caret.para < 0) return slides;
  const long first = HasSelection() ? m_anchor.para : m_caret.para;
  const long last = HasSelection() ? m_end.para : m_caret.para;
  for (long i = first; i <= last; ++i) {
    qxObject* slide = m_model->Resolve(m_model->Para(i)->item->slide->slide);
    if (slide != nullptr && !bxIsHandle(slide) && std::find(slides.begin(), slides.end(), slide) == slides.end())
      slides.push_back(slide);
  }
  return slides;
}

void bxCOutlineView::DuplicateSlides() {
  DropUndoSnapshot();
  bxCQndDoc* doc = GetQndDoc();
  const std::vector<qxObject*> slides = SelectedSlides();
  if (doc == nullptr || slides.empty()) return;
  const qxPlacement after{qxPlaceAfterAnchor, slides.back(), 0, 0, nullptr};
  // Each copy goes directly after the last selected slide, so working backwards keeps the order.
  // For A and B, the copy of B gives A B B', then the copy of A gives A B A' B'. A failure stops
  // the loop and leaves the copies already made.
  for (auto slide = slides.rbegin(); slide != slides.rend(); ++slide) {
    qxObject* copy = nullptr;
    if (qxDuplicateObject(doc->GetPresentation(), *slide, &copy, &after) != qxOK || copy == nullptr) break;
  }
}

void bxCOutlineView::DeleteSlides() {
  bxCQndDoc* doc = GetQndDoc();
  const std::vector<qxObject*> slides = SelectedSlides();
  // At least one slide has to remain: with four slides, a selection of three may go but all four
  // may not. The command's enabling in OnCmdMsg uses the same limit.
  if (doc == nullptr || slides.empty() || slides.size() >= m_model->Lists().slides.size()) return;
  if (bxCConfirmDlg::bxShowConfirmation(this, "SlideDelete", qndLoadString(kDeleteQuestion),
                                        qndLoadString(kProgramTitle), MB_YESNO, IDYES) != IDYES)
    return;
  // The work starts after the question, so answering No leaves the typing undo and the selection
  // untouched. Pending edits are flushed before the undo record, which in turn has to precede the
  // first deletion.
  DropUndoSnapshot();
  m_editor->FlushCommands();
  qxRecordUndo(doc->GetPresentation(), nullptr, kUndoDeleteSlides, nullptr);
  m_anchor = {};
  for (qxObject* slide : slides) qxDeleteObject(doc->GetPresentation(), slide);
  m_model->SyncRemovedSlides(Engine());
  Refresh();
  // The caret's old number may now lie past the end. With the caret at paragraph 12 and 9
  // paragraphs left, it goes to paragraph 8.
  MoveCaret(NormalPos(std::min<long>(m_caret.para, static_cast<long>(m_model->ParaCount()) - 1), 0), false);
}

bxCOutlineView::ViewState bxCOutlineView::SaveState() const {
  return {m_firstPara, m_firstLine, m_caret, m_origin, m_anchor, m_end, m_bWholeParagraphs, m_rememberedX};
}

// The saved positions may come from an outline with more paragraphs. Those past the present end
// become -1, the caret falls back to the outline's start, and a selection that lost its end is
// dropped.
void bxCOutlineView::RestoreState(const ViewState& state) {
  const long count = static_cast<long>(m_model->ParaCount());
  const auto valid = [count](bxOutlinePos pos) { return pos.para < count ? pos : bxOutlinePos{-1, 0, 0}; };
  m_firstPara = state.firstPara < count ? state.firstPara : 0;
  m_firstLine = state.firstLine;
  m_caret = valid(state.caret);
  if (m_caret.para < 0 && count > 0) m_caret = NormalPos(0, 0);
  m_origin = valid(state.origin);
  m_anchor = valid(state.anchor);
  m_end = valid(state.end);
  if (m_end.para < 0) m_anchor = {};
  m_bWholeParagraphs = state.whole;
  m_rememberedX = state.rememberedX;
}

void bxCOutlineView::TakeUndoSnapshot(const bxOutlineItem* item, bool typing, bool record) {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  qxObject* object = item != nullptr ? m_model->Resolve(item->item) : nullptr;
  // Without an item that resolves to a real object there is nothing to undo typing in, so the
  // snapshot is forgotten. Kind 0 is recorded with the engine too if asked for and the view is
  // shown.
  if (object == nullptr || bxIsHandle(object)) {
    m_undoFlags.clear();
    m_undoItem = nullptr;
    if (record && m_bShown && presentation != nullptr) qxRecordUndo(presentation, nullptr, kUndoNothing, nullptr);
    return;
  }
  // Further typing in the same item keeps the first snapshot, so one Undo takes back the whole run
  // instead of single characters.
  if (typing && m_undoTyping && m_undoItem == object) return;
  if (record && presentation != nullptr) {
    // Edits made before this point must reach the engine before the undo record, or they would be
    // undone together with the typing that follows.
    m_editor->FlushCommands();
    qxRecordUndo(presentation, object, kUndoTypingKind, nullptr);
  }
  m_undoFlags.clear();
  // Flags are stored by paragraph position, not by record, and UndoTyping puts them back by the
  // same index.
  for (const auto& para : m_model->Lists().paras) m_undoFlags.push_back(para->flags);
  m_undoState = SaveState();
  m_undoItem = object;
  m_undoTyping = typing;
}

void bxCOutlineView::UndoTyping() {
  bxCQndDoc* doc = GetQndDoc();
  if (doc == nullptr) return;
  m_editor->FlushCommands();
  LONG kind = 0, undone = 0;
  if (!doc->ReadUndoState(&kind, &undone)) return;
  // Undo recorded by something other than typing is not carried out here. It is replaced by the
  // "cannot" kind, unless the state is already that or nothing.
  if (kind != kUndoTypingKind) {
    if (kind != kUndoNothing && kind != kUndoCannot) qxRecordUndo(doc->GetPresentation(), nullptr, kUndoCannot, nullptr);
    return;
  }
  // The saved state is copied out first because the members are about to take the present state.
  // Each call thus swaps the two, and the same function serves both Undo and Redo.
  const std::vector<DWORD> flags = m_undoFlags;
  const ViewState state = m_undoState;
  qxObject* item = m_undoItem;
  // The present state, so that the next Undo or Redo swaps back.
  m_undoFlags.clear();
  for (const auto& para : m_model->Lists().paras) m_undoFlags.push_back(para->flags);
  m_undoState = SaveState();
  doc->UndoRedo();
  // The item is set again after UndoRedo, whatever happened to the member meanwhile. With the
  // typing flag cleared, the next typing takes a new snapshot even in the same item.
  m_undoItem = item;
  m_undoTyping = false;
  // The engine's undo may have changed the number of paragraphs, so the loop stops at the shorter
  // of the two lists.
  for (size_t i = 0; i < flags.size() && i < m_model->ParaCount(); ++i)
    m_model->Para(static_cast<long>(i))->flags = flags[i];
  RestoreState(state);
  Refresh();
}

// Asking for the text can change the undo state: a kind that this view cannot undo is recorded as
// "cannot" before the wording is chosen. Callers that also need the kind should read it
// afterwards, as OnCmdMsg does.
CString bxCOutlineView::UndoMenuText() {
  bxCQndDoc* doc = GetQndDoc();
  LONG kind = 0, undone = 0;
  if (doc == nullptr || !doc->ReadUndoState(&kind, &undone)) return CString();
  if (kind != kUndoNothing && kind != kUndoCannot && kind != kUndoTypingKind) {
    qxRecordUndo(doc->GetPresentation(), nullptr, kUndoCannot, nullptr);
    kind = kUndoCannot;
  }
  CString text;
  if (kind == kUndoTypingKind) {
    text.Format(qndLoadString(kTypingUndoText), static_cast<LPCSTR>(qndLoadString(undone ? IDS_REDO_WORD : IDS_UNDO_WORD)));
    return text;
  }
  return doc->UndoMenuText(kind, undone);
}

// Handles two codes: update requests, which enable or disable a command, and the commands
// themselves. Anything else goes to the base class, as do ids that neither switch knows.
BOOL bxCOutlineView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  Engine();
  if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra != nullptr) {
    auto* ui = static_cast<CCmdUI*>(extra);
    switch (id) {
      case kPromote:
      case kDemote:
      case kMoveUp:
      case kMoveDown:
      case kExpand:
      case kCollapse: ui->Enable(IsToolEnabled(id)); return TRUE;
      case kExpandAll:
      case kCollapseAll:
      case kStyleList:
      case ID_EDIT_SELECT_ALL: ui->Enable(TRUE); return TRUE;
      case ID_EDIT_COPY: ui->Enable(HasSelection()); return TRUE;
      case kDuplicateSlide:
      case kSpellSelection:
      case kSpellSlide:
      case kSpellPresentation: ui->Enable(TRUE); return TRUE;
      case kDeleteSlides: {
        const size_t count = SelectedSlides().size();
        ui->Enable(count >= 1 && count < m_model->Lists().slides.size());
        return TRUE;
      }
      case ID_EDIT_UNDO:
      case ID_EDIT_UNDO_ACTION:
      case ID_EDIT_REDO_ACTION: {
        const CString text = UndoMenuText();
        LONG kind = 0, undone = 0;
        bxCQndDoc* doc = GetQndDoc();
        const bool typing = doc != nullptr && doc->ReadUndoState(&kind, &undone) && kind == kUndoTypingKind;
        // The plain Undo command serves both directions. The separate actions are exclusive: Undo
        // is enabled while undone is 0, Redo once it is not, and all three need the last recorded
        // kind to be typing.
        ui->Enable(typing && (id == ID_EDIT_UNDO || (id == ID_EDIT_UNDO_ACTION) == (undone == 0)));
        if (id == ID_EDIT_UNDO) qndSetCommandText(ui, text);
        return TRUE;
      }
      case ID_EDIT_CLEAR:
      case ID_EDIT_CUT: {
        // Selecting the whole outline disables both Cut and Clear, since that would remove every
        // slide. Without a selection Cut is off, but Clear stays on because it then acts as the
        // Delete key.
        const bool all = HasSelection() && m_anchor.para == 0 && m_end.para == static_cast<long>(m_model->ParaCount()) - 1 &&
                         (m_anchor.para != m_end.para || m_bWholeParagraphs);
        ui->Enable(id == ID_EDIT_CUT ? HasSelection() && !all : !all);
        return TRUE;
      }
      case ID_EDIT_PASTE: {
        const UINT formats[] = {m_slideFormat, m_itemFormat, m_outlineFormat, m_rtfFormat, CF_TEXT};
        bool any = false;
        for (UINT format : formats) any = any || (format != 0 && ::IsClipboardFormatAvailable(format));
        ui->Enable(any);
        return TRUE;
      }
      default:
        if (std::find(std::begin(kOtherViews), std::end(kOtherViews), id) != std::end(kOtherViews)) {
          ui->Enable(FALSE);
          return TRUE;
        }
        return bxCQndView::OnCmdMsg(id, code, extra, handlerInfo);
    }
  }
  if (code != static_cast<int>(CN_COMMAND)) return bxCQndView::OnCmdMsg(id, code, extra, handlerInfo);
  const UINT structural[] = {kPromote, kDemote, kMoveUp, kMoveDown, kStyleList, ID_EDIT_COPY, ID_EDIT_CUT,
                             ID_EDIT_PASTE, ID_EDIT_CLEAR};
  // These commands can change the paragraphs or items that the typing snapshot refers to, so it is
  // dropped before they run. Undo and Redo are not in the list because they need it.
  if (std::find(std::begin(structural), std::end(structural), id) != std::end(structural)) DropUndoSnapshot();
  switch (id) {
    case kPromote: ChangeLevelCommand(-1); return TRUE;
    case kDemote: ChangeLevelCommand(1); return TRUE;
    case kMoveUp: MoveCommand(-1); return TRUE;
    case kMoveDown: MoveCommand(1); return TRUE;
    case kExpand:
    case kCollapse:
      if (m_caret.para >= 0) m_editor->ExpandCollapse(m_caret.para, id == kExpand ? 0 : 1, false);
      Refresh();
      return TRUE;
    case kExpandAll:
    case kCollapseAll:
      m_editor->ExpandCollapseAll(id == kExpandAll ? 0 : 1);
      // Collapsing can hide the caret's paragraph. The caret then moves up to the nearest shown
      // one: from paragraph 7 under a collapsed title at 5, it goes to the start of 5.
      if (m_caret.para >= 0 && !Shown(m_caret.para)) {
        long title = m_caret.para;
        while (title > 0 && !Shown(title)) --title;
        m_caret = NormalPos(title, 0);
      }
      Refresh();
      return TRUE;
    case ID_EDIT_UNDO:
    case ID_EDIT_UNDO_ACTION:
    case ID_EDIT_REDO_ACTION: UndoTyping(); return TRUE;
    case kDuplicateSlide: DuplicateSlides(); return TRUE;
    case kSpellSelection:
    case kSpellSlide:
    case kSpellPresentation: CheckSpelling(id); return TRUE;
    case kDeleteSlides: DeleteSlides(); return TRUE;
    case ID_EDIT_COPY: CopySelection(); return TRUE;
    case ID_EDIT_CUT:
      // The selection is deleted once the copy has succeeded, so a busy clipboard does not cost
      // the user the text.
      if (CopySelection()) ClearSelection();
      return TRUE;
    case ID_EDIT_PASTE: PasteClipboard(); return TRUE;
    case ID_EDIT_CLEAR: ClearSelection(); return TRUE;
    case ID_EDIT_SELECT_ALL: SelectAll(); return TRUE;
    case kStyleList:
      if (bxCMainWnd* main = qndGetMainWnd(); main != nullptr && m_caret.para >= 0) {
        const int entry = main->GetOutlineBar().GetStyleCombo().GetCurSel();
        const long first = HasSelection() ? m_anchor.para : m_caret.para;
        const long last = HasSelection() ? m_end.para : m_caret.para;
        // The combo entry counts from 0 and the style from 1, so entry 2 asks for style 3. The
        // fourth argument is false because this is a style to set, not a step as in
        // ChangeLevelCommand.
        if (entry >= 0 && m_editor->ChangeLevel(first, last, entry + 1, false, false)) Refresh();
        // Reset even if the change was refused, so that the next update shows the paragraphs' real
        // style in the list instead of the entry just picked.
        m_toolFirst = -1;
      }
      return TRUE;
    default:
      // Any other command sees the engine as the outline shows it.
      m_editor->FlushCommands();
      return bxCQndView::OnCmdMsg(id, code, extra, handlerInfo);
  }
}
