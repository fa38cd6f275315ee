/*
 * Carries out each outline edit twice: in the model's slide, item and paragraph records, and as
 * commands queued for the engine. Typed and deleted characters first gather in m_typing;
 * FlushTyping turns them into commands, and structural edits call it before queueing their own, so
 * that commands keep the order of the edits. A structural edit then changes the lists, relinks
 * them and flushes the queue, with pending handles standing for objects the engine has yet to
 * make. A flush that drops commands rebuilds the outline from the engine, so record pointers held
 * across a flush may be stale.
 */
#include "outline/outline_editor.h"

#include <algorithm>
#include <utility>

#include "outline/outline_levels.h"

namespace {

// The list takes ownership. The position is clamped to the list, so one past the end appends.
template <typename T>
void InsertAt(std::vector<std::unique_ptr<T>>& list, long at, std::unique_ptr<T> record) {
  list.insert(list.begin() + std::clamp<long>(at, 0, static_cast<long>(list.size())), std::move(record));
}

// Destroys the record as well, since the list owns it, so every pointer to it must be redirected
// or dropped. A record that is not in the list changes nothing.
template <typename T>
void EraseRecord(std::vector<std::unique_ptr<T>>& list, const T* record) {
  std::erase_if(list, [record](const std::unique_ptr<T>& r) { return r.get() == record; });
}

// The records of a new slide and of its title item.
std::pair<std::unique_ptr<bxOutlineSlide>, std::unique_ptr<bxOutlineItem>> NewTitledSlide(qxObject* slide,
                                                                                         qxObject* titleItem) {
  auto newSlide = std::make_unique<bxOutlineSlide>();
  newSlide->slide = slide;
  auto title = std::make_unique<bxOutlineItem>();
  title->item = titleItem;
  title->placeholderKind = kPlaceTitle;
  // This pointer stays good when the slide's unique_ptr is moved into the list: the owner changes,
  // not the record's address.
  title->slide = newSlide.get();
  return {std::move(newSlide), std::move(title)};
}

LONG Size(const std::string& text) { return static_cast<LONG>(text.size()); }

// The most characters, breaks included, that the engine keeps in one text item.
constexpr size_t kItemTextLimit = 0xFFFF;

}  // namespace

// With flushTyping false, characters still pending are queued behind this command, at the next
// FlushTyping.
void bxOutlineEditor::QueueCommand(const qxOutlineCommandRec& command, bool sendNow, bool flushTyping) {
  if (flushTyping) FlushTyping();
  m_list.Queue(command);
  if (sendNow) FlushCommands();
}

bxFlushResult bxOutlineEditor::FlushCommands() {
  FlushTyping();
  m_busy = true;
  const bxFlushResult result = m_list.Flush(m_model, *m_engine, m_viewPort, m_master);
  m_busy = false;
  if (result.dropped) {
    // ChangeLevel compares this count to notice that the paragraph pointers it collected no longer
    // stand for records.
    ++m_rebuilds;
    m_model.RebuildOutline(*m_engine);
    m_model.UpdateChildFlags();
  }
  return result;
}

// Text extends the pending run only at its end: with "ab" pending from 3, text at 5 joins it,
// while text at 4 sends the run to the queue first. A pending deletion is always queued first,
// because a run holds either text or a deletion, not both.
void bxOutlineEditor::AccumulateTyping(bxOutlinePara* para, int offset, const std::string& text) {
  if (m_typing.deleteCount > 0 ||
      (m_typing.Pending() && (para != m_typing.para || offset != m_typing.start + static_cast<int>(m_typing.text.size()))))
    FlushTyping();
  if (!m_typing.Pending()) m_typing = {para, offset, 0, {}};
  m_typing.text += text;
}

void bxOutlineEditor::AccumulateDeletion(bxOutlinePara* para, int offset, int count) {
  // Deleting the character typed last only shortens the unsent text: with "ab" pending from 3, a
  // deletion at 4 leaves "a", and the engine hears of neither the "b" nor its removal.
  if (count == 1 && para == m_typing.para && !m_typing.text.empty() &&
      offset == m_typing.start + static_cast<int>(m_typing.text.size()) - 1) {
    m_typing.text.pop_back();
    if (m_typing.text.empty()) m_typing = {};
    return;
  }
  // Offsets count in the text as it stands after the earlier deletions. With one character pending
  // at 5, a backspace at 4 gives start 4 and count 2, and a forward delete at 5 gives start 5 and
  // count 2. A deletion that does not reach the pending start opens a new run.
  if (m_typing.deleteCount > 0 && para == m_typing.para && offset <= m_typing.start &&
      m_typing.start <= offset + count) {
    m_typing.start = std::min(offset, m_typing.start);
    m_typing.deleteCount += count;
    return;
  }
  FlushTyping();
  m_typing = {para, offset, count, {}};
}

// Only queues the commands; they reach the engine with the next FlushCommands.
void bxOutlineEditor::FlushTyping() {
  const bxOutlineTyping typing = m_typing;
  m_typing = {};
  if (!typing.Pending()) return;
  const long at = m_model.FindParagraphIndex(typing.para);
  // The paragraph may have left the outline since the typing; what was gathered for it is then
  // discarded.
  if (at < 0) return;
  const LONG index = IndexInItem(typing.para);
  qxObject* item = ItemObject(typing.para);
  // The record has already lost these characters but the engine still has them, so the range is
  // measured in the engine's longer text: start 4 and count 2 select 4 to 6.
  if (typing.deleteCount > 0) {
    m_list.Queue(bxSelectCmd(item, index, typing.start, index, typing.start + typing.deleteCount));
    m_list.Queue(bxObjectCmd(kCmdDelete, item));
  } else {
    m_list.Queue(bxCaretCmd(item, index, typing.start));
    m_list.Queue(bxInsertCmd(item, typing.text));
  }
}

