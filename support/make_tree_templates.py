#!/usr/bin/env python3
# Writes the Classic (25), Vertical (35) and Compact (36) tree templates into
# support/templates (or the folder given as the first argument) and checks the distances
# that the pruning steps rely on: a Classic cell's text lies less than CLASSIC_ROW_REACH
# characters after its row's <TR> and more after the row before; a Compact or Vertical
# cell opens less than PERSON_CELL_REACH characters before its text and the cell before it
# opens further back; an arrow cell opens less than ARROW_CELL_REACH characters before its
# marker. These values and the Compact sizes are read from the pruners' own constants in
# src/pages/tree/template_geometry.h.
import os, re, sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "templates")


def geometry():
    """The constants of template_geometry.h by name, without their leading k."""
    with open(os.path.join(HERE, "..", "src", "pages", "tree", "template_geometry.h")) as f:
        pairs = re.findall(r'inline constexpr [\w:]+ k(\w+) = "?(\d+)"?;', f.read())
    return {name: int(value) for name, value in pairs}


G = geometry()
CLASSIC_ROW_REACH = G["ClassicRowReach"]
PERSON_CELL_REACH = G["PersonCellReach"]
ARROW_CELL_REACH = G["ArrowCellReach"]
ROW_H, LINE_H = G["CompactRowHeight"], G["CompactLineHeight"]
HEAD = """<!DOCTYPE HTML>
<HTML LANG="en">
<HEAD>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<META NAME="viewport" CONTENT="width=device-width, initial-scale=1">
<TITLE>title</TITLE>
<STYLE>
%s
@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}}
</STYLE>
</HEAD>
<BODY BACKGROUND="bg.jpg" BGCOLOR="#F4ECD8">
"""
BASE_CSS = """body{margin:0;padding:1em;color:#222;font:15px/1.4 "Segoe UI",Helvetica,Arial,sans-serif}
a{color:#1a4f8b}a:visited{color:#5b3f86}
.nav{font-size:.9em}
h1{font:bold 1.35em/1.3 Georgia,"Times New Roman",serif;margin:.2em 0 .1em}
.foot{font-size:.85em;color:#444;margin-top:1em}
table.tree{border-collapse:collapse;table-layout:fixed}
table.tree td{padding:0;vertical-align:middle}
.bx{background:rgba(255,255,252,.82);border:1px solid #b8ad9e;border-radius:4px;overflow:hidden}
.nm{font:bold 1em Georgia,"Times New Roman",serif;color:#222}
.ev{font-size:.8em;color:#444;white-space:nowrap}
.bx .ev{display:inline-block;max-width:100%;overflow:hidden;text-overflow:ellipsis;vertical-align:top}
.ev:empty,.ev:empty+br{display:none}
.bx .ev:has(+a[href]){max-width:calc(100% - 3.4em)}
.bx sup{font:12px "Segoe UI",Helvetica,Arial,sans-serif;vertical-align:baseline}
.bx>sup{display:none}
img{border:0}
a[name$="treeanchor"]{scroll-margin:16px 240px 16px 16px}"""


def person(k, classic, span=""):
    """The cell of position k: anchor, name, group link, birth and death lines."""
    arrow_anchor = '<A NAME="ahn%daranchor"></A>' % k if k >= 8 else ""
    if classic:
        open_td = '<TD CLASS="pc"%s>' % span
    else:
        open_td = '<TD%s CLASS="pc">' % span
    return (open_td + '<DIV CLASS="bx"><A NAME="ahn%dtreeanchor"></A>%s'
            '<SPAN CLASS="nm">ahn%dtext1</SPAN><BR>'
            '<SPAN CLASS="ev">ahn%dtext2</SPAN><BR><SPAN CLASS="ev">ahn%dtext3</SPAN>'
            ' <A HREF="ahn%dhref" TITLE="Family group page"><SUP>family</SUP></A></DIV></TD>'
            % (k, arrow_anchor, k, k, k, k))


def check(name, text, rules):
    for rule in rules:
        ok, what = rule(text)
        if not ok:
            sys.exit("%s: %s" % (name, what))


