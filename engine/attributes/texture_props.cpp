// A procedural texture record is edited parameter by parameter against its
// catalogue entry: parameters 1 and 2 are switches, the rest are offered.
#include <qndul50/memory.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "attributes/attr_apply.h"
#include "attributes/fill_props.h"
#include "attributes/texture_catalogue.h"

namespace {

// Moves a texture record's settings to and from an attribute record, with the catalogue entry
// deciding which parameters exist and in what order. The get merges one object per call: index 0
// fills the fields, and a later object that differs turns them mixed. The set checks its arrays
// before it writes, then stores the name, switches, parameters and colour tables whose states are
// valid. Both directions use OfferedParameters, so position i in the parameter arrays means the
// same parameter in each.
constexpr WORD kQuarterSwitch = 1;
constexpr WORD kSecondSwitch = 2;
// Point values are stored in 65536ths: 1.5 is kept as 98304.
constexpr double kFixedOne = 65536.0;
constexpr size_t kNameMax = 30;
constexpr BYTE kRealKind = 1;

bool Given(WORD state) { return attrState(state) == kStateValid; }

// T sets how many bytes are merged, so callers cast the value to the width of the target field,
// LONG for the switches and SHORT for the number.
template <typename T>
void Merge(LONG index, LONG all, WORD* state, void* slot, T value) {
  if (attrWanted(all, *state)) attrMergeBytes(index, state, slot, &value, sizeof value);
}

// The switches have their own fields: switch 1 is extra->flag and switch 2 is the point with code
// 2. Leaving them out here keeps them out of the parameter arrays.
bool Offered(const TextureParameter& p) { return p.code != kQuarterSwitch && p.code != kSecondSwitch; }

// The result points into extra->points and is stale once StoreValue has grown that block.
qxTexturePoint* FindPoint(qxPictureExtra* extra, WORD code) {
  for (LONG i = 0; extra->points != nullptr && i < extra->pointCount; ++i) {
    if (extra->points[i].code == code) return &extra->points[i];
  }
  return nullptr;
}

// A parameter without a point reads as the catalogue default, and the record is not changed by
// reading it.
double ValueOf(qxPictureExtra* extra, const TextureParameter& p) {
  const qxTexturePoint* point = FindPoint(extra, p.code);
  return point != nullptr ? point->x / kFixedOne : p.defaultValue;
}

// Stores a parameter's value, adding its point when the record lacks it.
bool StoreValue(qxPictureExtra* extra, WORD code, double value) {
  qxTexturePoint* point = FindPoint(extra, code);
  if (point == nullptr) {
    // The block grows by one point at a time. With two points stored, the new one goes to index 2
    // and the count becomes 3.
    const LONG bytes = static_cast<LONG>(sizeof(qxTexturePoint)) * (extra->pointCount + 1);
    void* grown = extra->points != nullptr ? bxResizePtrN(extra->points, bytes) : bxNewPtrN(bytes);
    // The pointer and the count are set only after the allocation worked.
    if (grown == nullptr) return false;
    extra->points = static_cast<qxTexturePoint*>(grown);
    point = &extra->points[extra->pointCount++];
    *point = {code, 0, 0};
  }
  // Rounded to the nearest 65536th: 0.1 gives 6553.6 and is stored as 6554. A LONG in this format
  // holds values from -32768 to just under 32768.
  point->x = static_cast<LONG>(std::lround(value * kFixedOne));
  return true;
}

template <typename A, typename T>
void Fill(A& array, const std::vector<T>& values) {
  array.SetSize(static_cast<INT_PTR>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) array[static_cast<INT_PTR>(i)] = values[i];
}

// Order counts and values must match exactly, floats included.
template <typename A, typename T>
bool Same(const A& array, const std::vector<T>& values) {
  if (array.GetSize() != static_cast<INT_PTR>(values.size())) return false;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!(array[static_cast<INT_PTR>(i)] == values[i])) return false;
  }
  return true;
}