// Gives a placeholder a pending title item and clears its prompt text, which is not content. It
// only queues the create command; the caller must flush before the handle stands for a real
// object.
bool bxOutlineEditor::QueueTitleItem(bxOutlinePara* para) {
  if (para == nullptr || !m_model.IsPlaceholder(para)) return false;
  qxObject* handle = m_model.Handles().Add(kPendingItem);
  if (handle == nullptr) return false;
  para->item->item = handle;
  para->text.clear();
  Touched(para);
  QueueCommand(bxObjectCmd(kCmdCreateTitle, handle, para->item->slide->slide), false, true);
  return true;
}

bool bxOutlineEditor::CreateTitleItem(long index) {
  bxOutlinePara* para = m_model.Para(index);
  if (!QueueTitleItem(para)) return false;
  const bxFlushResult sent = FlushCommands();
  if (sent.createdStyle != -1) para->style = static_cast<WORD>(sent.createdStyle);
  // The pointer is compared before it is read, because a failed flush has rebuilt the outline and
  // the old record may be gone.
  return m_model.Para(index) == para && para->item->item != nullptr;
}

// Returns the offset behind the inserted text, where the caret belongs. The record changes at
// once, while the engine's command waits in m_typing so that a run of keystrokes becomes one
// insert.
int bxOutlineEditor::InsertText(long index, int offset, const std::string& text) {
  bxOutlinePara* para = m_model.Para(index);
  if (para == nullptr || text.empty()) return offset;
  // A placeholder must become a real title before it can take text. Its prompt is cleared by that,
  // so the text starts at 0 whatever offset was asked for.
  if (m_model.IsPlaceholder(para)) {
    if (!CreateTitleItem(index)) return 0;
    offset = 0;
  }
  offset = std::clamp(offset, 0, static_cast<int>(para->text.size()));
  para->text.insert(static_cast<size_t>(offset), text);
  Touched(para);
  AccumulateTyping(para, offset, text);
  return offset + static_cast<int>(text.size());
}

void bxOutlineEditor::DeleteText(long index, int offset, int count) {
  bxOutlinePara* para = m_model.Para(index);
  if (para == nullptr || m_model.IsPlaceholder(para) || offset < 0) return;
  // Cut to what the paragraph holds: 5 characters, offset 3 and count 10 delete 2. An offset at or
  // past the end leaves nothing to do, so a paragraph break is not deleted here.
  count = std::min(count, static_cast<int>(para->text.size()) - offset);
  if (count <= 0) return;
  para->text.erase(static_cast<size_t>(offset), static_cast<size_t>(count));
  Touched(para);
  AccumulateDeletion(para, offset, count);
}

