// The tool palette's bar: a toolbar whose buttons stand in a given number
// of columns.
#pragma once

#include <platform/afx/control_bars.h>

#include <cstdint>

class ColumnToolBar : public CToolBar {
 public:
  // Wraps after every n-th button (n below 1 counts as 1), repaints the
  // bar and has its frame lay out its bars again.
  void SetColumns(int n);
  int GetColumns() const { return columns_; }

 private:
  std::int32_t columns_ = 1;
};