# ---- Classic ------------------------------------------------------------------------
# Seven columns: root, line, parents, line, grandparents, line, great-grandparents. One
# person a row: great-grandparents in the even rows 2..16, the others in the odd rows.
CLASSIC_CSS = BASE_CSS + """
table.tree td.pc{padding:3px 0}
table.tree .bx{padding:.25em .5em;min-height:3.6em}
.ln{background-repeat:no-repeat}
.v{background:linear-gradient(#8a7f70,#8a7f70) 50% 0/2px 100% no-repeat}
.dn{background:linear-gradient(#8a7f70,#8a7f70) 50% 100%/2px 50% no-repeat,linear-gradient(#8a7f70,#8a7f70) 100% 50%/50% 2px no-repeat}
.up{background:linear-gradient(#8a7f70,#8a7f70) 50% 0/2px 50% no-repeat,linear-gradient(#8a7f70,#8a7f70) 100% 50%/50% 2px no-repeat}
.t{background:linear-gradient(#8a7f70,#8a7f70) 50% 0/2px 100% no-repeat,linear-gradient(#8a7f70,#8a7f70) 0 50%/50% 2px no-repeat}
.h{background:linear-gradient(#8a7f70,#8a7f70) 0 50%/100% 2px no-repeat}
.ar img{vertical-align:middle;margin-left:.3em}
.gg .bx{display:flex;align-items:center;gap:.4em}
.gg .bx > div{flex:1;min-width:0}"""

# Column of each position and the rows of its parents.
COLUMN = {1: 0, 2: 2, 3: 2}
for k in range(4, 8):
    COLUMN[k] = 4
for k in range(8, 16):
    COLUMN[k] = 6
ROW = {1: 9, 2: 5, 3: 13, 4: 3, 5: 7, 6: 11, 7: 15}
for k in range(8, 16):
    ROW[k] = 2 * (k - 7)


def classic_cells(r):
    """The seven cells of tree row r (2..16)."""
    cells = ['<TD CLASS="ln"></TD>'] * 7
    who = [k for k in ROW if ROW[k] == r][0]
    col = COLUMN[who]
    if who >= 8:
        box = ('<TD CLASS="pc gg"><DIV CLASS="bx"><DIV><A NAME="ahn%dtreeanchor"></A>'
               '<A NAME="ahn%daranchor"></A><SPAN CLASS="nm">ahn%dtext1</SPAN><BR>'
               '<SPAN CLASS="ev">ahn%dtext2</SPAN><BR><SPAN CLASS="ev">ahn%dtext3</SPAN>'
               ' <A HREF="ahn%dhref" TITLE="Family group page"><SUP>family</SUP></A></DIV>'
               '<A HREF="ahn%darhref" TITLE="Parents on the next page" CLASS="ar">'
               '<IMG SRC="ar.gif" ALT="Parents" WIDTH=16 HEIGHT=16></A></DIV></TD>'
               % (who, who, who, who, who, who, who))
    else:
        box = person(who, True)
    cells[col] = box
    # Lines: each person of column c >= 2 hangs from its child in column c - 2 through
    # the line column c - 1; the child's row gets a T, the rows between a straight line.
    for k in range(2, 16):
        child = k // 2
        top, bottom = sorted((ROW[k], ROW[child]))
        line = COLUMN[k] - 1
        if k % 2 == 0:  # father above the child
            lo, hi = ROW[k], ROW[child]
            if r == lo:
                cells[line] = '<TD CLASS="ln dn"></TD>'
            elif lo < r < hi:
                cells[line] = '<TD CLASS="ln v"></TD>'
            elif r == hi:
                cells[line] = '<TD CLASS="ln t k%d"></TD>' % child
        else:  # mother below
            lo, hi = ROW[child], ROW[k]
            if r == hi:
                cells[line] = '<TD CLASS="ln up"></TD>'
            elif lo < r < hi:
                cells[line] = '<TD CLASS="ln v"></TD>'
    return cells


def classic_line_rules():
    # A child's T shows only the half towards each parent still on the page.
    g = "linear-gradient(#8a7f70,#8a7f70)"
    stub = g + " 0 50%/50% 2px no-repeat"
    rules = []
    for c in range(1, 8):
        no_father = ':not(:has(a[name="ahn%dtreeanchor"]))' % (2 * c)
        no_mother = ':not(:has(a[name="ahn%dtreeanchor"]))' % (2 * c + 1)
        rules.append("table.tree%s .k%d{background:%s 50%% 100%%/2px 50%% no-repeat,%s}"
                     % (no_father, c, g, stub))
        rules.append("table.tree%s .k%d{background:%s 50%% 0/2px 50%% no-repeat,%s}"
                     % (no_mother, c, g, stub))
        rules.append("table.tree%s%s .k%d{background:none}" % (no_father, no_mother, c))
    return "\n".join(rules)