// The first pasted paragraph joins the text before the offset, and the others get records of their
// own. Groups that overflow the item go into new body items, while the text behind the offset
// stays in the first item. Returns the paragraph in which the paste ends and the offset behind the
// pasted text, or {-1, 0} when nothing could be pasted.
std::pair<long, int> bxOutlineEditor::PasteParagraphs(long index, int offset,
                                                     const std::vector<std::pair<WORD, std::string>>& paras,
                                                     const std::function<void(size_t, size_t)>& progress) {
  bxOutlinePara* para = m_model.Para(index);
  if (para == nullptr || paras.empty() || m_model.IsPlaceholder(para)) return {-1, 0};
  FlushTyping();
  offset = std::clamp(offset, 0, static_cast<int>(para->text.size()));
  // The engine keeps at most kItemTextLimit characters in a text item: the
  // paragraphs that do not fit go into body items made after it.
  size_t used = 0;
  // Each paragraph counts one more than its text, for its break.
  for (const bxOutlinePara* at = para->item->firstPara; at != nullptr && at->item == para->item;
       at = m_model.Para(m_model.FindParagraphIndex(at) + 1))
    used += at->text.size() + 1;
  std::vector<size_t> groupStarts{0};
  for (size_t i = 0; i < paras.size(); ++i) {
    const size_t size = paras[i].second.size() + 1;
    // With 65,000 characters used, a first paragraph of 400 brings 65,401; a second would bring
    // 65,802, over 65,535, so it opens a new group. The second condition keeps a group from being
    // empty: a paragraph too long for any item still goes in alone.
    if (used + size > kItemTextLimit && i > groupStarts.back()) {
      groupStarts.push_back(i);
      used = 0;
    }
    used += size;
  }
  // A closing bound, so that group g runs from groupStarts[g] up to, not including, groupStarts[g
  // + 1].
  groupStarts.push_back(paras.size());
  const std::string tail = para->text.substr(static_cast<size_t>(offset));
  const LONG inItem = IndexInItem(para);
  auto& lists = m_model.Lists();
  bxOutlinePara* last = para;
  int end = 0;
  for (size_t g = 0; g + 1 < groupStarts.size(); ++g) {
    const size_t from = groupStarts[g], to = groupStarts[g + 1];
    bxOutlineItem* item = para->item;
    qxObject* object = para->item->item;
    LONG first = inItem;
    long at = index + static_cast<long>(to - from) - 1;  // where the group's last record goes
    std::vector<std::unique_ptr<bxOutlinePara>> made;
    if (g == 0) {
      para->text.resize(static_cast<size_t>(offset));
      para->text += paras[0].second;
      Touched(para);
      m_list.Queue(bxCaretCmd(object, inItem, offset));
    } else {
      // A body item after the last one filled.
      object = m_model.Handles().Add(kPendingItem);
      if (object == nullptr) break;
      auto record = std::make_unique<bxOutlineItem>();
      record->item = object;
      record->placeholderKind = kPlaceBody;
      record->slide = para->item->slide;
      item = record.get();
      const bxOutlineItem* previous = last->item;
      m_list.Queue(bxObjectCmd(kCmdCreateBody, object, previous->item));
      InsertAt(lists.items, m_model.FindItemIndex(previous) + 1, std::move(record));
      m_list.Queue(bxCaretCmd(object, 0, 0));
      first = 0;
      // Reads the previous item's firstPara and paraCount, which is why each group ends with a
      // relink before the next one starts.
      at = m_model.FindParagraphIndex(previous->firstPara) + previous->paraCount - 1;
    }
    std::string joined;
    for (size_t i = from; i < to; ++i) {
      joined += (i > from ? "\n" : "") + paras[i].second;
      // The first pasted paragraph has no record of its own: its text was added to para above.
      if (g == 0 && i == from) continue;
      auto record = std::make_unique<bxOutlinePara>();
      record->item = item;
      // Style 0 stands for no style of its own; the paragraph takes that of the one pasted into.
      record->style = paras[i].first != 0 ? paras[i].first : para->style;
      record->text = paras[i].second;
      made.push_back(std::move(record));
    }
    m_list.Queue(bxInsertCmd(object, joined));
    const long insertAt = g == 0 ? index + 1 : at + 1;
    std::vector<bxOutlinePara*> added;
    for (auto& record : made) added.push_back(record.get());
    lists.paras.insert(lists.paras.begin() + insertAt, std::make_move_iterator(made.begin()),
                       std::make_move_iterator(made.end()));
    // The engine's new paragraphs take their item's style: others are given
    // theirs, a new item all at once when they share one.
    WORD itemStyle = g == 0 ? para->style : 0;
    if (g > 0 && !added.empty() &&
        std::all_of(added.begin(), added.end(), [&](const bxOutlinePara* p) { return p->style == added[0]->style; })) {
      itemStyle = added[0]->style;
      m_list.Queue(bxSelectCmd(object, 0, 0, static_cast<LONG>(added.size()) - 1, Size(added.back()->text)));
      m_list.Queue(bxStyleCmd(object, itemStyle));
    }
    for (size_t k = 0; k < added.size(); ++k) {
      if (added[k]->style == itemStyle) continue;
      // In the first group added[0] is the second pasted paragraph, so it sits at inItem + 1. In a
      // new item added[0] is paragraph 0.
      const LONG p = first + static_cast<LONG>(k) + (g == 0 ? 1 : 0);
      m_list.Queue(bxSelectCmd(object, p, 0, p, Size(added[k]->text)));
      m_list.Queue(bxStyleCmd(object, added[k]->style));
    }
    if (g == 0) {
      last = added.empty() ? para : added.back();
      end = static_cast<int>(last->text.size());
      // Inserting at the caret pushed the tail along in the engine, so only the record needs it
      // added. The end is taken first: pasting "x" and "yz" into "ab|cd" leaves "abx" and "yzcd",
      // with end 2.
      last->text += tail;
    } else if (!added.empty()) {
      last = added.back();
      end = static_cast<int>(last->text.size());
    }
    m_model.RelinkOutline();
    // One edit list per group, so that this group's new item is resolved before the next group is
    // created behind it.
    FlushCommands();
    if (progress) progress(to, paras.size());
  }
  m_model.UpdateChildFlags();
  return {m_model.FindParagraphIndex(last), end};
}

// Relies on the paragraphs of a slide standing together in the list, and stops at the first one of
// another slide.
long bxOutlineEditor::SlideEnd(long index) const {
  const bxOutlinePara* para = m_model.Para(index);
  long last = index;
  while (const bxOutlinePara* next = m_model.Para(last + 1)) {
    if (next->item->slide != para->item->slide) break;
    ++last;
  }
  return last;
}

