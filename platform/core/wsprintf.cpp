// The platform's own small format language: %[-#0][width][.precision]
// [h|l]type with the types d i u x X c C s S and no floating point. 'l'
// means 32 bits, as on the platform. Output stops at 1,024 bytes including
// the terminator.
#include <platform/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr size_t kMaxOutput = 1024;

// Collects the output in the caller's buffer and silently drops what goes past the limit.
// `length_` never exceeds 1,023, so finish() has room for the terminator. The buffer's size is not
// known here: the caller must provide space for the result, up to 1,024 bytes.
class Output {
 public:
  explicit Output(char* dest) : dest_(dest) {}

  void put(char c) {
    if (length_ < kMaxOutput - 1) dest_[length_++] = c;
  }
  void put(std::string_view text) {
    for (char c : text) put(c);
  }
  void repeat(char c, size_t count) {
    for (size_t i = 0; i < count; ++i) put(c);
  }
  // The count leaves out the terminator and covers only the bytes stored, not those dropped.
  int finish() {
    dest_[length_] = '\0';
    return static_cast<int>(length_);
  }

 private:
  char* dest_;
  size_t length_ = 0;
};

struct Spec {
  bool left = false;
  bool zero = false;
  bool alternate = false;
  size_t width = 0;
  int precision = -1;  // -1: none given
  char size = 0;       // 'h', 'l' or 0
  char type = 0;
};

// Lays out prefix (sign or "0x") and body in the field width.
void PutField(Output& out, const Spec& spec, std::string_view prefix, std::string_view body) {
  size_t length = prefix.size() + body.size();
  // The comparison comes first because the sizes are unsigned: a body longer than the field would
  // wrap to a huge padding.
  size_t pad = spec.width > length ? spec.width - length : 0;
  if (spec.left) {
    out.put(prefix);
    out.put(body);
    out.repeat(' ', pad);
  } else if (spec.zero) {
    // The zeros go between prefix and body, so -42 in a width of 5 becomes "-0042" and not
    // "00-42".
    out.put(prefix);
    out.repeat('0', pad);
    out.put(body);
  } else {
    out.repeat(' ', pad);
    out.put(prefix);
    out.put(body);
  }
}

// Takes the sign apart from the magnitude, so that INT_MIN can be shown: its magnitude 2147483648
// fits only the unsigned type. `spec` is a copy because a precision changes it.
void PutNumber(Output& out, Spec spec, uint32_t magnitude, bool negative) {
  int base = spec.type == 'x' || spec.type == 'X' ? 16 : 10;
  // A 32-bit value needs at most 10 digits, so to_chars cannot run out of room and its error code
  // is not looked at.
  std::array<char, 16> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), magnitude, base).ptr;
  std::string body(digits.data(), end);
  if (spec.type == 'X') {
    for (char& c : body) c = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
  }
  if (spec.precision >= 0) {
    // A precision is the least count of digits; zero shows nothing at all.
    spec.zero = false;
    if (magnitude == 0 && spec.precision == 0) body.clear();
    // With %08.4d, 42 becomes "0042" here, and PutField then adds four spaces, since zero padding
    // is now off.
    if (body.size() < static_cast<size_t>(spec.precision)) body.insert(0, spec.precision - body.size(), '0');
  }
  std::string_view prefix = negative ? "-" : "";
  // Replaces the sign without loss, as hexadecimal values arrive with `negative` false.
  if (spec.alternate && base == 16 && magnitude != 0) prefix = spec.type == 'X' ? "0X" : "0x";
  PutField(out, spec, prefix, body);
}

// Precision counts bytes; for wide text that means bytes after the conversion to the code page.
void PutText(Output& out, const Spec& spec, std::string_view text) {
  if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision)) text = text.substr(0, spec.precision);
  PutField(out, spec, {}, text);
}

std::string WideToAnsi(const WCHAR* text, int length) {
  std::string result;
  // WideCharToMultiByte treats a length of 0 as an error, so empty text is answered here. The
  // first call below asks for the size, the second converts; with an explicit length no terminator
  // gets into the result.
  if (length == 0) return result;
  int needed = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return result;
  result.resize(needed);
  WideCharToMultiByte(CP_ACP, 0, text, length, result.data(), needed, nullptr, nullptr);
  return result;
}

