// Ids of the document and view test resources.
#pragma once

#define IDR_TEST_DOC 300
#define ID_TEST_DOC_COMMAND 401
#define ID_TEST_APP_COMMAND 402
#define ID_TEST_VIEW_COMMAND 403
#define ID_TEST_PANE 404