// Splits the paragraph at the offset and gives the text behind it to a new paragraph in the same
// item, on a new slide or in a new body item. Returns the new paragraph's index, or -1 when the
// paragraph or a handle is missing.
long bxOutlineEditor::NewParagraph(long index, int offset, bxNewParagraph kind) {
  bxOutlinePara* para = m_model.Para(index);
  if (para == nullptr) return -1;
  FlushTyping();
  const bool placeholder = m_model.IsPlaceholder(para);
  // A placeholder's text is only a prompt, so none of it is carried into the new paragraph.
  offset = placeholder ? static_cast<int>(para->text.size()) : std::clamp(offset, 0, static_cast<int>(para->text.size()));
  const std::string tail = placeholder ? std::string() : para->text.substr(static_cast<size_t>(offset));
  // Within a title a new paragraph of the same style means a new slide.
  if (kind == bxNewParagraph::kSameStyle && m_model.IsInTitleItem(para)) kind = bxNewParagraph::kSlide;
  bxOutlineLists& lists = m_model.Lists();
  const LONG inItem = IndexInItem(para);
  qxObject* source = ItemObject(para);
  auto record = std::make_unique<bxOutlinePara>();
  bxOutlinePara* made = record.get();
  long at = index + 1;
  bool carry = !tail.empty();

  if (kind == bxNewParagraph::kSameStyle) {
    record->item = para->item;
    record->style = para->style;
    record->text = tail;
    para->text.resize(static_cast<size_t>(offset));
    InsertAt(lists.paras, at, std::move(record));
    m_list.Queue(bxCaretCmd(source, inItem, offset));
    m_list.Queue(bxInsertCmd(source, "\n"));
    // The inserted break has already moved the tail into the new paragraph, so there is nothing to
    // cut and paste.
    carry = false;
  } else if (kind == bxNewParagraph::kSlide) {
    bxOutlineSlide* slide = para->item->slide;
    qxObject* slideHandle = m_model.Handles().Add(kPendingSlide);
    // With no text to carry, the new slide gets no title item: its record shows the prompt and
    // stays a placeholder.
    qxObject* titleHandle = carry ? m_model.Handles().Add(kPendingItem) : nullptr;
    if (slideHandle == nullptr || (carry && titleHandle == nullptr)) return -1;
    auto [newSlide, title] = NewTitledSlide(slideHandle, titleHandle);
    record->item = title.get();
    record->style = carry ? para->style : kStylePresentationTitle;
    record->text = carry ? tail : m_model.PlaceholderText();
    // The new slide goes behind the whole current slide, not behind the split paragraph: splitting
    // a title at 4 on a slide holding 4 to 7 puts the new record at 8.
    at = SlideEnd(index) + 1;
    const bxOutlineItem* lastItem = m_model.Para(at - 1)->item;
    InsertAt(lists.slides, m_model.FindSlideIndex(slide) + 1, std::move(newSlide));
    InsertAt(lists.items, m_model.FindItemIndex(lastItem) + 1, std::move(title));
    InsertAt(lists.paras, at, std::move(record));
    m_list.Queue(bxObjectCmd(kCmdCreateSlide, slideHandle, slide->slide));
    if (carry) m_list.Queue(bxObjectCmd(kCmdCreateTitle, titleHandle, slideHandle));
  } else {
    qxObject* itemHandle = m_model.Handles().Add(kPendingItem);
    if (itemHandle == nullptr) return -1;
    auto body = std::make_unique<bxOutlineItem>();
    body->item = itemHandle;
    body->placeholderKind = kPlaceBody;
    body->slide = para->item->slide;
    record->item = body.get();
    record->style = placeholder ? kStyleBodyText : para->style;
    record->text = tail;
    at = m_model.FindParagraphIndex(para->item->firstPara) + para->item->paraCount;
    InsertAt(lists.items, m_model.FindItemIndex(para->item) + 1, std::move(body));
    InsertAt(lists.paras, at, std::move(record));
    // A placeholder has no item in the engine to be placed after, so the slide is named instead.
    m_list.Queue(bxObjectCmd(kCmdCreateBody, itemHandle, placeholder ? para->item->slide->slide : source));
  }
  if (carry) {
    // The selection needs the paragraph's full length, so the record is shortened only after this
    // command is built.
    m_list.Queue(bxSelectCmd(source, inItem, offset, inItem, Size(para->text)));
    m_list.Queue(bxObjectCmd(kCmdCut, source));
    para->text.resize(static_cast<size_t>(offset));
    m_list.Queue(bxCaretCmd(made->item->item, 0, 0));
    m_list.Queue(bxObjectCmd(kCmdPaste, made->item->item));
  }
  Touched(para);
  m_model.RelinkOutline();
  const bxFlushResult sent = FlushCommands();
  // The flush may have rebuilt the outline, so the record is looked up before it is written. A
  // placeholder keeps its style, as the engine made no paragraph for it.
  if (sent.createdStyle != -1 && m_model.FindParagraphIndex(made) >= 0 && !m_model.IsPlaceholder(made))
    made->style = static_cast<WORD>(sent.createdStyle);
  m_model.UpdateChildFlags();
  return m_model.FindParagraphIndex(made);
}

// Only queues; the caller flushes. For a placeholder just the record changes, since the engine has
// no paragraph to style.
void bxOutlineEditor::SetStyle(bxOutlinePara* para, WORD style) {
  para->style = style;
  Touched(para);
  if (m_model.IsPlaceholder(para)) return;
  const LONG index = IndexInItem(para);
  m_list.Queue(bxSelectCmd(ItemObject(para), index, 0, index, Size(para->text)));
  m_list.Queue(bxStyleCmd(ItemObject(para), style));
}

// Turns a slide's title into body text by merging the slide into the one before it. The index must
// be valid, which ChangeLevel checks. The first slide has nothing to merge into and is refused.
bool bxOutlineEditor::DemoteTitle(long index) {
  bxOutlinePara* para = m_model.Para(index);
  bxOutlineSlide* slide = para->item->slide;
  const long slideIndex = m_model.FindSlideIndex(slide);
  if (slideIndex <= 0) return false;
  // An untitled slide gets its title item in the same list as the merge.
  if (m_model.IsPlaceholder(para) && !QueueTitleItem(para)) return false;
  FlushTyping();
  m_list.Queue(bxObjectCmd(kCmdMergeSlide, para->item->item));
  bxOutlineSlide* previous = m_model.Lists().slides[static_cast<size_t>(slideIndex - 1)].get();
  // The items are handed to the previous slide before the slide record is destroyed, or they would
  // point at freed memory.
  for (auto& item : m_model.Lists().items)
    if (item->slide == slide) item->slide = previous;
  EraseRecord(m_model.Lists().slides, slide);
  m_model.RelinkOutline();
  const bxFlushResult sent = FlushCommands();
  if (sent.dropped) return false;
  // The style the engine answered for the merge decides whether the item counts as a subtitle or
  // as body text.
  const WORD style = sent.createdStyle > 0 ? static_cast<WORD>(sent.createdStyle) : kStyleBodyText;
  if (m_model.FindParagraphIndex(para) >= 0) {
    para->style = style;
    para->item->placeholderKind = style == kStyleSubtitle ? kPlaceSubtitle : kPlaceBody;
    Touched(para);
  }
  return true;
}

