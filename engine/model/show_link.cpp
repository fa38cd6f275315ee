/*
 * Keeps a pointer, not a copy, to the installed call table, which must therefore stay alive; null
 * selects the do-nothing defaults.
 */
#include "model/show_link.h"

namespace {

const ShowLinkCalls kNoShowLink{
    [](void*) {},
    [](void*) -> BOOL { return FALSE; },
    [](void*, const qxItem*) -> BOOL { return FALSE; },
};
const ShowLinkCalls* g_showLinkCalls = &kNoShowLink;

}  // namespace

void objSetShowLinkCalls(const ShowLinkCalls* calls) { g_showLinkCalls = calls != nullptr ? calls : &kNoShowLink; }

const ShowLinkCalls& objShowLinkCalls() { return *g_showLinkCalls; }
