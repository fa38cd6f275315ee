/*
 * A text string that owns one zero-terminated heap block. Constructors copy their text into a new
 * block, and Assign and Append grow it through Reserve before writing. Null text is accepted and
 * becomes an empty string, or adds nothing in Append. Equality ignores the case of ASCII letters.
 */
#include "images/simple_string.h"

#include <cstring>

namespace {

std::unique_ptr<char[]> CopyText(const char* text) {
  // Null gives a block holding just the terminator, so a constructed string has text to point at.
  const size_t n = text ? std::strlen(text) : 0;
  auto block = std::make_unique<char[]>(n + 1);
  if (n) std::memcpy(block.get(), text, n);
  block[n] = '\0';
  return block;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

int CompareNoCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    // Bytes are compared unsigned, so those above 127 sort after ASCII. A shorter text sorts
    // first: "abc" against "AB" gives 99 - 0 = 99. Both pointers must be non-null.
    const unsigned char ca = static_cast<unsigned char>(LowerAscii(*a));
    const unsigned char cb = static_cast<unsigned char>(LowerAscii(*b));
    if (ca != cb || ca == 0) return static_cast<int>(ca) - static_cast<int>(cb);
  }
}

SimpleString::SimpleString() : text_(CopyText(nullptr)) {}
SimpleString::SimpleString(const char* text) : text_(CopyText(text)) {}
SimpleString::SimpleString(const SimpleString& other) : text_(CopyText(other.GetText())) {}

SimpleString& SimpleString::operator=(const SimpleString& other) {
  if (this != &other) Assign(other.GetText());
  return *this;
}

SimpleString::~SimpleString() = default;

int SimpleString::GetLength() const {
  return text_ ? static_cast<int>(std::strlen(text_.get())) : -1;
}

void SimpleString::Reserve(int n) {
  const int length = GetLength();
  // The test uses the text's length, not the block's size, so "abc" with n = 10 gets a new block
  // on every call. Pointers from GetBuffer are invalid after that.
  if (length >= n) return;
  auto block = std::make_unique<char[]>(static_cast<size_t>(n) + 1);
  std::memcpy(block.get(), text_.get(), static_cast<size_t>(length) + 1);
  text_ = std::move(block);
}

char* SimpleString::GetBuffer(int n) {
  // The caller may then write up to n characters and a terminator.
  Reserve(n);
  return text_.get();
}

void SimpleString::Assign(const char* text) {
  if (!text) text = "";
  // Assigning the string's own start changes nothing; a pointer further inside it goes through the
  // copy below.
  if (text == text_.get()) return;
  const size_t n = std::strlen(text);
  // The source may live inside our own block; copy it before growing.
  std::unique_ptr<char[]> copy = CopyText(text);
  Reserve(static_cast<int>(n));
  std::memcpy(text_.get(), copy.get(), n + 1);
}

void SimpleString::AssignChar(char c) {
  const char text[2] = {c, '\0'};
  Assign(text);
}

void SimpleString::Append(const char* text) {
  if (!text) return;
  // The text may be this string's own: Reserve can free the block it lies in, and the write would
  // overwrite its terminator.
  std::unique_ptr<char[]> copy = CopyText(text);
  const size_t n = std::strlen(copy.get());
  const int length = GetLength();
  Reserve(length + static_cast<int>(n));
  std::memcpy(text_.get() + length, copy.get(), n + 1);
}

void SimpleString::AppendChar(char c) {
  const char text[2] = {c, '\0'};
  Append(text);
}

int SimpleString::Find(char c) const {
  const char* hit = std::strchr(text_.get(), c);
  // strchr also finds the terminator when c is '\0'; the test of *hit turns that into -1.
  return (hit && *hit) ? static_cast<int>(hit - text_.get()) : -1;
}

int SimpleString::ReverseFind(char c) const {
  const char* hit = std::strrchr(text_.get(), c);
  return (hit && *hit) ? static_cast<int>(hit - text_.get()) : -1;
}

bool SimpleString::operator==(const char* other) const {
  // Null and "" both equal an empty string, and CompareNoCase never sees a null pointer from here.
  if (!other || !*other) return IsEmpty() != 0;
  return !IsEmpty() && CompareNoCase(text_.get(), other) == 0;
}
