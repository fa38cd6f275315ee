// A stand-in for what the text engine refuses or keeps no record of: it
// remembers the resets, backgrounds, editor parents and options handed to it,
// answers the overrides, font classes and metrics a test sets, refuses one
// attribute code on request, and otherwise lets the real engine answer.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "text/txobject.h"
#include "text/txseam.h"

class FakeTextSeam : public TextSeam {
 public:
  FakeTextSeam() { txInstallSeam(this); }
  ~FakeTextSeam() override { txInstallSeam(nullptr); }
  FakeTextSeam(const FakeTextSeam&) = delete;
  FakeTextSeam& operator=(const FakeTextSeam&) = delete;

  struct Editor {
    HWND parent = 0;
    LONG option = 0;
  };

  LONG refuse = 0;  // an attribute code to refuse (0: none)
  std::map<qxObject*, LONG> cleared;  // the bits of each instance's last reset
  std::map<qxObject*, COLORREF> backgrounds;
  std::map<qxObject*, Editor> editors;  // the last opening of each instance's editor
  std::map<qxObject*, LONG> overrides;
  std::map<LONG, LONG> fontClasses;  // by font number, of the selection's font
  std::map<LONG, std::array<LONG, 15>> metrics;  // by font number
  // Set when font metrics were asked into a LONG array that is not aligned.
  bool metricsMisaligned = false;

  BOOL ApplyCharFormat(qxObject* instance, LONG value, LONG code) override {
    return code != refuse && TextSeam::ApplyCharFormat(instance, value, code);
  }
  void ClearCharAttrs(qxObject* instance, LONG bits) override {
    cleared[instance] = bits;
    TextSeam::ClearCharAttrs(instance, bits);
  }
  BOOL OpenEditor(qxObject* instance, HWND parent, LONG option) override {
    if (parent != 0) editors[instance] = {parent, option};
    return TextSeam::OpenEditor(instance, parent, option);
  }
  void SetBackground(qxObject* instance, COLORREF colour) override { backgrounds[instance] = colour; }
  LONG FormatOverrides(qxObject* instance) override {
    const auto it = overrides.find(instance);
    return it != overrides.end() ? it->second : TextSeam::FormatOverrides(instance);
  }
  LONG FontClass(qxObject* instance) override {
    txSelectionFormat format{};
    if (!txGetSelectionFormat(instance, &format)) return 0;
    const auto it = fontClasses.find(format.font);
    return it != fontClasses.end() ? it->second : 0;
  }
  BOOL FontMetrics(qxObject* context, LONG index, LONG out[15]) override {
    if (reinterpret_cast<uintptr_t>(out) % alignof(LONG) != 0) metricsMisaligned = true;
    const auto it = metrics.find(index);
    if (it == metrics.end()) return TextSeam::FontMetrics(context, index, out);
    std::copy(it->second.begin(), it->second.end(), out);
    return TRUE;
  }
};
