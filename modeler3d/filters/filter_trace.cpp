/*
 * Names an object record by its 16-bit code and passes its header and data to a sink and a dump.
 * Both of those have empty bodies, so a trace leaves no output, and the answer is 0 on every path.
 * The work that remains is the name lookup and the bounding of the record's stated length by the
 * bytes at hand. No state is kept between calls.
 */
#include "filters/filter_trace.h"

#include <algorithm>
#include <cstring>

namespace {

struct TraceName {
  uint16_t code;
  const char* name;
};

// The lookup scans from the top and the first match wins, so a code repeated further down would
// never be reached. The last row is an ordinary entry for code 0xFFFF, not an end marker: the scan
// stops at the array's own bound.
constexpr TraceName kNames[] = {
    {0, "IOC_OPBOF"}, {1, "IOC_OPEOF"}, {400, "IOC_FDESC"}, {402, "IOC_FNOTES"}, {404, "IOC_HOTLINK"},
    {500, "IOC_BOGENFILE"}, {501, "IOC_EOGENFILE"}, {504, "IOC_BOCHTGROUP"}, {505, "IOC_EOCHTGROUP"},
    {508, "IOC_BOCHTDATA"}, {509, "IOC_EOCHTDATA"}, {512, "IOC_BOSYMGROUP"}, {513, "IOC_EOSYMGROUP"},
    {516, "IOC_BEGSYMBOL"}, {517, "IOC_ENDSYMBOL"}, {520, "IOC_BOSHWGROUP"}, {521, "IOC_EOSHWGROUP"},
    {524, "IOC_BOPALGROUP"}, {525, "IOC_EOPALGROUP"}, {528, "IOC_BOCFGGROUP"}, {529, "IOC_EOCFGGROUP"},
    {600, "IOC_SYMINDEX"}, {608, "IOC_BEGGROUP"}, {610, "IOC_ENDGROUP"}, {612, "IOC_DATANODE ******"},
    {614, "IOC_EXTENDEDNODE **"}, {616, "IOC_XFORM"}, {618, "IOC_BUTTON"}, {620, "IOC_ANIMATE"},
    {702, "IOC_SHWSLIDEREC"}, {704, "IOC_SHWKEYTAB"}, {706, "IOC_SHWBUTTONTAB"}, {708, "IOC_SHWGLOBAL"},
    {710, "IOC_SHWTITLE"}, {712, "IOC_SHWTEXT"}, {714, "IOC_SHWAPP"}, {800, "IOC_TEXT"}, {802, "IOC_CHARTZONE"},
    {804, "IOC_TITLEZONE"}, {806, "IOC_BODYZONE"}, {808, "IOC_FOOTNOTEZONE"}, {810, "IOC_LEGENDZONE"},
    {814, "IOC_BUTTONS"}, {816, "IOC_PAGEORIENTDIM"}, {818, "IOC_DATALINK"}, {820, "IOC_CHTZONEOPTN"},
    {822, "IOC_CHTINTL"}, {824, "IOC_CHTLINESPC"}, {898, "IOC_MAKECHART"}, {900, "IOC_ORGGRIDSTATE"},
    {902, "IOC_ORGSCRSTATE"}, {904, "IOC_ORGTREESTATE"}, {906, "IOC_ORGTEXTOPTN"}, {910, "IOC_ORGBOXOPTN"},
    {912, "IOC_ORGBOXDIM"}, {914, "IOC_ORGBOX"}, {1002, "IOC_TTLTEXTOPTN"}, {1006, "IOC_TTLAUTOBUILD"},
    {1102, "IOC_BULTEXTOPTN"}, {1106, "IOC_BULLETOPTN"}, {1108, "IOC_BULLETLINES"}, {1110, "IOC_BULAUTOBUILD"},
    {1202, "IOC_TBLTEXTOPTN"}, {1206, "IOC_TBLOPTN"}, {1208, "IOC_TBLCOLOPTN"}, {1210, "IOC_TBLLEGENDOPTN"},
    {1212, "IOC_TBLRANGEOPTN"}, {1214, "IOC_TBLROWOPTN"}, {1216, "IOC_TBLAUTOBUILD"}, {1304, "IOC_PIECHARTOPTN"},
    {1306, "IOC_PIELEGENDOPTN"}, {1308, "IOC_PIETEXTOPTN"}, {1310, "IOC_PIEOPTN"}, {1312, "IOC_PIEPCTLABELOPTN"},
    {1314, "IOC_PIEVALLABOPTN"}, {1316, "IOC_PIESLICE"}, {1402, "IOC_XYAXISOPTN"}, {1404, "IOC_XYGRIDOPTN"},
    {1406, "IOC_XYSERIESOPTN"}, {1408, "IOC_XYSTYLEOPTN"}, {1410, "IOC_XYTABELOPTN"}, {1412, "IOC_XYTEXTOPTN"},
    {1414, "IOC_XYDATAOPTN"}, {1418, "IOC_XYLEGENDOPTN"}, {1420, "IOC_XYCALCULATION"}, {1422, "IOC_XYXVALUE"},
    {1424, "IOC_XYYVALUE"}, {1426, "IOC_XYEXTVALUE"}, {1501, "IOC_CFGPREF"}, {1502, "IOC_CFGINIT"},
    {1503, "IOC_CFGPRN1"}, {1504, "IOC_CFGPRN2"}, {1505, "IOC_CFGPLOT"}, {1506, "IOC_CFGVDT"},
    {1507, "IOC_CFGINPUT"}, {1508, "IOC_CFGFILM"}, {1509, "IOC_CFGINTNL"}, {1510, "IOC_CFGDRAWOPTNS"},
    {1700, "IOC_CANVAS"}, {0xFFF0, "IOC_NOOP"}, {0xFFF5, "IOC_READPREP"}, {0xFFF6, "IOC_OPENFUNC"},
    {0xFFF7, "IOC_CLOSEFUNC"}, {0xFFFA, "IOC_DOLOOP"}, {0xFFFB, "IOC_ENDLOOP"}, {0xFFFF, "IOC_ENDTAB"},
};
// Pins the number of rows; adding or removing a name means changing this count as well.
static_assert(std::size(kNames) == 106);

constexpr int kTraceLevel = 0;

// Pads with spaces and never cuts: "IOC_XFORM" has 9 characters and gains 11 spaces, while a name
// of 20 or more would pass unchanged.
std::string Padded(const char* name) {
  std::string text(name);
  if (text.size() < 20) text.resize(20, ' ');
  return text;
}

// The sink and the data dump write nothing in this program.
void TraceSink(const std::string&, uint16_t, uint16_t, int) {}
void DumpData(int, size_t, const uint8_t*) {}

}  // namespace