def classic():
    rows = []
    rows.append('<TR><!--1--><TD CLASS="hdr" COLSPAN=6><DIV CLASS="nav"><A HREF="kwvindex.htm">'
                'Index of names</A>--search-- &middot; Ancestor tree, four generations a page</DIV>'
                '<H1>title</H1><A NAME="head"></A><DIV CLASS="ev">Follow an arrow '
                '<IMG SRC="ar.gif" ALT="" WIDTH=12 HEIGHT=12> to the parents of a great-grandparent;'
                ' the arrow before the first person leads back.</DIV></TD><TD>&nbsp;</TD></TR>')
    for r in range(2, 17):
        cells = classic_cells(r)
        if r == 9:
            cells[0] = cells[0].replace(
                '<DIV CLASS="bx">',
                '<DIV CLASS="bx"><A NAME="bott"></A>'
                '<A HREF="ahn1alhref"><IMG SRC="al.gif" ALT="Back" TITLE="Back to the child"'
                ' WIDTH=16 HEIGHT=16 CLASS="back"></A> ', 1)
        row = '<TR><!--%d-->' % r + "".join(cells[:6])
        if r % 2 == 1:
            row += '<TD>&nbsp;</TD>'
        else:
            row += cells[6]
        rows.append(row + '</TR>')
    rows.append('<TR><!--17--><TD CLASS="foot" COLSPAN=6><A HREF="kwvindex.htm">Index of names</A>'
                ' &middot; Made with KinWeave on when</TD><TD>&nbsp;</TD></TR>')
    widths = [210, 18, 210, 18, 210, 44, 200]
    if sum(widths) != G["ClassicTableWidth"] or sum(widths[:-1]) != G["ClassicNarrowWidth"]:
        sys.exit("25-tree-classic.htm: the columns do not add up to the pruner's widths")
    cols = "".join('<COL STYLE="width:%dpx">' % w for w in widths)
    body = ('<TABLE CLASS="tree" WIDTH="%d" CELLSPACING=0 CELLPADDING=0>' % G["ClassicTableWidth"]
            + cols + "\n" + "\n".join(rows) + "\n</TABLE>\n</BODY>\n</HTML>")
    return HEAD % (CLASSIC_CSS + "\n" + classic_line_rules()) + body


def classic_rules():
    def distances(text):
        for k in range(2, 16):
            at = text.find("ahn%dtext1" % k)
            own = text.rfind("<TR>", 0, at)
            prev = text.rfind("<TR>", 0, own)
            if at - own >= CLASSIC_ROW_REACH or at - prev <= CLASSIC_ROW_REACH:
                return False, "position %d: %d from its row, %d from the row before" % (
                    k, at - own, at - prev)
        return True, ""

    def rows_long(text):
        # Removing rows must never bring a row start within reach of a later cell's text.
        for m in list(re.finditer(r"<TR>.*?</TR>", text, re.S))[:-1]:
            if len(m.group(0)) <= CLASSIC_ROW_REACH:
                return False, "row too short: " + m.group(0)[:40]
        return True, ""

    def spacer(text):
        for r in range(1, 18, 2):
            c = text.find("--%d--" % r)
            end = text.find("</TR>", c)
            last = text.find("<TD>", end - G["ClassicSpacerReach"])
            first = text.find("<TD>", last - G["ClassicSpacerGap"])
            if first != last or text[last:text.find("</TD>", last)] != "<TD>&nbsp;":
                return False, "row %d: spacer cell not found alone" % r
        return True, ""

    def arrow_links(text):
        for k in range(8, 16):
            at = text.find("ahn%darhref" % k)
            if text.find("<A", at - G["ClassicArrowLinkReach"]) != text.rfind("<A", 0, at):
                return False, "arrow %d: its link does not open within reach" % k
        return True, ""

    def first_width(text):
        width = str(G["ClassicTableWidth"])
        return (text.find(width) == text.find('WIDTH="%s"' % width) + 7,
                width + " is not the table width")
    return [distances, rows_long, spacer, arrow_links, first_width]


# ---- Compact ------------------------------------------------------------------------
# Eight columns (70, four of 100, 30, 200, 70). The father's half above the root's row
# 10, the mother's half below; thin rows of 11 carry the vertical lines.
COMPACT_CSS = BASE_CSS + """
table.tree td{height:11px;font-size:0;line-height:0}
table.tree td.pc{height:55px;font-size:12px;line-height:1.2}
table.tree .bx{height:53px;box-sizing:border-box;padding:3px 6px;overflow:hidden}
table.tree .nm{font-size:14px;white-space:nowrap}
table.tree .ev{font-size:12px}
table.tree{width:840px}table.tree col:nth-child(7){width:250px!important}
table.tree .nm{display:inline-block;max-width:100%;overflow:hidden;text-overflow:ellipsis;vertical-align:top}
body>table:not(.tree){width:auto;max-width:100%}
table:not(.tree) td.foot{white-space:normal}
table.tree td.hdr{height:auto;font-size:15px;line-height:1.4;padding-bottom:.6em}
table.tree .foot{font-size:13px;line-height:1.4}
table.tree img{display:block}
table.tree td{white-space:nowrap}
table.tree td>img:not(:only-child),table.tree td>a:not(:only-child) img{display:inline-block}"""


