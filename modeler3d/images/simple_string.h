// The 3D program's heap string: one exactly sized block holding a
// NUL-terminated text. A block is reallocated only when a longer text needs
// room; a shorter text reuses it.
#pragma once

#include <memory>

class SimpleString {
 public:
  SimpleString();
  SimpleString(const char* text);  // NOLINT: the system converts implicitly
  SimpleString(const SimpleString& other);
  SimpleString& operator=(const SimpleString& other);
  virtual ~SimpleString();

  const char* GetText() const { return text_.get(); }
  int GetLength() const;
  int IsEmpty() const { return GetLength() == 0; }

  void Assign(const char* text);
  void Assign(const SimpleString& other) { Assign(other.GetText()); }
  void AssignChar(char c);
  void Append(const char* text);
  void Append(const SimpleString& other) { Append(other.GetText()); }
  void AppendChar(char c);

  void Reserve(int n);
  char* GetBuffer(int n);
  void ReleaseBuffer(int) {}

  int Find(char c) const;
  int ReverseFind(char c) const;

  bool operator==(const char* other) const;
  bool operator==(const SimpleString& other) const { return *this == other.GetText(); }
  bool operator!=(const char* other) const { return !(*this == other); }
  bool operator!=(const SimpleString& other) const { return !(*this == other); }

 private:
  std::unique_ptr<char[]> text_;
};

// Case-insensitive comparison in the C locale, as the C library's stricmp.
int CompareNoCase(const char* a, const char* b);
