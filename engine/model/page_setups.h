// The page setups a presentation keeps for its slides, handouts and
// outlines: a table of 548-byte entries, the same bytes as the registry
// values that hold the user's last choices.
#pragma once

#include <array>
#include <span>
#include <string>

#include "model/records.h"

constexpr size_t kPageSetupBytes = 548;
constexpr LONG kPageSetupCount = 5;
constexpr size_t kPageSetupTextBytes = 254;  // at most 253 characters and their zero
// The entries by what they set up.
constexpr LONG kSlidesSetup = 0;
constexpr LONG kHandoutsSetup = 1;
constexpr LONG kOutlinesSetup = 2;

struct PageSetupEntry {
  std::string header;
  std::string footer;
  LONG headerOn = 0;
  LONG footerOn = 0;
  LONG left = 0;  // margins and size in inches, 16.16
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
  LONG sizeCode = 2;
  LONG width = 0;
  LONG height = 0;
  LONG portrait = 1;
};

// The entry of a registry value; FALSE unless it holds exactly 548 bytes.
// Texts end at their zero or after 253 characters, within their field.
BOOL objReadPageSetupValue(std::span<const BYTE> value, PageSetupEntry* entry);
std::array<BYTE, kPageSetupBytes> objWritePageSetupValue(const PageSetupEntry& entry);

// What an entry holds before the registry is read: 0 "Slides", 1
// "Handouts", 2 "Outlines", 3 and 4 bare.
PageSetupEntry objDefaultPageSetup(LONG number);

// The presentation's table, made on first use with entries 0 to 2 read from
// the registry (a missing or damaged value is written back with the
// defaults); null when memory runs out.
BYTE* objPageSetupTable(qxPresentation* presentation);
PageSetupEntry objGetPageSetupEntry(const BYTE* table, LONG number);
void objSetPageSetupEntry(BYTE* table, LONG number, const PageSetupEntry& entry);
