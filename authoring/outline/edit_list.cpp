/*
 * Builds command records for the engine and drains the queue into one edit list. Flush sends the
 * queued records between a begin and an end command. Just before each send it swaps pending
 * handles for real objects through the model, and it stores the object each create or duplicate
 * answers, so that later commands in the same list can name it.
 */
#include "outline/edit_list.h"

#include "outline/outline_engine.h"
#include "outline/outline_model.h"

qxOutlineCommandRec bxSelectCmd(qxObject* item, LONG p0, LONG c0, LONG p1, LONG c1) {
  qxOutlineCommandRec r{};
  r.command = kCmdSelect;
  r.a = item;
  r.selection[0] = p0;
  r.selection[1] = c0;
  r.selection[2] = p1;
  r.selection[3] = c1;
  return r;
}

// A caret is a selection whose end column is -1, not a range whose two ends meet.
qxOutlineCommandRec bxCaretCmd(qxObject* item, LONG p, LONG c) { return bxSelectCmd(item, p, c, p, -1); }

qxOutlineCommandRec bxObjectCmd(LONG code, qxObject* a, qxObject* b, qxObject* c) {
  qxOutlineCommandRec r{};
  r.command = code;
  r.a = a;
  r.b = b;
  r.c = c;
  return r;
}

qxOutlineCommandRec bxInsertCmd(qxObject* item, const std::string& text) {
  qxOutlineCommandRec r = bxObjectCmd(kCmdInsert, item);
  r.text = text.c_str();
  return r;
}

qxOutlineCommandRec bxStyleCmd(qxObject* item, LONG style) {
  qxOutlineCommandRec r = bxObjectCmd(kCmdApplyStyle, item);
  r.style = style;
  r.selection[0] = style;
  return r;
}

bxFlushResult bxOutlineEditList::Flush(bxOutlineModel& model, bxOutlineEngine& engine, qxObject* viewPort,
                                       const std::string& master) {
  bxFlushResult result;
  if (m_queue.empty()) {
    model.ResolvePending();
    return result;
  }
  qxOutlineCommandRec begin{};
  begin.command = kCmdBegin;
  begin.text = master.c_str();
  // When begin fails nothing has been popped, so the queue stays whole for the next flush and sent
  // stays false.
  if (engine.Command(&begin) != qxOK || begin.editList == nullptr) return result;
  while (!m_queue.empty()) {
    qxOutlineCommandRec command = m_queue.front();
    m_queue.pop_front();
    command.editList = begin.editList;
    // Kept before Resolve replaces it: the new object is filed under the pending handle that later
    // commands still carry.
    qxObject* handle = command.a;
    command.a = model.Resolve(command.a);
    command.b = model.Resolve(command.b);
    command.c = model.Resolve(command.c);
    if (engine.Command(&command) == qxOK) {
      const LONG code = command.command;
      // The engine answers the object it made in C.
      if (code >= kCmdCreateTitle && code <= kCmdDuplicate) model.Handles().Set(handle, command.c);
      if (code == kCmdCreateTitle || code == kCmdCreateBody || code == kCmdCreateSlide || code == kCmdMergeSlide)
        result.createdStyle = command.style;
      continue;
    }
    switch (command.command) {
      case kCmdDelete:
      case kCmdPaste: break;
      case kCmdCut:
      case kCmdCopy:
        if (!m_queue.empty() && m_queue.front().command == kCmdPaste) {
          m_queue.pop_front();
        } else if (m_queue.size() >= 2 && m_queue[0].command == kCmdSelect && m_queue[1].command == kCmdPaste) {
          m_queue.pop_front();
          m_queue.pop_front();
        }
        break;
      default:
        // Emptying the queue ends the loop, and the end command below still closes the list that
        // begin opened.
        m_queue.clear();
        result.dropped = true;
        break;
    }
  }
  qxOutlineCommandRec end{};
  end.command = kCmdEnd;
  end.editList = begin.editList;
  end.notifyPort = viewPort;
  engine.Command(&end);
  result.sent = true;
  model.ResolvePending();
  return result;
}
