/*
 * Asks the detector library which candidate filter reads a file and turns its answer, an index,
 * into a filter file name. The library is loaded for a single question and freed again; the name
 * comes from the program's own table, so it stays valid afterwards. The return value tells whether
 * the library could be loaded, the result string which filter was chosen.
 */
#include "filters/import_filter_detection.h"

#include <platform/modules.h>

#include "filters/filter_host.h"
#include "filters/filter_links.h"

namespace fa = filter_abi;

namespace {

// Type 0x61 becomes 0x61000008.
constexpr uint32_t Id(uint32_t type) { return type << 24 | 8; }

// The answer is a row number, so the order and the repeated rows matter: "imHG22.flt" stands at 25
// and 26, and dropping one would shift every later answer to the wrong filter. The array has a
// fixed size, so a missing row would leave a null name at the end.
const fa::FileTypeCandidate kCandidates[fa::kFileTypeCandidates] = {
    {Id(0x61), "ibBMP2.flt"}, {Id(0x62), "ibGIF2.flt"}, {Id(0x63), "ibGP42.flt"}, {Id(0x64), "ibIMG2.flt"},
    {Id(0x65), "ibJPG2.flt"}, {Id(0x66), "ibPCD2.flt"}, {Id(0x67), "ibPCX2.flt"}, {Id(0x68), "ibPNG2.flt"},
    {Id(0x69), "ibRAS2.flt"}, {Id(0x6B), "ibTIF2.flt"}, {Id(0x6C), "ibXBM2.flt"}, {Id(0x6D), "ibXPM2.flt"},
    {Id(0x6E), "ibXWD2.flt"}, {Id(0x01), "imCDR2.flt"}, {Id(0x02), "imCGM2.flt"}, {Id(0x03), "imCMX2.flt"},
    {Id(0x04), "imDDF2.flt"}, {Id(0x05), "imDRW2.flt"}, {Id(0x06), "imDSF2.flt"}, {Id(0x07), "imDWG2.flt"},
    {Id(0x08), "imDXF2.flt"}, {Id(0x09), "imFMV2.flt"}, {Id(0x0A), "imGAL2.flt"}, {Id(0x0B), "imGDF2.flt"},
    {Id(0x0C), "imGEM2.flt"}, {Id(0x0D), "imHG22.flt"}, {Id(0x0D), "imHG22.flt"}, {Id(0x0E), "imHG32.flt"},
    {Id(0x0E), "imHG32.flt"}, {Id(0x0F), "imHGL2.flt"}, {Id(0x10), "imIGS2.flt"}, {Id(0x11), "imMET2.flt"},
    {Id(0x13), "imPCT2.flt"}, {Id(0x14), "imPDF2.flt"}, {Id(0x15), "imPIC2.flt"}, {Id(0x16), "imPIF2.flt"},
    {Id(0x18), "imPS_2.flt"}, {Id(0x18), "imPS_2.flt"}, {Id(0x19), "imRND2.flt"}, {Id(0x1A), "imWMF2.flt"},
    {Id(0x1B), "imWPG2.flt"}, {Id(0xE1), "ipFLW2.flt"}, {Id(0xE2), "ipHGW2.flt"}, {Id(0xE3), "ipPPT2.flt"},
    {Id(0xE4), "ipSH22.flt"}, {Id(0xE5), "ipSH32.flt"}, {Id(0x6A), "ibTGA2.flt"}, {Id(0x12), "imNAP2.flt"},
};

}  // namespace

const fa::FileTypeCandidate* FileTypeCandidates() { return kCandidates; }

int DetectImportFilter(const char* filterFolder, const char* fileName, std::string* result) {
  // Cleared first, so that a failed load does not leave an earlier name behind.
  result->clear();
  // The parts are joined as they are, so the folder must already end in a separator.
  const std::string detector = std::string(filterFolder ? filterFolder : "") + "imstype.dll";
  const HMODULE library = LoadFilterLibrary(detector.c_str());
  if (!library) {
    Links().AskFilterFolder(detector);
    return 0;
  }
  uint16_t answer = 0;
  if (auto sniff = platform::ProcAs<fa::FileTypeInstalledProc>(GetProcAddress(library, "IMSGetFileTypeInstalled")))
    answer = sniff(0, fileName, kCandidates, sizeof kCandidates, 0, 0);
  FreeLibrary(library);
  // An answer outside the table names no filter.
  if (answer != fa::kNoFileType && answer < fa::kFileTypeCandidates) *result += kCandidates[answer].filterName;
  return 1;
}
