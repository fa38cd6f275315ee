/*
 * Passes progress of nested phases to one installed sink, which shows a single phase at a time.
 * Beginning an inner phase ends the outer one in the sink, and ending the inner one begins the
 * outer again with its saved text and last value. All calls share one static state, and begins and
 * ends must pair up, refused begins included. For streams, a callback turns the file position into
 * updates of the innermost phase.
 */
#include "progress/progress.h"

#include <qndul50/memory.h>
#include <qndul50/streams.h>
#include <qndul50/strings.h>

#include <array>
#include <cstring>
#include <string>

#include "library/strings.h"

namespace {

constexpr int kMaxPhases = 3;

struct Phase {
  CHAR* text;  // owned copy; null when it could not be made
  LONG total;
  LONG last;
};

// depth counts the open phases, and phases[depth - 1] is the innermost, the one updates go to.
struct ProgressState {
  qxProgressSink* sink = nullptr;
  std::array<Phase, kMaxPhases> phases{};
  int depth = 0;
  // Begins refused at each depth: their callers' ends must close nothing.
  std::array<int, kMaxPhases + 1> refused{};
};

ProgressState& State() {
  static ProgressState state;
  return state;
}

// A text pointer below 0x10000 is really a string resource number, the Windows convention.
bool IsStringId(const CHAR* text) { return reinterpret_cast<uintptr_t>(text) < 0x10000; }

CHAR* CopyText(const char* text) {
  const LONG size = static_cast<LONG>(std::strlen(text)) + 1;
  auto* copy = static_cast<CHAR*>(bxNewPtrN(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

const CHAR* Shown(const Phase& phase) { return phase.text != nullptr ? phase.text : ""; }

void StreamProgress(bxProgressInfo* info) { engProgressUpdate(bxGetPos(info->handle), -1, nullptr); }

}  // namespace

extern "C" qxProgressSink* engSetProgressSink(qxProgressSink* sink) {
  ProgressState& state = State();
  qxProgressSink* previous = state.sink;
  state.sink = sink;
  state.refused = {};
  return previous;
}

extern "C" LONG engProgressBegin(LONG total, const CHAR* text) {
  ProgressState& state = State();
  if (state.sink == nullptr) return 0;
  if (state.depth >= kMaxPhases || total == 0 || text == nullptr) {
    // A refused begin is counted at the current depth, so its matching end uses up the count and
    // leaves the open phase alone.
    ++state.refused[state.depth];
    return 0;
  }
  if (state.depth > 0) state.sink->end();
  const std::string loaded = IsStringId(text) ? engLoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)))
                                              : std::string(text);
  Phase& phase = state.phases[state.depth++];
  phase = {CopyText(loaded.c_str()), total, 0};
  state.sink->begin(Shown(phase), total);
  return state.depth;
}

extern "C" void engProgressUpdate(LONG value, LONG flag, const CHAR* text) {
  ProgressState& state = State();
  // A flag of 0 suppresses the update; StreamProgress passes -1.
  if (state.sink == nullptr || state.depth == 0 || flag == 0) return;
  Phase& phase = state.phases[state.depth - 1];
  if (text != nullptr && !IsStringId(text)) {
    // The old text is released only once the copy exists, so it survives a failed allocation.
    if (CHAR* copy = CopyText(text)) {
      bxDisposPtr(phase.text);
      phase.text = copy;
    }
  }
  // A repeated value does not reach the sink; a text given with it is kept and shown at the next
  // change.
  if (value == phase.last) return;
  phase.last = value;
  state.sink->update(Shown(phase), value);
}

extern "C" LONG engProgressEnd() {
  ProgressState& state = State();
  if (state.sink == nullptr) return 0;
  if (state.refused[state.depth] > 0) {
    --state.refused[state.depth];
    return 0;
  }
  if (state.depth == 0) return 0;
  Phase& closed = state.phases[--state.depth];
  bxDisposPtr(closed.text);
  closed = {};
  state.sink->end();
  if (state.depth == 0) return 0;
  const Phase& outer = state.phases[state.depth - 1];
  state.sink->begin(Shown(outer), outer.total);
  return state.sink->update(Shown(outer), outer.last);
}

extern "C" void engFileProgress(LONG stream, UINT stringId) {
  // A zero id is the closing call: it ends the phase and removes the stream's callback.
  if (stringId == 0 || State().sink == nullptr) {
    engProgressEnd();
    bxFileProgress(stream, nullptr, 0);
    return;
  }
  std::string text = engLoadString(stringId);
  if (const size_t at = text.find("%s"); at != std::string::npos) {
    bxFileDesc desc{};
    CHAR name[256] = {};
    CHAR extension[256] = {};
    if (bxFileDescFromHandle(stream, &desc)) chrSplitPath(desc.fileName, nullptr, nullptr, name, extension);
    text.replace(at, 2, std::string(name) + extension);
  }
  // An empty stream has total 0, so this begin is refused and counted, and the closing call still
  // balances.
  engProgressBegin(bxGetSize(stream), text.c_str());
  bxFileProgress(stream, StreamProgress, 0);
}
