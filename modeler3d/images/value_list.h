// The 16-entry parameter list of the modelling tools: labelled values kept
// as text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "images/simple_string.h"

class ValueItem {
 public:
  virtual ~ValueItem() = default;
  virtual int IsUnset() const { return 0; }

  uint32_t flags = 0;
  SimpleString name;
  SimpleString value;
};

class ValueList {
 public:
  static constexpr int kCapacity = 16;

  ValueList() = default;
  virtual ~ValueList() = default;

  int GetCount() const { return count_; }
  void AddItems(int n);
  ValueItem* GetItem(int i) const;

  // Missing items (outside 0..15 or not yet added) read as unset.
  void GetText(int i, char* out) const;
  double GetFloat(int i) const;
  int GetInt(int i) const;
  void SetText(int i, const char* text);
  void SetFloat(int i, float value);
  void SetInt(int i, int value);

 private:
  const ValueItem* SetItem(int i) const;

  int count_ = 0;
  std::array<std::unique_ptr<ValueItem>, kCapacity> items_;
};
