#!/usr/bin/env python3
# Writes support/templates/26-group-classic.htm with CR LF line ends and checks the
# fixed-length elements the fill and finishing steps cut by position.
import re, sys
css = """
body{margin:0;padding:1em;color:#222;font:15px/1.4 "Segoe UI",Helvetica,Arial,sans-serif}
a{color:#1a4f8b}a:visited{color:#5b3f86}
a[href=""],a[href="mailto:"]{display:none}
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
.k{display:grid;grid-template-columns:minmax(12em,2fr) 8.5em 3fr 8.5em 3fr 5em;gap:0 .8em;padding:.35em .3em;border-bottom:1px solid #d8d0c4}
.k.h{border-bottom:1px solid #b8ad9e;margin-top:1em}
.k.h > span,.k.h > span:first-child{font:.8em "Segoe UI",Helvetica,Arial,sans-serif;letter-spacing:.06em;text-transform:uppercase;color:#444}
.k > span:first-child{font:bold 1.05em Georgia,"Times New Roman",serif}
.k img{vertical-align:middle;border:0}
.k.h:not(:has(+ .k)){display:none}
.foot{display:block;margin-top:1.2em;font-size:.85em;color:#444}
a[href=""],a[href="mailto:"]{display:none}
@media (max-width:40em){
 body{padding:.6em}
 .k{display:block}
 .k.h{display:none}
 .k > span:first-child{display:block}
 .k > span:nth-child(2)::before{content:"b. "}
 .k > span:nth-child(4)::before{content:" d. "}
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
    row = ('<DIV CLASS="k"><SPAN><A HREF="chilhref%s">chilname%s</A></SPAN>'
           '<SPAN>chilbirtdate%s  </SPAN><SPAN>chilbirtplac%s </SPAN>'
           '<SPAN>childeatdate%s  </SPAN><SPAN>childeatplac%s  </SPAN><SPAN><!--c%s--></SPAN></DIV>\r\n') % ((c,) * 7)
    assert row.index('chilname') == 41
    return row

slots = '123456789abcdef'
page = (
    '<!DOCTYPE HTML>\r\n<HTML LANG="en">\r\n<HEAD>\r\n'
    '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">\r\n'
    '<META NAME="viewport" CONTENT="width=device-width, initial-scale=1">\r\n'
    '<TITLE>title</TITLE>\r\n<STYLE>\r\n' + css.replace('\n', '\r\n') + '\r\n</STYLE>\r\n</HEAD>\r\n'
    '<BODY BACKGROUND="bggs.jpg" BGCOLOR="#F4ECD8">\r\n'
    '<DIV CLASS="fam" ID="head">\r\n'
    '<DIV CLASS="nav"><A HREF="kwvindex.htm">Index</A></DIV>\r\n'
    '<DIV CLASS="couple">\r\n' + spouse('Husband', 'husb') + spouse('Wife', 'wife') + '</DIV>\r\n'
    '<DIV CLASS="marr">Married: husbmarrdate  husbmarrplac</DIV>\r\n'
    '<DIV CLASS="k h"><SPAN>Children</SPAN><SPAN>Born</SPAN><SPAN>Place</SPAN><SPAN>Died</SPAN><SPAN>Place</SPAN><SPAN></SPAN></DIV>\r\n'
    + ''.join(child(c) for c in slots) +
    '<CENTER><A HREF="tp1.htm#ahn1treeanchor">Ancestor tree</A>--search-- <!homeaddr><A HREF="">HOME</A> '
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