# The width follows the name: a page with thumbnails finds "ct1.gif" WIDTH=30 to widen.
def img(name, w, h, alt=""):
    return '<IMG SRC="%s.gif" WIDTH=%d HEIGHT=%d ALT="%s">' % (name, w, h, alt)


def cell(content=""):
    return "<TD>%s</TD>" % content


def span(n):
    return "<TD COLSPAN=%d></TD>" % n


def ggp(k):
    return (person(k, False) + '<TD><A HREF="ahn%darhref" TITLE="Parents on the next page">'
            '%s</A></TD>' % (k, img("car", G["CompactArrowWidth"], G["CompactArrowHeight"],
                                 "Parents")))


def compact():
    link, join = G["CompactLinkWidth"], G["CompactJoinWidth"]
    V = lambda h: cell(img("ct3", link, h))
    up = cell(img("ct2", link, ROW_H))
    down = cell(img("ct4", link, ROW_H))
    hc = lambda k: "<!hc%d>" % k + cell(img("ct1", join, ROW_H))
    rows = {
        2: span(4) + up + cell(img("ct1", join, ROW_H)) + ggp(8),
        3: span(4) + V(LINE_H) + span(3),
        4: span(2) + up + person(4, False, " COLSPAN=2") + hc(9) + ggp(9),
        5: span(2) + V(LINE_H) + span(5),
        6: cell() + up + person(2, False, " COLSPAN=2") + "<!k10>" + up + hc(10) + ggp(10),
        7: cell() + V(LINE_H) + V(LINE_H) + cell() + "<!l10>" + V(LINE_H) + span(3),
        8: cell() + V(ROW_H) + down + person(5, False, " COLSPAN=2") + hc(11) + ggp(11),
        9: cell() + V(LINE_H) + span(6),
        10: ('<!a1><TD><A HREF="ahn1alhref"><IMG ALT="Back" TITLE="Back to the child" '
             'SRC="cal.gif" WIDTH=%d HEIGHT=%d BORDER=0></A></TD>' % (G["CompactArrowWidth"], ROW_H)
             + person(1, False, " COLSPAN=2") + cell() + "<!k12>" + up + hc(12) + ggp(12)),
        11: cell() + V(LINE_H) + span(2) + "<!l12>" + V(LINE_H) + span(3),
        12: cell() + V(ROW_H) + up + person(6, False, " COLSPAN=2") + hc(13) + ggp(13),
        13: cell() + V(LINE_H) + V(LINE_H) + span(5),
        14: cell() + down + person(3, False, " COLSPAN=2") + "<!k14>" + up + hc(14) + ggp(14),
        15: span(2) + V(LINE_H) + cell() + "<!l14>" + V(LINE_H) + span(3),
        16: ('<TD COLSPAN=2><IMG SRC="cur.gif" ALT="Index of names" WIDTH=170 HEIGHT=55 BORDER=0 '
             'USEMAP="#cur"></TD>'
             + down + person(7, False, " COLSPAN=2") + hc(15) + ggp(15)),
    }
    lines = ['<TR><!--1--><TD COLSPAN=8 CLASS="pc hdr"><DIV CLASS="nav"><A NAME="head"></A>'
             '<A HREF="kwvindex.htm">Index of names</A>--search-- &middot; Ancestor tree,'
             ' four generations a page</DIV><H1>title</H1></TD></TR>']
    for r in range(2, 17):
        lines.append("<TR><!--%d-->" % r + rows[r] + "</TR>")
    lines.append('<TR><!--17--><TD COLSPAN=8 CLASS="pc"><A NAME="bott"></A>'
                 '<DIV CLASS="foot">Made with KinWeave on when</DIV></TD></TR>')
    # The connectors' column takes what the table's width leaves: 30, or 50 on a page
    # that thumbnails widen to 790.
    widths = [G["CompactArrowWidth"]] + [link] * 4 + [0, G["CompactBoxWidth"],
                                                     G["CompactArrowWidth"]]
    cols = "".join('<COL STYLE="width:%dpx">' % w if w else "<COL>" for w in widths)
    body = ('<TABLE CLASS="tree" WIDTH=770 CELLSPACING=0 CELLPADDING=0>' + cols + "\n"
            + "\n".join(lines) + "\n</TABLE>\n"
            '<MAP NAME="crr"><AREA SHAPE=RECT COORDS="0,0,170,55" HREF="kwvindex.htm" '
            'ALT="Index of names" TITLE="Index of names"></MAP>\n'
            '<TABLE WIDTH=770 CELLSPACING=0 CELLPADDING=0><TR><TD CLASS="foot">The arrows at'
            ' the right lead to the parents of each great-grandparent; the arrow at the left'
            ' leads back.</TD></TR></TABLE>\n</BODY>\n</HTML>')
    return HEAD % COMPACT_CSS + body


