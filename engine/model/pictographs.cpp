// Chart series keep a 32-bit word for their pictograph; this table maps those
// words onto the pictograph records that are alive.
#include "model/pictographs.h"

#include <unordered_map>

#include "model/model.h"

namespace {

constexpr DWORD kFirstNumber = 0x40000000;

struct NumberTable {
  DWORD next = kFirstNumber;
  std::unordered_map<DWORD, qxPictograph*> records;
};

// One table serves the whole process, so a number names the same record across presentations.
NumberTable& Table() {
  static NumberTable table;
  return table;
}

}  // namespace

DWORD objPictographNumber(qxPictograph* pictograph) {
  if (pictograph == nullptr) return 0;
  // Zero marks a record without a number; once given, the number stays until
  // objForgetPictographNumber clears it.
  if (pictograph->number == 0) {
    // The search skips numbers in use and, after the counter wraps past 0xFFFFFFFF, the range
    // below kFirstNumber, so 0 is never given. The first two records get 0x40000000 and
    // 0x40000001.
    NumberTable& table = Table();
    while (table.next < kFirstNumber || table.records.contains(table.next)) ++table.next;
    pictograph->number = table.next++;
    table.records.emplace(pictograph->number, pictograph);
  }
  return pictograph->number;
}

qxPictograph* objPictographOfNumber(DWORD number) {
  const auto& records = Table().records;
  const auto found = records.find(number);
  return found != records.end() ? found->second : nullptr;
}

void objForgetPictographNumber(qxPictograph* pictograph) {
  if (pictograph == nullptr || pictograph->number == 0) return;
  auto& records = Table().records;
  // The entry goes only if it still points to this record, so another record's number is left
  // alone.
  if (const auto found = records.find(pictograph->number); found != records.end() && found->second == pictograph) {
    records.erase(found);
  }
  pictograph->number = 0;
}

void objMoveSlidePair(qxPictograph* pictograph, qxPresentation* presentation) {
  if (pictograph == nullptr || presentation == nullptr || pictograph->presentation == presentation) return;
  if (qxPresentation* from = pictograph->presentation) {
    // The variable at points to the link that leads to the record, so the list's head and a later
    // link are changed in the same way.
    for (qxPictograph** at = &from->firstPictograph; *at != nullptr; at = &(*at)->next) {
      if (*at != pictograph) continue;
      *at = pictograph->next;
      if (pictograph->next != nullptr) pictograph->next->prev = pictograph->prev;
      break;
    }
  }
  objAddSlidePair(presentation, pictograph);
}

LONG objGetRecordPair(const qxPictograph* record, SHORT* first, SHORT* second) {
  if (record == nullptr) return 2;
  if (first != nullptr) *first = record->scale;
  if (second != nullptr) *second = static_cast<SHORT>(record->filterWord);
  return 0;
}