std::string FilterObjectTraceName(uint16_t code) {
  // The empty name is a signal that makes the caller stop before the sink. An unknown code is
  // different: 1551 gives an empty name, but 1557, which has no row, gives the placeholder and is
  // still traced.
  if (code >= 1551 && code <= 1556) return {};
  for (const TraceName& entry : kNames)
    if (entry.code == code) return Padded(entry.name);
  return Padded("IOC_???????????????");
}

int32_t TraceFilterObjectRecord(const uint8_t* record, size_t available) {
  // The code and the length take two bytes each. This test also keeps the subtraction of 4 below
  // from wrapping around.
  if (!record || available < 4) return 0;
  uint16_t code, length;
  // Copied bytewise because the record need not be aligned for 16-bit reads.
  std::memcpy(&code, record, 2);
  std::memcpy(&length, record + 2, 2);
  // The stated length may exceed what is there: a length of 100 with 24 bytes available leaves 20
  // bytes of data. The sink still receives the stated length, the dump the bounded one.
  const size_t data = std::min<size_t>(length, available - 4);
  const std::string name = FilterObjectTraceName(code);
  if (name.empty()) return 0;
  TraceSink(name, code, length, 0);
  if (code == 400) {
    char description[41] = {};
    // No name in the table begins this way, so the prefix alone identifies an unknown code. The
    // test must change together with the placeholder text above.
    std::memcpy(description, record + 4, std::min<size_t>(data, 40));
  } else if (name.starts_with("IOC_???")) {
    DumpData(kTraceLevel, data, record + 4);
  }
  return 0;
}