def compact_rules():
    def persons(text):
        for k in range(1, 16):
            at = text.find("ahn%dtext1" % k)
            found = text.find("<TD", at - PERSON_CELL_REACH)
            own = text.rfind("<TD", 0, at)
            if found != own:
                return False, "position %d: its cell does not open within reach" % k
        return True, ""

    def arrows(text):
        for k in range(8, 16):
            at = text.find("ahn%darhref" % k)
            if text.find("<TD>", at - ARROW_CELL_REACH) != text.rfind("<TD>", 0, at):
                return False, "arrow %d" % k
        return True, ""

    def widths(text):
        return text.count("WIDTH=770") == 2, "WIDTH=770 twice"
    return [persons, arrows, widths]


# ---- Vertical -----------------------------------------------------------------------
# The tree drawn upward: the eight great-grandparents across the top, the root at the
# bottom. Each generation is a band of its own table, so that a band's columns serve only
# its own cells: every cell that the pruner blanks spans as many columns as its blank.
# The parents' band is two tables side by side, as the parents of trees 2 to 4 are blanked
# two columns wide where the template gives them three. A couple is joined by a bar under
# their boxes; a 2-pixel column carries the line down from the middle of the bar to
# the child. Positions in pixels: slot 154 wide, the page 1232.
VERTICAL_WIDTH = 1232
HALF = VERTICAL_WIDTH // 2
LINE = "#8a7f70"
BAR_TOP = 7        # a bar's top row in a 15-pixel connector row
LINE_ROW = 15

VERTICAL_CSS = BASE_CSS + """
.hint{font-size:.85em;color:#444}
.vt{width:%dpx;margin:.8em 0}
.vt table{border-collapse:collapse;table-layout:fixed}
.vt td{padding:0;height:%dpx;font-size:0;line-height:0;vertical-align:top;overflow:hidden}
.vt td.pc{height:62px;font-size:12px;line-height:1.2}
.vt tr.ar td{height:20px}
.vt img{display:block}
.vt .bx{width:150px;height:62px;margin:0 auto;box-sizing:border-box;padding:3px 4px}
.vt .nm{font-size:14px;line-height:16px}
.vt .ev{font-size:12px;line-height:14px}
.vt td.jn{padding-left:2px}""" % (VERTICAL_WIDTH, LINE_ROW)


def has_not(k):
    return ':not(:has(a[name="ahn%dtreeanchor"]))' % k


def vertical_line_rules():
    # Lines the pruner has no marker for: the great-grandparents' bars and the drops of
    # each couple, shown only while someone stands at both ends.
    rules = []
    for k in (8, 9, 12, 13):
        rules.append(".vt%s .h%d{visibility:hidden}" % (has_not(k), k))
    for child in (1, 4, 5, 6, 7):
        father, mother = 2 * child, 2 * child + 1
        rules.append(".vt%s%s .q%d{visibility:hidden}" % (has_not(father), has_not(mother), child))
        if child > 1:
            rules.append(".vt%s .q%d{visibility:hidden}" % (has_not(child), child))
    return "\n".join(rules)


def bar(width, vertical=None, down=False):
    """A connector piece as a cell style: a bar `width` long along the middle of the row
    and a vertical at offset `vertical` that comes down into the bar (or, with `down`,
    leaves it downwards). A vertical at the right end ends the bar there."""
    g = "linear-gradient(%s,%s)" % (LINE, LINE)
    layers = []
    if vertical is not None:
        if down:
            layers.append("%s %dpx %dpx/2px %dpx no-repeat"
                          % (g, vertical, BAR_TOP, LINE_ROW - BAR_TOP))
        else:
            layers.append("%s %dpx 0/2px %dpx no-repeat" % (g, vertical, BAR_TOP + 2))
    if width:
        end = width if not vertical else vertical + 2
        layers.append("%s 0 %dpx/%dpx 2px no-repeat" % (g, BAR_TOP, end))
    return ' STYLE="background:%s"' % ",".join(layers)


def full_drop():
    g = "linear-gradient(%s,%s)" % (LINE, LINE)
    return ' STYLE="background:%s 0 0/2px 100%% no-repeat"' % g


