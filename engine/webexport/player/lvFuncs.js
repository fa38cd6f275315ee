// Script of the applet player's pages. No applet runtime exists in today's
// browsers, so the pages' browser check sends them to their fallback page;
// these calls only keep a page that gets this far free of script errors.
var bReg = false, bPlayNow = false, nRegCount = 0, factory = null, slide = null;
var isNS4 = false, isIE4 = false;
function zorbActive() { return false; }
function playSlide() {}
function startPlay() {}
function unloadSlide() {}
function pauseSlide() {}
function clickHandler(e) { return true; }
function getScale(dpi) {}
function DivSt(name, x, y, w, h, visible, a, b, colour) {
  return '<DIV ID="' + name + '" STYLE="position:absolute;left:' + x + 'px;top:' + y + 'px;width:' + w +
         'px;height:' + h + 'px;visibility:' + (visible == 1 ? 'visible' : 'hidden') + ';">';
}
function DivEnd() { return '</DIV>'; }
function TObj(face, fixed, size, colour, style, html) { return '<SPAN>' + html + '</SPAN>'; }
function ZORB(kind, name, index) { return false; }
