// Mutexes, semaphores and events over one state record. Unnamed objects keep
// the record in this process; named ones in a shared-memory segment per
// name, with a process-shared lock and condition, so every process that opens
// the name sees the same object. The segment goes when its last handle closes.
#pragma once

#include "kernel/waitable.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

enum class SyncKind : uint32_t { Mutex = 1, Semaphore = 2, Event = 3 };

struct SyncState {
  std::atomic<uint32_t> initialised;
  uint32_t kind;
  uint32_t references;  // open handles in every process (named objects)
  uint32_t removed;     // the name was unlinked; openers start again
  pthread_mutex_t lock;
  pthread_cond_t changed;
  // mutex
  int32_t ownerProcess;
  int32_t ownerThread;
  uint32_t recursion;
  // semaphore
  int32_t count;
  int32_t maximum;
  // event
  uint32_t signalled;
  uint32_t manualReset;
  uint64_t pulseGeneration;
  uint32_t pulseReleases;
};

class SyncObject : public Waitable {
 public:
  struct Initial {
    bool owned = false;      // mutex
    int32_t count = 0;       // semaphore
    int32_t maximum = 0;
    bool manualReset = false;  // event
    bool signalled = false;
  };

  // A new object, or the named one that exists (`existed` set). Null with
  // the last error set on failure.
  static std::shared_ptr<SyncObject> Create(SyncKind kind, const char* name, const Initial& initial, bool& existed);
  // The named object; null with ERROR_FILE_NOT_FOUND when there is none.
  static std::shared_ptr<SyncObject> Open(SyncKind kind, const char* name);

  ~SyncObject() override;
  SyncObject(const SyncObject&) = delete;
  SyncObject& operator=(const SyncObject&) = delete;

  SyncKind kind() const { return static_cast<SyncKind>(state_->kind); }
  SyncState& state() { return *state_; }
  // Wakes every waiter; call with the lock held after a change.
  void notify();

  void lock() override;
  void unlock() override;
  void begin(WaitContext& context) override;
  bool ready(const WaitContext& context) override;
  DWORD take(const WaitContext& context) override;
  void block(uint64_t nanoseconds) override;
  std::pair<int, uint64_t> order() const override;

  // The calling thread's identity as a mutex owner.
  static int32_t CurrentProcess();
  static int32_t CurrentThread();
  bool ownedByCaller() const;

 private:
  SyncObject() = default;
  bool ownerGone() const;

  SyncState* state_ = nullptr;
  std::unique_ptr<SyncState> local_;  // unnamed objects
  std::string segment_;               // named objects: the segment's name
  uint64_t inode_ = 0;
};

}  // namespace platform