class Band:
    """One table: cells given by pixel ranges; the columns are the edges of all cells."""

    def __init__(self, width, edges=()):
        self.width = width
        self.edges = set(edges)
        self.rows = []

    def row(self, cells, attrs="", gap=""):
        """A row of cells; the empty stretches between them become cells with `gap`."""
        self.rows.append((sorted(cells, key=lambda c: c[0]), attrs, gap))

    def html(self, css_class="", width_attr=True):
        edges = {0, self.width} | self.edges
        for cells, _, _ in self.rows:
            for x0, x1, _html in cells:
                edges.update((x0, x1))
        edges = sorted(edges)
        cols = "".join('<COL STYLE="width:%dpx">' % (b - a) for a, b in zip(edges, edges[1:]))
        span = lambda a, b: edges.index(b) - edges.index(a)
        lines = []
        for cells, attrs, gap in self.rows:
            out, at = [], 0
            for x0, x1, html in cells + [(self.width, self.width, "")]:
                if x0 > at:
                    out.append(td(span(at, x0), gap))
                if x1 > x0:
                    out.append(html(span(x0, x1)))
                at = x1
            lines.append("<TR%s>" % attrs + "".join(out) + "</TR>")
        return ('<TABLE%s WIDTH=%d CELLSPACING=0 CELLPADDING=0>' % (css_class, self.width)
                + cols + "\n" + "\n".join(lines) + "\n</TABLE>")


def td(span, attrs="", content="", marker=""):
    cs = " COLSPAN=%d" % span if span > 1 else ""
    return "%s<TD%s%s>%s</TD>" % (marker, cs, attrs, content)


def piece(x0, x1, attrs="", content="", marker=""):
    return (x0, x1, lambda n: td(n, attrs, content, marker))


def picture(name, w, h=LINE_ROW, alt=""):
    return '<IMG SRC="%s" ALT="%s" WIDTH=%d HEIGHT=%d>' % (name, alt, w, h)


def vperson_cell(k, span):
    """A box of the Vertical tree: the name (on two lines when it needs them) with its
    group link, then the birth and death lines."""
    arrow_anchor = '<A NAME="ahn%daranchor"></A>' % k if k >= 8 else ""
    return ('<TD COLSPAN=%d CLASS="pc"><DIV CLASS="bx"><A NAME="ahn%dtreeanchor"></A>%s'
            '<SPAN CLASS="nm">ahn%dtext1</SPAN> <A HREF="ahn%dhref" TITLE="Family group page">'
            '<SUP>family</SUP></A><BR><SPAN CLASS="ev">ahn%dtext2</SPAN><BR>'
            '<SPAN CLASS="ev">ahn%dtext3</SPAN></DIV></TD>' % (span, k, arrow_anchor, k, k, k, k))


def vperson(k, x0, x1):
    return (x0, x1, lambda n: vperson_cell(k, n))


def varrow(k, x0, x1, image):
    return (x0, x1, lambda n: (
        '<TD%s><A HREF="ahn%darhref" TITLE="Parents on the next page">%s</A></TD>'
        % (" COLSPAN=%d" % n if n > 1 else "", k, picture(image, x1 - x0, 20, "Parents"))))


