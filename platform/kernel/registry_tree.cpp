/*
 * Looks up, adds and removes the keys and values of the tree by name, ignoring case. Name tests go
 * through CompareNames, and addSubkey uses the same comparison to keep subkeys sorted, so equality
 * and order follow one rule. Edits here leave the `lastWrite` of existing keys alone; only a newly
 * added key is stamped.
 */
#include "kernel/registry_tree.h"

#include <platform/core.h>

#include <algorithm>
#include <chrono>

namespace platform::registry {

namespace {

// Names never hold NUL (the readers refuse it), so the code page's own
// comparison of terminated texts applies.
int CompareNames(const std::string& a, std::string_view b) {
  // A string_view need not end in NUL, which lstrcmpiA relies on, hence the copy.
  std::string bb(b);
  return lstrcmpiA(a.c_str(), bb.c_str());
}

}  // namespace

bool NamesEqual(std::string_view a, std::string_view b) { return CompareNames(std::string(a), b) == 0; }

Key* Key::findSubkey(std::string_view name) const {
  for (const auto& key : subkeys)
    if (CompareNames(key->name, name) == 0) return key.get();
  return nullptr;
}

Key& Key::addSubkey(std::string_view name, bool* created) {
  if (created) *created = false;
  auto at = subkeys.begin();
  // Adding beta to alpha and Gamma passes alpha, stops at Gamma and inserts between them. A key
  // that already exists keeps its first spelling.
  for (; at != subkeys.end(); ++at) {
    int order = CompareNames((*at)->name, name);
    if (order == 0) return **at;
    if (order > 0) break;
  }
  auto key = std::make_unique<Key>();
  key->name = std::string(name);
  key->lastWrite = NowTicks();
  if (created) *created = true;
  return **subkeys.insert(at, std::move(key));
}

bool Key::removeSubkey(std::string_view name) {
  auto it = std::find_if(subkeys.begin(), subkeys.end(),
                         [&](const auto& key) { return CompareNames(key->name, name) == 0; });
  if (it == subkeys.end()) return false;
  // Erasing the owning pointer destroys the key together with its whole subtree.
  subkeys.erase(it);
  return true;
}

// The result points into the `values` vector, so adding or removing a value can invalidate it; a
// findSubkey result survives changes to its siblings because each key is allocated separately.
const Value* Key::findValue(std::string_view name) const {
  for (const auto& value : values)
    if (CompareNames(value.name, name) == 0) return &value;
  return nullptr;
}

void Key::setValue(std::string_view name, DWORD type, std::vector<uint8_t> data) {
  auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return CompareNames(v.name, name) == 0; });
  if (it == values.end()) it = values.insert(values.end(), Value{std::string(name), 0, {}});
  it->type = type;
  it->data = std::move(data);
}

bool Key::removeValue(std::string_view name) {
  auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return CompareNames(v.name, name) == 0; });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

Key* Resolve(Key& root, const std::vector<std::string>& path) {
  Key* key = &root;
  for (const auto& name : path) {
    key = key->findSubkey(name);
    if (!key) return nullptr;
  }
  return key;
}

std::vector<std::string> SplitPath(std::string_view text) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    size_t cut = text.find('\\');
    std::string_view part = text.substr(0, cut);
    if (!part.empty()) parts.emplace_back(part);
    // Without this stop, npos + 1 would wrap to 0 and the loop would never end.
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return parts;
}

int64_t NowTicks() {
  // 11,644,473,600 seconds lie between 1601 and 1970.
  auto since1970 = std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  // Dividing by 100 turns nanoseconds into ticks; the constant is the 11,644,473,600 seconds times
  // 10,000,000 ticks.
  return since1970.count() / 100 + 116444736000000000LL;
}

}  // namespace platform::registry
