// The outline in memory: the slide, item and paragraph records in display
// order, built from the engine's outline walk and kept in step with the
// slides the engine adds and removes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "outline/outline_engine.h"
#include "outline/outline_records.h"
#include "outline/pending_handles.h"

struct bxOutlineLists {
  std::vector<std::unique_ptr<bxOutlineSlide>> slides;
  std::vector<std::unique_ptr<bxOutlineItem>> items;
  std::vector<std::unique_ptr<bxOutlinePara>> paras;
};

class bxOutlineModel {
 public:
  explicit bxOutlineModel(std::string placeholderText) : m_placeholderText(std::move(placeholderText)) {}

  const std::string& PlaceholderText() const { return m_placeholderText; }
  bxOutlineLists& Lists() { return m_lists; }
  const bxOutlineLists& Lists() const { return m_lists; }
  size_t ParaCount() const { return m_lists.paras.size(); }
  bxOutlinePara* Para(long index) const;

  // Empties the lists and builds the outline of every slide; FALSE on
  // failure, with the slides built so far kept.
  bool RebuildOutline(bxOutlineEngine& engine);
  // Appends the slide's records to `into`; null on failure.
  bxOutlineSlide* BuildSlideOutline(bxOutlineEngine& engine, qxObject* slide, bxOutlineLists& into);
  // Builds the slide's outline and splices it in before the slide record
  // at `before` (the end when past the last).
  bool InsertSlideOutline(bxOutlineEngine& engine, qxObject* slide, size_t before);
  void RemoveSlideOutline(size_t slideIndex);
  // Builds the slide's records again in place; FALSE when the slide is not
  // in the outline.
  bool RebuildSlide(bxOutlineEngine& engine, qxObject* slide);
  bool SyncAddedSlides(bxOutlineEngine& engine);
  bool SyncRemovedSlides(bxOutlineEngine& engine);
  // Sets every record's first-child links and counts from the back links
  // and the order of the lists.
  void RelinkOutline();
  // Recomputes the has-subpoints flag of every paragraph.
  void UpdateChildFlags();

  int GetLevel(const bxOutlinePara* para) const;
  bool IsPlaceholder(const bxOutlinePara* para) const { return para->item->item == nullptr; }
  bool IsInTitleItem(const bxOutlinePara* para) const;
  bool IsItemFirstParagraph(const bxOutlinePara* para) const { return para->item->firstPara == para; }
  bool IsItemLastParagraph(const bxOutlinePara* para) const;
  long FindParagraphIndex(const bxOutlinePara* para) const;
  long FindItemIndex(const bxOutlineItem* item) const;
  long FindSlideIndex(const bxOutlineSlide* slide) const;
  // The paragraph's index within its item, -1 when it is not there.
  int ParagraphIndexInItem(const bxOutlinePara* para) const;
  // The last paragraph of the subpoints of `index` (itself when it has none).
  long LastSubpoint(long index) const;

  bxPendingHandles& Handles() { return m_handles; }
  qxObject* Resolve(qxObject* value) const { return m_handles.Resolve(value); }
  // Every slide and item field below the first object value takes its
  // resolved value; the table empties.
  void ResolvePending();

 private:
  bxOutlineItem* AddItem(bxOutlineLists& into, bxOutlineSlide* slide, qxObject* item, LONG kind);
  bxOutlinePara* AddPara(bxOutlineLists& into, bxOutlineItem* item, const char* text, LONG style);

  std::string m_placeholderText;
  bxOutlineLists m_lists;
  bxPendingHandles m_handles;
};
