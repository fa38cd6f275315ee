/*
 * Checks that strings and cursors the engine needs can be loaded by number from the module holding
 * the engine's code. Both tests reach that module through Engine().
 */
#include <gtest/gtest.h>

#include <platform/modules.h>
#include <platform/user.h>

#include <string>

#include "resources/engine_ids.h"
#include "startup/startup.h"

namespace {

// Looked up by the address of an engine function, so the resources come from whichever module that
// code is linked into.
HINSTANCE Engine() { return platform::ModuleForAddress(reinterpret_cast<const void*>(&engStartup)); }

std::string Text(UINT id) {
  char buffer[256] = {};
  const int n = LoadStringA(Engine(), id, buffer, sizeof buffer);
  // LoadStringA returns 0 for an id it cannot find, which becomes an empty string; the loop over
  // item kinds relies on that.
  return std::string(buffer, n > 0 ? n : 0);
}

}  // namespace

TEST(EngineResources, StringsTheEngineQuotes) {
  struct Case {
    UINT id;
    const char* text;
  };
  for (const Case& c : {Case{30, "Untitled"}, Case{35, "Insufficient Memory"},
                        Case{355, "\r\nMCI Command:\t\t%s\r\nMCI Return Val:\t\t%ld\r\nMCI Return String:\t\t%s\r\n"},
                        Case{2722, "Vertical Arrow"}, Case{2729, "Curved Arrow"}, Case{2746, "Trapezoid"},
                        Case{2857, "Unknown"}, Case{2903, "Master:%s"}, Case{148, "Handout Master"}}) {
    EXPECT_EQ(Text(c.id), c.text) << c.id;
  }
  // Every item kind up to the ready-made shapes has a name.
  for (UINT kind = 1; kind <= 47; ++kind) EXPECT_FALSE(Text(ENG_IDS_ITEM_KIND + kind).empty()) << kind;
}

TEST(EngineResources, OwnCursorsLoad) {
  for (UINT id : {12022u, 12023u, 12028u, 12029u, 12030u}) {
    EXPECT_NE(LoadCursorA(Engine(), MAKEINTRESOURCEA(id)), HCURSOR{0}) << id;
  }
}