// Serves both width and precision and moves `p` past what it read. Without digits the result is 0,
// which is why "%.d" has precision 0 and not "none given".
size_t ReadCount(const char*& p, va_list& args) {
  if (*p == '*') {
    ++p;
    int value = va_arg(args, int);
    // A negative argument counts as 0 and does not turn on left alignment.
    return value > 0 ? static_cast<size_t>(value) : 0;
  }
  size_t value = 0;
  // The cap at each step also keeps the multiplication from overflowing: 5000 goes 5, 50, 500,
  // 1024.
  while (*p >= '0' && *p <= '9') {
    // Longer fields than the output could hold change nothing.
    value = std::min<size_t>(value * 10 + (*p - '0'), kMaxOutput);
    ++p;
  }
  return value;
}

// Reads one conversion after its '%'; false at the end of the format.
bool ParseSpec(const char*& p, va_list& args, Spec& spec) {
  // Flags may come in any order and repeat. A zero after another digit belongs to the width, as in
  // %10d, because the '1' has already ended this loop.
  for (;; ++p) {
    if (*p == '-') {
      spec.left = true;
    } else if (*p == '0') {
      spec.zero = true;
    } else if (*p == '#') {
      spec.alternate = true;
    } else {
      break;
    }
  }
  // Done after the loop so that %-05d and %0-5d behave alike.
  if (spec.left) spec.zero = false;
  spec.width = ReadCount(p, args);
  if (*p == '.') {
    ++p;
    spec.precision = static_cast<int>(ReadCount(p, args));
  }
  if (*p == 'h' || *p == 'l') spec.size = *p++;
  // Checked before the type is taken, so that `p` never moves past the format's terminator.
  if (*p == '\0') return false;
  spec.type = *p++;
  return true;
}

// Each known type takes exactly one argument, which keeps the later conversions in step with
// theirs; the default case takes none.
void PutConversion(Output& out, const Spec& spec, va_list& args) {
  switch (spec.type) {
    case 'd':
    case 'i': {
      int value = va_arg(args, int);
      // A short is promoted to int in a variadic call, so an int is read first and then cut down.
      if (spec.size == 'h') value = static_cast<short>(value);
      // Negated as unsigned, because -INT_MIN overflows an int.
      uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
      PutNumber(out, spec, magnitude, value < 0);
      break;
    }
    case 'u':
    case 'x':
    case 'X': {
      unsigned value = va_arg(args, unsigned);
      if (spec.size == 'h') value = static_cast<unsigned short>(value);
      PutNumber(out, spec, value, false);
      break;
    }
    case 'c':
    case 'C': {
      int value = va_arg(args, int);
      // 'l' makes either letter wide and 'h' makes either narrow; with no size letter, the capital
      // is the wide one. The strings below follow the same rule.
      bool wide = spec.size == 'l' || (spec.type == 'C' && spec.size != 'h');
      if (wide) {
        auto unit = static_cast<WCHAR>(value);
        PutField(out, spec, {}, WideToAnsi(&unit, 1));
      } else {
        char c = static_cast<char>(value);
        // Goes to PutField directly, so a precision has no effect on a character.
        PutField(out, spec, {}, std::string_view(&c, 1));
      }
      break;
    }
    case 's':
    case 'S': {
      bool wide = spec.size == 'l' || (spec.type == 'S' && spec.size != 'h');
      if (wide) {
        const WCHAR* text = va_arg(args, const WCHAR*);
        if (!text) {
          PutText(out, spec, "(null)");
          break;
        }
        int length = 0;
        while (text[length] != 0 && static_cast<size_t>(length) < kMaxOutput) ++length;
        PutText(out, spec, WideToAnsi(text, length));
      } else {
        const char* text = va_arg(args, const char*);
        // strnlen stops at the output limit, so a long text is not read to its end.
        PutText(out, spec, text ? std::string_view(text, strnlen(text, kMaxOutput)) : "(null)");
      }
      break;
    }
    default:
      // "%%" and unknown types give the character itself.
      out.put(spec.type);
      break;
  }
}

}  // namespace

// A null destination returns 0 with nothing written; a null format still writes an empty string.
extern "C" int wvsprintfA(LPSTR out, LPCSTR format, va_list args) {
  if (!out) return 0;
  Output output(out);
  if (!format) return output.finish();
  // The helpers advance the list through a reference. Where va_list is an array type, the
  // parameter is really a pointer and could not bind to it, but this local copy can.
  va_list rest;
  va_copy(rest, args);
  for (const char* p = format; *p != '\0';) {
    if (*p != '%') {
      output.put(*p++);
      continue;
    }
    ++p;
    Spec spec;
    // Leaves the loop rather than the function, so that the list is released and the text so far
    // gets its terminator.
    if (!ParseSpec(p, rest, spec)) break;
    PutConversion(output, spec, rest);
  }
  va_end(rest);
  return output.finish();
}

extern "C" int wsprintfA(LPSTR out, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int written = wvsprintfA(out, format, args);
  va_end(args);
  return written;
}
