#include "sndport/sndport.h"

#include <platform/memory.h>
#include <platform/modules.h>

#include <cstring>
#include <memory>

#include "library/strings.h"
#include "sndport/sound_errors.h"

namespace {

constexpr UINT kDefaultNameId = 500;
constexpr UINT kStatusTextIds[4] = {520, 521, 522, 523};

struct ModuleState {
  BOOL showRunning = FALSE;
  BOOL errorBoxes = TRUE;
  HINSTANCE instance = 0;
  std::string defaultName = "Sound";
  std::array<std::string, 4> statusTexts;
  sndTemplate* engineTemplate = nullptr;
};

ModuleState& module() {
  static ModuleState state;
  return state;
}

const sndPortDriver* DriverOf(const sndObject* object) {
  if (object == nullptr || object->port < 2 || object->port > kSndPorts) return nullptr;
  return sndPorts()[object->port - 1];
}

engine::SoundMemory g_defaultMemory;
engine::SoundMemory* g_memory = nullptr;

}  // namespace

namespace engine {

HGLOBAL SoundMemory::grow(HGLOBAL block, SIZE_T bytes) { return GlobalReAlloc(block, bytes, GMEM_MOVEABLE); }
SoundMemory& soundMemory() { return g_memory != nullptr ? *g_memory : g_defaultMemory; }
void InstallSoundMemory(SoundMemory* memory) { g_memory = memory; }

}  // namespace engine

sndPortTable& sndPorts() {
  static sndPortTable table{nullptr, &sndWaveDriver(), &sndMidiDriver(), &sndCdDriver(), &sndStreamedDriver(),
                           &sndMciFileDriver()};
  return table;
}

LONG sndInit(HINSTANCE instance, DWORD reason, LPVOID) {
  ModuleState& m = module();
  if (reason == DLL_PROCESS_DETACH) {
    sndMidiKeepAliveClose();
    sndFreeTemplate(m.engineTemplate);
    m.engineTemplate = nullptr;
    m.instance = 0;
    return TRUE;
  }
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  m.showRunning = FALSE;
  m.errorBoxes = TRUE;
  m.instance = instance;
  if (std::string name = engLoadString(kDefaultNameId); !name.empty()) m.defaultName = name;
  for (size_t i = 0; i < m.statusTexts.size(); ++i) m.statusTexts[i] = engLoadString(kStatusTextIds[i]);
  for (const sndPortDriver* driver : sndPorts()) {
    if (driver != nullptr && driver->init != nullptr && !driver->init(instance)) return FALSE;
  }
  m.engineTemplate = sndNewTemplate(instance);
  return m.engineTemplate != nullptr;
}

sndTemplate* sndNewTemplate(HINSTANCE instance) {
  auto* t = new (std::nothrow) sndTemplate{};
  if (t == nullptr) return nullptr;
  t->instance = instance;
  t->defaultPort = 2;
  t->format = {0, 11025, 11025, kSndWaveform, 1, 1, 8};
  return t;
}

void sndFreeTemplate(sndTemplate* owner) { delete owner; }

sndTemplate* sndEngineTemplate() { return module().engineTemplate; }

sndObject* sndNewSound(sndTemplate* owner) {
  if (owner == nullptr) return nullptr;
  auto* object = new (std::nothrow) sndObject{};
  if (object == nullptr) return nullptr;
  std::strncpy(object->name, module().defaultName.c_str(), sizeof object->name - 1);
  std::strcpy(object->fileName, "SOUND.WAV");
  object->format = owner->format;
  object->owner = owner;
  return object;
}

void sndReleaseSound(sndObject* object) {
  if (object == nullptr) return;
  if (object->release >= 2 && object->release <= kSndPorts) {
    const sndPortDriver* driver = sndPorts()[object->release - 1];
    if (driver != nullptr && driver->release != nullptr) driver->release(object);
  }
  if ((object->flags & kSndOwnsBlock) != 0 && object->wave != 0) {
    GlobalFree(object->wave);
    object->wave = 0;
    object->flags &= ~kSndOwnsBlock;
  }
  // An open object stays: its owner closes it later.
  if (object->port == 0) delete object;
}

BOOL sndOpenPort(LONG mode, sndObject* object) {
  if (object == nullptr) return FALSE;
  const WORD kind = object->format.deviceKind;
  for (size_t i = 1; i < kSndPorts && kind != 0; ++i) {
    const sndPortDriver* driver = sndPorts()[i];
    if (driver == nullptr || static_cast<WORD>(driver->kind) != kind) continue;
    if (driver->open != nullptr && driver->open(mode, object)) {
      object->port = static_cast<WORD>(i + 1);
      object->release = object->port;
      return TRUE;
    }
    break;
  }
  object->port = 0;
  return FALSE;
}

BOOL sndClosePort(sndObject* object) {
  const sndPortDriver* driver = DriverOf(object);
  if (driver == nullptr || driver->close == nullptr || !driver->close(object)) return FALSE;
  object->port = 0;
  return TRUE;
}

BOOL sndPlay(sndObject* object, LONG from, LONG to) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->play != nullptr && d->play(object, from, to);
}

BOOL sndRecord(sndObject* object, LONG from, LONG to) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->record != nullptr && d->record(object, from, to);
}

BOOL sndStop(sndObject* object) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->stop != nullptr && d->stop(object);
}

BOOL sndPause(sndObject* object) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->pause != nullptr && d->pause(object);
}

BOOL sndSave(sndObject* object, HMMIO stream) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->save != nullptr && d->save(object, stream);
}

BOOL sndPortCall(sndObject* object, LONG* length, LONG* position, LONG* reserved, LONG* level) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->status != nullptr && d->status(object, length, position, reserved, level);
}

BOOL sndCaps(sndObject* object, sndCapsRecord* caps) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->caps != nullptr && d->caps(object, caps);
}

BOOL sndNotify(sndObject* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->notify != nullptr && d->notify(object, window, message, wParam, lParam);
}

BOOL sndPrepare(sndObject* object) {
  const sndPortDriver* d = DriverOf(object);
  return d != nullptr && d->prepare != nullptr && d->prepare(object);
}

void sndSetVolume(sndObject* object, DWORD left, DWORD right) {
  const sndPortDriver* d = DriverOf(object);
  if (d != nullptr && d->volume != nullptr) d->volume(object, left, right);
}

void sndErrorBox(WORD port, HWND window, LONG code, UINT stringId) {
  if (port < 2 || port > kSndPorts) return;
  const sndPortDriver* d = sndPorts()[port - 1];
  if (d != nullptr && d->errorBox != nullptr) d->errorBox(window, code, stringId);
}

BOOL sndCanRecord(sndObject* object) {
  sndCapsRecord caps{};
  return sndCaps(object, &caps) && caps.canPlay && caps.canRecord;
}

void sndEnableErrorBoxes(BOOL on) { module().errorBoxes = on; }
void sndSetShowRunning(BOOL running) { module().showRunning = running; }
BOOL sndShowRunning() { return module().showRunning; }
BOOL sndErrorBoxesEnabled() { return module().errorBoxes; }

BOOL sndHasDefaultName(const sndObject* object) {
  return object->name[0] == 0 || module().defaultName == object->name;
}

void sndShowError(HWND owner, LONG code) {
  if (!module().errorBoxes || owner == static_cast<HWND>(-1)) return;
  const std::string text = engLoadString(static_cast<UINT>(code));
  if (text.empty()) return;
  MessageBeep(MB_ICONWARNING);
  MessageBoxA(owner, text.c_str(), nullptr, MB_ICONWARNING | MB_TASKMODAL);
}