// One field of several arrays: filled by the first member, emptied and
// mixed when a later member differs.
template <typename A, typename T, typename B, typename U>
void MergePair(LONG index, WORD* state, A& first, const std::vector<T>& firstValues, B& second,
               const std::vector<U>& secondValues) {
  if (index == 0) {
    Fill(first, firstValues);
    Fill(second, secondValues);
    attrSetValid(state);
  } else if (attrState(*state) == kStateValid && !(Same(first, firstValues) && Same(second, secondValues))) {
    // Both arrays are emptied even if only one differed, because their elements belong together by
    // index. The state check above makes mixed final, so a later object cannot fill them again.
    first.RemoveAll();
    second.RemoveAll();
    *state = kStateMixed;
  }
}

void MergeTable(LONG index, LONG all, WORD* state, const qxPictureExtra* extra, int which, CDWordArray& colors,
                CWordArray& positions) {
  if (!attrWanted(all, *state)) return;
  std::vector<DWORD> c;
  std::vector<WORD> p;
  const qxTextureStop* stops = extra->stops[which];
  // A missing table yields two empty lists, which the first object reports as valid and empty.
  for (LONG i = 0; stops != nullptr && i < extra->stopCounts[which]; ++i) {
    DWORD word = 0;
    // The colour's bytes travel unchanged inside a DWORD, and StoreTable copies them back the same
    // way.
    std::memcpy(&word, &stops[i].color, sizeof word);
    c.push_back(word);
    p.push_back(stops[i].position);
  }
  MergePair(index, state, colors, c, positions, p);
}

// Mixing works on two levels: objects with different parameter kinds mix the whole group, while
// objects with the same kinds mix single parameters.
void MergeParameters(LONG index, qxPictureExtra* extra, const std::vector<const TextureParameter*>& offered,
                     qxTextureProps* a) {
  std::vector<WORD> kinds;
  std::vector<float> values;
  for (const TextureParameter* p : offered) {
    kinds.push_back(p->kind);
    values.push_back(static_cast<float>(ValueOf(extra, *p)));
  }
  if (index == 0) {
    Fill(a->parameterKinds, kinds);
    Fill(a->parameterValues, values);
    Fill(a->parameterStates, std::vector<WORD>(offered.size(), kStateValid));
    attrSetValid(&a->parametersState);
    return;
  }
  if (attrState(a->parametersState) != kStateValid) return;
  // A different list of kinds means the positions can no longer be compared one by one, so all
  // three arrays go.
  if (!Same(a->parameterKinds, kinds)) {
    a->parameterKinds.RemoveAll();
    a->parameterStates.RemoveAll();
    a->parameterValues.RemoveAll();
    a->parametersState = kStateMixed;
    return;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    const auto at = static_cast<INT_PTR>(i);
    // With values 2 and 5 in the first object and 2 and 7 in the next, the first parameter stays
    // valid and the second becomes mixed with a value of 0. Once mixed, a parameter is not
    // compared again.
    if (a->parameterStates[at] == kStateValid && a->parameterValues[at] != values[i]) {
      a->parameterStates[at] = kStateMixed;
      a->parameterValues[at] = 0;
    }
  }
}

// A table to be stored needs at least one stop and as many positions as colours, because
// StoreTable reads both arrays with one index.
LONG CheckTable(const CDWordArray& colors, const CWordArray& positions) {
  return colors.GetSize() == 0 || positions.GetSize() != colors.GetSize() ? qxBadArgument : qxOK;
}

LONG StoreTable(qxPictureExtra* extra, int which, const CDWordArray& colors, const CWordArray& positions) {
  const auto n = static_cast<LONG>(colors.GetSize());
  // A table with no more stops than the present one is written over it in place: 3 new stops over
  // 5 reuse the block and set the count to 3.
  if (n > extra->stopCounts[which] || extra->stops[which] == nullptr) {
    const LONG bytes = static_cast<LONG>(sizeof(qxTextureStop)) * n;
    void* grown = extra->stops[which] != nullptr ? bxResizePtrN(extra->stops[which], bytes) : bxNewPtrN(bytes);
    if (grown == nullptr) return qxOutOfMemory;
    extra->stops[which] = static_cast<qxTextureStop*>(grown);
  }
  for (LONG i = 0; i < n; ++i) {
    const DWORD word = colors[i];
    extra->stops[which][i].position = positions[i];
    std::memcpy(&extra->stops[which][i].color, &word, sizeof word);
  }
  extra->stopCounts[which] = n;
  return qxOK;
}