def vertical():
    # Great-grandparents and the arrows to their parents. A couple's slots are 153 wide
    # around the 2-pixel column of their bar's drop; positions 10, 11, 14 and 15 have a
    # narrow middle column for their arrow.
    # The boxes and arrows of 8, 9, 12 and 13 span two columns.
    top = Band(VERTICAL_WIDTH, (76, 231, HALF + 76, HALF + 231))
    arrows, boxes = [], []
    for o, (a, b, c, d) in ((0, (8, 9, 10, 11)), (HALF, (12, 13, 14, 15))):
        arrows += [varrow(a, o, o + 153, "uar.gif"), varrow(b, o + 155, o + 308, "uar.gif"),
                   varrow(c, o + 360, o + 410, "uar90.gif"),
                   varrow(d, o + 514, o + 564, "uar90.gif")]
        boxes += [vperson(a, o, o + 153), vperson(b, o + 155, o + 308),
                  vperson(c, o + 308, o + 461), vperson(d, o + 463, o + 616)]
    # (An empty cell's start must not come within ARROW_CELL_REACH characters of an arrow's
    # marker.)
    top.row(arrows, ' CLASS="ar"', ' CLASS="gap"')
    top.row(boxes)
    # Their bars and the drops to the grandparents. The pruner blanks the pieces of
    # positions 10, 11, 14 and 15 by their markers.
    bars = Band(VERTICAL_WIDTH)
    first, second = [], []
    for o, child, (a, b) in ((0, 4, (8, 9)), (HALF, 6, (12, 13))):
        first += [piece(o + 76, o + 153, ' CLASS="h%d"' % a, picture("ut8.gif", 77)),
                  piece(o + 153, o + 155, ' CLASS="q%d"' % child + bar(0, 0, True)),
                  piece(o + 155, o + 232, ' CLASS="h%d"' % b, picture("ut9.gif", 77))]
        second += [piece(o + 153, o + 155, ' CLASS="q%d"' % child + full_drop())]
    first += [piece(384, 410, bar(26, 0), marker="<!--310-->"),
              piece(410, 461, bar(51), marker="<!--710-->"),
              piece(461, 463, ' CLASS="q5"' + bar(0, 0, True)),
              piece(463, 514, bar(51), marker="<!--911-->"),
              piece(514, 540, bar(26, 24), marker="<!--311-->"),
              piece(HALF + 384, HALF + 461, "", picture("ut8.gif", 77), marker="<!--714-->"),
              piece(HALF + 461, HALF + 463, ' CLASS="q7"' + bar(0, 0, True)),
              piece(HALF + 463, HALF + 540, "", picture("ut9.gif", 77), marker="<!--915-->")]
    second += [piece(461, 463, ' CLASS="q5"' + full_drop()),
               piece(HALF + 461, HALF + 463, ' CLASS="q7"' + full_drop())]
    bars.row(first)
    bars.row(second)
    # Grandparents; the empty cells beside them carry the markers of the positions whose
    # lines they would take.
    # Each grandparent spans the drop column above it and one column on either side.
    gp = Band(VERTICAL_WIDTH, (153, 155, 461, 463, HALF + 153, HALF + 155, HALF + 461, HALF + 463))
    cells = []
    for o, (f, m), (s1, s2, s3, s4, s5, s6) in (
            (0, (4, 5), ("44", "64", "84", "610", "104", "1011")),
            (HALF, (6, 7), ("46", "66", "86", "614", "106", "1015"))):
        cells += [piece(o, o + 77, marker="<!--%s-->" % s1), vperson(f, o + 77, o + 231),
                  piece(o + 231, o + 308, marker="<!--%s-->" % s2),
                  piece(o + 308, o + 346, marker="<!--%s-->" % s3),
                  piece(o + 346, o + 385, marker="<!--%s-->" % s4), vperson(m, o + 385, o + 539),
                  piece(o + 539, o + 578, marker="<!--%s-->" % s5),
                  piece(o + 578, o + 616, marker="<!--%s-->" % s6)]
    gp.row(cells)
    # Parents, each in a half of its own with the bar of its parents above it. The
    # father's corner and its filler are the father's; the drop and the mother's arm
    # (the image the pruner swaps) belong to the couple.
    halves = []
    for child, (f, m), (corner, spare, join, drop), arm, mark in (
            (2, (4, 5), ("54", "74", "94", "114"), "ut4.gif", "ut6.gif"),
            (3, (6, 7), ("56", "76", "96", "116"), "ut5.gif", "ut7.gif")):
        half = Band(HALF)
        half.row([piece(153, 307, bar(154, 0), marker="<!--%s-->" % corner),
                  piece(307, 463, ' CLASS="jn"' + bar(0, 0, True), picture(arm, 154),
                        marker="<!--%s-->" % join)])
        half.row([piece(0, 153, "", picture(mark, 153)),
                  piece(153, 307, marker="<!--%s-->" % spare),
                  piece(307, 309, full_drop(), marker="<!--%s-->" % drop),
                  piece(309, 463, "", picture(mark, 154)), piece(463, HALF, "", picture(mark, 153))])
        half.row([vperson(child, 153, 463)])
        halves.append(half.html())
    parents = ('<TABLE WIDTH=%d CELLSPACING=0 CELLPADDING=0><COL STYLE="width:%dpx">'
               '<COL STYLE="width:%dpx">\n<TR><TD>%s</TD><TD>%s</TD></TR>\n</TABLE>'
               % (VERTICAL_WIDTH, HALF, HALF, halves[0], halves[1]))
    # The parents' bar, the root, the way back and the picture link to the index.
    low = Band(VERTICAL_WIDTH)
    low.row([piece(307, 615, bar(308, 0), marker="<!--131-->"),
             piece(615, 617, ' CLASS="q1"' + bar(0, 0, True)),
             piece(617, 925, bar(308, 306), marker="<!--133-->")])
    low.row([piece(615, 617, ' CLASS="q1"' + full_drop())])
    root = Band(VERTICAL_WIDTH, (615, 617))
    root.row([piece(0, 521, ' CLASS="ix"',
                    '<IMG SRC="uur.gif" ALT="Index of names" WIDTH=170 HEIGHT=54 BORDER=0 '
                    'USEMAP="#uur">'),
              vperson(1, 521, 711)])
    root.row([(521, 711, lambda n: (
        '<!daa><TD COLSPAN=%d><A HREF="ahn1alhref" TITLE="Back to the child">%s</A></TD>'
        % (n, picture("dar.gif", 190, 20, "Back"))))], ' CLASS="ar"')
    body = ('<DIV CLASS="nav"><A NAME="head"></A><A HREF="kwvindex.htm">Index of names</A>'
            '--search-- &middot; Ancestor tree, four generations a page</DIV>\n<H1>title</H1>\n'
            '<DIV CLASS="hint">The arrow above a great-grandparent leads to his or her '
            'parents; the arrow under the first person leads back.</DIV>\n'
            '<DIV CLASS="vt"><A NAME="bott"></A>\n'
            + "\n".join([top.html(), bars.html(), gp.html(), parents, low.html(), root.html()])
            + '\n</DIV>\n<MAP NAME="urr"><AREA SHAPE=RECT COORDS="0,0,170,54" HREF="kwvindex.htm"'
            ' ALT="Index of names" TITLE="Index of names"></MAP>\n'
            '<DIV CLASS="foot">Made with KinWeave on when</DIV>\n</BODY>\n</HTML>')
    return HEAD % (VERTICAL_CSS + "\n" + vertical_line_rules()) + body


