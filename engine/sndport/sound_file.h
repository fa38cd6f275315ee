// Sound files: RIFF WAVE files and Macintosh sound resources read from a
// buffered file, and WAVE files written to one.
#pragma once

#include <platform/mmio.h>
#include <platform/wave.h>

#include <string>
#include <vector>

// Results of reading, the module's own message numbers.
constexpr LONG kSndNotWave = 513;     // "The specified file is not a waveform audio file"
constexpr LONG kSndBadChunk = 514;    // "An error occurred reading a chunk of the specified file"
constexpr LONG kSndNoSamples = 515;   // "The specified file has no sample data"
constexpr LONG kSndWriteError = 516;  // "An error occurred while writing the specified file"

constexpr WORD kWaveFormatPcm = WAVE_FORMAT_PCM;

using sndFormatBlock = platform::mm::WaveFileFormat;
using sndParsedSound = platform::mm::WaveFileInfo;

// Reads the sound that starts at the file's current position: a RIFF WAVE
// file, or with `foreign` a Macintosh 'snd ' resource (formats 1 and 2).
// Every chunk and the data must lie inside the file; 0 or 513/514/515.
LONG sndParseSoundFile(HMMIO mmio, BOOL foreign, sndParsedSound* out);
// Writes a WAVE file (RIFF, "fmt ", "fact" for other than PCM, "data") at
// the current position; 0 or 516.
LONG sndWriteWaveFile(HMMIO mmio, const sndFormatBlock& format, LONG sampleCount, const BYTE* data, DWORD length);
// The rate a device plays: rates near 11025, 22050 and 44100 become them.
DWORD sndStandardRate(DWORD rate);
