"""An OpenDocument presentation like the save benchmark's: per slide a
title, a line of text, eight shapes and a 400 x 300 picture.

usage: odp_presentation.py OUT.odp SLIDES PICTURE_DIR
The pictures are PICTURE_DIR/NNN.png, one per slide.
"""
import sys

from odf.opendocument import OpenDocumentPresentation
from odf.style import GraphicProperties, MasterPage, PageLayout, PageLayoutProperties, Style
from odf.draw import Ellipse, Frame, Image, Page, Rect, TextBox
from odf.text import P

SHAPES = (Rect, Ellipse, Rect, Ellipse)


def main(out, slides, pictures):
    doc = OpenDocumentPresentation()
    layout = PageLayout(name="Page")
    layout.addElement(PageLayoutProperties(pagewidth="10in", pageheight="7.5in", printorientation="landscape"))
    doc.automaticstyles.addElement(layout)
    master = MasterPage(name="Default", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    fills = []
    for i in range(8):
        style = Style(name="shape%d" % i, family="graphic")
        style.addElement(GraphicProperties(fill="solid", fillcolor="#ff80%02x" % (i * 16 & 0xFF)))
        doc.automaticstyles.addElement(style)
        fills.append(style)
    for s in range(slides):
        page = Page(name="Slide %d" % (s + 1), masterpagename=master)
        for y, words in (("0.5in", "A title on the slide"),
                         ("1.5in", "Two lines of text that the slide shows below its title.")):
            frame = Frame(x="0.5in", y=y, width="9in", height="1in")
            box = TextBox()
            box.addElement(P(text=words))
            frame.addElement(box)
            page.addElement(frame)
        for i in range(8):
            shape = SHAPES[i % 4](stylename=fills[i], x="%.3fin" % (i * 0.5), y="%.3fin" % (i * 0.5),
                                  width="1in", height="1.5in")
            page.addElement(shape)
        href = doc.addPicture("%s/%03d.png" % (pictures, s))
        frame = Frame(x="3in", y="3in", width="4in", height="3in")
        frame.addElement(Image(href=href))
        page.addElement(frame)
        doc.presentation.addElement(page)
    doc.save(out)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
