/*
 * Keeps the outline as three flat lists of slides, items and paragraphs, filled by the engine's
 * paragraph walk. Back links (paragraph to item, item to slide) and list order are the ground
 * truth; successful inserts and all removals end in RelinkOutline, which derives first-child links
 * and counts from them. Slide fields may hold pending handles, so they are compared through
 * Resolve. Subpoint flags are a separate step: they are current only after UpdateChildFlags.
 */
#include "outline/outline_model.h"

#include <algorithm>
#include <new>

#include "outline/outline_levels.h"

namespace {

// A linear search by address, so a null or foreign pointer gives -1 and each call costs a pass
// over the list.
template <typename T>
long IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* record) {
  const auto found =
      std::find_if(list.begin(), list.end(), [record](const std::unique_ptr<T>& r) { return r.get() == record; });
  return found == list.end() ? -1 : static_cast<long>(found - list.begin());
}

// Only the owning pointers move, so records keep their addresses and the links between them stay
// valid.
template <typename T>
void MoveAll(std::vector<std::unique_ptr<T>>& from, std::vector<std::unique_ptr<T>>& to, size_t at) {
  to.insert(to.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(from.begin()),
            std::make_move_iterator(from.end()));
  from.clear();
}

}  // namespace

// Null outside the range is what ends the walks that step on to index + 1, here and in the view.
bxOutlinePara* bxOutlineModel::Para(long index) const {
  return index >= 0 && index < static_cast<long>(m_lists.paras.size()) ? m_lists.paras[index].get() : nullptr;
}

bxOutlineItem* bxOutlineModel::AddItem(bxOutlineLists& into, bxOutlineSlide* slide, qxObject* item, LONG kind) {
  auto record = std::make_unique<bxOutlineItem>();
  record->item = item;
  record->slide = slide;
  record->placeholderKind = kind;
  into.items.push_back(std::move(record));
  return into.items.back().get();
}

// The item's first paragraph and count are kept up while building, so a fresh list is consistent
// even before a relink.
bxOutlinePara* bxOutlineModel::AddPara(bxOutlineLists& into, bxOutlineItem* item, const char* text, LONG style) {
  auto record = std::make_unique<bxOutlinePara>();
  record->item = item;
  record->text = text != nullptr ? text : "";
  record->style = static_cast<WORD>(style);
  into.paras.push_back(std::move(record));
  if (item->firstPara == nullptr) item->firstPara = into.paras.back().get();
  ++item->paraCount;
  return into.paras.back().get();
}

