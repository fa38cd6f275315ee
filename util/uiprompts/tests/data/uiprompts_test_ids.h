// Ids of the prompt dialog tests' resources.
#pragma once

#define IDS_MESSAGE 100
#define IDS_CAPTION 101
