#include "notify/hub_client_map.h"

namespace {

CMapPtrToPtr g_hubClients(10);

}  // namespace

CMapPtrToPtr& bxGetHubClientMap() { return g_hubClients; }
