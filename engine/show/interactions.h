// The fields of an item's interaction as the show reads them: the trigger
// word, the navigation byte, the command word and the show-time state.
#pragma once

#include "model/records.h"

#include <string>
#include <vector>

struct shwShowRecord;

// Trigger word (qxInteraction::one).
constexpr WORD kTriggerMouse = 0x0F;
constexpr WORD kTriggerKey = 0x10;
constexpr WORD kTriggerPixels = 0x40;
constexpr WORD kTriggerHand = 0x80;

// Show-time state word.
constexpr WORD kStateMadeByShow = 0x01;
constexpr WORD kStateHiddenUntil = 0x02;
constexpr WORD kStateShown = 0x04;
constexpr WORD kStateStopped = 0x08;
constexpr WORD kStatePrepared = 0x10;
constexpr WORD kStateFired = 0x20;
constexpr WORD kStateShownByDesign = 0x40;
constexpr WORD kStatePreparedForSlide = 0x100;

// Navigation byte: low six bits the action, 0x40 finish the slide first.
inline LONG NavigationOf(const qxInteraction* it) { return it->targetFlags & 0x3F; }
inline bool FinishFirst(const qxInteraction* it) { return (it->targetFlags & 0x40) != 0; }
// Command word: the command, 0x40 keep the targets hidden, 0xF00 the target action.
inline LONG CommandOf(const qxInteraction* it) { return it->secondFlags & 0x3F; }
inline LONG TargetActionOf(const qxInteraction* it) { return (it->controlCommand & 0x0F) << 8; }
inline bool KeepHidden(const qxInteraction* it) { return (it->secondFlags & 0x40) != 0; }
// The program, its arguments and its working directory, 260 bytes each.
inline const CHAR* ProgramTextOf(const qxInteraction* it, int part) {
  return it->text != nullptr ? it->text + part * 260 : "";
}
inline const CHAR* WebAddressOf(const qxInteraction* it) { return static_cast<const CHAR*>(it->media.data); }
inline const CHAR* TipTextOf(const qxInteraction* it) { return it->texts[2]; }

// The movie module's control operation for an interaction's movie command
// 1-12; FALSE for other commands.
BOOL shwMovieControl(LONG movieCommand, LONG* command, LONG* option);
void shwApplyInteraction(shwShowRecord* show, qxInteraction* interaction);
void shwNavigateInteraction(shwShowRecord* show);
BOOL shwLaunchProgram(shwShowRecord* show, qxInteraction* interaction);
// Whether programs named by the file may start: a setting allows them, the
// user allowed them for the file in this session, or says so when asked.
BOOL shwLaunchPermitted(shwShowRecord* show, const std::string& file);
BOOL shwOpenWebAddress(shwShowRecord* show, const CHAR* address, BOOL shift);
// The pending web address of the tick: counted down and opened when due.
void shwServiceWebAddress(shwShowRecord* show);
// The argument vector of a program an interaction names: the program
// (name and extension only when it and the directory begin with "."), then
// the arguments split by the platform's command-line rules.
std::vector<std::string> shwProgramArguments(const CHAR* program, const CHAR* arguments, const CHAR* directory);
// Only http, https and mailto addresses open.
BOOL shwWebAddressAllowed(const CHAR* address);
