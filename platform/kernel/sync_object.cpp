/*
 * Keeps each mutex, semaphore or event in one SyncState record, on the heap when unnamed or in a
 * POSIX shared-memory segment found by name. Create and Open settle who makes a segment and who
 * attaches to it through an exclusive create, the `initialised` flag and a reference count. A wait
 * is built from begin, ready, block and take: ready only tests, block sleeps until a change or a
 * deadline, and take makes the change. The lock and condition live inside the record, so it must
 * stay mapped for as long as either is in use.
 */
#include "kernel/sync_object.h"

#include "internal/host_error.h"

#include <platform/core.h>
#include <platform/sync.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

namespace platform {
namespace {

constexpr size_t kMaxEncodedName = 200;

// One segment name per object name and user. Object names may hold any
// byte; those outside a safe set are written as %XX, and very long names
// are reduced to a hash.
std::string SegmentName(const char* name) {
  std::string encoded;
  for (const char* p = name; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    // '/' must not pass, since a portable shm_open name has only the leading one. '%' and '#' are
    // escaped as well, so a plain name cannot look like an escape or like the hashed form below:
    // "a/b" becomes "a%2Fb".
    bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (safe) {
      encoded += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      encoded += hex;
    }
  }
  if (encoded.size() > kMaxEncodedName) {
    uint64_t hash = 14695981039346656037ull;
    // Hashes the whole original name, so long names that share their first 64 encoded characters
    // still differ here. The shortened form is 64 + 1 + 16 = 81 characters.
    for (const char* p = name; *p; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    char hex[24];
    std::snprintf(hex, sizeof hex, "#%016llx", static_cast<unsigned long long>(hash));
    encoded = encoded.substr(0, 64) + hex;
  }
  return "/qnd-sync-" + std::to_string(getuid()) + "-" + encoded;
}

// Leaves `initialised` to the caller, which must store it last: a process attaching by name uses
// the record as soon as it reads nonzero.
void InitialiseState(SyncState& state, SyncKind kind, const SyncObject::Initial& initial, bool shared) {
  pthread_mutexattr_t mutexAttributes;
  pthread_mutexattr_init(&mutexAttributes);
  // A robust lock whose holder died returns EOWNERDEAD instead of blocking for good; LockState and
  // block both handle that result.
  pthread_mutexattr_setrobust(&mutexAttributes, PTHREAD_MUTEX_ROBUST);
  if (shared) pthread_mutexattr_setpshared(&mutexAttributes, PTHREAD_PROCESS_SHARED);
  pthread_mutex_init(&state.lock, &mutexAttributes);
  pthread_mutexattr_destroy(&mutexAttributes);

  pthread_condattr_t condAttributes;
  pthread_condattr_init(&condAttributes);
  // block() computes its deadline from CLOCK_MONOTONIC, and the condition has to measure by the
  // same clock.
  pthread_condattr_setclock(&condAttributes, CLOCK_MONOTONIC);
  if (shared) pthread_condattr_setpshared(&condAttributes, PTHREAD_PROCESS_SHARED);
  pthread_cond_init(&state.changed, &condAttributes);
  pthread_condattr_destroy(&condAttributes);

  state.kind = static_cast<uint32_t>(kind);
  state.references = 1;
  state.removed = 0;
  state.ownerProcess = 0;
  state.ownerThread = 0;
  state.recursion = 0;
  if (kind == SyncKind::Mutex && initial.owned) {
    state.ownerProcess = SyncObject::CurrentProcess();
    state.ownerThread = SyncObject::CurrentThread();
    state.recursion = 1;
  }
  state.count = initial.count;
  state.maximum = initial.maximum;
  state.signalled = initial.signalled ? 1 : 0;
  state.manualReset = initial.manualReset ? 1 : 0;
  state.pulseGeneration = 0;
  state.pulseReleases = 0;
}

void LockState(SyncState& state) {
  // A process that died inside this short lock left the record as it was
  // between two whole updates; mark the lock usable again.
  if (pthread_mutex_lock(&state.lock) == EOWNERDEAD) pthread_mutex_consistent(&state.lock);
}

struct Mapping {
  SyncState* state = nullptr;
  uint64_t inode = 0;
};

// Maps an existing segment and waits (briefly) for its creator to finish it.
bool MapExisting(int fd, Mapping& mapping) {
  struct stat info {};
  // The creator's shm_open makes an empty segment that ftruncate sizes a moment later, and
  // touching a mapping beyond the end of the file raises SIGBUS. The wait lasts for at most 2000
  // sleeps of 1 ms, about two seconds or a little more.
  for (int attempt = 0; attempt < 2000; ++attempt) {
    if (fstat(fd, &info) != 0) return false;
    if (static_cast<size_t>(info.st_size) >= sizeof(SyncState)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (static_cast<size_t>(info.st_size) < sizeof(SyncState)) return false;
  void* address = mmap(nullptr, sizeof(SyncState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (address == MAP_FAILED) return false;
  auto* state = static_cast<SyncState*>(address);
  // A fresh segment is zero-filled, so the flag reads 0 until the creator's release store; the
  // acquire load then makes the creator's earlier writes visible. If the creator died midway, the
  // loop runs out and the attach fails.
  for (int attempt = 0; attempt < 2000 && state->initialised.load(std::memory_order_acquire) == 0; ++attempt)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (state->initialised.load(std::memory_order_acquire) == 0) {
    munmap(address, sizeof(SyncState));
    return false;
  }
  mapping = {state, static_cast<uint64_t>(info.st_ino)};
  return true;
}

enum class Attach { Attached, Missing, Removed, WrongKind, Failed };

// Testing `removed` and raising the count in one lock hold keeps a last close from slipping in
// between: it either sees the new reference or has already marked the record. The mapping outlives
// the closed descriptor and is kept only for Attached.
Attach AttachExisting(const std::string& segment, SyncKind kind, Mapping& mapping) {
  int fd = shm_open(segment.c_str(), O_RDWR, 0);
  if (fd < 0) return errno == ENOENT ? Attach::Missing : Attach::Failed;
  bool mapped = MapExisting(fd, mapping);
  close(fd);
  if (!mapped) return Attach::Failed;
  SyncState& state = *mapping.state;
  LockState(state);
  Attach result = Attach::Attached;
  if (state.removed)
    result = Attach::Removed;
  else if (state.kind != static_cast<uint32_t>(kind))
    result = Attach::WrongKind;
  else
    ++state.references;
  pthread_mutex_unlock(&state.lock);
  if (result != Attach::Attached) munmap(mapping.state, sizeof(SyncState));
  return result;
}

}  // namespace

int32_t SyncObject::CurrentProcess() { return static_cast<int32_t>(getpid()); }
// ownerGone passes this value to tgkill, so it has to be the kernel's thread id.
int32_t SyncObject::CurrentThread() { return static_cast<int32_t>(GetCurrentThreadId()); }

std::shared_ptr<SyncObject> SyncObject::Create(SyncKind kind, const char* name, const Initial& initial, bool& existed) {
  existed = false;
  std::shared_ptr<SyncObject> object(new SyncObject());
  if (!name) {
    object->local_ = std::make_unique<SyncState>();
    object->state_ = object->local_.get();
    InitialiseState(*object->state_, kind, initial, false);
    object->state_->initialised.store(1, std::memory_order_release);
    return object;
  }
  if (std::string_view(name).size() > MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return nullptr;
  }
  object->segment_ = SegmentName(name);
  // Another process may create or remove the name at the same moment; a few
  // rounds settle who made it.
  for (int round = 0; round < 100; ++round) {
    int fd = shm_open(object->segment_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      bool ok = ftruncate(fd, sizeof(SyncState)) == 0;
      void* address = ok ? mmap(nullptr, sizeof(SyncState), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
      struct stat info {};
      fstat(fd, &info);
      close(fd);
      if (address == MAP_FAILED) {
        int error = errno;
        shm_unlink(object->segment_.c_str());
        FailFromErrno(error);
        return nullptr;
      }
      object->state_ = static_cast<SyncState*>(address);
      object->inode_ = static_cast<uint64_t>(info.st_ino);
      InitialiseState(*object->state_, kind, initial, true);
      object->state_->initialised.store(1, std::memory_order_release);
      return object;
    }
    if (errno != EEXIST) {
      FailFromErrno(errno);
      return nullptr;
    }
    Mapping mapping;
    switch (AttachExisting(object->segment_, kind, mapping)) {
      case Attach::Attached:
        object->state_ = mapping.state;
        object->inode_ = mapping.inode;
        existed = true;
        return object;
      case Attach::WrongKind:
        object->segment_.clear();
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      case Attach::Failed:
        object->segment_.clear();
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      // The name vanished after the exclusive create failed, or its last user had just closed it.
      // The mark and the unlink happen under one lock hold, so the next round finds the name free
      // or newly made.
      case Attach::Missing:
      case Attach::Removed:
        break;
    }
  }
  object->segment_.clear();
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

std::shared_ptr<SyncObject> SyncObject::Open(SyncKind kind, const char* name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::shared_ptr<SyncObject> object(new SyncObject());
  std::string segment = SegmentName(name);
  for (int round = 0; round < 100; ++round) {
    Mapping mapping;
    switch (AttachExisting(segment, kind, mapping)) {
      case Attach::Attached:
        object->segment_ = segment;
        object->state_ = mapping.state;
        object->inode_ = mapping.inode;
        return object;
      case Attach::Missing:
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
      case Attach::WrongKind:
      case Attach::Failed:
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
      case Attach::Removed:
        break;
    }
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

// An unnamed record's lock and condition are destroyed with it. A shared record is only unmapped,
// because a process that opened the segment before the unlink may still lock it to read `removed`.
// The unlock must precede munmap, since the lock lies in the mapping.
SyncObject::~SyncObject() {
  if (!state_) return;
  if (local_) {
    pthread_cond_destroy(&state_->changed);
    pthread_mutex_destroy(&state_->lock);
    return;
  }
  if (segment_.empty()) return;
  LockState(*state_);
  if (--state_->references == 0) {
    state_->removed = 1;
    shm_unlink(segment_.c_str());
  }
  pthread_mutex_unlock(&state_->lock);
  munmap(state_, sizeof(SyncState));
}

void SyncObject::notify() { pthread_cond_broadcast(&state_->changed); }

void SyncObject::lock() { LockState(*state_); }

void SyncObject::unlock() { pthread_mutex_unlock(&state_->lock); }

// Limits the wait to later pulses: a wait that recorded 4 passes once a pulse makes it 5, while
// one begun after that pulse records 5 and ignores it.
void SyncObject::begin(WaitContext& context) { context.pulseGeneration = state_->pulseGeneration; }

bool SyncObject::ownedByCaller() const {
  return state_->recursion > 0 && state_->ownerProcess == CurrentProcess() && state_->ownerThread == CurrentThread();
}

bool SyncObject::ownerGone() const {
  // Signal 0 delivers nothing and only tests that the thread exists. Errors other than ESRCH, such
  // as EPERM, count as a living owner.
  if (syscall(SYS_tgkill, state_->ownerProcess, state_->ownerThread, 0) == 0) return false;
  return errno == ESRCH;
}

bool SyncObject::ready(const WaitContext& context) {
  SyncState& s = *state_;
  switch (kind()) {
    case SyncKind::Mutex:
      // A dying owner broadcasts nothing, so its death is noticed only when a waiter calls ready
      // again.
      return s.recursion == 0 || ownedByCaller() || ownerGone();
    case SyncKind::Semaphore:
      return s.count > 0;
    case SyncKind::Event:
      return s.signalled || (s.pulseGeneration != context.pulseGeneration && s.pulseReleases > 0);
  }
  return false;
}

// Call only after ready returned true in the same lock hold. Nothing is tested again here: a
// semaphore at 0 would drop to -1, and a mutex held by another thread would change hands.
DWORD SyncObject::take(const WaitContext& context) {
  SyncState& s = *state_;
  switch (kind()) {
    case SyncKind::Mutex: {
      if (s.recursion > 0 && ownedByCaller()) {
        ++s.recursion;
        return WAIT_OBJECT_0;
      }
      // Recursion still above 0 here means that ready let the wait through because the owner was
      // gone. The count restarts at 1 whatever depth that owner had reached.
      bool abandoned = s.recursion > 0;
      s.ownerProcess = CurrentProcess();
      s.ownerThread = CurrentThread();
      s.recursion = 1;
      return abandoned ? WAIT_ABANDONED : WAIT_OBJECT_0;
    }
    case SyncKind::Semaphore:
      --s.count;
      return WAIT_OBJECT_0;
    case SyncKind::Event:
      // Auto-reset uses up what let the wait through, the signal if set and otherwise one pulse
      // release. Manual reset leaves both for other waiters.
      if (s.signalled) {
        if (!s.manualReset) s.signalled = 0;
      } else if (s.pulseGeneration != context.pulseGeneration && !s.manualReset) {
        --s.pulseReleases;
      }
      return WAIT_OBJECT_0;
  }
  return WAIT_FAILED;
}

// Call with the lock held; it is given up during the sleep and held again on return. Wakes,
// timeouts and spurious returns look alike to the caller, which has to test ready again.
void SyncObject::block(uint64_t nanoseconds) {
  timespec until{};
  clock_gettime(CLOCK_MONOTONIC, &until);
  // Carries whole seconds, as tv_nsec must stay below 1,000,000,000: 900,000,000 + 300,000,000
  // adds 1 to tv_sec and leaves 200,000,000.
  uint64_t total = static_cast<uint64_t>(until.tv_nsec) + nanoseconds;
  until.tv_sec += static_cast<time_t>(total / 1'000'000'000u);
  until.tv_nsec = static_cast<long>(total % 1'000'000'000u);
  if (pthread_cond_timedwait(&state_->changed, &state_->lock, &until) == EOWNERDEAD)
    pthread_mutex_consistent(&state_->lock);
}

// Named objects sort before unnamed ones. They use the inode because one segment mapped twice has
// two addresses but must give the same key.
std::pair<int, uint64_t> SyncObject::order() const {
  if (local_) return {1, reinterpret_cast<uintptr_t>(state_)};
  return {0, inode_};
}

}  // namespace platform