// Makes a body paragraph the title of a new slide behind its own. Take an item with A, B and C
// where B is promoted: the item is duplicated, the original is cut down to A, B is copied into the
// new title, and the duplicate is cut down to C and moved to the new slide. When nothing stands
// before the paragraph, the original item itself plays the duplicate's part.
bool bxOutlineEditor::PromoteBody(long index, WORD style) {
  bxOutlinePara* para = m_model.Para(index);
  bxOutlineItem* source = para->item;
  bxOutlineSlide* slide = source->slide;
  bxOutlineLists& lists = m_model.Lists();
  const int i = IndexInItem(para);
  const int n = source->paraCount;
  const bool hasBefore = i > 0;
  const bool hasAfter = i < n - 1;
  FlushTyping();
  qxObject* sourceObject = source->item;
  qxObject* worked = sourceObject;
  if (hasBefore) {
    worked = m_model.Handles().Add(kPendingItem);
    if (worked == nullptr) return false;
    m_list.Queue(bxObjectCmd(kCmdDuplicate, worked, sourceObject));
    const bxOutlinePara* before = m_model.Para(index - 1);
    const bxOutlinePara* last = m_model.Para(index + (n - 1 - i));
    // Starts at the end of the paragraph before, so that its break goes too and no empty paragraph
    // is left behind.
    m_list.Queue(bxSelectCmd(sourceObject, i - 1, Size(before->text), n - 1, Size(last->text)));
    m_list.Queue(bxObjectCmd(kCmdDelete, sourceObject));
  }
  qxObject* slideHandle = m_model.Handles().Add(kPendingSlide);
  qxObject* titleHandle = m_model.Handles().Add(kPendingItem);
  if (slideHandle == nullptr || titleHandle == nullptr) return false;
  m_list.Queue(bxObjectCmd(kCmdCreateSlide, slideHandle, slide->slide));
  m_list.Queue(bxObjectCmd(kCmdCreateTitle, titleHandle, slideHandle));
  if (!para->text.empty()) {
    // The duplicate still holds all n paragraphs, so the paragraph has the same index i in worked
    // as in the source.
    m_list.Queue(bxSelectCmd(worked, i, 0, i, Size(para->text)));
    m_list.Queue(bxObjectCmd(kCmdCopy, worked));
    m_list.Queue(bxCaretCmd(titleHandle, 0, 0));
    m_list.Queue(bxObjectCmd(kCmdPaste, titleHandle));
    m_list.Queue(bxStyleCmd(titleHandle, style));
  }
  // Through the paragraph's break when paragraphs follow it.
  m_list.Queue(hasAfter ? bxSelectCmd(worked, 0, 0, i + 1, 0) : bxSelectCmd(worked, 0, 0, i, Size(para->text)));
  m_list.Queue(bxObjectCmd(kCmdDelete, worked));
  if (hasAfter) {
    // The engine's text gives a joined paragraph the first one's style: the
    // paragraphs left in the item take their own again.
    for (int k = i + 1; k < n; ++k) {
      const bxOutlinePara* left = m_model.Para(index + (k - i));
      // The delete above removed paragraphs 0 to i, so what was paragraph k is now k - i - 1: with
      // i = 1, C moves from 2 to 0.
      m_list.Queue(bxSelectCmd(worked, k - i - 1, 0, k - i - 1, Size(left->text)));
      m_list.Queue(bxStyleCmd(worked, left->style));
    }
  }
  m_list.Queue(bxObjectCmd(kCmdItemsToNextSlide, worked));
  // With no paragraphs behind the promoted one, worked has been emptied. It still had to exist for
  // the command before, which names it as the place from which items move.
  if (!hasAfter) m_list.Queue(bxObjectCmd(kCmdDeleteObject, worked));

  // The same change in the records: a new slide after this one, titled by
  // the paragraph, takes the paragraphs after it and the items after its item.
  auto [newSlide, title] = NewTitledSlide(slideHandle, titleHandle);
  const long sourceAt = m_model.FindItemIndex(source);
  // The items of a slide stand together, so the first one of another slide ends the run.
  for (long k = sourceAt + 1; k < static_cast<long>(lists.items.size()) && lists.items[k]->slide == slide; ++k)
    lists.items[k]->slide = newSlide.get();
  bxOutlineItem* rest = nullptr;
  if (hasAfter && hasBefore) {
    auto copy = std::make_unique<bxOutlineItem>();
    copy->item = worked;
    copy->placeholderKind = source->placeholderKind;
    copy->slide = newSlide.get();
    rest = copy.get();
    InsertAt(lists.items, sourceAt + 1, std::move(copy));
  } else if (hasAfter) {
    source->slide = newSlide.get();
    rest = source;
  }
  // No paragraph record changes place: A, B, C is already the right order across both slides, and
  // only the item each belongs to changes. With nothing behind the paragraph, rest is null and the
  // loop does not run.
  for (int k = i + 1; k < n; ++k) m_model.Para(index + (k - i))->item = rest;
  para->item = title.get();
  para->style = style;
  Touched(para);
  // The title goes in front of the source only when the source moves whole to the new slide.
  // Otherwise it goes right behind it, which pushes a copy inserted there before to third place:
  // source, title, copy.
  InsertAt(lists.items, hasBefore || !hasAfter ? sourceAt + 1 : sourceAt, std::move(title));
  // The source held nothing but the promoted paragraph, which now belongs to the title.
  if (!hasBefore && !hasAfter) EraseRecord(lists.items, source);
  InsertAt(lists.slides, m_model.FindSlideIndex(slide) + 1, std::move(newSlide));
  m_model.RelinkOutline();
  FlushCommands();
  return true;
}

