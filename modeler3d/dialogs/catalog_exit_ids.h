// Resource ids of the shell's fixed-text prompts (templates in
// shell/app/torvex.rc).
#pragma once

#define IDD_EMPTY_CATALOG_OBJECT 4037
#define IDD_EXIT_RETURN 4220
#define IDS_NEED_WEB_BROWSER 32919
