// The PostScript, EPS and Illustrator reader of imPS_2.flt: a small
// interpreter for the path subset artwork is drawn with (moveto, lineto,
// curveto and arc flattened, closepath, fill, stroke, colours, gsave/grestore,
// translate, scale, rotate, fonts and show), procedures bound with def, and
// the short operators Illustrator writes. Other operators clear the stack.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit_raster.h"
#include "kit_vector.h"

namespace {

// Plays PostScript artwork to a KitVectorPlayer as polygons, polylines and text. KitReadPostScript
// scans the bytes twice: the first pass counts tokens and finds the bounding box, the second hands
// tokens one by one to Interpreter::Execute. Scanner returns a procedure as a single token that
// holds its body. The interpreter works on an operand stack, a dictionary of defined names and a
// graphics state. Path points are stored already transformed, so a later change of the matrix does
// not move them, and painting clears the path.
constexpr int kCurveSteps = 16;
constexpr size_t kStackLimit = 10000;
// Bounds two recursions: braces nested in the scanner, and procedures calling procedures in the
// interpreter.
constexpr int kDepthLimit = 100;
constexpr size_t kSaveLimit = 256;
// Procedures may call each other without end: the work is held to a
// multiple of the file's own tokens.
constexpr long kStepsPerToken = 16;
// Lets a short file run loops of calls of a fair length: 1000 tokens allow 16 * 1000 + 100000 =
// 116000 steps.
constexpr long kStepAllowance = 100'000;

// The kind tells which field counts. A font on the stack uses two: its name in text and its size
// in number. Copies of a procedure token share one body, so pushing or defining it copies no
// tokens.
struct Token {
  enum Kind { kNumber, kName, kLiteral, kString, kProc, kOpenArray, kCloseArray } kind = kNumber;
  double number = 0.0;
  std::string text;
  std::shared_ptr<std::vector<Token>> proc;
};

// What gsave copies and grestore puts back, the unfinished path included. The matrix maps x to
// ctm[0] * x + ctm[2] * y + ctm[4], and y to ctm[1] * x + ctm[3] * y + ctm[5].
struct State {
  double ctm[6] = {1, 0, 0, 1, 0, 0};
  // Fill, stroke and text share this colour, so the last colour operator applies to whichever
  // comes next.
  KitColour colour;
  std::string font = "Helvetica";
  double fontSize = 1.0;
  std::vector<std::vector<KitPoint>> path;
  // Runs in step with path: entry i tells whether outline i was closed, so the two must grow and
  // be cleared together.
  std::vector<bool> closed;
  KitPoint current;
  bool hasCurrent = false;
};

class Scanner {
 public:
  explicit Scanner(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // The next token; false at the end. Procedures come whole.
  bool Next(Token* token, int depth = 0);
  // Left, bottom, right and top in points. The US Letter page stays in force if no usable bounding
  // box comment turns up.
  double box[4] = {0, 0, 612, 792};

 private:
  // The end reads as -1, which Delimiter counts as a delimiter, so a word that runs up to the last
  // byte still ends.
  int Peek() const { return at_ < bytes_.size() ? bytes_[at_] : -1; }
  static bool Delimiter(int c) {
    return c < 0 || std::isspace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' ||
           c == '{' || c == '}' || c == '/' || c == '%';
  }
  void Comment();
  std::string String();

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Stops on the line break without taking it; Next then skips it as white space.
void Scanner::Comment() {
  const size_t start = at_;
  while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
  const std::string line(bytes_.begin() + static_cast<long>(start), bytes_.begin() + static_cast<long>(at_));
  static const std::string kBox = "%%BoundingBox:";
  if (line.compare(0, kBox.size(), kBox) == 0) {
    double v[4];
    // A box given as (atend) fails to parse and leaves the old values. Of several good comments,
    // the last one wins.
    if (std::sscanf(line.c_str() + kBox.size(), "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) == 4 &&
        v[2] > v[0] && v[3] > v[1])
      for (int i = 0; i < 4; ++i) box[i] = v[i];
  }
}

// Starts just after the opening bracket. Balanced inner brackets belong to the text, so (a(b)c)
// gives a(b)c, and a string without an end runs to the end of the bytes.
std::string Scanner::String() {
  std::string text;
  int nesting = 1;
  while (at_ < bytes_.size()) {
    char c = static_cast<char>(bytes_[at_++]);
    if (c == '\\' && at_ < bytes_.size()) {
      c = static_cast<char>(bytes_[at_++]);
      if (c >= '0' && c <= '7') {
        int value = c - '0';
        // Up to three octal digits in all: \101 gives 1 * 64 + 0 * 8 + 1 = 65, the letter A.
        for (int i = 0; i < 2 && at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '7'; ++i)
          value = value * 8 + (bytes_[at_++] - '0');
        c = static_cast<char>(value);
      } else if (c == 'n') {
        c = '\n';
      } else if (c == 'r') {
        c = '\r';
      } else if (c == 't') {
        c = '\t';
      } else if (c == '\n' || c == '\r') {
        continue;
      }
    } else if (c == '(') {
      ++nesting;
    } else if (c == ')' && --nesting == 0) {
      break;
    }
    text += c;
  }
  return text;
}

// Inside the switch, continue goes round the outer loop, so input that yields no token is passed
// over and the search goes on.
bool Scanner::Next(Token* token, int depth) {
  for (;;) {
    const int c = Peek();
    if (c < 0) return false;
    if (std::isspace(c)) {
      ++at_;
      continue;
    }
    if (c == '%') {
      Comment();
      continue;
    }
    ++at_;
    *token = Token();
    switch (c) {
      case '(': token->kind = Token::kString, token->text = String(); return true;
      case '<':
        // Hex strings and dictionaries carry nothing the subset draws.
        while (Peek() >= 0 && Peek() != '>') ++at_;
        if (Peek() == '>') ++at_;
        continue;
      // Also takes the second > of a dictionary's end, as the skip above stops after the first.
      case '>': case ')': continue;
      case '[': token->kind = Token::kOpenArray; return true;
      case ']': token->kind = Token::kCloseArray; return true;
      case '{': {
        token->kind = Token::kProc;
        token->proc = std::make_shared<std::vector<Token>>();
        // At the limit the procedure comes back empty with its body unread, which bounds this
        // function's recursion.
        if (depth >= kDepthLimit) return true;
        Token inner;
        while (Peek() >= 0) {
          const size_t before = at_;
          while (Peek() >= 0 && std::isspace(Peek())) ++at_;
          // Next drops a } that it meets, so the end of the body is looked for before the call.
          if (Peek() == '}') {
            ++at_;
            break;
          }
          at_ = before;
          // The bytes ran out inside the body: the procedure is returned with the tokens read so
          // far.
          if (!Next(&inner, depth + 1)) break;
          token->proc->push_back(inner);
        }
        return true;
      }
      case '}': continue;
      default: break;
    }
    // The first character is already taken, so the word starts one back and is never empty.
    const size_t start = at_ - 1;
    if (c == '/') {
      if (Peek() == '/') ++at_;
    }
    while (!Delimiter(Peek())) ++at_;
    std::string word(bytes_.begin() + static_cast<long>(start), bytes_.begin() + static_cast<long>(at_));
    if (word[0] == '/') {
      token->kind = Token::kLiteral;
      // Both /name and //name give the text name; a slash alone gives an empty one.
      token->text = word.substr(word.size() > 1 && word[1] == '/' ? 2 : 1);
      return true;
    }
    char* end = nullptr;
    const double number = std::strtod(word.c_str(), &end);
    // strtod must use up the whole word: -.5 and 1e3 are numbers, while 3x stays a name.
    if (end && *end == '\0' && (std::isdigit(static_cast<unsigned char>(word[0])) || word.size() > 1)) {
      token->kind = Token::kNumber;
      // A number too large for a double, such as 1e999, becomes 0 and not infinity.
      token->number = std::isfinite(number) ? number : 0.0;
      return true;
    }
    token->kind = Token::kName;
    token->text = std::move(word);
    return true;
  }
}

class Interpreter {
 public:
  Interpreter(KitVectorPlayer& player, const double box[4], long steps) : player_(player), stepLimit_(steps) {
    for (int i = 0; i < 4; ++i) box_[i] = box[i];
  }
  void Execute(const Token& token, int depth);
  // The tokens of a procedure, each one level deeper than the call.
  void Run(const std::vector<Token>& proc, int depth);
  // The step count and the overflow flag are never reset, so once either ends the program it stays
  // ended.
  bool Done() const { return player_.Stopped() || overflowed_ || steps_ > stepLimit_; }
  void End() { player_.EndPicture(); }

 private:
  // Tokens beyond the limit are dropped without ending the program.
  void Push(const Token& token) {
    if (stack_.size() < kStackLimit) stack_.push_back(token);
  }
  void PushNumber(double v) {
    Token t;
    t.number = v;
    Push(t);
  }
  bool Numbers(size_t n, double* out);
  bool Operator(const std::string& name, int depth);
  KitPoint Device(double x, double y) const {
    const double* m = state_.ctm;
    return {m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
  }
  KitPoint User(KitPoint d) const;
  void Concat(const double t[6]);
  void MoveTo(KitPoint d);
  void LineTo(KitPoint d);
  void CurveTo(KitPoint c1, KitPoint c2, KitPoint end);
  void Arc(double x, double y, double r, double from, double to, bool clockwise);
  void ClosePath();
  void Fill();
  void Stroke();
  // The old current point keeps its value here, so hasCurrent must be tested before current is
  // used.
  void NewPath() {
    state_.path.clear();
    state_.closed.clear();
    state_.hasCurrent = false;
  }
  void Show(const std::string& text);
  bool Picture();

  KitVectorPlayer& player_;
  double box_[4];
  std::vector<Token> stack_;
  std::map<std::string, Token> dictionary_;
  State state_;
  std::vector<State> saved_;
  long stepLimit_;
  long steps_ = 0;
  // A procedure nested past the depth limit ends the program, as the
  // interpreter's execution stack overflowing ends a PostScript job.
  bool overflowed_ = false;
  bool inPicture_ = false;
};

// Takes the top n tokens in the order they were pushed: 10 20 moveto gives out[0] = 10 and out[1]
// = 20. With too few tokens, or one that is no number, the whole stack is cleared. out may then be
// partly filled, so callers use it only on true.
bool Interpreter::Numbers(size_t n, double* out) {
  if (stack_.size() < n) {
    stack_.clear();
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    const Token& t = stack_[stack_.size() - n + i];
    if (t.kind != Token::kNumber) {
      stack_.clear();
      return false;
    }
    out[i] = t.number;
  }
  stack_.resize(stack_.size() - n);
  return true;
}

// The inverse of Device. With the matrix 2 0 0 2 10 10, the point (30, 50) goes back to (10, 20).
// A matrix that flattens the plane has no inverse, and the origin is returned.
KitPoint Interpreter::User(KitPoint d) const {
  const double* m = state_.ctm;
  const double det = m[0] * m[3] - m[1] * m[2];
  if (det == 0.0) return {0, 0};
  const double x = d.x - m[4], y = d.y - m[5];
  return {(m[3] * x - m[2] * y) / det, (-m[1] * x + m[0] * y) / det};
}

// The new transformation acts first and the old matrix after it: 2 2 scale followed by 10 0
// translate moves the origin to 20, not 10. The product is built in r because m points at the
// matrix being replaced.
void Interpreter::Concat(const double t[6]) {
  const double* m = state_.ctm;
  const double r[6] = {t[0] * m[0] + t[1] * m[2], t[0] * m[1] + t[1] * m[3], t[2] * m[0] + t[3] * m[2],
                       t[2] * m[1] + t[3] * m[3], t[4] * m[0] + t[5] * m[2] + m[4], t[4] * m[1] + t[5] * m[3] + m[5]};
  for (int i = 0; i < 6; ++i) state_.ctm[i] = r[i];
}

void Interpreter::MoveTo(KitPoint d) {
  // A moveto right after another replaces its point, so unused starting points do not pile up as
  // outlines.
  if (!state_.path.empty() && state_.path.back().size() == 1) {
    state_.path.back()[0] = d;
  } else {
    state_.path.push_back({d});
    state_.closed.push_back(false);
  }
  state_.current = d;
  state_.hasCurrent = true;
}

void Interpreter::LineTo(KitPoint d) {
  if (!state_.hasCurrent) return MoveTo(d);
  // After a closepath, drawing goes on in a new outline from the point where the closed one began.
  // back() is valid here, since hasCurrent is set only by MoveTo, which leaves an outline in the
  // path.
  if (state_.closed.back()) {
    state_.path.push_back({state_.current});
    state_.closed.push_back(false);
  }
  state_.path.back().push_back(d);
  state_.current = d;
}

void Interpreter::CurveTo(KitPoint c1, KitPoint c2, KitPoint end) {
  if (!state_.hasCurrent) MoveTo(c1);
  // A copy is needed, as each LineTo below moves the current point. At t = 0.5 the weights are
  // 1/8, 3/8, 3/8 and 1/8, so the curve (0,0) (0,8) (8,8) (8,0) passes through (4, 6).
  const KitPoint s = state_.current;
  for (int i = 1; i <= kCurveSteps; ++i) {
    const double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    LineTo({a * s.x + b * c1.x + c * c2.x + d * end.x, a * s.y + b * c1.y + c * c2.y + d * end.y});
  }
}

// An arc of the circle in user space, joined to the current point by a
// line, in steps of at most 10 degrees.
void Interpreter::Arc(double x, double y, double r, double from, double to, bool clockwise) {
  const double turn = clockwise ? from - to : to - from;
  if (!std::isfinite(turn) || !std::isfinite(from) || std::fabs(from) > 1e9) return;
  // Brings the turn into 0 to 360 degrees: an arc from 350 to 10 has a turn of -340, which becomes
  // a sweep of 20 and two steps. A turn of 360 or more draws one full circle.
  double sweep = turn >= 360.0 ? 360.0 : std::fmod(turn, 360.0);
  if (sweep < 0) sweep += 360.0;
  // At least one step, so an arc with no sweep does not divide by zero below.
  const int steps = std::max(1, static_cast<int>(std::ceil(sweep / 10.0)));
  for (int i = 0; i <= steps; ++i) {
    const double a = (from + (clockwise ? -sweep : sweep) * i / steps) * 3.14159265358979323846 / 180.0;
    const KitPoint p = Device(x + r * std::cos(a), y + r * std::sin(a));
    if (i == 0 && !state_.hasCurrent)
      MoveTo(p);
    else
      LineTo(p);
  }
}

// Only marks the outline and moves the current point back to its start. The closing point is not
// stored; Stroke adds it to its own copy.
void Interpreter::ClosePath() {
  if (state_.path.empty() || state_.closed.back()) return;
  state_.closed.back() = true;
  state_.current = state_.path.back().front();
}

// The picture is opened by the first thing painted, so a page without any painting opens none.
bool Interpreter::Picture() {
  if (!inPicture_) inPicture_ = player_.BeginPicture(box_[0], box_[1], box_[2], box_[3]);
  return inPicture_;
}

void Interpreter::Fill() {
  std::vector<std::vector<KitPoint>> outlines;
  // Outlines of fewer than three points enclose nothing and are left out. If several remain they
  // go to the player in one call.
  for (const auto& outline : state_.path)
    if (outline.size() >= 3) outlines.push_back(outline);
  if (!outlines.empty() && Picture()) {
    player_.FillColour(state_.colour);
    if (outlines.size() == 1)
      player_.Polygon(outlines[0]);
    else
      player_.PolygonSet(outlines);
  }
  NewPath();
}

void Interpreter::Stroke() {
  for (size_t i = 0; i < state_.path.size(); ++i) {
    std::vector<KitPoint> line = state_.path[i];
    if (state_.closed[i] && !line.empty()) line.push_back(line.front());
    // A moveto with nothing after it leaves one point, which draws no line and opens no picture.
    if (line.size() < 2 || !Picture()) continue;
    player_.LineColour(state_.colour);
    player_.Polyline(line);
  }
  NewPath();
}

void Interpreter::Show(const std::string& text) {
  if (!state_.hasCurrent || !Picture()) return;
  const double* m = state_.ctm;
  // The square root of the determinant gives one factor for an uneven scale: with 2 across and 8
  // up it is 4, so 12-point text becomes 48 high.
  const double scale = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
  player_.TextFont(state_.font);
  player_.CharacterHeight(state_.fontSize * scale);
  player_.TextColour(state_.colour);
  player_.Text(state_.current, text);
  // Without the font's metrics the pen moves half an em a character.
  const KitPoint user = User(state_.current);
  // The step is taken in user space so that it follows a rotated baseline: four characters at size
  // 12 move the pen 0.5 * 12 * 4 = 24 units.
  state_.current = Device(user.x + 0.5 * state_.fontSize * static_cast<double>(text.size()), user.y);
}

KitColour Rgb(double r, double g, double b) {
  // Values outside 0 to 1 are clamped first, and fmax turns a NaN into 0, so the cast stays in
  // range. 0.5 gives 127.5, rounded to 128.
  auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  return {byte(r), byte(g), byte(b)};
}

// Black darkens each channel: full cyan with half black gives red 0, green 0.5 and blue 0.5, or
// bytes 0, 128, 128.
KitColour Cmyk(double c, double m, double y, double k) { return Rgb((1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)); }

// Returns false only for a name it does not know. A known operator with bad operands still returns
// true, even if it did nothing.
bool Interpreter::Operator(const std::string& name, int depth) {
  double v[6];
  const std::string& n = name;
  if (n == "moveto" || n == "m") {
    if (Numbers(2, v)) MoveTo(Device(v[0], v[1]));
  } else if (n == "rmoveto") {
    if (Numbers(2, v) && state_.hasCurrent) {
      // The offset is added in user space, so the current scale and rotation apply to it as well.
      const KitPoint u = User(state_.current);
      MoveTo(Device(u.x + v[0], u.y + v[1]));
    }
  } else if (n == "lineto" || n == "l" || n == "L") {
    if (Numbers(2, v)) LineTo(Device(v[0], v[1]));
  } else if (n == "rlineto") {
    if (Numbers(2, v) && state_.hasCurrent) {
      const KitPoint u = User(state_.current);
      LineTo(Device(u.x + v[0], u.y + v[1]));
    }
  } else if (n == "curveto" || n == "c" || n == "C") {
    if (Numbers(6, v)) CurveTo(Device(v[0], v[1]), Device(v[2], v[3]), Device(v[4], v[5]));
  } else if (n == "v" || n == "V") {
    // The current point doubles as the first control point; in the y form below, the end point
    // doubles as the second.
    if (Numbers(4, v)) CurveTo(state_.current, Device(v[0], v[1]), Device(v[2], v[3]));
  } else if (n == "y" || n == "Y") {
    if (Numbers(4, v)) CurveTo(Device(v[0], v[1]), Device(v[2], v[3]), Device(v[2], v[3]));
  } else if (n == "rcurveto") {
    if (Numbers(6, v) && state_.hasCurrent) {
      const KitPoint u = User(state_.current);
      CurveTo(Device(u.x + v[0], u.y + v[1]), Device(u.x + v[2], u.y + v[3]), Device(u.x + v[4], u.y + v[5]));
    }
  } else if (n == "arc" || n == "arcn") {
    if (Numbers(5, v)) Arc(v[0], v[1], v[2], v[3], v[4], n == "arcn");
  } else if (n == "closepath" || n == "h" || n == "H") {
    ClosePath();
  } else if (n == "newpath" || n == "n" || n == "N") {
    NewPath();
  } else if (n == "fill" || n == "eofill" || n == "f" || n == "F") {
    ClosePath();
    Fill();
  } else if (n == "stroke" || n == "S") {
    Stroke();
  } else if (n == "s") {
    ClosePath();
    Stroke();
  } else if (n == "b" || n == "B") {
    ClosePath();
    // Fill clears the path, so the state is put back for Stroke to draw the same outlines.
    const State kept = state_;
    Fill();
    state_ = kept;
    Stroke();
  } else if (n == "rectfill" || n == "rectstroke" || n == "re") {
    if (Numbers(4, v)) {
      NewPath();
      MoveTo(Device(v[0], v[1]));
      LineTo(Device(v[0] + v[2], v[1]));
      LineTo(Device(v[0] + v[2], v[1] + v[3]));
      LineTo(Device(v[0], v[1] + v[3]));
      ClosePath();
      if (n == "rectfill") Fill();
      if (n == "rectstroke") Stroke();
    }
  } else if (n == "setrgbcolor" || n == "Xa" || n == "XA") {
    if (Numbers(3, v)) state_.colour = Rgb(v[0], v[1], v[2]);
  } else if (n == "setgray" || n == "g" || n == "G") {
    if (Numbers(1, v)) state_.colour = Rgb(v[0], v[0], v[0]);
  } else if (n == "setcmykcolor" || n == "k" || n == "K") {
    if (Numbers(4, v)) state_.colour = Cmyk(v[0], v[1], v[2], v[3]);
  } else if (n == "gsave" || n == "q") {
    // The copy includes the path, so gsave fill grestore stroke paints the same outline twice.
    if (saved_.size() < kSaveLimit) saved_.push_back(state_);
  } else if (n == "grestore" || n == "Q") {
    if (!saved_.empty()) {
      state_ = saved_.back();
      saved_.pop_back();
    }
  } else if (n == "translate") {
    if (Numbers(2, v)) {
      const double t[6] = {1, 0, 0, 1, v[0], v[1]};
      Concat(t);
    }
  } else if (n == "scale") {
    if (Numbers(2, v)) {
      const double t[6] = {v[0], 0, 0, v[1], 0, 0};
      Concat(t);
    }
  } else if (n == "rotate") {
    if (Numbers(1, v)) {
      const double a = v[0] * 3.14159265358979323846 / 180.0;
      // Positive angles turn counterclockwise: at 90 degrees the user point (1, 0) lands on (0,
      // 1).
      const double t[6] = {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0};
      Concat(t);
    }
  } else if (n == "concat" || n == "cm") {
    if (Numbers(6, v)) Concat(v);
  } else if (n == "findfont") {
    // The name itself becomes the font object. In /Helvetica findfont 12 scalefont setfont,
    // scalefont then writes 12 into its number, and setfont takes name and size from the one
    // token.
    if (!stack_.empty() && stack_.back().kind == Token::kLiteral) stack_.back().kind = Token::kString;
  } else if (n == "scalefont") {
    if (Numbers(1, v) && !stack_.empty()) stack_.back().number = v[0];
  } else if (n == "setfont") {
    if (!stack_.empty()) {
      state_.font = stack_.back().text;
      state_.fontSize = stack_.back().number > 0 ? stack_.back().number : 1.0;
      stack_.pop_back();
    }
  } else if (n == "selectfont") {
    if (Numbers(1, v) && !stack_.empty()) {
      state_.font = stack_.back().text;
      state_.fontSize = v[0] > 0 ? v[0] : 1.0;
      stack_.pop_back();
    }
  } else if (n == "show") {
    if (!stack_.empty() && stack_.back().kind == Token::kString) {
      const std::string text = stack_.back().text;
      stack_.pop_back();
      Show(text);
    }
  } else if (n == "pop") {
    if (!stack_.empty()) stack_.pop_back();
  } else if (n == "dup") {
    if (!stack_.empty()) Push(stack_.back());
  } else if (n == "exch") {
    if (stack_.size() >= 2) std::swap(stack_[stack_.size() - 1], stack_[stack_.size() - 2]);
  } else if (n == "def") {
    if (stack_.size() >= 2 && stack_[stack_.size() - 2].kind == Token::kLiteral) {
      // A later def of the same name replaces the earlier one. Execute looks here before the
      // built-in operators, so a file may redefine those too.
      dictionary_[stack_[stack_.size() - 2].text] = stack_.back();
      stack_.resize(stack_.size() - 2);
    } else {
      stack_.clear();
    }
  } else if (n == "bind") {
  } else if (n == "exec") {
    if (!stack_.empty() && stack_.back().kind == Token::kProc) {
      // The copy keeps the body alive after the pop, while the procedure runs.
      const Token proc = stack_.back();
      stack_.pop_back();
      Run(*proc.proc, depth + 1);
    }
  } else if (n == "currentpoint") {
    if (state_.hasCurrent) {
      const KitPoint u = User(state_.current);
      PushNumber(u.x);
      PushNumber(u.y);
    }
  } else if (n == "showpage") {
    // The next thing painted opens a new picture, so each painted page becomes its own. Colour,
    // matrix and font carry over.
    if (inPicture_) player_.EndPicture();
    inPicture_ = false;
  } else {
    return false;
  }
  return true;
}

void Interpreter::Run(const std::vector<Token>& proc, int depth) {
  for (auto inner = proc.begin(); inner != proc.end() && !Done(); ++inner) Execute(*inner, depth);
}

// Names are carried out and other tokens pushed, so a bare procedure waits on the stack for def or
// exec. Each token costs a step, pushed or not.
void Interpreter::Execute(const Token& token, int depth) {
  if (depth > kDepthLimit) overflowed_ = true;
  if (++steps_ > stepLimit_ || Done()) return;
  if (token.kind != Token::kName) return Push(token);
  const auto defined = dictionary_.find(token.text);
  if (defined != dictionary_.end()) {
    // A procedure may redefine its own name while it runs; this copy keeps the old body alive
    // until Run returns.
    const Token value = defined->second;
    if (value.kind == Token::kProc) {
      Run(*value.proc, depth + 1);
    } else {
      Push(value);
    }
    return;
  }
  // The operands of an unknown operator are thrown away, so that the next operator does not take
  // them for its own.
  if (!Operator(token.text, depth)) stack_.clear();
}

}  // namespace

int KitReadPostScript(std::span<const uint8_t> bytes, KitVectorPlayer& player) {
  // A DOS EPS file holds its PostScript at the offset its header gives.
  if (bytes.size() >= 12 && bytes[0] == 0xC5 && bytes[1] == 0xD0 && bytes[2] == 0xD3 && bytes[3] == 0xC6) {
    const uint32_t start = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<uint32_t>(bytes[7]) << 24;
    const uint32_t length = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | static_cast<uint32_t>(bytes[11]) << 24;
    // The length is checked by subtraction because a 32-bit sum could wrap: start 100 with length
    // 4294967295 would add up to 99 and pass.
    if (start > bytes.size() || length > bytes.size() - start) return kit_result::kBadFile;
    bytes = bytes.subspan(start, length);
  }
  Scanner scanner(bytes);
  // The bounding box comment comes before the drawing in conforming files;
  // a first pass finds it wherever it is.
  long tokens = 0;
  // A procedure counts as one token here, however long its body is.
  for (Token token; scanner.Next(&token);) ++tokens;
  Interpreter interpreter(player, scanner.box, tokens * kStepsPerToken + kStepAllowance);
  Scanner drawing(bytes);
  // Running out of steps or nesting too deep ends the drawing without an error, and what was
  // painted so far is kept. Only a stop by the player is reported.
  for (Token token; !interpreter.Done() && drawing.Next(&token);) interpreter.Execute(token, 0);
  if (player.Stopped()) return kit_result::kStopped;
  interpreter.End();
  return kit_result::kOk;
}

// ImportFile calls the reader through this pointer, so the shared entry point names no format.
int (*const kKitVectorReader)(std::span<const uint8_t>, KitVectorPlayer&) = &KitReadPostScript;
