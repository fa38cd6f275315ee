// Progress of long engine operations (loads, saves, exports): the host's
// progress object, which the engine tells about each phase it runs.
#pragma once

#include <platform/types.h>
#include <qnden50/export.h>

// Supplied by the host; its operations in slot order.
class qxProgressSink {
 public:
  // A phase begins: its text and the value that ends it.
  virtual void begin(const CHAR* text, LONG total) = 0;
  // The phase reached `value`; the answer is handed back to the engine.
  virtual LONG update(const CHAR* text, LONG value) = 0;
  virtual void end() = 0;

 protected:
  ~qxProgressSink() = default;
};

extern "C" {

// Installs the progress object (null for none); returns the previous one.
// The load and save requests' own progress objects replace it for their call.
QNDEN_API qxProgressSink* engSetProgressSink(qxProgressSink* sink);

}  // extern "C"
