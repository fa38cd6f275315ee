// The datasheet's numbered entry points.
#include <platform/modules.h>
#include <qndsh50/datasheet.h>

// Binds the datasheet functions to the fixed numbers by which a caller can import them. The
// numbers are part of the library's binary interface: changing or reusing one would lead a program
// that imports by number to a different function. Numbers 4 and 17 are not assigned, so a number
// can't be worked out from a line's position.
QND_ORDINAL_TABLE(
    QND_ORDINAL(3, dshRequest),
    QND_ORDINAL(5, dshGetCellText),
    QND_ORDINAL(6, dshGetCellTextLength),
    QND_ORDINAL(7, dshGetCellValue),
    QND_ORDINAL(8, dshGetCellAlignment),
    QND_ORDINAL(9, dshSetCellText),
    QND_ORDINAL(10, dshSetCellValue),
    QND_ORDINAL(11, dshSetCellAlignment),
    QND_ORDINAL(12, dshGetColumnWidth),
    QND_ORDINAL(13, dshGetRowHeight),
    QND_ORDINAL(14, dshSetColumnWidth),
    QND_ORDINAL(15, dshSetRowHeight),
    QND_ORDINAL(16, dshSetReplotCallback),
    QND_ORDINAL(18, dshGetDefaultColumnWidth),
    QND_ORDINAL(19, dshGetDefaultRowHeight),
    QND_ORDINAL(20, dshGetPlotRange),
    QND_ORDINAL(21, dshSetPlotRange),
    QND_ORDINAL(22, dshGetTitle),
    QND_ORDINAL(23, dshSetTitle),
    QND_ORDINAL(24, dshGetSheetId),
    QND_ORDINAL(25, dshSetSheetId),
    QND_ORDINAL(26, dshIsSameSheet),
    QND_ORDINAL(27, dshIsCellNumeric),
    QND_ORDINAL(28, dshSetOwner),
    QND_ORDINAL(29, dshGetOwner));