// Every slide gets a title item with at least one paragraph. When the walk does not open with a
// title, that item has a null object and shows the placeholder text in the presentation title
// style; other code can then rely on the first item being the title.
bxOutlineSlide* bxOutlineModel::BuildSlideOutline(bxOutlineEngine& engine, qxObject* slide, bxOutlineLists& into) {
  try {
    into.slides.push_back(std::make_unique<bxOutlineSlide>());
    bxOutlineSlide* record = into.slides.back().get();
    record->slide = slide;
    qxOutlineParagraph paragraph{};
    const LONG first = engine.GetParagraph(slide, &paragraph);
    const bool titled = first == qxOK && paragraph.item != nullptr && paragraph.title != 0;
    bxOutlineItem* item = AddItem(into, record, titled ? paragraph.item : nullptr, kPlaceTitle);
    record->firstItem = item;
    AddPara(into, item, titled ? static_cast<const char*>(paragraph.text) : m_placeholderText.c_str(),
            titled ? paragraph.style : kStylePresentationTitle);
    record->itemCount = 1;
    if (first != qxOK || paragraph.item == nullptr) return record;
    // The first call has already taken a body paragraph here. Clearing the walk's record starts it
    // over, so the loop below meets that paragraph again and adds it.
    if (!titled) paragraph = qxOutlineParagraph{};
    // Starting from the title's object lets further title paragraphs join the title record.
    // Objects T, T, B, B give two items with two paragraphs each.
    qxObject* previous = titled ? paragraph.item : nullptr;
    for (int step = 0; engine.GetParagraph(slide, &paragraph) == qxOK && paragraph.item != nullptr; ++step) {
      // A change of object opens a new item record, so the paragraphs of one item have to come one
      // after another.
      if (paragraph.item != previous) {
        item = AddItem(into, record, paragraph.item, engine.PlaceholderKind(paragraph.item));
        previous = paragraph.item;
        ++record->itemCount;
      }
      AddPara(into, item, paragraph.text, paragraph.style);
    }
    return record;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Destroys every record first: record pointers held from before this call are dead, whether it
// succeeds or not.
bool bxOutlineModel::RebuildOutline(bxOutlineEngine& engine) {
  m_lists = bxOutlineLists{};
  for (qxObject* slide : engine.Slides())
    if (BuildSlideOutline(engine, slide, m_lists) == nullptr) return false;
  RelinkOutline();
  return true;
}

// The slide is built in a list of its own and room is reserved before anything is spliced, so a
// failed build or reservation leaves the outline's records as they were.
bool bxOutlineModel::InsertSlideOutline(bxOutlineEngine& engine, qxObject* slide, size_t before) {
  bxOutlineLists built;
  if (BuildSlideOutline(engine, slide, built) == nullptr) return false;
  before = std::min(before, m_lists.slides.size());
  size_t itemAt = m_lists.items.size();
  size_t paraAt = m_lists.paras.size();
  if (before < m_lists.slides.size()) {
    // The insertion points are where the following slide's first item and first paragraph stand
    // now, so they must be found before any list changes. With slides of 3 and 4 paragraphs,
    // inserting before slide 1 puts the new paragraphs at index 3. This needs each slide to have
    // an item with a paragraph.
    const bxOutlineItem* first = m_lists.slides[before]->firstItem;
    itemAt = static_cast<size_t>(FindItemIndex(first));
    paraAt = static_cast<size_t>(FindParagraphIndex(first->firstPara));
  }
  try {
    // With the capacity in place, the three moves below do not reallocate and the lists cannot end
    // up out of step halfway.
    m_lists.slides.reserve(m_lists.slides.size() + built.slides.size());
    m_lists.items.reserve(m_lists.items.size() + built.items.size());
    m_lists.paras.reserve(m_lists.paras.size() + built.paras.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  MoveAll(built.slides, m_lists.slides, before);
  MoveAll(built.items, m_lists.items, itemAt);
  MoveAll(built.paras, m_lists.paras, paraAt);
  RelinkOutline();
  return true;
}

void bxOutlineModel::RemoveSlideOutline(size_t slideIndex) {
  if (slideIndex >= m_lists.slides.size()) return;
  const bxOutlineSlide* slide = m_lists.slides[slideIndex].get();
  // Paragraphs go first, then items, then the slide: each test reads through a pointer into the
  // next list, which must still hold its records.
  std::erase_if(m_lists.paras, [slide](const std::unique_ptr<bxOutlinePara>& p) { return p->item->slide == slide; });
  std::erase_if(m_lists.items, [slide](const std::unique_ptr<bxOutlineItem>& i) { return i->slide == slide; });
  m_lists.slides.erase(m_lists.slides.begin() + static_cast<std::ptrdiff_t>(slideIndex));
  RelinkOutline();
}

// The slide must be given as a real object, since only the record's side is resolved. The new
// records start with no flags, so hidden and collapsed states are not carried over.
bool bxOutlineModel::RebuildSlide(bxOutlineEngine& engine, qxObject* slide) {
  for (size_t i = 0; i < m_lists.slides.size(); ++i) {
    if (Resolve(m_lists.slides[i]->slide) != slide) continue;
    RemoveSlideOutline(i);
    return InsertSlideOutline(engine, slide, i);
  }
  return false;
}

// Walks the engine's slides and the records side by side and takes each mismatch for a new slide.
// With records A, C and slides A, B, C, B goes in at 1 and C then matches at 2. It relies on the
// known slides having kept their order.
bool bxOutlineModel::SyncAddedSlides(bxOutlineEngine& engine) {
  size_t at = 0;
  for (qxObject* slide : engine.Slides()) {
    if (at < m_lists.slides.size() && Resolve(m_lists.slides[at]->slide) == slide) {
      ++at;
      continue;
    }
    if (!InsertSlideOutline(engine, slide, at)) return false;
    ++at;
  }
  return true;
}

// The reverse walk: a record that does not match the next engine slide is dropped. With records A,
// B, C and slides A, C, B goes at index 1; the index stays put because C has moved into its place.
bool bxOutlineModel::SyncRemovedSlides(bxOutlineEngine& engine) {
  const std::vector<qxObject*> slides = engine.Slides();
  size_t walked = 0;
  for (size_t i = 0; i < m_lists.slides.size();) {
    if (walked < slides.size() && Resolve(m_lists.slides[i]->slide) == slides[walked]) {
      ++walked;
      ++i;
    } else {
      RemoveSlideOutline(i);
    }
  }
  return true;
}

// Everything is cleared before counting, and the first child met in list order wins, so the lists
// must be in display order and the back links right.
void bxOutlineModel::RelinkOutline() {
  for (auto& slide : m_lists.slides) {
    slide->firstItem = nullptr;
    slide->itemCount = 0;
  }
  for (auto& item : m_lists.items) {
    item->firstPara = nullptr;
    item->paraCount = 0;
    if (item->slide->firstItem == nullptr) item->slide->firstItem = item.get();
    ++item->slide->itemCount;
  }
  for (auto& para : m_lists.paras) {
    if (para->item->firstPara == nullptr) para->item->firstPara = para.get();
    ++para->item->paraCount;
  }
}

// Looking at the next paragraph is enough, because subpoints follow their parent directly. A title
// may have its subpoints in another item; other paragraphs only within their own.
void bxOutlineModel::UpdateChildFlags() {
  const long n = static_cast<long>(m_lists.paras.size());
  for (long i = 0; i < n; ++i) {
    bxOutlinePara* para = m_lists.paras[i].get();
    const bxOutlinePara* next = i + 1 < n ? m_lists.paras[i + 1].get() : nullptr;
    const bool has = next != nullptr && GetLevel(next) > GetLevel(para) &&
                     (IsInTitleItem(para) || next->item == para->item);
    para->flags = has ? para->flags | kParaHasSubpoints : para->flags & ~kParaHasSubpoints;
  }
}

int bxOutlineModel::GetLevel(const bxOutlinePara* para) const {
  return bxLevelOfStyle(para->style, para->item->placeholderKind == kPlaceTitle);
}

// Goes by position in the slide, while GetLevel goes by the item's placeholder kind.
bool bxOutlineModel::IsInTitleItem(const bxOutlinePara* para) const {
  return para->item->slide->firstItem == para->item;
}

bool bxOutlineModel::IsItemLastParagraph(const bxOutlinePara* para) const {
  const long index = FindParagraphIndex(para);
  const bxOutlinePara* next = Para(index + 1);
  return next == nullptr || next->item != para->item;
}

long bxOutlineModel::FindParagraphIndex(const bxOutlinePara* para) const { return IndexIn(m_lists.paras, para); }
long bxOutlineModel::FindItemIndex(const bxOutlineItem* item) const { return IndexIn(m_lists.items, item); }
long bxOutlineModel::FindSlideIndex(const bxOutlineSlide* slide) const { return IndexIn(m_lists.slides, slide); }

int bxOutlineModel::ParagraphIndexInItem(const bxOutlinePara* para) const {
  const long index = FindParagraphIndex(para);
  const long first = FindParagraphIndex(para->item->firstPara);
  return index < 0 || first < 0 ? -1 : static_cast<int>(index - first);
}

// Runs on while paragraphs are deeper than the starting one. Levels 1, 2, 3, 2, 1 in one item give
// index 3 from index 0. From a title it crosses items and stops at the next slide's title, which
// is level 0. An index outside the list comes back unchanged.
long bxOutlineModel::LastSubpoint(long index) const {
  const bxOutlinePara* para = Para(index);
  if (para == nullptr) return index;
  const int level = GetLevel(para);
  const bool title = IsInTitleItem(para);
  long last = index;
  for (long i = index + 1; const bxOutlinePara* next = Para(i); ++i) {
    if (GetLevel(next) <= level || (!title && next->item != para->item)) break;
    last = i;
  }
  return last;
}

void bxOutlineModel::ResolvePending() {
  for (auto& slide : m_lists.slides)
    if (slide->slide != nullptr && bxIsHandle(slide->slide)) slide->slide = Resolve(slide->slide);
  for (auto& item : m_lists.items)
    if (item->item != nullptr && bxIsHandle(item->item)) item->item = Resolve(item->item);
  // Emptied last, since the loops above look the handles up in this table.
  m_handles.Clear();
}
