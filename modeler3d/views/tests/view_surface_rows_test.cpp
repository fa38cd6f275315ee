#include "views/tests/surface_fixture.h"

namespace viewstest {
namespace {}  // namespace
}  // namespace viewstest
