// The real datasheet library behind a wrapper that records the requests the
// chart engine sends and fails the commands a test names; the plot range
// handed to a sheet is kept too.
#pragma once

#include <platform/modules.h>

#include <qndsh50/datasheet.h>
#include <qndul50/libload.h>

#include <set>
#include <vector>

#include "chart/cht_datasheet.h"

namespace chart_library {

template <class Slot>
void BindSlot(HMODULE module, WORD ordinal, Slot& slot) {
  slot = platform::ProcAs<Slot>(GetProcAddress(module, QND_ORDINAL_NUMBER(ordinal)));
}

inline chtDatasheetCalls RealLibrary() {
  char name[] = "qndsh50";
  HMODULE module = bxLoadLibrary(BXLIB_NAMED, name, nullptr);
  chtDatasheetCalls c{};
  BindSlot(module, 3, c.request);
  BindSlot(module, 5, c.getCellText);
  BindSlot(module, 7, c.getCellValue);
  BindSlot(module, 9, c.setCellText);
  BindSlot(module, 10, c.setCellValue);
  BindSlot(module, 16, c.setReplotCallback);
  BindSlot(module, 20, c.getPlotRange);
  BindSlot(module, 21, c.setPlotRange);
  BindSlot(module, 22, c.getTitle);
  BindSlot(module, 23, c.setTitle);
  BindSlot(module, 28, c.setOwner);
  BindSlot(module, 29, c.getOwner);
  BindSlot(module, 24, c.getSheetId);
  BindSlot(module, 25, c.setSheetId);
  BindSlot(module, 26, c.isSameSheet);
  return c;
}

struct State {
  chtDatasheetCalls real{};
  std::vector<LONG> requests;
  std::set<LONG> silent;                 // commands answered with a failure
  std::vector<dshRangeRecord> ranges;    // every plot range handed to a sheet
  LONG editorResult = 1;                 // command 8 answers without a window
};

inline State& Wrapped() {
  static State state;
  return state;
}

inline LONG Request(dshRequestRecord* request) {
  State& s = Wrapped();
  s.requests.push_back(request->command);
  if (s.silent.count(request->command) != 0) return 0;
  if (request->command == DSH_EDIT) {
    request->result = s.editorResult;
    return 1;
  }
  return s.real.request(request);
}

inline void SetPlotRange(uint32_t sheet, const dshRangeRecord* range) {
  Wrapped().ranges.push_back(*range);
  Wrapped().real.setPlotRange(sheet, range);
}

// Puts the wrapper in place of the library; Use(nullptr) takes it away.
inline void Install() {
  State& s = Wrapped();
  s = State{};
  s.real = RealLibrary();
  chtDatasheetCalls calls = s.real;
  calls.request = Request;
  calls.setPlotRange = SetPlotRange;
  chtDatasheetLibrary().Use(&calls);
}

}  // namespace chart_library