// With relative set, value is added to each paragraph's level; otherwise it is the style to give,
// from 1 to 10. With test set, it answers whether the change is allowed and touches nothing.
// Returns false also when just some of the paragraphs could not be changed.
bool bxOutlineEditor::ChangeLevel(long first, long last, int value, bool relative, bool test) {
  if (m_model.Para(first) == nullptr || m_model.Para(last) == nullptr || last < first) return false;
  // The outline must begin with a title, so its first paragraph takes no relative change and only
  // the two title styles.
  if (first == 0 && (relative || (value != kStylePresentationTitle && value != kStyleSlideTitle))) return false;
  int lowest = kDeepestLevel;
  int highest = 0;
  for (long i = first; i <= last; ++i) {
    lowest = std::min(lowest, m_model.GetLevel(m_model.Para(i)));
    highest = std::max(highest, m_model.GetLevel(m_model.Para(i)));
  }
  // One paragraph that would leave the range refuses the whole change: levels 0 and 2 moved by -1
  // give a lowest of -1.
  if (relative && (lowest + value < 0 || highest + value > kDeepestLevel)) return false;
  if (!relative && (value < 1 || value > 10)) return false;
  if (test) return true;
  FlushTyping();
  // Held as pointers and looked up again one by one, since an earlier change in the run can alter
  // the lists.
  std::vector<bxOutlinePara*> paras;
  for (long i = first; i <= last; ++i) paras.push_back(m_model.Para(i));
  bool all = true;
  const int rebuilds = m_rebuilds;
  for (bxOutlinePara* para : paras) {
    // Once the outline is built again from the engine these records are gone.
    if (m_rebuilds != rebuilds) return false;
    const long index = m_model.FindParagraphIndex(para);
    if (index < 0) {
      all = false;
      continue;
    }
    const int level = relative ? m_model.GetLevel(para) + value : bxLevelOfStyle(value, false);
    const WORD style = relative ? bxStyleForLevel(level, para->style) : static_cast<WORD>(value);
    const bool title = m_model.IsInTitleItem(para);
    // Crossing the line between title and body changes the slides themselves; only changes that
    // stay on one side are a matter of style.
    if (title && level > 0) {
      if (!DemoteTitle(index)) {
        all = false;
        continue;
      }
      // DemoteTitle has already given the paragraph its style for the first body level, so only
      // deeper levels need another.
      if (level > 1) SetStyle(para, style);
    } else if (!title && level == 0) {
      if (!PromoteBody(index, style)) all = false;
    } else {
      SetStyle(para, style);
    }
  }
  m_model.RelinkOutline();
  // Sends the styles that SetStyle only queued.
  FlushCommands();
  m_model.UpdateChildFlags();
  return all;
}

// Joins a title to the end of the paragraph before it and gives the rest of its slide to that
// paragraph's slide. Returns the previous paragraph and the offset of the seam: "Ab" and "cd" give
// 2.
std::pair<long, int> bxOutlineEditor::MergeIntoPrevious(long index) {
  bxOutlinePara* title = m_model.Para(index);
  if (title == nullptr || index == 0 || !m_model.IsInTitleItem(title)) return {-1, 0};
  bxOutlinePara* previous = m_model.Para(index - 1);
  // An untitled previous slide needs a real title item to receive the text.
  if (m_model.IsPlaceholder(previous) && !CreateTitleItem(index - 1)) return {-1, 0};
  FlushTyping();
  bxOutlineSlide* slide = title->item->slide;
  const int join = static_cast<int>(previous->text.size());
  if (m_model.IsPlaceholder(title)) {
    // Without a title item the merge names the slide itself.
    m_list.Queue(bxObjectCmd(kCmdMergeSlide, slide->slide));
  } else {
    qxObject* titleItem = ItemObject(title);
    if (!title->text.empty()) {
      const LONG at = IndexInItem(previous);
      m_list.Queue(bxSelectCmd(titleItem, 0, 0, 0, Size(title->text)));
      m_list.Queue(bxObjectCmd(kCmdCopy, titleItem));
      m_list.Queue(bxCaretCmd(ItemObject(previous), at, join));
      m_list.Queue(bxObjectCmd(kCmdPaste, ItemObject(previous)));
      previous->text += title->text;
      // Sized after the record has grown, so the range covers the joined text and all of it takes
      // the previous paragraph's style.
      m_list.Queue(bxSelectCmd(ItemObject(previous), at, 0, at, Size(previous->text)));
      m_list.Queue(bxStyleCmd(ItemObject(previous), previous->style));
    }
    m_list.Queue(bxObjectCmd(kCmdMergeSlide, titleItem));
    // The title's text already stands in the previous paragraph, so the item left by the merge
    // would show it twice.
    m_list.Queue(bxObjectCmd(kCmdDeleteObject, titleItem));
  }
  bxOutlineSlide* before = previous->item->slide;
  // Saved now because the title paragraph is destroyed before its item is.
  bxOutlineItem* titleRecord = title->item;
  for (auto& item : m_model.Lists().items)
    if (item->slide == slide) item->slide = before;
  EraseRecord(m_model.Lists().paras, title);
  EraseRecord(m_model.Lists().items, titleRecord);
  EraseRecord(m_model.Lists().slides, slide);
  Touched(previous);
  m_model.RelinkOutline();
  FlushCommands();
  m_model.UpdateChildFlags();
  return {m_model.FindParagraphIndex(previous), join};
}

