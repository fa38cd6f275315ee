// A section of a property set: its properties, its name and its dictionary
// of property names, and their stream form.
#include <platform/core.h>

#include <qndul50/propset.h>

#include "propset/property_value.h"

#include <algorithm>

using namespace qndul::propset;

namespace {

constexpr size_t kMaxName = 255;

// Turns a name into its dictionary key. SetPropertyName, GetPropertyId and Deserialize all go
// through here, so "Speaker" and "SPEAKER" meet under one key. The name must not be null.
std::string Lowered(LPCSTR name) {
  std::string out = name;
  if (!out.empty()) CharLowerBuffA(out.data(), static_cast<DWORD>(out.size()));
  return out;
}

// Appends one dictionary entry: id, byte count with the NUL, then the text, cut at kMaxName bytes.
// "Title" takes 4 + 4 + 6 = 14 bytes. Entries follow each other without padding; Serialize pads
// once behind the last.
void PutName(std::vector<BYTE>& out, DWORD id, const std::string& name) {
  size_t n = std::min(name.size(), kMaxName);
  Put32(out, id);
  Put32(out, static_cast<DWORD>(n + 1));
  out.insert(out.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n));
  out.push_back(0);
}

}  // namespace

// Gives the first property with this id, or null. The section keeps ownership, and since the list
// holds unique_ptrs the address stays good while other properties are added.
bxCProperty* bxCPropertySection::FindProperty(DWORD id) {
  for (auto& p : properties_)
    if (p->GetID() == id) return p.get();
  return nullptr;
}

// Takes ownership and ignores null. The id is not compared with those already held; of two with
// the same id, FindProperty gives the first.
void bxCPropertySection::AddProperty(std::unique_ptr<bxCProperty> property) {
  if (property) properties_.push_back(std::move(property));
}

BOOL bxCPropertySection::SetProperty(DWORD id, const void* value, DWORD type) {
  // An existing property is changed in place and keeps its position. When the new value is refused
  // it keeps its old value and type.
  if (bxCProperty* existing = FindProperty(id)) return existing->Set(value, type);
  auto property = std::make_unique<bxCProperty>();
  // The value is set before the property joins the list, so a refused type or value leaves no
  // empty property behind.
  if (!property->Set(id, value, type)) return FALSE;
  properties_.push_back(std::move(property));
  return TRUE;
}

BOOL bxCPropertySection::SetPropertyValue(DWORD id, const void* value) {
  bxCProperty* existing = FindProperty(id);
  return existing ? existing->Set(value) : FALSE;
}

void* bxCPropertySection::GetProperty(DWORD id, DWORD* size) {
  // Zeroed first, so a missing id reports 0 bytes along with the null pointer. A pointer that is
  // returned leads into the property's own bytes and ends with its next successful Set or its
  // removal.
  if (size) *size = 0;
  bxCProperty* existing = FindProperty(id);
  return existing ? existing->Get(size) : nullptr;
}

std::string bxCPropertySection::GetPropertyText(DWORD id) {
  bxCProperty* existing = FindProperty(id);
  return existing ? existing->GetText() : std::string();
}

BOOL bxCPropertySection::RemoveProperty(DWORD id) {
  auto it = std::find_if(properties_.begin(), properties_.end(), [id](const auto& p) { return p->GetID() == id; });
  if (it == properties_.end()) return FALSE;
  properties_.erase(it);
  return TRUE;
}

void bxCPropertySection::RemoveAll() {
  properties_.clear();
  dictionary_.clear();
  name_.clear();
}

BOOL bxCPropertySection::SetPropertyName(DWORD id, LPCSTR name) {
  if (!name) return FALSE;
  // emplace does not overwrite: a name already present, in whatever case, keeps its first id and
  // the call returns FALSE.
  return dictionary_.emplace(Lowered(name), id).second ? TRUE : FALSE;
}

BOOL bxCPropertySection::GetPropertyId(LPCSTR name, DWORD* id) const {
  if (!name) return FALSE;
  auto it = dictionary_.find(Lowered(name));
  if (it == dictionary_.end()) return FALSE;
  if (id) *id = it->second;
  return TRUE;
}

