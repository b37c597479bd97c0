#!/usr/bin/env python3
# Writes support/templates/61-group-desc-tree.htm, the family group page drawn as a small
# descendant chart, with CR LF line ends, and checks the structure that the fill steps and
# the descendant-tree finishing step find by position: the grandparents' row, the couple's
# icon places, the other-spouse elements, the child rows in pairs and the connector images.
import re, sys

css = """
body{margin:0;padding:1em;color:#222;font:15px/1.4 "Segoe UI",Helvetica,Arial,sans-serif}
a{color:#1a4f8b}a:visited{color:#5b3f86}
a[href=""],a[href="mailto:"]{display:none}
.fam{max-width:60em;margin:0 auto 2.5em;padding-bottom:1em;border-bottom:1px solid #b8ad9e}
.nav{font-size:.9em;margin-bottom:.6em}
table.dt{width:100%;table-layout:fixed;border-collapse:collapse}
table.dt col{width:7.14%}
table.dt td{padding:0;vertical-align:middle;text-align:center}
table.dt img{border:0;vertical-align:middle}
table.dt img[src="bg.gif"]{max-width:100%}
sup{vertical-align:baseline;font-size:1em;line-height:1.35}
.nm,.gp a,.gp b,.cn{font-family:Georgia,"Times New Roman",serif;font-weight:bold}
.gp{display:flex;align-items:center;justify-content:center}
.pp{flex:1 1 0;min-width:0;padding:.3em .4em;border:1px solid #b8ad9e;border-radius:4px;background:rgba(255,255,252,.6);font-size:.85em;color:#444}
.pp a,.pp b{display:block;font-size:1.1em;color:#1a4f8b}
.pp b{color:#222}
.pp.f:not(:has(a)),.pp.m:has(b:empty){visibility:hidden}
.gp:has(.m b:empty) .j{visibility:hidden}
.ev,.my{display:block}
.ev::before{content:"b. "}.ev.d::before{content:"d. "}.my::before{content:"m. "}
.ev:empty,.my:empty{display:none}
.box{display:inline-block;box-sizing:border-box;width:100%;text-align:left;padding:.45em .7em;border:1px solid #b8ad9e;border-radius:4px;background:rgba(255,255,252,.82)}
.role{display:block;font-size:.75em;letter-spacing:.08em;text-transform:uppercase;color:#444}
.nm{font-size:1.4em;line-height:1.25}
.fx{display:block;font-size:.9em;color:#444}
.oth{display:block;font-size:.9em}
.oth:has(a)::before{content:"Other marriages:";color:#444}
.oth a{display:block;margin-left:1em}
.box:has(.nm:empty){visibility:hidden}
tr:has(.nm:empty) .mid img{visibility:hidden}
.marr{padding:.3em 0 0;font-size:.9em;color:#444}
table.dt:not(:has(.kl)) .sp0{display:none}
.kl,.kr{padding:.35em 0;text-align:left}
.kl{background:linear-gradient(#8a7f70,#8a7f70) no-repeat right top/2px 100%}
tr:has(> .kl):not(:has(~ tr > .kl)) > .kl{background-size:2px 50%}
.kid{display:flex;align-items:center}
.hl{flex:1 1 1.5em;min-width:1.5em;height:8px}
.kl .kb{margin-left:.5em}.kr .kb{margin-right:.5em}
.kb{flex:0 1 19em;min-width:0;padding:.35em .55em;border:1px solid #b8ad9e;border-radius:4px;background:rgba(255,255,252,.82)}
.kb > a > img,.kb > img{margin-right:.3em}
.cn{display:inline-block;font-size:1.05em}
.cn::first-letter{font-size:0}
.kf{display:block;font-size:.85em;color:#444}
.kf > span{display:block}
.kf br{display:none}
.km:not(:has(span:not(:empty))){display:none}
.km::before{content:"m. "}
.kmy:not(:empty) + .kmm:not(:empty)::before{content:", "}
.kf img{vertical-align:middle;border:0}
.foot{display:block;margin-top:1.2em;font-size:.85em;color:#444}
a[href=""],a[href="mailto:"]{display:none}
@media (max-width:40em){
 body{padding:.6em}
 table.dt,table.dt tbody,table.dt tr,table.dt td{display:block;width:auto}
 table.dt colgroup,table.dt td:empty,.cx,table.dt img[src="bg.gif"]{display:none}
 .gp{margin:.2em 0;flex-wrap:wrap}
 .gp::before{flex:1 0 100%;text-align:left;font-size:.75em;letter-spacing:.08em;text-transform:uppercase;color:#444}
 .gp.h::before{content:"Husband's parents"}.gp.w::before{content:"Wife's parents"}
 .box{margin:.3em 0}
 .marr{padding:0 0 .5em}
 .kl,.kr{background:none;border-left:2px solid #8a7f70;margin-left:.6em;padding:.25em 0 .25em .6em}
 .kl .kb,.kr .kb{margin:0;flex:1 1 auto}
}
@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}}
""".strip()

