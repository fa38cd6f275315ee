// The texture list: textures named in "qndtex.dat", their parameters and
// colour tables, the current texture and the operations that change them.
#include <platform/profile.h>
#include <qndul50/dcutil.h>
#include <qndul50/libload.h>
#include <qndul50/strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <new>

#include "textures/tex_module.h"
#include "textures/textures.h"

namespace textures {
namespace {

// Reads texture definitions from an INI-style list file into the module's shared state, where one
// texture at a time is current. A restarting texEnumTextures builds the list of ids and names;
// parameters and colour tables are parsed only when texSelectTexture first picks a texture. The
// parameter and colour table calls then reach the current texture by id and return 0 when there is
// none. Setting a value marks the layers it affects for regeneration, and no rendering happens
// here. Selection searches the built list, so enumeration has to come first.
constexpr char kListSection[] = "TextureList";
constexpr char kDefaultName[] = "Default Texture";
constexpr DWORD kKeyBuffer = 1024;
constexpr DWORD kValueBuffer = 255;
constexpr DWORD kSectionBuffer = 32768;
constexpr LONG kDefaultLastUsed = 4;
constexpr size_t kMaxTableEntries = 255;

// The six numbers are default, current, minimum, maximum and two further limits. They stay in
// force when the texture's section has no key for the parameter.
Param MakeParam(WORD id, BYTE type, std::array<double, 6> numbers) {
  Param p;
  p.id = id;
  p.type = type;
  p.numbers = numbers;
  return p;
}

Param LayerTemplate(LONG which, WORD id) {
  switch (which) {
    case kExponent: return MakeParam(id, kReal, {1.0, 1.0, 0.2, 4.0, 0.0, 100.0});
    case kP2:
    case kP3: return MakeParam(id, kReal, {0.1, 0.1, 0.0, 1.0, 0.0, 100.0});
    case kP4: return MakeParam(id, kReal, {0.5, 0.5, -1.0, 3.0, 0.0, 100.0});
    case kStretch: return MakeParam(id, kInteger, {0, 0, 0, 100, 0, 100});
    case kRelief: return MakeParam(id, kChoice, {});
    case kLight: return MakeParam(id, kInteger, {135, 135, 0, 360, 0, 360});
    case kSeed: return MakeParam(id, kInteger, {6953, 6953, 0, 32767, 0, 32767});
    case kGenerator: return MakeParam(id, kInteger, {2, 2, 0, 37, 0, 37});
    case kCount: return MakeParam(id, kInteger, {0, 0, 0, 5, 0, 5});
    case kCurve: return MakeParam(id, kInteger, {900, 900, 900, 909, 900, 909});
    default: return MakeParam(id, kReal, {1.0, 1.0, 0.0, 1.0, 0.0, 100.0});
  }
}

// An id is a base plus 1 to 14 and doubles as the key in the file: parameter 13 is 113 in the
// first layer, 213 in the second and 163 in the third. FindParam takes the id modulo 50, so a base
// must stay a multiple of 50.
constexpr std::array<LONG, 3> kLayerBase = {100, 200, 150};
// Parameters of a layer in the order the file is read and the list reports them.
constexpr std::array<LONG, 14> kLayerOrder = {1, 2, 3, 4, 6, 7, 5, 8, 9, 10, 11, 12, 13, 14};

void CopyName(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  lstrcpynA(field, text, static_cast<int>(size));
}

// Drops the fraction, so -2.9 gives -2. The range is held before the cast because converting a
// double outside LONG's range is undefined; NaN and infinities give 0.
LONG Whole(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<LONG>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// Blanks split the numbers; the name is the rest of the line.
struct Tokens {
  explicit Tokens(char* line) : first(line) {}
  char* Next() {
    char* token = chrStrTok(first, " ");
    first = nullptr;
    return token;
  }
  const char* Rest() {
    // With no separator to stop at, the call returns everything left, so names may contain blanks.
    char* rest = chrStrTok(first, "");
    first = nullptr;
    if (rest == nullptr) return "";
    while (*rest == ' ') ++rest;
    return rest;
  }
  char* first;
};

void ReadNumber(Tokens& tokens, const Param& p, double& number) {
  const char* token = tokens.Next();
  if (token == nullptr) return;
  if (p.type == kReal) {
    bxParse_atof(token, nullptr, &number);
  } else {
    number = bxParse_atoi(token, nullptr);
  }
}

// A leading '*' is a marker, not part of the name: "*Contrast" sets flag bit 0 and stores
// "Contrast". Colour tables pass null flags, so there the '*' stays in the name.
void TakeName(char* field, const char* name, BYTE* flags) {
  if (flags != nullptr && name[0] == '*') {
    *flags |= 1;
    ++name;
  }
  CopyName(field, 24, name);
}

// A texture section's keys and values, read from the file at once.
class Section {
 public:
  Section(const char* section, const char* file) {
    std::vector<char> buffer(kSectionBuffer);
    const DWORD length = GetPrivateProfileSectionA(section, buffer.data(), kSectionBuffer, file);
    for (DWORD at = 0; at < length && buffer[at] != '\0';) {
      const std::string line(buffer.data() + at);
      at += static_cast<DWORD>(line.size()) + 1;
      const size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      values_.emplace(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
    }
  }
  // The value as a 255-byte profile read gives it.
  void Value(LONG key, char* line) const {
    const auto found = values_.find(std::to_string(key));
    // Copies at most 254 characters and leaves the line untouched when the key is missing, so
    // callers pass a zeroed 256-byte buffer to get a terminated or empty string.
    if (found != values_.end()) std::strncpy(line, found->second.c_str(), kValueBuffer - 1);
  }

 private:
  static std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
  }
  std::map<std::string, std::string> values_;
};

// A full line holds a kind, the value, four limits and a name. Without the key the parameter
// becomes kAbsent but keeps its numbers, so it can still be read and set by id while counting and
// listing leave it out.
void ReadParam(const Section& section, Param& p) {
  char line[kValueBuffer + 1] = {};
  section.Value(p.id, line);
  Tokens tokens(line);
  const char* kind = tokens.Next();
  if (kind == nullptr) {
    p.kind = kAbsent;
    return;
  }
  p.kind = static_cast<BYTE>(bxParse_atoi(kind, nullptr));
  double value = p.numbers[0];
  ReadNumber(tokens, p, value);
  if (p.type != kReal) value = Whole(value);
  p.numbers[0] = p.numbers[1] = value;
  if (p.kind == kValueOnly) return;
  if (p.type == kChoice) {
    // Choices have no use for limits, but the line still has their four places, which must be
    // passed over to reach the name.
    for (int i = 0; i < 4; ++i) tokens.Next();
  } else {
    for (size_t i = 2; i < 6; ++i) ReadNumber(tokens, p, p.numbers[i]);
  }
  TakeName(p.name, tokens.Rest(), &p.flags);
}

// Colour parts are inverted: 0 in the file becomes 255 and 255 becomes 0. A part missing from the
// line repeats the previous entry's.
BYTE ColorByte(const char* token, BYTE previous) {
  if (token == nullptr) return previous;
  return static_cast<BYTE>(255 - std::clamp<LONG>(bxParse_atoi(token, nullptr), 0, 255));
}

void ReadColorTable(const Section& section, ColorTable& table) {
  char line[kValueBuffer + 1] = {};
  section.Value(table.id, line);
  Tokens tokens(line);
  const char* kind = tokens.Next();
  if (kind == nullptr) {
    table.kind = kAbsent;
    return;
  }
  table.kind = static_cast<BYTE>(bxParse_atoi(kind, nullptr));
  const char* countToken = tokens.Next();
  const LONG count = countToken != nullptr ? bxParse_atoi(countToken, nullptr) : 0;
  // A count of zero keeps the entries already held, a negative one empties the table, and anything
  // above 255 is cut to 255.
  if (count != 0) {
    table.entries.clear();
    try {
      table.entries.resize(std::clamp<size_t>(static_cast<size_t>(std::max<LONG>(count, 0)), 0, kMaxTableEntries));
    } catch (const std::bad_alloc&) {
      table.entries.clear();
    }
    DWORD position = 0;
    BYTE red = 255, blue = 255, green = 255;
    for (texColorEntry& entry : table.entries) {
      if (const char* p = tokens.Next()) {
        const LONG at = std::clamp<LONG>(bxParse_atoi(p, nullptr), 0, 255);
        // Maps 0 to 255 onto a scale of 65536 and drops the fraction: 128 gives 32896. An entry
        // without a position token repeats the last position.
        position = static_cast<DWORD>(at * (1.0 / 255.0) * 65536.0);
      }
      red = ColorByte(tokens.Next(), red);
      green = ColorByte(tokens.Next(), green);
      blue = ColorByte(tokens.Next(), blue);
      entry = texColorEntry{0, static_cast<DWORD>(red) | static_cast<DWORD>(blue) << 8 | static_cast<DWORD>(green) << 16,
                            position};
    }
  }
  if (table.kind == kValueOnly) return;
  TakeName(table.name, tokens.Rest(), nullptr);
}

void SetSeed(Layer& layer, double seed) {
  Param& p = layer.p(kSeed);
  if (p.numbers[1] == seed) return;
  p.numbers[1] = seed;
  layer.regenerate = true;
}

// Layers B and C follow layer A's seed, or draw theirs from it (composition 3).
void ApplySeedRule(Texture& t) {
  const double seed = t.layers[0].p(kSeed).current();
  if (t.sharedSeed.current() != 0) {
    SetSeed(t.layers[1], seed);
    SetSeed(t.layers[2], seed);
  } else if (t.composition == 3) {
    Random& random = module().random;
    // Reseeding before the two draws makes them repeatable: the same seed in layer A gives B and C
    // the same pair. B takes the first draw and C the second, so swapping them would change the
    // textures.
    random.state = static_cast<uint32_t>(Whole(seed));
    const LONG b = random.Draw();
    const LONG c = random.Draw();
    SetSeed(t.layers[1], b);
    SetSeed(t.layers[2], c);
  }
}

void ReadDefinition(Texture& t, const char* file) {
  const Section section(t.section.c_str(), file);
  char composition[kValueBuffer + 1] = {};
  section.Value(0, composition);
  t.composition = static_cast<SHORT>(std::clamp<LONG>(bxParse_atoi(composition, nullptr), 0, 4));
  for (Param* p : {&t.seamless, &t.mirror, &t.blend, &t.sharedSeed}) ReadParam(section, *p);
  for (Layer& layer : t.layers) {
    for (LONG which : kLayerOrder) {
      ReadParam(section, layer.p(static_cast<LayerParam>(which)));
      // The rule needs the composition and shared-seed switch, which are read above. It runs
      // before layers B and C are read, so seeds the file gives them replace the derived ones.
      if (which == kSeed && &layer == &t.layers[0]) ApplySeedRule(t);
    }
  }
  for (Layer& layer : t.layers) ReadColorTable(section, layer.colors);
  t.flags |= kDefinitionRead;
}

// Key names of "TextureList", each terminated.
std::vector<std::string> ListKeys(const char* file) {
  // A null key asks for the section's key names in place of a value. Names that do not fit the
  // 1024 bytes are missing from the result.
  char keys[kKeyBuffer] = {};
  const DWORD length = GetPrivateProfileStringA(kListSection, nullptr, "", keys, kKeyBuffer, file);
  std::vector<std::string> names;
  for (DWORD at = 0; at < length && keys[at] != '\0';) {
    names.emplace_back(keys + at);
    at += static_cast<DWORD>(names.back().size()) + 1;
  }
  return names;
}

void BuildList(Module& m) {
  // Has to come before the clear, which destroys the texture m.current points to.
  if (m.current != nullptr) DetachBuffers(*m.current);
  m.list.clear();
  m.current = nullptr;
  m.currentId = -1;
  m.currentComposition = -1;
  const char* file = m.currentFile.c_str();
  std::vector<std::string> keys = ListKeys(file);
  // Textures end at the first key not starting with 'T': T1, T2, LastUsedTexture, T3 gives two,
  // and T3 is left out.
  const auto end = std::find_if(keys.begin(), keys.end(), [](const std::string& k) { return k.empty() || k[0] != 'T'; });
  keys.erase(end, keys.end());
  try {
    for (size_t i = 0; i < keys.size(); ++i) m.list.push_back(NewTexture());
  } catch (const std::bad_alloc&) {
    m.list.clear();
    return;
  }
  size_t next = 0;
  for (const std::string& key : keys) {
    char section[64] = {};
    GetPrivateProfileStringA(kListSection, key.c_str(), "", section, sizeof section, file);
    // An empty entry uses up no texture, so the filled ones stay packed at the front and the
    // unused ones remain at the end with their default name.
    if (section[0] == '\0') continue;
    Texture& t = *m.list[next++];
    const auto id = static_cast<WORD>(GetPrivateProfileIntA(section, "ID", 0, file));
    if (id != 0) {
      t.id = id;
      CopyName(t.name, sizeof t.name, section);
      t.section = section;
    }
    t.flags &= static_cast<WORD>(~kDefinitionRead);
  }
  texSelectTexture(static_cast<LONG>(GetPrivateProfileIntA(kListSection, "LastUsedTexture", kDefaultLastUsed, file)));
  texSetOutputSize(128, 128);
}

Layer* LayerOfTable(Texture& t, LONG id) {
  if (id < 250 || id > 252) return nullptr;
  return &t.layers[static_cast<size_t>(id - 250)];
}

void WriteDouble(BYTE* record, size_t offset, double v) { std::memcpy(record + offset, &v, sizeof v); }

// Values from presentation files are held to the parameter's range.
double Clamped(const Param& p, double v) {
  if (p.type == kChoice) return Whole(v);
  // Limits may stand in reverse, as blend's 256 and 0 do in NewTexture, while std::clamp needs
  // them ordered; sorted, they turn 300 into 256. NaN is replaced first because clamp would pass
  // it through.
  const double lo = std::min(p.numbers[2], p.numbers[3]);
  const double hi = std::max(p.numbers[2], p.numbers[3]);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return p.type == kInteger ? Whole(v) : v;
}

}  // namespace

LONG Param::whole() const { return Whole(numbers[1]); }

std::unique_ptr<Texture> NewTexture() {
  auto t = std::make_unique<Texture>();
  CopyName(t->name, sizeof t->name, kDefaultName);
  t->seamless = MakeParam(1, kChoice, {});
  t->mirror = MakeParam(2, kChoice, {});
  t->blend = MakeParam(3, kInteger, {256, 0, 256, 0, 100, 0});
  t->sharedSeed = MakeParam(4, kChoice, {});
  for (size_t l = 0; l < t->layers.size(); ++l) {
    Layer& layer = t->layers[l];
    // The layer points back at its texture, so a Texture must keep its address. The list holds
    // them by unique_ptr and can grow without moving them.
    layer.owner = t.get();
    for (LONG which = 1; which <= 14; ++which)
      layer.params[static_cast<size_t>(which - 1)] = LayerTemplate(which, static_cast<WORD>(kLayerBase[l] + which));
    layer.colors.id = static_cast<WORD>(250 + l);
  }
  return t;
}

Param* FindParam(Texture& t, LONG id) {
  switch (id) {
    case 1: return &t.seamless;
    case 2: return &t.mirror;
    case 3: return &t.blend;
    case 4: return &t.sharedSeed;
    default: break;
  }
  Layer* layer = OwningLayer(t, id);
  if (layer == nullptr) return nullptr;
  return &layer->params[static_cast<size_t>(id % 50 - 1)];
}

// Ids between the layers' ranges, such as 115 to 149, give null, which also keeps FindParam's
// index within 0 to 13.
Layer* OwningLayer(Texture& t, LONG id) {
  for (size_t l = 0; l < kLayerBase.size(); ++l) {
    if (id > kLayerBase[l] && id <= kLayerBase[l] + 14) return &t.layers[l];
  }
  return nullptr;
}

ColorTable* FindColorTable(Texture& t, LONG id) {
  Layer* layer = LayerOfTable(t, id);
  return layer != nullptr ? &layer->colors : nullptr;
}

void MarkAll(Texture& t) {
  for (Layer& layer : t.layers) layer.regenerate = true;
}

// A failed search leaves the module uninitialised, so the next call tries again. Success builds no
// list; that waits for a restarting texEnumTextures.
bool EnsureInitialised() {
  Module& m = module();
  if (m.initialised) return true;
  char path[MAX_PATH] = "qndtex.dat";
  if (bxLoadLibrary(BXLIB_LOCATE, path, nullptr) == 0) return false;
  m.defaultFile = m.currentFile = path;
  BuildTables(m);
  m.current = nullptr;
  m.currentId = -1;
  m.bufferSize = 0;
  m.initialised = true;
  return true;
}

}  // namespace textures

using namespace textures;

extern "C" LONG texModuleInit(HINSTANCE instance, DWORD reason) {
  Module& m = module();
  if (reason == 1) {
    m.instance = instance;
  } else if (reason == 0 && m.initialised) {
    FreeAll(m);
    m.initialised = false;
  }
  return 1;
}

extern "C" LONG texCountTextures(LPCSTR listFile) {
  if (!EnsureInitialised()) return 0;
  const std::string file = listFile != nullptr ? listFile : module().currentFile;
  const size_t count = ListKeys(file.c_str()).size();
  // One is taken off for the LastUsedTexture key: T1, T2 and that key give 2. The built list and
  // the selection are not touched.
  return count > 0 ? static_cast<LONG>(count - 1) : 0;
}

extern "C" LONG texEnumTextures(LPSTR name, LONG restart, LPCSTR listFile) {
  if (name != nullptr) name[0] = '\0';
  if (!EnsureInitialised()) return 0;
  Module& m = module();
  // A restart discards the old list together with any changed parameters. A null file means the
  // default list, not the one used last.
  if (restart != 0) {
    m.currentFile = listFile != nullptr ? listFile : m.defaultFile;
    BuildList(m);
    m.cursor = 0;
  }
  if (m.cursor >= m.list.size()) return 0;
  const Texture& t = *m.list[m.cursor++];
  if (name != nullptr) CopyName(name, sizeof t.name, t.name);
  return t.id;
}

extern "C" LONG texSelectTexture(LONG id) {
  Module& m = module();
  if (m.current != nullptr && m.currentId == id) return 1;
  const auto found = std::find_if(m.list.begin(), m.list.end(), [&](const auto& t) { return t->id == id; });
  if (found == m.list.end()) {
    if (m.current != nullptr) DetachBuffers(*m.current);
    m.current = nullptr;
    m.currentId = -1;
    return 0;
  }
  Texture& t = **found;
  Texture* previous = m.current;
  if (previous != nullptr) DetachBuffers(*previous);
  // Read once per built list, so selecting a texture again later keeps the values set in the
  // meantime.
  if ((t.flags & kDefinitionRead) == 0) ReadDefinition(t, m.currentFile.c_str());
  if (!SizeBuffers(t, t.renderSize)) {
    // The previous texture stays selected, but its buffers are already detached, so its render
    // size is cleared too.
    if (previous != nullptr) previous->renderSize = 0;
    return 0;
  }
  m.current = &t;
  m.currentId = t.id;
  if (t.sharedSeed.current() != 0) {
    const double seed = t.layers[0].p(kSeed).current();
    // The shared seed overrides any seeds the file gave layers B and C. Writing them directly is
    // enough, since MarkAll follows.
    t.layers[1].p(kSeed).numbers[1] = seed;
    t.layers[2].p(kSeed).numbers[1] = seed;
  }
  MarkAll(t);
  return 1;
}

extern "C" void texReloadTexture() {
  Module& m = module();
  // Values from the file replace the current ones, but a parameter without a key keeps its present
  // numbers, because ReadParam returns before touching them.
  if (m.current != nullptr) ReadDefinition(*m.current, m.currentFile.c_str());
}

extern "C" LONG texGetCurrentId() { return module().current != nullptr ? module().currentId : -1; }

namespace {

// Counting and listing share this walk, so texListParams writes as many ids as texCountParams
// reports, and the caller's array must have that room.
template <class F>
void ForEachParam(Texture& t, F&& f) {
  for (Param* p : {&t.seamless, &t.mirror, &t.blend, &t.sharedSeed}) f(*p);
  for (Layer& layer : t.layers) {
    for (LONG which : kLayerOrder) f(layer.p(static_cast<LayerParam>(which)));
  }
}

}  // namespace

extern "C" LONG texCountParams() {
  Texture* t = module().current;
  if (t == nullptr) return 0;
  LONG count = 0;
  ForEachParam(*t, [&](const Param& p) { count += p.kind != kAbsent ? 1 : 0; });
  return count;
}

extern "C" LONG texListParams(WORD* ids) {
  Texture* t = module().current;
  if (t == nullptr || ids == nullptr) return 0;
  ForEachParam(*t, [&](const Param& p) {
    if (p.kind != kAbsent) *ids++ = p.id;
  });
  return 1;
}

extern "C" LONG texGetParam(LONG id, BYTE* record) {
  Texture* t = module().current;
  Param* p = t != nullptr ? FindParam(*t, id) : nullptr;
  if (p == nullptr || record == nullptr) return 0;
  std::memcpy(record, p->name, sizeof p->name);
  record[24] = static_cast<BYTE>(p->id);
  record[25] = static_cast<BYTE>(p->id >> 8);
  record[26] = p->flags;
  record[27] = p->kind;
  record[28] = p->type;
  // The numbers start at byte 29 with 8 bytes each, which puts the current value at 37, where
  // texSetParam reads it. A full record is 29 + 48 = 77 bytes; a choice fills 45 and leaves the
  // rest of the caller's buffer as it was.
  const size_t count = p->type == kChoice ? 2 : 6;
  for (size_t i = 0; i < count; ++i) WriteDouble(record, 29 + 8 * i, p->numbers[i]);
  return 1;
}

extern "C" LONG texSetParam(const BYTE* record) {
  Texture* t = module().current;
  if (t == nullptr || record == nullptr) return 0;
  const LONG id = record[24] | record[25] << 8;
  Param* p = FindParam(*t, id);
  if (p == nullptr) return 0;
  double value = 0;
  std::memcpy(&value, record + kTexParamValue, sizeof value);
  value = Clamped(*p, value);
  const bool changed = p->numbers[1] != value;
  p->numbers[1] = value;
  if (id == 100 + kSeed) {
    if (changed) t->layers[0].regenerate = true;
    // Layer A's seed can decide those of B and C, so the rule runs again; it marks them for
    // regeneration only if their seeds change.
    ApplySeedRule(*t);
    return 1;
  }
  if (!changed) return 1;
  if (Layer* layer = OwningLayer(*t, id)) {
    layer->regenerate = true;
  } else {
    MarkAll(*t);
  }
  return 1;
}

extern "C" LONG texCountColorTables() {
  Texture* t = module().current;
  if (t == nullptr) return 0;
  LONG count = 0;
  for (const Layer& layer : t->layers) count += layer.colors.kind != kAbsent ? 1 : 0;
  return count;
}

// The entries returned are the table's own storage, not a copy, and must not be used after the
// table is set or read again or the list is rebuilt. A kValueOnly table fills the outputs yet
// returns 0.
extern "C" LONG texGetColorTable(LONG table, LONG* count, const texColorEntry** entries, LPSTR name) {
  if (count != nullptr) *count = 0;
  if (entries != nullptr) *entries = nullptr;
  Texture* t = module().current;
  ColorTable* c = t != nullptr ? FindColorTable(*t, table) : nullptr;
  if (c == nullptr || c->kind == kAbsent) return 0;
  if (name != nullptr) CopyName(name, sizeof c->name, c->name);
  if (count != nullptr && entries != nullptr) {
    *count = static_cast<LONG>(c->entries.size());
    *entries = c->entries.data();
  }
  return c->kind != kValueOnly ? 1 : 0;
}

extern "C" LONG texSetColorTable(LONG table, LONG count, const texColorEntry* entries) {
  Texture* t = module().current;
  Layer* layer = t != nullptr ? LayerOfTable(*t, table) : nullptr;
  // Null entries are accepted with a count of 0, which empties the table. Up to 65535 entries may
  // be set here, while the file reader stops at 255.
  if (layer == nullptr || count < 0 || count > 0xFFFF || (count > 0 && entries == nullptr)) return 0;
  try {
    layer->colors.entries.assign(entries, entries + count);
  } catch (const std::bad_alloc&) {
    layer->colors.entries.clear();
    return 0;
  }
  layer->regenerate = true;
  return 1;
}
