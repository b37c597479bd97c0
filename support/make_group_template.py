#!/usr/bin/env python3
# Writes support/templates/26-group-classic.htm with CR LF line ends and checks the
# fixed-length elements the fill and finishing steps cut by position.
import re, sys
css = """
body{margin:0;padding:1em;color:#222;font:15px/1.4 "Segoe UI",Helvetica,Arial,sans-serif}
a{color:#1a4f8b}a:visited{color:#5b3f86}
.fam{max-width:60em;margin:0 auto 2.5em;padding-bottom:1em;border-bottom:1px solid #b8ad9e}
.nav{font-size:.9em;margin-bottom:.6em}
.couple{display:flex;flex-wrap:wrap;gap:1.2em 2.5em}
.sp{flex:1 1 20em;min-width:0}
.role{display:block;font-size:.8em;letter-spacing:.08em;text-transform:uppercase;color:#444}
.nm{font:bold 1.5em/1.25 Georgia,"Times New Roman",serif}
.sp img{vertical-align:middle;border:0}
.facts{display:block;margin-top:.3em;color:#444;font-size:.95em}
.facts .pl:empty,.facts .par:not(:has(a)),.oth:not(:has(a)){display:none}
.par a{font-family:Georgia,"Times New Roman",serif;font-size:1.05em}
.oth a{display:block;margin-left:1em}
.marr{margin:1em 0;padding:.4em 0;border-top:1px solid #b8ad9e;border-bottom:1px solid #b8ad9e}
.kids{width:100%;border-collapse:collapse}
.kids th{text-align:left;font-size:.8em;letter-spacing:.06em;text-transform:uppercase;color:#444;border-bottom:1px solid #b8ad9e}
.kids th,.kids td{padding:.35em .5em;vertical-align:top}
.kids td{border-bottom:1px solid #d8d0c4}
.kids .kidn{font:bold 1.05em Georgia,"Times New Roman",serif}
.kids img{vertical-align:middle;border:0}
.foot{display:block;margin-top:1.2em;font-size:.85em;color:#444}
.foot a[href=""],.foot a[href="mailto:"]{display:none}
@media (max-width:40em){
 body{padding:.6em}
 .kids tr:first-child{display:none}
 .kids tr{display:block;padding:.4em 0;border-bottom:1px solid #d8d0c4}
 .kids td{display:inline;border:0;padding:0}
 .kids td.kidn{display:block}
 .kids td:nth-child(2)::before{content:"b. "}
 .kids td:nth-child(4)::before{content:" d. "}
}
@media print{body{background:none}a,a:visited{color:#222;text-decoration:none}}
""".strip()

def other(role):
    # one character, <A HREF=", the marker, 27 characters, </A>: 56 in all
    e = '\n<A HREF="' + role + 'otherspouse' + '">' + '.' * 25 + '</A>'
    assert len(e) == 56, len(e)
    return e

def spouse(label, r):
    link = '<A HREF="%shref"><IMG SRC="gt.gif" ALT=Tree ></A>' % r
    assert len(link) == 51, len(link)
    return (
        '<DIV CLASS="sp">\r\n'
        '<SPAN CLASS="role">%s</SPAN>\r\n'
        '<B CLASS="nm">%sname</B> %s\r\n'
        '<FONT CLASS="facts">Born: %sbirtdate  <SPAN CLASS="pl">%sbirtplac</SPAN><BR>\r\n'
        'Died: %sdeatdate  <SPAN CLASS="pl">%sdeatplac</SPAN><BR>\r\n'
        '<SPAN CLASS="par">Father: <A HREF="%sfathhref">%sfathname</A><BR></SPAN>\r\n'
        '<SPAN CLASS="par">Mother: <A HREF="%smothhref">%smothname</A><BR></SPAN>\r\n'
        '<SPAN CLASS="oth">Other marriages:%s\r\n</SPAN></FONT>\r\n'
        '</DIV>\r\n' % (label, r, link, r, r, r, r, r, r, r, r, ''.join(other(r) for _ in range(5))))

def child(c):
    row = ('<TR><TD CLASS="kidn"><A HREF="chilhref%s">chilname%s</A></TD>'
           '<TD>chilbirtdate%s  </TD><TD>chilbirtplac%s </TD>'
           '<TD>childeatdate%s  </TD><TD>childeatplac%s  </TD><TD><!--c%s--></TD></TR>\r\n') % ((c,) * 7)
    assert row.index('chilname') == 41
    return row

slots = '123456789abcdef'
page = (
    '<!DOCTYPE HTML>\r\n<HTML LANG="en">\r\n<HEAD>\r\n'
    '<META NAME="viewport" CONTENT="width=device-width, initial-scale=1">\r\n'
    '<TITLE>title</TITLE>\r\n<STYLE>\r\n' + css.replace('\n', '\r\n') + '\r\n</STYLE>\r\n</HEAD>\r\n'
    '<BODY BACKGROUND="bggs.jpg" BGCOLOR="#F4ECD8">\r\n'
    '<DIV CLASS="fam" ID="head">\r\n'
    '<DIV CLASS="nav"><A HREF="kwvindex.htm">Index</A></DIV>\r\n'
    '<DIV CLASS="couple">\r\n' + spouse('Husband', 'husb') + spouse('Wife', 'wife') + '</DIV>\r\n'
    '<DIV CLASS="marr">Married: husbmarrdate  husbmarrplac</DIV>\r\n'
    '<TABLE CLASS="kids">\r\n<TR><TH>Children</TH><TH>Born</TH><TH>Place</TH><TH>Died</TH><TH>Place</TH><TH></TH></TR>\r\n'
    + ''.join(child(c) for c in slots) +
    '</TABLE>\r\n'
    '<CENTER><A HREF="tp1.htm#ahn1treeanchor">Ancestor tree</A> <!homeaddr><A HREF="">HOME</A> '
    '<!emailaddr><A HREF="mailto:">EMAIL</A>\r\n'
    '<SPAN CLASS="foot">Family pages made on --date--</SPAN></CENTER>\r\n'
    '</DIV>\r\n</BODY>\r\n</HTML>')

# The layout the steps rely on.
low = page.lower()
head_end = page.index('<BODY')
for word in ('when', 'husband', 'wife', '"head"'):
    first = low.find(word)
    assert word in ('"head"', 'when') or first > head_end, (word, first)
assert 'when' not in low
assert page.count('</A>', 0, page.index('Husband')) == 1
husb = page.index('Husband'); wife = page.index('Wife')
assert low.find('wife') == wife and low.find('husband') == husb
second_a = [m.end() for m in re.finditer('</A>', page)][1]
assert page[second_a:second_a + 7] == '\r\n<FONT' and page.index('<FONT', husb) == second_a + 2
first_a_w = page.index('</A>', wife) + 4
assert page[first_a_w:first_a_w + 7] == '\r\n<FONT'
assert page.index('<CENTER><A HREF=') > page.index('chilnamef')
assert 'kwvindex.htm' in page and page.count('kwvindex') == 1
open(sys.argv[1], 'wb').write(page.encode('ascii'))