LINE = '<IMG SRC="%s" CLASS="cx%s" WIDTH=%d HEIGHT=%d ALT="">'


def other(role):
    # one character, <A HREF=", the marker, 27 characters, </A>: 56 in all
    e = '\n<A HREF="' + role + 'otherspouse' + '">' + '.' * 25 + '</A>'
    assert len(e) == 56, len(e)
    return e


def parents(r):
    # Father (linked to the grandparents' family), the joiner f1, mother.
    return ('<TD COLSPAN=5><SUP CLASS="gp %s">'
            '<SPAN CLASS="pp f"><A HREF="%sfathhref">%sfathname</A>'
            '<SPAN CLASS="ev">%sfathborn</SPAN><SPAN CLASS="ev d">%sfathdied</SPAN>'
            '<SPAN CLASS="my">%sfathmarryear</SPAN></SPAN>' % ((r[0],) + (r,) * 5) +
            LINE % ('f1.gif', ' j', 24, 16) +
            '<SPAN CLASS="pp m"><B>%smothname</B><SPAN CLASS="ev">%smothborn</SPAN>'
            '<SPAN CLASS="ev d">%smothdied</SPAN></SPAN></SUP>' % ((r,) * 3))


def spouse(label, r):
    return ('<TD COLSPAN=5><DIV CLASS="box">'
            '<SPAN CLASS="role">%s</SPAN>'
            '<B CLASS="nm">%sname</B>&nbsp;&nbsp;&nbsp;&nbsp;'
            '<A HREF="%shref"><IMG SRC="gt.gif" ALT="Tree" TITLE="Ancestor tree"></A><BR>\r\n'
            '<SPAN CLASS="fx">Born:&nbsp;%sbirtdate %sbirtplac</SPAN>'
            '<SPAN CLASS="fx">Died:&nbsp;%sdeatdate %sdeatplac</SPAN>\r\n'
            '<SUP CLASS="oth">%s</SUP></DIV></TD>'
            % (label, r, r, r, r, r, r, ''.join(other(r) for _ in range(5))))


def child_box(c):
    return ('<SPAN CLASS="kb"><A HREF="chilhref%s">'
            '<IMG SRC="f8.gif" WIDTH=16 HEIGHT=16 ALT="" TITLE="Own family">'
            '<B CLASS="cn">%schilname%s</B></A><FONT CLASS="kf">'
            '<SPAN>b.&nbsp;chilbirtdate%s chilbirtplac%s</SPAN>'
            '<SPAN CLASS="km"><SPAN CLASS="kmy">chilmarrdate%s</SPAN>'
            '<SPAN CLASS="kmm">chilmarrmate%s</SPAN></SPAN>'
            '<SPAN>d.&nbsp;childeatdate%s childeatplac%s</SPAN><!--c%s--></FONT><BR></SPAN>'
            % ((c,) * 10))


def child_row(pair):
    first, second = pair[0], pair[1:] if len(pair) > 1 else ''
    row = ('<TR><!--%d--><TD COLSPAN=7 CLASS="kl"><SUP CLASS="kid">' % (8 + slots.index(first))
           + child_box(first) + LINE % ('f12.gif', ' hl', 40, 8) + '</SUP></TD>')
    if second:
        row += ('<TD COLSPAN=7 CLASS="kr"><SUP CLASS="kid">' + LINE % ('f12.gif', ' hl', 40, 8)
                + child_box(second) + '</SUP></TD>')
    else:
        row += '<TD COLSPAN=7></TD>'
    return row + '</TR>\r\n'