// Deletes body paragraphs only: a single title in the range refuses it all, so no slide loses its
// title here.
bool bxOutlineEditor::DeleteParagraphs(long first, long last) {
  if (m_model.Para(first) == nullptr || m_model.Para(last) == nullptr || last < first) return false;
  for (long i = first; i <= last; ++i)
    if (m_model.IsInTitleItem(m_model.Para(i))) return false;
  FlushTyping();
  bxOutlineLists& lists = m_model.Lists();
  // Item by item from the back, so that the indexes in front stay true.
  for (long end = last; end >= first;) {
    bxOutlineItem* item = m_model.Para(end)->item;
    long start = end;
    while (start > first && m_model.Para(start - 1)->item == item) --start;
    const int a = IndexInItem(m_model.Para(start));
    const int b = IndexInItem(m_model.Para(end));
    const int n = item->paraCount;
    if (a == 0 && b == n - 1) {
      m_list.Queue(bxObjectCmd(kCmdDeleteObject, item->item));
    } else if (b < n - 1) {
      // Ends at the start of the following paragraph, so the last deleted break goes along.
      m_list.Queue(bxSelectCmd(item->item, a, 0, b + 1, 0));
      m_list.Queue(bxObjectCmd(kCmdDelete, item->item));
    } else {
      // At the item's end there is no break behind the range, so the one in front is taken in a
      // second step. Deleting 2 and 3 of four paragraphs first clears (2, 0) to the end of 3, then
      // removes the break between 1 and 2. Paragraph a - 1 exists, because a is not 0 here.
      m_list.Queue(bxSelectCmd(item->item, a, 0, b, Size(m_model.Para(end)->text)));
      m_list.Queue(bxObjectCmd(kCmdDelete, item->item));
      const LONG breakAt = static_cast<LONG>(m_model.Para(start - 1)->text.size());
      m_list.Queue(bxSelectCmd(item->item, a - 1, breakAt, a, 0));
      m_list.Queue(bxObjectCmd(kCmdDelete, item->item));
    }
    lists.paras.erase(lists.paras.begin() + start, lists.paras.begin() + end + 1);
    if (a == 0 && b == n - 1) EraseRecord(lists.items, item);
    m_model.RelinkOutline();
    end = start - 1;
  }
  FlushCommands();
  m_model.UpdateChildFlags();
  return true;
}

// Moves whole slides: the range must start at a title and is stretched to the end of its last
// slide. A negative direction moves it up by one slide, a positive one down by one, and 0 moves it
// before the title at target, or to the end when target is negative.
bool bxOutlineEditor::MoveParagraphs(long first, long last, int direction, long target, bool test) {
  const bxOutlinePara* head = m_model.Para(first);
  if (head == nullptr || m_model.Para(last) == nullptr || last < first) return false;
  last = m_model.LastSubpoint(last);
  bool titles = false;
  for (long i = first; i <= last; ++i) titles = titles || m_model.IsInTitleItem(m_model.Para(i));
  if (!titles) return false;  // paragraphs within slides keep their places
  if (!m_model.IsInTitleItem(head)) return false;
  last = SlideEnd(last);
  const long count = static_cast<long>(m_model.ParaCount());
  if (direction < 0) {
    if (first < 1) return false;
    target = m_model.FindParagraphIndex(m_model.Para(first - 1)->item->slide->firstItem->firstPara);
  } else if (direction > 0) {
    if (last >= count - 1) return false;
    // Moving down by one means landing before the slide after the next. With slides starting at 0,
    // 3 and 5, the first one gets target 5; when no slide follows the next one, the target is -1,
    // the end.
    const long after = SlideEnd(last + 1) + 1;
    target = after < count ? after : -1;
  } else if (target >= 0 && (target >= count || !m_model.IsInTitleItem(m_model.Para(target)) ||
                              (target >= first && target <= last + 1))) {
    // A target inside the run is refused, and so is the one right behind it, where the move would
    // change nothing.
    return false;
  }
  if (test) return true;
  return MoveSlides(first, last, target);
}

