// The entries of a message map chain that answer one message, code and id,
// remembered per most-derived map so that command routing and window
// message dispatch walk a class's entries once, not on every call.
#pragma once

#include <platform/afx/cmd_target.h>

#include <vector>

namespace afx_map {

using Entries = std::vector<const AFX_MSGMAP_ENTRY*>;

// The plain (not registered) entries of a map chain that take one message
// with one code for one id, in the order the chain holds them: the
// thread's remembered answer, or one of its own when the thread's table is
// full.
class MatchList {
 public:
  explicit MatchList(const Entries* cached) : cached_(cached) {}
  explicit MatchList(Entries owned) : owned_(std::move(owned)) {}
  const AFX_MSGMAP_ENTRY* const* begin() const { return List().data(); }
  const AFX_MSGMAP_ENTRY* const* end() const { return List().data() + List().size(); }
  const AFX_MSGMAP_ENTRY* First() const { return List().empty() ? nullptr : List().front(); }

 private:
  const Entries& List() const { return cached_ ? *cached_ : owned_; }
  const Entries* cached_ = nullptr;
  Entries owned_;
};

MatchList Matches(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

}  // namespace afx_map