// The pointers lead into the catalogue entry and hold only while the catalogue stays loaded.
std::vector<const TextureParameter*> OfferedParameters(const TextureEntry& entry) {
  std::vector<const TextureParameter*> offered;
  for (const TextureParameter& p : entry.parameters) {
    if (Offered(p)) offered.push_back(&p);
  }
  return offered;
}

}  // namespace

// The id must be in the catalogue. Without an entry the result is qxNothingDone and the attribute
// record is left alone.
LONG propGetTexture(LONG index, qxPictureExtra* extra, qxTextureProps* a) {
  if (LONG status = texLoadCatalogue()) return status;
  const TextureEntry* entry = texCatalogueEntry(extra->id);
  if (entry == nullptr) return qxNothingDone;
  const LONG all = a->all;
  try {
    if (attrWanted(all, a->textureNameState)) attrMergeText(index, &a->textureNameState, &a->textureName, entry->name.c_str());
    if (attrWanted(all, a->nameState)) {
      // The length is bounded because the stored name may fill its field without a terminating
      // zero.
      const std::string own(extra->secondName, strnlen(extra->secondName, sizeof extra->secondName));
      attrMergeText(index, &a->nameState, &a->name, own.c_str());
    }
    // A missing point counts as off here; the catalogue default is not consulted for the switch.
    const qxTexturePoint* second = FindPoint(extra, kSecondSwitch);
    Merge(index, all, &a->switch2State, &a->switch2, static_cast<LONG>(second != nullptr && second->x != 0 ? 1 : 0));
    Merge(index, all, &a->switch1State, &a->switch1, static_cast<LONG>(extra->flag != 0 ? 1 : 0));
    const std::vector<const TextureParameter*> offered = OfferedParameters(*entry);
    if (attrWanted(all, a->parameterNamesState)) {
      std::vector<CString> names;
      for (const TextureParameter* p : offered) names.emplace_back(p->name.c_str());
      std::vector<CString> none;
      // MergePair wants two arrays, so the names are paired with an empty one that compares equal
      // for later objects.
      CStringArray unused;
      MergePair(index, &a->parameterNamesState, a->parameterNames, names, unused, none);
    }
    if (attrWanted(all, a->parameterLimitsState)) {
      std::vector<float> limits[4];
      for (const TextureParameter* p : offered) {
        limits[0].push_back(static_cast<float>(p->minimum));
        limits[1].push_back(static_cast<float>(p->maximum));
        limits[2].push_back(static_cast<float>(p->third));
        limits[3].push_back(static_cast<float>(p->fourth));
      }
      // The two merges get separate copies of the state, so a difference in the minimum or maximum
      // does not keep the third and fourth limits from being compared.
      WORD low = a->parameterLimitsState;
      WORD high = a->parameterLimitsState;
      MergePair(index, &low, a->parameterMinimum, limits[0], a->parameterMaximum, limits[1]);
      MergePair(index, &high, a->parameterThird, limits[2], a->parameterFourth, limits[3]);
      a->parameterLimitsState = attrState(low) == kStateMixed ? low : high;
      // One state covers four arrays. If only the minimum differs, the pair behind high is still
      // filled and has to be emptied here too.
      if (attrState(a->parameterLimitsState) == kStateMixed) {
        a->parameterMinimum.RemoveAll();
        a->parameterMaximum.RemoveAll();
        a->parameterThird.RemoveAll();
        a->parameterFourth.RemoveAll();
      }
    }
    if (attrWanted(all, a->parametersState)) MergeParameters(index, extra, offered, a);
    Merge(index, all, &a->hasSecondTableState, &a->hasSecondTable, static_cast<LONG>(extra->stopCounts[1] > 0 ? 1 : 0));
    MergeTable(index, all, &a->firstTableState, extra, 0, a->firstTableColors, a->firstTablePositions);
    MergeTable(index, all, &a->secondTableState, extra, 1, a->secondTableColors, a->secondTablePositions);
    Merge(index, all, &a->numberState, &a->number, static_cast<SHORT>(extra->id));
    // One parameter with bit 0 set is enough to report that the texture can be randomised.
    const bool random = std::any_of(offered.begin(), offered.end(), [](const TextureParameter* p) { return (p->flags & 1) != 0; });
    Merge(index, all, &a->canRandomiseState, &a->canRandomise, static_cast<LONG>(random ? 1 : 0));
  } catch (const std::bad_alloc&) {
    return qxOutOfMemory;
  }
  return qxOK;
}

