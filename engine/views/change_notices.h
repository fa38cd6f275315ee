// Change notices: window messages 1224 to 1226 sent to the client windows of
// the view ports that a change concerns, in registry order.
#pragma once

#include <qnden50/views.h>

#include "model/records.h"
#include "model/upcalls.h"

struct qxViewPort;
struct qxSelectionList;

// How a message reaches a port's window: sent and handled at once, sent
// with a time-out that gives up on a hung window, or posted without waiting.
enum class vwSendMode { kDirect, kTimeout, kNotify };
// The reply of the window of the port's client data; 0 without one.
LRESULT vwSendToPort(const qxViewPort& port, UINT message, LPARAM lParam, vwSendMode mode = vwSendMode::kDirect);

// The presentation a container belongs to, climbing its parents; null when
// the top is not a presentation.
qxObject* vwPresentationOf(qxObject* container);

class vwNotice {
 public:
  virtual ~vwNotice() = default;
  // The base test: a port is concerned when it shows the notice's presentation (or it has none).
  virtual bool Concerns(const qxViewPort& port) const;

 protected:
  qxViewPort* source_ = nullptr;
  qxObject* presentation_ = nullptr;
  bool valid_ = true;
};

class vwChangeNotice : public vwNotice {
 public:
  vwChangeNotice(qxViewPort* source, qxObject* container, qxObject* target, LONG kind);
  bool Concerns(const qxViewPort& port) const override;
  // To every concerned registered port.
  void Deliver(LONG argument1, LONG argument2);
  // To the one port, whether or not the change concerns it.
  void DeliverTo(qxViewPort* port, LONG argument1, LONG argument2);

 protected:
  vwChangeNotice() = default;
  void Fill(LONG argument1, LONG argument2);
  void DropStalePictures(LONG argument1);
  qxObject* container_ = nullptr;
  qxObject* target_ = nullptr;
  LONG kind_ = kNoticeChanged;
};

// A change notice about a selection: its target is a list that lives inside
// the notice, over a copy of the selection's entries as they were (a
// receiver may change the selection while it reads). Records freed while the
// notice lives leave the copy as they leave every selection.
class vwSelectionListNotice : public vwChangeNotice {
 public:
  vwSelectionListNotice(qxViewPort* source, const qxSelectionList& list, qxObject* container, DWORD memberType);
  ~vwSelectionListNotice() override;
  vwSelectionListNotice(const vwSelectionListNotice&) = delete;
  vwSelectionListNotice& operator=(const vwSelectionListNotice&) = delete;

 private:
  qxSelectionList* entries_ = nullptr;
  qxObjectList list_{};
};

class vwUpdateNotice : public vwNotice {
 public:
  vwUpdateNotice(qxObject* presentation, qxObject* object);
  bool Concerns(const qxViewPort& port) const override;
  // Flags 0 send nothing.
  void Deliver(LONG flags);

 private:
  qxObject* object_;
};

// Message 1225 to the port: its selection in the container changed.
void vwSendSelectionNotice(qxViewPort* port, qxViewPort* source, qxObject* container, DWORD type);
// Clears the selections of every port that shows the presentation.
void vwClearPresentationSelections(qxObject* presentation);
void vwNotifyChanged(qxObject* object);
// A change of the object in the container; the object's own container when
// it is in one, else the one given.
void vwNotifyViews(qxObject* container, qxObject* object);
