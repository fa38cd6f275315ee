#include "model/show_link.h"

namespace {

const ShowLinkCalls kNoShow{
    [](void*) {},
    [](void*) -> BOOL { return FALSE; },
    [](void*, const qxItem*) -> BOOL { return FALSE; },
};
const ShowLinkCalls* g_calls = &kNoShow;

}  // namespace

void objSetShowLinkCalls(const ShowLinkCalls* calls) { g_calls = calls != nullptr ? calls : &kNoShow; }

const ShowLinkCalls& objShowLinkCalls() { return *g_calls; }