// Writes size and count, then a table of (id, offset) pairs, then the values, with offsets counted
// from the section's start. The dictionary goes first, as a property with id 0. With a single
// property the table ends at 8 + 8 = 16, which is that property's offset.
std::vector<BYTE> bxCPropertySection::Serialize() const {
  bool hasDictionary = !name_.empty() || !dictionary_.empty();
  size_t count = properties_.size() + (hasDictionary ? 1 : 0);
  std::vector<BYTE> out(8 + 8 * count, 0);
  size_t slot = 0;
  // Fills the next table slot with the current end of `out`, so it has to run before the value's
  // own bytes are appended.
  auto enter = [&](DWORD id) {
    Poke32(out, 8 + 8 * slot, id);
    Poke32(out, 12 + 8 * slot, static_cast<DWORD>(out.size()));
    ++slot;
  };
  if (hasDictionary) {
    enter(0);
    // One more than the names held, because the section's own name leads the list under id 0, even
    // when it is empty.
    Put32(out, static_cast<DWORD>(dictionary_.size() + 1));
    PutName(out, 0, name_);
    for (const auto& [name, id] : dictionary_) PutName(out, id, name);
    PadTo4(out);
  }
  for (const auto& p : properties_) {
    enter(p->GetID());
    Put32(out, p->GetType());
    out.insert(out.end(), p->Stored().begin(), p->Stored().end());
    // Keeps the next offset a multiple of 4: a VT_I2 takes 4 bytes of type, 2 of value and 2 of
    // padding.
    PadTo4(out);
  }
  Poke32(out, 0, static_cast<DWORD>(out.size()));
  Poke32(out, 4, static_cast<DWORD>(count));
  return out;
}

BOOL bxCPropertySection::Deserialize(const BYTE* bytes, size_t size) {
  if (size < 8) return FALSE;
  size_t sectionSize = Load32(bytes);
  DWORD count = Load32(bytes + 4);
  // The test against 8 comes first, as the subtraction behind it would wrap. Dividing instead of
  // multiplying keeps a huge count from overflowing: a section of 28 bytes has room for at most
  // (28 - 8) / 8 = 2 entries.
  if (sectionSize < 8 || sectionSize > size || count > (sectionSize - 8) / 8) return FALSE;
  // Read into locals first: a damaged section leaves this one as it was.
  std::vector<std::unique_ptr<bxCProperty>> properties;
  std::string sectionName;
  std::map<std::string, DWORD> dictionary;
  for (DWORD i = 0; i < count; ++i) {
    DWORD id = Load32(bytes + 8 + 8 * i);
    size_t at = Load32(bytes + 12 + 8 * i);
    // Leaves at least four bytes at `at` for the type or the entry count read below, which also
    // keeps `left - 4` from wrapping.
    if (at < 8 || at > sectionSize - 4) return FALSE;
    const BYTE* p = bytes + at;
    size_t left = sectionSize - at;
    if (id == 0) {
      DWORD entries = Load32(p);
      // An entry takes at least 8 bytes, its id and its length, so an impossible count is refused
      // before the loop.
      if (entries > (left - 4) / 8) return FALSE;
      size_t used = 4;
      for (DWORD e = 0; e < entries; ++e) {
        if (left - used < 8) return FALSE;
        DWORD entryId = Load32(p + used);
        size_t length = Load32(p + used + 4);
        used += 8;
        if (length > left - used) return FALSE;
        std::string name(reinterpret_cast<const char*>(p + used), length);
        // Cuts the name at its first NUL. Without one, find gives npos and the full length stands.
        name.resize(std::min(name.find('\0'), name.size()));
        used += length;
        // Only a leading entry with id 0 is the section's name, and it keeps its case. The others
        // become lowered keys, the first id winning when a name repeats.
        if (e == 0 && entryId == 0)
          sectionName = name;
        else
          dictionary.emplace(Lowered(name.c_str()), entryId);
      }
      continue;
    }
    DWORD type = Load32(p);
    // A value of a type this class does not hold is passed over; a value it
    // holds that runs past the section is a short read.
    if (!bxCProperty::Holds(type)) continue;
    std::vector<BYTE> value;
    size_t used = 0;
    if (!bxCProperty::Parse(type, p + 4, left - 4, value, used)) return FALSE;
    auto property = std::make_unique<bxCProperty>();
    // Parse has already checked the value and copied it in stream layout, so it is stored as it
    // is.
    property->SetStored(id, type, std::move(value));
    properties.push_back(std::move(property));
  }
  properties_ = std::move(properties);
  name_ = std::move(sectionName);
  dictionary_ = std::move(dictionary);
  return TRUE;
}
