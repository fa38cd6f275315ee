// Routines that tie items to their text instances: roles of placeholder
// texts, prompts of empty placeholders, shadows kept in step with the item
// style, text colours against the colour scheme and the colour behind an item.
#pragma once

#include "model/records.h"

// Text roles of items.
constexpr LONG kRoleNone = 0;
constexpr LONG kRoleBody = 1;
constexpr LONG kRoleTitle = 2;
constexpr LONG kRoleSubtitle = 3;
constexpr LONG kRolePlain = 5;

// Run attribute of shadowed text and the item style's shadow bit.
constexpr LONG kTextShadowAttr = 128;
constexpr WORD kStyleShadowBit = 0x04;

extern "C" {

// The text instance of the item's text record; null without one.
qxObject* objItemTextEngine(const qxItem* item);
void txSelectAll(qxObject* instance);
// Records in a chain linked through the field after their type word and
// owner pointer (as pages are); 0 for none.
LONG engCountChain(const void* first);
LONG txTextRole(const qxItem* item);
// The first item after `item` (or the page's first item) of role 1 or 3.
qxItem* txFirstTitleItem(qxPage* page, qxItem* item);
// The first item of role 2 whose master item is none or is followed by no
// role-2 item in the master's list.
qxItem* txFirstBodyItem(qxPage* page);
// Direction 1: the text's shadow follows the style; 0: the style follows the text.
void txSyncShadow(qxItemStyle* style, qxObject* instance, LONG direction);
LONG txMakePlaceholderPrompt(qxItem* item, qxObject* source, BOOL titleMaster);
LONG txPlaceholderPromptFor(qxItem* item);
// The entry's colour value; a missing entry gives black and 0.
COLORREF txGetColorEntry(qxObject* instance, LONG number, qxColor* out, void** reserved);
// As txGetColorEntry, resolved against the item's page scheme: red | green << 8 | blue << 16.
COLORREF clrResolveItemColor(const qxItem* item, qxObject* instance, LONG number, qxColor* out);
// Flags: 1 the linked child instance, 2 only into the colour table, 4 the
// selection even when not edited. The table index, -1 without an instance.
LONG txSetTextColor(qxObject* instance, const qxColor* color, LONG flags);
BOOL objColorBehindItem(const qxItem* item, qxColor* out);
void txResetDefaults(qxObject* instance);

}  // extern "C"