def vertical_rules():
    def persons(text):
        for k in range(1, 16):
            at = text.find("ahn%dtext1" % k)
            found = text.find("<TD COLSPAN=", at - PERSON_CELL_REACH)
            own = text.rfind("<TD", 0, at)
            if found != own:
                return False, "position %d: its cell does not open within reach" % k
        return True, ""

    def arrows(text):
        for k in range(8, 16):
            at = text.find("ahn%darhref" % k)
            if text.find("<TD", at - ARROW_CELL_REACH) != text.rfind("<TD", 0, at):
                return False, "arrow %d" % k
        return True, ""

    def spans(text):
        # Every cell the pruner blanks spans as many columns as its blank (on tree 1).
        def span_at(at):
            m = re.match(r"<TD(?: COLSPAN=(\d+))?", text[at:])
            return int(m.group(1) or 1)
        for k in range(1, 16):
            at = text.rfind("<TD", 0, text.find("ahn%dtext1" % k))
            wanted = 2 if k in (8, 9, 12, 13) else 3
            if span_at(at) != wanted:
                return False, "position %d spans %d" % (k, span_at(at))
        for k in range(8, 16):
            at = text.rfind("<TD", 0, text.find("ahn%darhref" % k))
            if span_at(at) != (2 if k in (8, 9, 12, 13) else 1):
                return False, "arrow %d spans %d" % (k, span_at(at))
        for m in re.finditer(r"<!(?:--\d+--|daa)>", text):
            wanted = 3 if m.group(0) == "<!daa>" else 1
            if m.group(0) in ("<!--94-->", "<!--96-->"):
                wanted = 2  # the last cell of its half: its one-column blank shifts no one
            if span_at(m.end()) != wanted:
                return False, "%s spans %d" % (m.group(0), span_at(m.end()))
        return True, ""

    def markers(text):
        wanted = ["<!--%s-->" % m for m in (
            "310", "311", "44", "54", "64", "74", "84", "94", "104", "114", "46", "56", "66",
            "76", "86", "96", "106", "116", "610", "710", "614", "714", "911", "1011", "915",
            "1015", "131", "133")] + ["<!daa>"]
        for m in wanted:
            if text.count(m) != 1 or not text[text.find(m) + len(m):].startswith("<TD"):
                return False, "marker %s must open one cell" % m
        return True, ""

    def images(text):
        counts = {"ut4.gif": 1, "ut5.gif": 1, "ut6.gif": 3, "ut7.gif": 3, "uur.gif": 1,
                  "#uur": 1}
        for name, n in counts.items():
            if text.count(name) != n:
                return False, "%s stands %d times" % (name, text.count(name))
        return True, ""
    return [persons, arrows, spans, markers, images]


def forbidden(text):
    # Words the page steps replace wherever they stand.
    for word in ("cccc", "bgu", "bggen"):
        if word in text.lower():
            return False, "holds " + word
    if text.lower().count("when") != 1:
        return False, "'when' must stand once, as the date marker"
    return True, ""


for name, make, rules in (("25-tree-classic.htm", classic, classic_rules),
                          ("35-tree-vertical.htm", vertical, vertical_rules),
                          ("36-tree-compact.htm", compact, compact_rules)):
    text = make()
    check(name, text, rules() + [forbidden])
    with open(os.path.join(OUT, name), "w", newline="\n") as out:
        out.write(text)
print("templates written")
