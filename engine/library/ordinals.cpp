// The engine's numbered entry points.
#include <platform/modules.h>
#include <qnden50/drawing.h>
#include <qnden50/editing.h>
#include <qnden50/files.h>
#include <qnden50/charts.h>
#include <qnden50/links.h>
#include <qnden50/objects.h>
#include <qnden50/pictograph_edit.h>
#include <qnden50/properties.h>
#include <qnden50/text.h>
#include <qnden50/undo.h>
#include <qnden50/views.h>
#include <qnden50/webexport.h>

QND_ORDINAL_TABLE(
    // Loading and saving, the save settings and file summaries.
    QND_ORDINAL(30, qxLoadPresentation),     QND_ORDINAL(31, qxSavePresentation),
    QND_ORDINAL(32, qxGetPresentationSettings), QND_ORDINAL(33, qxSetPresentationSettings),
    QND_ORDINAL(34, qxGetFileSummary),
    // Undo and redo, and the resource cache.
    QND_ORDINAL(55, qxFlushResourceCache),   QND_ORDINAL(360, qxUndo),
    QND_ORDINAL(361, qxGetUndoState),        QND_ORDINAL(362, qxRecordUndo),
    // Linked objects, placeholders and reference replacement.
    QND_ORDINAL(23, qxAssignResource),       QND_ORDINAL(24, qxRefreshObject),
    QND_ORDINAL(25, qxGetLinkedObject),      QND_ORDINAL(26, qxSetLinkedObject),
    QND_ORDINAL(27, qxGetPlaceholderKind),   QND_ORDINAL(28, qxSetPlaceholderKind),
    // Grouping, rotation, capabilities and masters.
    QND_ORDINAL(22, qxCompareColorSchemes),  QND_ORDINAL(29, qxCanRotate),
    QND_ORDINAL(35, qxGroupObjects),         QND_ORDINAL(36, qxUngroupObjects),
    QND_ORDINAL(37, qxRotateObjects),        QND_ORDINAL(38, qxQueryCapabilities),
    QND_ORDINAL(39, qxMakeMaster),           QND_ORDINAL(122, qxReapplyMaster),
    // Image maps.
    QND_ORDINAL(120, qxCreateImageMap),      QND_ORDINAL(121, qxRemoveImageMap),
    QND_ORDINAL(123, qxIsImageMapObject),    QND_ORDINAL(124, qxGetImageMapBase),
    // Drawing and printing.
    QND_ORDINAL(60, qxDrawObject),           QND_ORDINAL(61, qxDrawShapePreview),
    QND_ORDINAL(62, qxPrintPage),            QND_ORDINAL(63, qxSetPrintMode),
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
    QND_ORDINAL(312, qxSetChartGridAttrs),   QND_ORDINAL(316, qxGetChartElementStyle),
    QND_ORDINAL(317, qxSetChartElementStyle), QND_ORDINAL(325, qxDrawChart),
    QND_ORDINAL(301, qxGetChartAttrs),       QND_ORDINAL(302, qxSetChartAttrs),
    QND_ORDINAL(309, qxGetChartSeriesAttrs), QND_ORDINAL(310, qxSetChartSeriesAttrs),
    QND_ORDINAL(313, qxGetChartLegendAttrs), QND_ORDINAL(314, qxSetChartLegendAttrs),
    QND_ORDINAL(326, qxSetChartPictograph),  QND_ORDINAL(329, qxConvertMacChart),
    QND_ORDINAL(330, qxGetPictographProperties), QND_ORDINAL(331, qxSetPictographProperties),
    QND_ORDINAL(332, qxPictographEditCommand),
    QND_ORDINAL(318, qxGetFirstDatasheet),   QND_ORDINAL(319, qxGetNextDatasheet),
    QND_ORDINAL(320, qxGetDatasheetName),    QND_ORDINAL(327, qxSetDatasheetName),
    QND_ORDINAL(321, qxCountDatasheetUsers), QND_ORDINAL(323, qxGetChartDatasheet),
    QND_ORDINAL(324, qxNewChartForDatasheet), QND_ORDINAL(480, qxCreateDatasheet),
    QND_ORDINAL(481, qxDeleteDatasheet),     QND_ORDINAL(482, qxSetChartDatasheet),
    QND_ORDINAL(322, qxEditDatasheet),       QND_ORDINAL(328, qxDuplicateChartData),
    QND_ORDINAL(401, qxLinkCheckReserved),   QND_ORDINAL(402, qxCheckPageLinks),
    QND_ORDINAL(403, qxGetSetNames),         QND_ORDINAL(404, qxAddSetName),
    // Properties by kind, styles, interactions, options, usage and page setups.
    QND_ORDINAL(86, qxGetObjectStyle),       QND_ORDINAL(87, qxSetObjectStyle),
    QND_ORDINAL(88, qxGetPresentationOptions), QND_ORDINAL(89, qxSetPresentationOptions),
    QND_ORDINAL(92, qxGetInteraction),       QND_ORDINAL(93, qxSetInteraction),
    QND_ORDINAL(100, qxGetMediaProperties),  QND_ORDINAL(101, qxSetMediaProperties),
    QND_ORDINAL(102, qxGetTransition),       QND_ORDINAL(103, qxSetTransition),
    QND_ORDINAL(139, qxGetResourceUsage),    QND_ORDINAL(368, qxEnumReferences),
    QND_ORDINAL(110, qxGetObjectProperties), QND_ORDINAL(111, qxSetObjectProperties),
    QND_ORDINAL(112, qxGetPageSetup),        QND_ORDINAL(113, qxSetPageSetup),
    // Text format, text styles and fonts.
    QND_ORDINAL(104, qxGetTextFormat),       QND_ORDINAL(105, qxSetTextFormat),
    QND_ORDINAL(106, qxGetTextStyle),        QND_ORDINAL(107, qxSetTextStyle),
    QND_ORDINAL(108, qxGetFontInfo),         QND_ORDINAL(109, qxReplaceFont),
    // Outline text and text objects.
    QND_ORDINAL(40, qxGetTextObject),        QND_ORDINAL(150, qxGetOutlineParagraph),
    QND_ORDINAL(151, qxOutlineCommand),      QND_ORDINAL(152, qxGetTextSelection),
    QND_ORDINAL(153, qxSetTextSelection),    QND_ORDINAL(154, qxImportOutlineText),
    // In-place text editing.
    QND_ORDINAL(160, qxBeginTextEdit),       QND_ORDINAL(161, qxIsTextEditing),
    QND_ORDINAL(162, qxGetTextEditInfo),     QND_ORDINAL(163, qxSetTextEditView),
    QND_ORDINAL(164, qxEndTextEdit),
    // Contexts, view ports, change notices, painting and hit testing of the host's views.
    QND_ORDINAL(45, qxOpenContext),          QND_ORDINAL(46, qxCloseContext),
    QND_ORDINAL(47, qxSetContextWindow),     QND_ORDINAL(70, qxNotifyObjectChanged),
    QND_ORDINAL(73, qxLinkViewPort),         QND_ORDINAL(74, qxUnlinkViewPort),
    QND_ORDINAL(75, qxSetClientData),        QND_ORDINAL(71, qxPaintView),
    QND_ORDINAL(72, qxHitTest),              QND_ORDINAL(76, qxTrackObjects),
    // Names, the optimizer and conversion to pictures.
    QND_ORDINAL(80, qxGetObjectName),        QND_ORDINAL(81, qxSetObjectName),
    QND_ORDINAL(350, qxAnalyzeOptimization), QND_ORDINAL(351, qxApplyOptimization),
    QND_ORDINAL(352, qxConvertToImage),
    // Web export and its layout tidying.
    QND_ORDINAL(363, qxExportHTML), QND_ORDINAL(365, qxResolveItemOverlaps),
    QND_ORDINAL(366, qxComputeGridDivisions));
