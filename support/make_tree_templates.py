#!/usr/bin/env python3
# Writes the Classic (25) and Compact (36) tree templates into support/templates and
# checks the distances that the pruning steps rely on: a Classic cell's text lies less
# than 300 characters after its row's <TR> and more than 300 after the row before; a
# Compact cell opens less than 120 characters before its text and the cell before it
# opens further back; an arrow cell opens less than 25 characters before its marker.
import os, re, sys

HERE = os.path.dirname(os.path.abspath(__file__))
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
sup{font-size:.7em}
sup a,a sup{text-decoration:none}
img{border:0}"""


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
                'Index of names</A> &middot; Ancestor tree, four generations a page</DIV>'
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
    cols = "".join('<COL STYLE="width:%dpx">' % w for w in widths)
    body = ('<TABLE CLASS="tree" WIDTH="910" CELLSPACING=0 CELLPADDING=0>' + cols + "\n"
            + "\n".join(rows) + "\n</TABLE>\n</BODY>\n</HTML>")
    return HEAD % (CLASSIC_CSS + "\n" + classic_line_rules()) + body


def classic_rules():
    def distances(text):
        for k in range(2, 16):
            at = text.find("ahn%dtext1" % k)
            own = text.rfind("<TR>", 0, at)
            prev = text.rfind("<TR>", 0, own)
            if at - own >= 300 or at - prev <= 300:
                return False, "position %d: %d from its row, %d from the row before" % (
                    k, at - own, at - prev)
        return True, ""

    def rows_long(text):
        # Removing rows must never bring a row start within 300 of a later cell's text.
        for m in list(re.finditer(r"<TR>.*?</TR>", text, re.S))[:-1]:
            if len(m.group(0)) <= 300:
                return False, "row too short: " + m.group(0)[:40]
        return True, ""

    def spacer(text):
        for r in range(1, 18, 2):
            c = text.find("--%d--" % r)
            end = text.find("</TR>", c)
            last = text.find("<TD>", end - 80)
            first = text.find("<TD>", last - 60)
            if first != last or text[last:text.find("</TD>", last)] != "<TD>&nbsp;":
                return False, "row %d: spacer cell not found alone" % r
        return True, ""

    def first_910(text):
        return text.find("910") == text.find('WIDTH="910"') + 7, "910 is not the table width"
    return [distances, rows_long, spacer, first_910]


# ---- Compact ------------------------------------------------------------------------
# Eight columns (70, four of 100, 30, 200, 70). The father's half above the root's row
# 10, the mother's half below; thin rows of 11 carry the vertical lines.
COMPACT_CSS = BASE_CSS + """
table.tree td{height:11px;font-size:0;line-height:0}
table.tree td.pc{height:55px;font-size:10.5px;line-height:1.3}
table.tree .bx{height:53px;box-sizing:border-box;padding:3px 6px;overflow:hidden}
table.tree .nm{font-size:12.5px;white-space:nowrap}
table.tree .ev{font-size:10.5px}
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
            '%s</A></TD>' % (k, img("car", 70, 25, "Parents")))


def compact():
    V = lambda h: cell(img("ct3", 100, h))
    up = cell(img("ct2", 100, 55))
    down = cell(img("ct4", 100, 55))
    hc = lambda k: "<!hc%d>" % k + cell(img("ct1", 30, 55))
    rows = {
        2: span(4) + up + cell(img("ct1", 30, 55)) + ggp(8),
        3: span(4) + V(11) + span(3),
        4: span(2) + up + person(4, False, " COLSPAN=2") + hc(9) + ggp(9),
        5: span(2) + V(11) + span(5),
        6: cell() + up + person(2, False, " COLSPAN=2") + "<!k10>" + up + hc(10) + ggp(10),
        7: cell() + V(11) + V(11) + cell() + "<!l10>" + V(11) + span(3),
        8: cell() + V(55) + down + person(5, False, " COLSPAN=2") + hc(11) + ggp(11),
        9: cell() + V(11) + span(6),
        10: ('<!a1><TD><A HREF="ahn1alhref"><IMG ALT="Back" TITLE="Back to the child" '
             'SRC="cal.gif" WIDTH=70 HEIGHT=55 BORDER=0></A></TD>'
             + person(1, False, " COLSPAN=2") + cell() + "<!k12>" + up + hc(12) + ggp(12)),
        11: cell() + V(11) + span(2) + "<!l12>" + V(11) + span(3),
        12: cell() + V(55) + up + person(6, False, " COLSPAN=2") + hc(13) + ggp(13),
        13: cell() + V(11) + V(11) + span(5),
        14: cell() + down + person(3, False, " COLSPAN=2") + "<!k14>" + up + hc(14) + ggp(14),
        15: span(2) + V(11) + cell() + "<!l14>" + V(11) + span(3),
        16: ('<TD COLSPAN=2><IMG SRC="cur.gif" WIDTH=170 HEIGHT=55 BORDER=0 USEMAP="#cur"></TD>'
             + down + person(7, False, " COLSPAN=2") + hc(15) + ggp(15)),
    }
    lines = ['<TR><!--1--><TD COLSPAN=8 CLASS="pc hdr"><DIV CLASS="nav"><A NAME="head"></A>'
             '<A HREF="kwvindex.htm">Index of names</A> &middot; Ancestor tree, four generations'
             ' a page</DIV><H1>title</H1></TD></TR>']
    for r in range(2, 17):
        lines.append("<TR><!--%d-->" % r + rows[r] + "</TR>")
    lines.append('<TR><!--17--><TD COLSPAN=8 CLASS="pc"><A NAME="bott"></A>'
                 '<DIV CLASS="foot">Made with KinWeave on when</DIV></TD></TR>')
    # The connectors' column takes what the table's width leaves: 30, or 50 on a page
    # that thumbnails widen to 790.
    widths = [70, 100, 100, 100, 100, 0, 200, 70]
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
            found = text.find("<TD", at - 120)
            own = text.rfind("<TD", 0, at)
            if found != own:
                return False, "position %d: its cell does not open within 120" % k
        return True, ""

    def arrows(text):
        for k in range(8, 16):
            at = text.find("ahn%darhref" % k)
            if text.find("<TD>", at - 25) != text.rfind("<TD>", 0, at):
                return False, "arrow %d" % k
        return True, ""

    def widths(text):
        return text.count("WIDTH=770") == 2, "WIDTH=770 twice"
    return [persons, arrows, widths]


def forbidden(text):
    # Words the page steps replace wherever they stand.
    for word in ("cccc", "bgu", "bggen"):
        if word in text.lower():
            return False, "holds " + word
    if text.lower().count("when") != 1:
        return False, "'when' must stand once, as the date marker"
    return True, ""


for name, make, rules in (("25-tree-classic.htm", classic, classic_rules),
                          ("36-tree-compact.htm", compact, compact_rules)):
    text = make()
    check(name, text, rules() + [forbidden])
    with open(os.path.join(HERE, "templates", name), "w", newline="\n") as out:
        out.write(text)
print("templates written")
