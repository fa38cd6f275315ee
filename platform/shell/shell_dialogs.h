// Ids of the shell's dialog templates and their controls.
#pragma once

#define IDD_BROWSEFORFOLDER 1800
#define IDC_BROWSE_TREE 14145
#define IDC_BROWSE_TITLE 14146
#define IDC_BROWSE_STATUS 14147
