// The texture catalogue asks the texture module's handlers for every
// texture, its parameter descriptions and its two colour tables.
#include "attributes/texture_catalogue.h"

#include <platform/modules.h>
#include <qndul50/libload.h>

#include <cstring>
#include <new>

#include "startup/colors.h"
#include "transdib/texture_table.h"

namespace {

using namespace texture_slot;

// Loads the texture module's list into one static Catalogue and serves lookups from it.
// texLoadCatalogue binds the call table, then Build enumerates the textures and reads the
// parameters and colour tables of the one it has just selected. The finished list is stored only
// after the whole pass worked, so a failed pass leaves no partial list. Pointers from
// texCatalogueEntry lead into that list and end with texFreeCatalogue.
constexpr LONG kMaxParameters = 100;
constexpr LONG kFirstTable = 250;
constexpr LONG kNameBytes = 32;

struct Catalogue {
  TextureTable table{};
  bool loaded = false;
  std::vector<TextureEntry> entries;
};

Catalogue& State() {
  static Catalogue catalogue;
  return catalogue;
}

// F has to match the signature of the handler in that slot, since the caller alone names it.
template <class F>
F Call(Slot slot) {
  return platform::ProcAs<F>(State().table.slots[slot]);
}

double ReadDouble(const BYTE* record, LONG offset) {
  double value = 0;
  // Copied bytewise because the offset need not be aligned for a double.
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

// The parameters of the selected texture; false when the handlers' answers cannot be used.
bool ReadParameters(TextureEntry* entry) {
  const LONG count = Call<LONG (*)()>(kParamCount)();
  // The array below holds 100 codes, so a count of 101 is refused before the handler writes any.
  if (count <= 0 || count > kMaxParameters) return false;
  WORD codes[kMaxParameters] = {};
  if (Call<LONG (*)(WORD*)>(kReadParams)(codes) == 0) return false;
  for (LONG i = 0; i < count; ++i) {
    BYTE record[kTexParamBytes] = {};
    if (Call<LONG (*)(LONG, BYTE*)>(kGetParam)(codes[i], record) == 0) return false;
    WORD code = 0;
    std::memcpy(&code, record + kTexParamCode, sizeof code);
    // The record must carry the code that was asked for, or the whole load fails.
    if (code != codes[i]) return false;
    const auto* text = reinterpret_cast<const CHAR*>(record);
    std::string name(text, strnlen(text, kTexParamNameBytes));
    if (name.empty()) continue;
    entry->parameters.push_back({code, record[kTexParamFlags], record[kTexParamKind],
                                 ReadDouble(record, kTexParamValue), ReadDouble(record, kTexParamValue + 8),
                                 ReadDouble(record, kTexParamValue + 16), ReadDouble(record, kTexParamValue + 24),
                                 ReadDouble(record, kTexParamValue + 32), std::move(name)});
  }
  return !entry->parameters.empty();
}

void ReadTables(TextureEntry* entry) {
  for (int which = 0; which < 2; ++which) {
    LONG count = 0;
    const texColorEntry* entries = nullptr;
    using GetTable = LONG (*)(LONG, LONG*, const texColorEntry**, LPSTR);
    // The two tables are asked for as 250 and 251. A refused table stays empty and does not fail
    // the texture.
    if (Call<GetTable>(kGetColorTable)(kFirstTable + which, &count, &entries, nullptr) == 0 || entries == nullptr) continue;
    for (LONG i = 0; i < count; ++i) {
      // Positions are halved from a base of 1: 1 becomes 0, 3 becomes 1 and 201 becomes 100.
      const LONG p = static_cast<LONG>(entries[i].position);
      entry->tables[static_cast<size_t>(which)].push_back(
          {static_cast<WORD>(p > 0 ? (p - 1) / 2 : 0), clrTextureColor(entries[i].color)});
    }
  }
}

bool Build(std::vector<TextureEntry>* entries) {
  if (Call<LONG (*)(LPCSTR)>(kCountTextures)(nullptr) <= 0) return false;
  CHAR name[kNameBytes] = {};
  // The first argument is 1 on the opening call only, and a returned number of 0 ends the list.
  for (LONG first = 1;; first = 0) {
    std::memset(name, 0, sizeof name);
    const auto number = static_cast<WORD>(Call<LONG (*)(LPSTR, LONG, LPCSTR)>(kEnumTextures)(name, first, nullptr));
    if (number == 0) break;
    TextureEntry entry{number, std::string(name, strnlen(name, sizeof name - 1)), {}, {}};
    // Selection comes first because the parameter and table calls carry no texture number.
    if (Call<LONG (*)(LONG)>(kSelectTexture)(number) == 0 || !ReadParameters(&entry)) return false;
    ReadTables(&entry);
    entries->push_back(std::move(entry));
  }
  return !entries->empty();
}

}  // namespace

LONG texLoadCatalogue() {
  Catalogue& catalogue = State();
  if (catalogue.loaded) return qxOK;
  // A table bound by an earlier call whose Build failed is kept, so a retry only repeats the
  // reading.
  if (catalogue.table.module == 0 && catalogue.table.slots[kCountTextures] == nullptr) {
    catalogue.table = TextureTable{};
    catalogue.table.size = sizeof(TextureTable);
    catalogue.table.kind = BXLIB_TEXTURE;
    if (!bxLoadLibraryCalls(BXLC_BIND, &catalogue.table) || catalogue.table.slots[kCountTextures] == nullptr ||
        catalogue.table.slots[kGetColorTable] == nullptr) {
      catalogue.table = TextureTable{};
      return qxNothingDone;
    }
  }
  std::vector<TextureEntry> entries;
  try {
    if (!Build(&entries)) return qxOutOfMemory;
  } catch (const std::bad_alloc&) {
    return qxOutOfMemory;
  }
  catalogue.entries = std::move(entries);
  catalogue.loaded = true;
  return qxOK;
}

const TextureEntry* texCatalogueEntry(WORD number) {
  for (const TextureEntry& entry : State().entries) {
    if (entry.number == number) return &entry;
  }
  return nullptr;
}

void texFreeCatalogue() {
  Catalogue& catalogue = State();
  if (catalogue.table.module != 0 || catalogue.table.slots[kCountTextures] != nullptr) {
    bxLoadLibraryCalls(BXLC_UNBIND, &catalogue.table);
  }
  catalogue = Catalogue{};
}

qnd::dib::CrtRand& texRandom() {
  static qnd::dib::CrtRand random;
  return random;
}
