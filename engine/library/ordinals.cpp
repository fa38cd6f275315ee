// The engine's numbered entry points.
#include <platform/modules.h>
#include <qnden50/charts.h>
#include <qnden50/links.h>
#include <qnden50/objects.h>

QND_ORDINAL_TABLE = {
    QND_ORDINAL(2, qxCreateObject),          QND_ORDINAL(3, qxDisposeObject),
    QND_ORDINAL(4, qxCopyObject),            QND_ORDINAL(5, qxAddNewObject),
    QND_ORDINAL(6, qxDeleteObject),          QND_ORDINAL(7, qxInsertObject),
    QND_ORDINAL(8, qxRemoveObject),          QND_ORDINAL(9, qxGetParent),
    QND_ORDINAL(10, qxDuplicateObject),      QND_ORDINAL(11, qxGetFirst),
    QND_ORDINAL(12, qxGetNext),              QND_ORDINAL(13, qxGetLast),
    QND_ORDINAL(14, qxGetPrev),              QND_ORDINAL(15, qxSelect),
    QND_ORDINAL(16, qxIsSelected),           QND_ORDINAL(17, qxGetNth),
    QND_ORDINAL(18, qxCountObjects),         QND_ORDINAL(19, qxMoveObject),
    QND_ORDINAL(20, qxGetObjectClass),       QND_ORDINAL(21, qxCreateList),
    QND_ORDINAL(41, qxPurgeUnusedResources), QND_ORDINAL(42, qxQueryUnusedResources),
    QND_ORDINAL(51, qxPlay),                 QND_ORDINAL(52, qxIsPlaying),
    QND_ORDINAL(53, qxStop),                 QND_ORDINAL(54, qxShowCommand),
    QND_ORDINAL(82, qxGetObjectTiming),      QND_ORDINAL(83, qxSetObjectTiming),
    QND_ORDINAL(84, qxGetObjectGeometry),    QND_ORDINAL(85, qxSetObjectGeometry),
    QND_ORDINAL(90, qxGetObjectPoints),      QND_ORDINAL(91, qxSetObjectPoints),
    QND_ORDINAL(94, qxGetColorScheme),       QND_ORDINAL(95, qxSetColorScheme),
    QND_ORDINAL(140, qxInsertPageTime),      QND_ORDINAL(200, qxAddMeasure),
    QND_ORDINAL(201, qxCompareMeasure),      QND_ORDINAL(202, qxConvertMeasure),
    QND_ORDINAL(203, qxScaleMeasure),        QND_ORDINAL(364, qxFilePropertiesHook),
    QND_ORDINAL(300, qxCopyChartFormat),     QND_ORDINAL(303, qxGetChartTextAttrs),
    QND_ORDINAL(304, qxSetChartTextAttrs),   QND_ORDINAL(305, qxGetChartAxisAttrs),
    QND_ORDINAL(306, qxSetChartAxisAttrs),   QND_ORDINAL(307, qxGetChartNumberFormat),
    QND_ORDINAL(308, qxSetChartNumberFormat), QND_ORDINAL(311, qxGetChartGridAttrs),
    QND_ORDINAL(312, qxSetChartGridAttrs),   QND_ORDINAL(325, qxDrawChart),
    QND_ORDINAL(401, qxLinkCheckReserved),   QND_ORDINAL(402, qxCheckPageLinks),
    QND_ORDINAL(403, qxGetSetNames),         QND_ORDINAL(404, qxAddSetName),
    QND_ORDINAL_END,
};
