"""The bundled sample presentation as an OpenDocument presentation, for the
start-up benchmark's peer: the slides a JSON description lists (its texts
with their size, weight and alignment, the picture, the filled shapes and
the dissolve), on a page of the same size.

usage: odp_sample.py OUT.odp DESCRIPTION.json
"""
import json
import sys

from odf.draw import Ellipse, Frame, Image, Page, Rect, RegularPolygon, TextBox
from odf.opendocument import OpenDocumentPresentation
from odf.style import (DrawingPageProperties, GraphicProperties, MasterPage, PageLayout, PageLayoutProperties,
                       ParagraphProperties, Style, TextProperties)
from odf.text import P


def inches(value):
    return "%.4fin" % value


def place(box):
    return {"x": inches(box[0]), "y": inches(box[1]), "width": inches(box[2]), "height": inches(box[3])}


def main(out, description):
    with open(description) as f:
        deck = json.load(f)
    doc = OpenDocumentPresentation()
    layout = PageLayout(name="Page")
    layout.addElement(PageLayoutProperties(pagewidth=inches(deck["page"][0]), pageheight=inches(deck["page"][1]),
                                           printorientation="landscape", margintop="0in", marginbottom="0in",
                                           marginleft="0in", marginright="0in"))
    doc.automaticstyles.addElement(layout)
    master = MasterPage(name="Default", pagelayoutname=layout)
    doc.masterstyles.addElement(master)
    names = iter(range(1000))

    def style(family, *properties):
        made = Style(name="s%d" % next(names), family=family)
        for p in properties:
            made.addElement(p)
        doc.automaticstyles.addElement(made)
        return made

    plain = style("graphic", GraphicProperties(fill="none", stroke="none"))
    for number, slide in enumerate(deck["slides"], 1):
        page_style = None
        if slide.get("transition"):
            page_style = style("drawing-page", DrawingPageProperties(transitionstyle=slide["transition"]))
        page = Page(name="Slide %d" % number, masterpagename=master,
                    **({"stylename": page_style} if page_style else {}))
        for text in slide["texts"]:
            look = style("paragraph",
                         TextProperties(fontsize="%dpt" % text["points"],
                                        fontweight="bold" if text["bold"] else "normal"),
                         ParagraphProperties(textalign="center" if text["centred"] else "start"))
            frame = Frame(stylename=plain, **place(text["box"]))
            box = TextBox()
            for line in text["lines"]:
                box.addElement(P(stylename=look, text=("\u2022 " if text["bulleted"] else "") + line))
            frame.addElement(box)
            page.addElement(frame)
        if slide.get("picture"):
            frame = Frame(stylename=plain, **place(slide["picture"]["box"]))
            frame.addElement(Image(href=doc.addPicture(slide["picture"]["file"])))
            page.addElement(frame)
        for shape in slide.get("shapes", []):
            fill = style("graphic", GraphicProperties(fill="solid", fillcolor=shape["fill"], stroke="none"))
            where = place(shape["box"])
            if shape["kind"] == "ellipse":
                made = Ellipse(stylename=fill, **where)
            elif shape["kind"] == "star":
                made = RegularPolygon(stylename=fill, corners=5, concave="true", sharpness="50%", **where)
            else:
                made = Rect(stylename=fill, **where,
                            **({"cornerradius": "0.125in"} if shape["kind"] == "rounded" else {}))
            page.addElement(made)
        doc.presentation.addElement(page)
    doc.save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
