// Instance bookkeeping: the instance list and the enter stack.
#include "animplayer/kp_instances.h"

#include <platform/memory.h>

#include <algorithm>

namespace kp {

// Keeps the process's one Player: a list of instances, the handle of the current one and a stack
// of those it interrupted. enter pushes the current handle and switches; leave and close pop it
// back. working looks the current record up on each call, so callers get that instance's context,
// or idle_ when none is current.
Player& ThePlayer() {
  static Player player;
  return player;
}

InstanceRecord* Player::find(HGLOBAL instance) {
  if (!instance) return nullptr;
  for (InstanceRecord& r : instances_)
    if (r.block == instance) return &r;
  return nullptr;
}

HGLOBAL Player::byTimer(UINT_PTR timer) const {
  for (const InstanceRecord& r : instances_)
    if (timer && r.timer == timer) return r.block;
  return 0;
}

std::vector<HGLOBAL> Player::all() const {
  std::vector<HGLOBAL> blocks;
  for (const InstanceRecord& r : instances_) blocks.push_back(r.block);
  return blocks;
}

HGLOBAL Player::byWindow(HWND window) const {
  for (const InstanceRecord& r : instances_)
    if (window && r.saved && r.saved->window == window) return r.block;
  return 0;
}

HGLOBAL Player::create(LONG_PTR hostValue) {
  // Nothing here reads the 16 zeroed bytes; the block's handle alone identifies the instance.
  HGLOBAL block = GlobalAlloc(GPTR, 16);
  if (!block) return 0;
  InstanceRecord& r = instances_.emplace_back();
  r.hostValue = hostValue;
  r.block = block;
  r.saved = std::make_unique<Context>();
  AddBuiltInPalettes(*r.saved);
  SegmentAt(r.saved->scene, 1);
  return block;
}

Context& Player::working() {
  InstanceRecord* r = find(current_);
  return r ? *r->saved : idle_;
}

bool Player::enter(HGLOBAL instance) {
  InstanceRecord* r = find(instance);
  if (!r) return false;
  // Entering the current instance again pushes it too, so each enter pairs with one leave: with A
  // current, entering B twice makes the stack A, B, and two leaves end at A.
  if (current_) stack_.push_back(current_);
  current_ = instance;
  ++r->useCount;
  return true;
}

bool Player::leave(HGLOBAL instance) {
  InstanceRecord* r = find(instance);
  if (!r) return false;
  --r->useCount;
  if (instance == current_) {
    // With an empty stack the instance stays current.
    if (!stack_.empty()) {
      HGLOBAL back = stack_.back();
      stack_.pop_back();
      current_ = back;
    }
    return true;
  }
  // Left out of turn: drop the stack record that names it.
  auto it = std::find(stack_.rbegin(), stack_.rend(), instance);
  // base() lies one past the element a reverse iterator names, hence the extra step.
  if (it != stack_.rend()) stack_.erase(std::next(it).base());
  return true;
}

bool Player::close(HGLOBAL instance) {
  InstanceRecord* r = find(instance);
  if (!r) return false;
  // All its stack records go first, so the pop below cannot bring back the closed handle.
  std::erase(stack_, instance);
  if (instance == current_) {
    // Bring back the instance this one interrupted, or an empty context.
    current_ = 0;
    idle_ = Context{};
    if (!stack_.empty()) {
      HGLOBAL back = stack_.back();
      stack_.pop_back();
      current_ = back;
    }
  }
  GlobalFree(r->block);
  instances_.remove_if([&](const InstanceRecord& e) { return e.block == instance; });
  return true;
}

}  // namespace kp

extern "C" BOOL kpEnterInstance(HGLOBAL instance) { return kp::ThePlayer().enter(instance); }
extern "C" BOOL kpLeaveInstance(HGLOBAL instance) { return kp::ThePlayer().leave(instance); }
