// The outline's command queue: commands wait here until the view sends
// them to the engine as one edit list (begin, the commands, end).
#pragma once

#include <platform/types.h>

#include <qnden50/text.h>

#include <deque>
#include <string>

class bxOutlineModel;
class bxOutlineEngine;

enum bxOutlineCode : LONG {
  kCmdBegin = 0,
  kCmdEnd = 1,
  kCmdSelect = 2,
  kCmdApplyStyle = 3,
  kCmdDelete = 5,
  kCmdCut = 6,
  kCmdCopy = 7,
  kCmdPaste = 8,
  kCmdMoveSlides = 9,
  kCmdInsert = 10,
  kCmdCreateTitle = 11,
  kCmdCreateBody = 12,
  kCmdCreateSlide = 13,
  kCmdDuplicate = 14,
  kCmdMergeSlide = 15,
  kCmdItemsToNextSlide = 16,
  kCmdDeleteObject = 17,
  kCmdMoveItems = 19,
};

// "To the end" for objects B and C.
inline qxObject* bxToTheEnd() { return reinterpret_cast<qxObject*>(static_cast<intptr_t>(-1)); }

// A range of the item's paragraphs from (p0, c0) up to, not including,
// (p1, c1), as the engine's selection takes it; a break is selected by
// ending at the start of the next paragraph.
qxOutlineCommandRec bxSelectCmd(qxObject* item, LONG p0, LONG c0, LONG p1, LONG c1);
qxOutlineCommandRec bxCaretCmd(qxObject* item, LONG p, LONG c);
qxOutlineCommandRec bxObjectCmd(LONG code, qxObject* a, qxObject* b = nullptr, qxObject* c = nullptr);
qxOutlineCommandRec bxInsertCmd(qxObject* item, const std::string& text);
qxOutlineCommandRec bxStyleCmd(qxObject* item, LONG style);

// What one edit list did.
struct bxFlushResult {
  bool sent = false;         // begin and end went
  LONG createdStyle = -1;    // the style the engine gave the last paragraph it made
  bool dropped = false;      // commands behind a failed one were dropped
};

class bxOutlineEditList {
 public:
  void Queue(const qxOutlineCommandRec& command) { m_queue.push_back(command); }
  bool Empty() const { return m_queue.empty(); }
  size_t Size() const { return m_queue.size(); }
  // Sends the queue as one edit list. A failed delete or paste is skipped;
  // a failed cut or copy takes the paste that needed it (and the select
  // before that paste) with it; any other failure drops the rest of the
  // queue, whose pending handles would mean nothing after this list. Then
  // the model's handles are resolved.
  bxFlushResult Flush(bxOutlineModel& model, bxOutlineEngine& engine, qxObject* viewPort, const std::string& master);

 private:
  std::deque<qxOutlineCommandRec> m_queue;
};