// The array checks come before the first write, so a bad argument leaves the texture record as it
// was.
LONG propSetTexture(LONG index, qxPictureExtra* extra, qxTextureProps* a) {
  if (LONG status = texLoadCatalogue()) return status;
  const TextureEntry* entry = texCatalogueEntry(extra->id);
  if (entry == nullptr) return qxNothingDone;
  // Randomising takes precedence: parameter values given in the same call are then neither checked
  // nor stored.
  const bool byParameters = a->randomise == 0 && Given(a->parametersState);
  if (byParameters && (a->parameterStates.GetSize() == 0 || a->parameterValues.GetSize() == 0)) return qxBadArgument;
  // With all set, the first object takes both tables whatever their states say, so both must then
  // pass CheckTable.
  const bool tablesForced = a->all != 0 && index == 0;
  const bool tables[2] = {tablesForced || Given(a->firstTableState), tablesForced || Given(a->secondTableState)};
  if (tables[0] && CheckTable(a->firstTableColors, a->firstTablePositions) != qxOK) return qxBadArgument;
  if (tables[1] && CheckTable(a->secondTableColors, a->secondTablePositions) != qxOK) return qxBadArgument;
  if (Given(a->nameState)) {
    const std::string name(static_cast<LPCSTR>(a->name));
    // Clearing the field first removes the tail of a longer old name. At most 30 bytes of the new
    // one are copied.
    std::memset(extra->secondName, 0, sizeof extra->secondName);
    std::memcpy(extra->secondName, name.data(), std::min(name.size(), kNameMax));
  }
  if (Given(a->switch1State)) extra->flag = a->switch1 != 0 ? 1 : 0;
  if (Given(a->switch2State) && !StoreValue(extra, kSecondSwitch, a->switch2 != 0 ? 1.0 : 0.0)) return qxOutOfMemory;
  const std::vector<const TextureParameter*> offered = OfferedParameters(*entry);
  if (a->randomise != 0) {
    for (const TextureParameter* p : offered) {
      // Parameters without bit 0 keep their value and use up no random number.
      if ((p->flags & 1) == 0) continue;
      const double random = texRandom().next();
      // The factor 32769 / 1073741824 is very nearly 1 / 32767. For limits 0 and 10, a draw of
      // 16384 gives about 5.00015, which a whole-number parameter stores as 5, and a draw of 32767
      // ends just below 10.
      double value = p->minimum + random * (p->maximum - p->minimum) * 32769.0 / 1073741824.0;
      if (p->kind != kRealKind) value = std::trunc(value);
      if (!StoreValue(extra, p->code, value)) return qxOutOfMemory;
    }
  } else if (byParameters) {
    // The shortest of the three lists sets the count, so arrays that are too short leave the
    // remaining parameters unchanged.
    const auto n = std::min<INT_PTR>({static_cast<INT_PTR>(offered.size()), a->parameterStates.GetSize(),
                                      a->parameterValues.GetSize()});
    for (INT_PTR i = 0; i < n; ++i) {
      // A mixed parameter comes from the get with a value of 0. Skipping it keeps that 0 from
      // overwriting the differing values.
      if (a->parameterStates[i] != kStateValid) continue;
      if (!StoreValue(extra, offered[static_cast<size_t>(i)]->code, a->parameterValues[i])) return qxOutOfMemory;
    }
  }
  if (tables[0]) {
    if (LONG status = StoreTable(extra, 0, a->firstTableColors, a->firstTablePositions)) return status;
  }
  if (tables[1]) {
    if (LONG status = StoreTable(extra, 1, a->secondTableColors, a->secondTablePositions)) return status;
  }
  return qxOK;
}
