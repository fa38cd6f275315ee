// The outline's edits apart from its window: the local text and records
// change first, and each change queues the engine commands that make the
// same change in the presentation, sent as one edit list. Consecutive
// typing and deleting in one place is batched into one command.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "outline/edit_list.h"
#include "outline/outline_model.h"

// The pending typing: one insertion or one deletion, in one paragraph, from one offset.
struct bxOutlineTyping {
  bxOutlinePara* para = nullptr;
  int start = 0;
  int deleteCount = 0;
  std::string text;
  bool Pending() const { return para != nullptr && (deleteCount > 0 || !text.empty()); }
};

// How Enter makes its paragraph.
enum class bxNewParagraph { kSameStyle, kSlide, kBodyItem };

class bxOutlineEditor {
 public:
  bxOutlineEditor(bxOutlineModel& model, bxOutlineEngine& engine) : m_model(model), m_engine(&engine) {}

  void SetEngine(bxOutlineEngine& engine) { m_engine = &engine; }
  void SetViewPort(qxObject* viewPort) { m_viewPort = viewPort; }
  void SetMasterName(std::string master) { m_master = std::move(master); }
  bxOutlineModel& Model() { return m_model; }
  bool Busy() const { return m_busy; }
  const bxOutlineTyping& Typing() const { return m_typing; }

  // Queues a command; with flushTyping the typing goes first, with sendNow
  // the edit list goes.
  void QueueCommand(const qxOutlineCommandRec& command, bool sendNow, bool flushTyping);
  // Sends the typing and the queue as one edit list; rebuilds the outline
  // from the engine when commands had to be dropped.
  bxFlushResult FlushCommands();
  void AccumulateTyping(bxOutlinePara* para, int offset, const std::string& text);
  void AccumulateDeletion(bxOutlinePara* para, int offset, int count);
  void FlushTyping();

  // Text at an offset of a paragraph (a title placeholder first gets its
  // title item); the offset after it.
  int InsertText(long para, int offset, const std::string& text);
  // Deletes count characters at offset.
  void DeleteText(long para, int offset, int count);
  // Enter at the offset: the index of the new paragraph, -1 when refused.
  long NewParagraph(long para, int offset, bxNewParagraph kind);
  // Paragraphs pasted at the offset of a body paragraph in one edit list:
  // the first joins the paragraph, the others follow it in its item with
  // their own styles (0: the paragraph's). The paragraph and offset after
  // the last; para -1 when refused.
  // `progress` hears of each item filled: the paragraphs done and all.
  std::pair<long, int> PasteParagraphs(long para, int offset, const std::vector<std::pair<WORD, std::string>>& paras,
                                       const std::function<void(size_t, size_t)>& progress = {});
  // Gives the title placeholder its title item; FALSE when it has one or failed.
  bool CreateTitleItem(long para);
  // The same, queued for the next edit list.
  bool QueueTitleItem(bxOutlinePara* para);
  // Backspace at the start of a slide title: the title's text joins the
  // paragraph before and the slide's items move to the slide before. The
  // join's paragraph and offset; para -1 when refused.
  std::pair<long, int> MergeIntoPrevious(long title);

  // Level changes of paragraphs first..last, by a step (relative) or to a
  // style; in test mode only whether it is allowed.
  bool ChangeLevel(long first, long last, int value, bool relative, bool test);
  // Moves the slides of first..last (which starts at a title) up (-1),
  // down (+1), or before the title `target` (0; -1 the end).
  bool MoveParagraphs(long first, long last, int direction, long target, bool test);
  // Deletes whole paragraphs first..last; FALSE when refused or when the
  // range holds titles (Delete Slide(s) takes those).
  bool DeleteParagraphs(long first, long last);
  // The relinking of the active view: every item's placeholder kind read
  // again, and paragraphs whose style does not suit their item (a subtitle
  // in body text, body text under a subtitle) given the one that does.
  void RefreshPlaceholderStyles();
  // mode 0 expand, 1 collapse, 2 toggle.
  void ExpandCollapse(long para, int mode, bool recursive);
  void ExpandCollapseAll(int mode);

 private:
  void SetStyle(bxOutlinePara* para, WORD style);
  bool DemoteTitle(long para);
  bool PromoteBody(long para, WORD style);
  qxObject* ItemObject(const bxOutlinePara* para) const { return para->item->item; }
  int IndexInItem(const bxOutlinePara* para) const { return m_model.ParagraphIndexInItem(para); }
  void Touched(bxOutlinePara* para) { para->laidOut = false; }
  bool MoveSlides(long first, long last, long target);
  long SlideEnd(long para) const;

  bxOutlineModel& m_model;
  bxOutlineEngine* m_engine;
  bxOutlineEditList m_list;
  bxOutlineTyping m_typing;
  qxObject* m_viewPort = nullptr;
  std::string m_master = "1 Column";
  bool m_busy = false;
  int m_rebuilds = 0;  // how often a failed list made the outline the engine's again
};