slots = '123456789abcdef'
pairs = [slots[i:i + 2] for i in range(0, 15, 2)]
page = (
    '<!DOCTYPE HTML>\r\n<HTML LANG="en">\r\n<HEAD>\r\n'
    '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">\r\n'
    '<META NAME="viewport" CONTENT="width=device-width, initial-scale=1">\r\n'
    '<TITLE>title</TITLE>\r\n<STYLE>\r\n' + css.replace('\n', '\r\n') + '\r\n</STYLE>\r\n</HEAD>\r\n'
    '<BODY BACKGROUND="bgdt.jpg" BGCOLOR="#F4ECD8">\r\n'
    '<DIV CLASS="fam" ID="head">\r\n'
    '<DIV CLASS="nav"><A HREF="kwvindex.htm">Index</A></DIV>\r\n'
    '<TABLE CLASS="dt"><COLGROUP><COL SPAN=14></COLGROUP>\r\n'
    '<TR><!--3--><TD><IMG SRC="bg.gif" WIDTH=10 HEIGHT=10 ALT=""></TD>'
    + parents('husb') + '</TD><TD COLSPAN=2></TD>' + parents('wife') +
    '</TD><TD></TD></TR>\r\n'
    '<TR><TD></TD><TD COLSPAN=5>' + LINE % ('f3.gif', '', 24, 24) + '</TD><TD COLSPAN=2></TD>'
    '<TD COLSPAN=5>' + LINE % ('f4.gif', '', 24, 24) + '</TD><TD></TD></TR>\r\n'
    '<TR><!--5--><TD></TD>' + spouse('Husband', 'husb') +
    '<TD COLSPAN=2 CLASS="mid">' + LINE % ('f2.gif', '', 48, 16) + '</TD>' +
    spouse('Wife', 'wife') + '<TD></TD></TR>\r\n'
    '<TR><TD COLSPAN=14 CLASS="marr">Married:&nbsp;husbmarrdate husbmarrplac</TD></TR>\r\n'
    '<TR CLASS="sp0"><TD COLSPAN=14>' + LINE % ('f5.gif', '', 24, 24) + '</TD></TR>\r\n'
    + ''.join(child_row(p) for p in pairs) +
    '<TR><!--23--><TD COLSPAN=14></TD></TR>\r\n'
    '</TABLE>\r\n'
    '<CENTER><A HREF="tp1.htm#ahn1treeanchor">Ancestor tree</A>--search-- <!homeaddr><A HREF="">HOME</A> '
    '<!emailaddr><A HREF="mailto:">EMAIL</A>\r\n'
    '<SPAN CLASS="foot">Family pages made on --date--</SPAN></CENTER>\r\n'
    '</DIV>\r\n</BODY>\r\n</HTML>')

# The layout the steps rely on.
low = page.lower()
assert 'when' not in low and page.count('kwvindex') == 1 and page.count('"head"') == 1
assert page.count('<BODY') == 1 and page.count('</BODY>') == 1 and page.count('BGCOLOR=') == 1
assert '<BR></FONT><BR>' not in page
# Grandparents' row: husband's area from <!--3--> to the first </SUP>; the wife's area is the
# second "<TD COLSPAN=5" after the comment; f3 and f4 stand after the row.
g = page.index('<TR><!--3-->')
husb_area_end = page.index('</SUP>', g)
assert page[husb_area_end:husb_area_end + 11] == '</SUP></TD>'
first5 = page.index('COLSPAN=5', g)
wife_area = page.index('<TD COLSPAN=5', first5)
assert husb_area_end < wife_area < page.index('</TR>', g) < page.index('f3.gif') < page.index('f4.gif')
for r in ('husb', 'wife'):
    link = page.index('<A HREF="%sfathhref">' % r)
    assert page.index('%sfathhref' % r) - link == 9
    assert page.index('.gif', link) == page.index('f1.gif', link) + 2
    assert page.index('</A>', link) == page.index('%sfathname' % r) + 12
    assert '%smothhref' % r not in page  # the mother is reached through the father's link
# Couple: the husband's photo, note and source places come before f2, the wife's after it.
c = page.index('<!--5-->')
f2 = page.index('f2.gif', c)
for start, r in ((c, 'husb'), (f2, 'wife')):
    nb = page.index('&nbsp;' * 4, start)
    a = page.index('</A>', start)
    br = page.index('<BR>', start)
    assert nb < a < br and page.index('%shref' % r) - page.rindex('<A HREF', 0, a) == 9
    if r == 'husb':
        assert br < f2
    other_start = page.index('%sotherspouse' % r)
    assert page[other_start - 9:other_start] == '<A HREF="'
    assert page.index('</SUP>', other_start) < page.index('</DIV>', other_start)
assert page.count('<BR></FONT><BR>') == 0 and page.count('&nbsp;' * 4) == 2
# Children: rows in pairs, each first cell ending in </SUP></TD>, the slot character just
# before each name, the family link directly followed by f8.
for i, p in enumerate(pairs):
    row = page.index('<TR><!--%d-->' % (8 + 2 * i))
    end = page.index('</TR>', row)
    cell_end = page.index('</SUP></TD>', row)
    assert cell_end < end and page.index('chilname' + p[0], row) < cell_end
    if len(p) > 1:
        assert cell_end < page.index('chilname' + p[1], row) < end
for s in slots:
    n = page.index('chilname' + s)
    assert page[n - 1] == s
    h = page.index('chilhref' + s)
    assert page[h - 9:h] == '<A HREF="' and page.startswith('"><IMG SRC="f8.gif', h + 9)
assert page.index('<!--23-->') > page.index('chilnamef')
assert page.index('<CENTER><A HREF=') > page.index('<!--23-->')
open(sys.argv[1], 'wb').write(page.encode('ascii'))