bool bxOutlineEditor::MoveSlides(long first, long last, long target) {
  FlushTyping();
  bxOutlineLists& lists = m_model.Lists();
  const long firstSlide = m_model.FindSlideIndex(m_model.Para(first)->item->slide);
  const long lastSlide = m_model.FindSlideIndex(m_model.Para(last)->item->slide);
  bxOutlineSlide* before = target >= 0 ? m_model.Para(target)->item->slide : nullptr;
  m_list.Queue(bxObjectCmd(kCmdMoveSlides, lists.slides[firstSlide]->slide, lists.slides[lastSlide]->slide,
                           before != nullptr ? before->slide : bxToTheEnd()));
  // Take the run's records out and put them back before the target's.
  auto cut = [](auto& list, long from, long to) {
    std::remove_reference_t<decltype(list)> run;
    // Moving the owners out leaves empty slots, which the erase below removes; the records keep
    // their addresses, so links between them hold.
    for (long k = from; k <= to; ++k) run.push_back(std::move(list[k]));
    list.erase(list.begin() + from, list.begin() + to + 1);
    return run;
  };
  // Found before anything is cut, since afterwards Para(first) would name another record.
  const long firstItem = m_model.FindItemIndex(m_model.Para(first)->item);
  const long lastItem = m_model.FindItemIndex(m_model.Para(last)->item);
  auto paras = cut(lists.paras, first, last);
  auto items = cut(lists.items, firstItem, lastItem);
  auto slides = cut(lists.slides, firstSlide, lastSlide);
  const auto put = [](auto& list, auto& run, long at) {
    list.insert(list.begin() + at, std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
  };
  if (before == nullptr) {
    put(lists.paras, paras, static_cast<long>(lists.paras.size()));
    put(lists.items, items, static_cast<long>(lists.items.size()));
    put(lists.slides, slides, static_cast<long>(lists.slides.size()));
  } else {
    // Looked up after the cut because indexes have shifted: with paragraphs 0 to 2 taken out, a
    // target at 5 is now at 2.
    put(lists.paras, paras, m_model.FindParagraphIndex(before->firstItem->firstPara));
    put(lists.items, items, m_model.FindItemIndex(before->firstItem));
    put(lists.slides, slides, m_model.FindSlideIndex(before));
  }
  m_model.RelinkOutline();
  FlushCommands();
  m_model.UpdateChildFlags();
  return true;
}

void bxOutlineEditor::RefreshPlaceholderStyles() {
  FlushTyping();
  m_model.RelinkOutline();
  // Items keep their paragraphs' order, so each item's first paragraph is
  // looked for from where the last item's ended: one pass, not one search
  // per paragraph.
  long next = 0;
  for (auto& item : m_model.Lists().items) {
    // The first item of a slide counts as its title whatever kind the engine would give; for the
    // others the engine is asked.
    const bool title = item->slide->firstItem == item.get();
    qxObject* object = m_model.Resolve(item->item);
    item->placeholderKind = title ? kPlaceTitle : object != nullptr ? m_engine->PlaceholderKind(object) : kPlaceNone;
    if (title || object == nullptr || item->firstPara == nullptr) continue;
    long index = next;
    while (m_model.Para(index) != nullptr && m_model.Para(index) != item->firstPara) ++index;
    if (m_model.Para(index) == nullptr) index = m_model.FindParagraphIndex(item->firstPara);
    for (bxOutlinePara* para = m_model.Para(index); para != nullptr && para->item == item.get();
         para = m_model.Para(++index)) {
      const LONG kind = item->placeholderKind;
      // Keeps style and placeholder in step: subtitle style belongs in a subtitle placeholder and
      // turns to body text elsewhere, and body text in a subtitle placeholder turns to subtitle.
      if ((kind == kPlaceNone || kind == kPlaceBody) && para->style == kStyleSubtitle) SetStyle(para, kStyleBodyText);
      else if (kind == kPlaceSubtitle && para->style == kStyleBodyText) SetStyle(para, kStyleSubtitle);
    }
    next = std::max(0L, index);
    if (!m_list.Empty()) FlushCommands();
  }
}

// Mode 1 collapses, 2 toggles and other values expand. Only flags in the records change, and
// nothing is queued for the engine. A paragraph without subpoints is left alone.
void bxOutlineEditor::ExpandCollapse(long index, int mode, bool recursive) {
  bxOutlinePara* para = m_model.Para(index);
  if (para == nullptr || (para->flags & kParaHasSubpoints) == 0) return;
  const bool collapse = mode == 1 || (mode == 2 && (para->flags & kParaCollapsed) == 0);
  const long last = m_model.LastSubpoint(index);
  long hiddenUntil = -1;  // the subpoints of a collapsed subpoint stay hidden when expanding
  for (long i = index + 1; i <= last; ++i) {
    bxOutlinePara* sub = m_model.Para(i);
    if (collapse) {
      sub->flags |= kParaHidden;
    } else if (recursive || i > hiddenUntil) {
      sub->flags &= ~kParaHidden;
    }
    // A recursive call also sets the subpoints' own state, so nothing below stays collapsed after
    // expanding. Otherwise each keeps its state: expanding 1 over subpoints 2, 3 and 4, where a
    // collapsed 2 holds 3, shows 2 and 4 but not 3.
    if (recursive && (sub->flags & kParaHasSubpoints) != 0)
      sub->flags = collapse ? sub->flags | kParaCollapsed : sub->flags & ~kParaCollapsed;
    if (!collapse && !recursive && i > hiddenUntil && (sub->flags & kParaCollapsed) != 0)
      hiddenUntil = m_model.LastSubpoint(i);
  }
  para->flags = collapse ? para->flags | kParaCollapsed : para->flags & ~kParaCollapsed;
}

// Steps from one outermost paragraph to the next, as the recursive call has dealt with everything
// beneath. In mode 2 each of them toggles by its own state.
void bxOutlineEditor::ExpandCollapseAll(int mode) {
  for (long i = 0; i < static_cast<long>(m_model.ParaCount());) {
    ExpandCollapse(i, mode, true);
    i = m_model.LastSubpoint(i) + 1;
  }
}
