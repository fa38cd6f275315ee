// One replaceable implementation of a seam: its default, or the one a test
// has installed in its place.
#pragma once

namespace engine {

template <class Interface>
class Seam {
 public:
  Interface& get() { return installed_ != nullptr ? *installed_ : byDefault_; }
  // Null restores the default.
  void install(Interface* replacement) { installed_ = replacement; }

 private:
  Interface byDefault_;
  Interface* installed_ = nullptr;
};

}  // namespace engine
