"""Tests of the site comparison itself: its reading of the GEDCOM rules on a small fixture,
and, on the example's site, that it finds nothing there and finds each fault put in by hand.
The site tests need KINWEAVE_BINARY and KINWEAVE_EXAMPLES (ctest sets them)."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import compare_site as cs

HERE = os.path.dirname(os.path.abspath(__file__))


class GedcomRulesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.g = cs.Gedcom(os.path.join(HERE, "fixtures", "family_rules.ged"))

    def ids(self, records):
        return [r.xref if r else None for r in records]

    def test_children_are_the_list_once_then_the_famc_claims(self):
        family = self.g.family_by_id
        self.assertEqual(self.ids(self.g.children(family["F1"])), ["I4", "I3", "I5"])
        self.assertEqual(self.ids(self.g.children(family["F2"])), ["I4"])
        self.assertEqual(self.ids(self.g.children(family["FAM2"])), ["I7"])

    def test_parents_family_prefers_both_spouses_then_chil_lists(self):
        person = self.g.person_by_id
        cases = {"I4": "F1", "I3": "F1", "I5": "F1", "I7": "FAM2", "I1": None}
        for xref, family in cases.items():
            with self.subTest(person=xref):
                self.assertEqual(self.ids([self.g.parents_family(person[xref])]), [family])

    def test_family_rows_follow_the_identifier_forms(self):
        addresses = {f.xref: self.g.address(f) for f in self.g.families}
        self.assertEqual(addresses, {"F1": "gp0#head1", "F2": "gp0#head2",
                                     "FAM2": "gp0#head3", "F20000": "gp4000#head0"})

    def test_cited_records_at_every_level_by_their_numbers(self):
        person = self.g.person_by_id
        self.assertEqual(self.g.cited(person["I3"], "NOTE", self.g.note_number), [7, 3, 1])
        self.assertEqual(self.g.cited(person["I4"], "SOUR", self.g.source_number), [2])

    def test_names_and_dates_as_the_pages_show_them(self):
        person = self.g.person_by_id
        self.assertEqual(cs.display_name(person["I3"]), "Anne Marie Louise Smith")
        self.assertEqual(cs.index_name(person["I3"]), "Smith, Anne Marie")
        self.assertEqual(cs.index_dates(person["I4"]), "( Chr. 2 FEB 1902 - 1950)")
        self.assertEqual(cs.fold(" Ren&#233;e  &amp; Zo\u00eb "), "renee & zoe")

    def test_ansel_marks_stand_before_their_letter(self):
        self.assertEqual(cs.decode_ansel(b"Ren\xe2ee \xb1odz"), "Ren\u00e9e \u0142odz")


def kinds(site, gedcom):
    comparison = cs.Comparison(cs.Gedcom(gedcom), site)
    comparison.run()
    return sorted({kind for kind, _ in comparison.differences})


@unittest.skipUnless(os.environ.get("KINWEAVE_BINARY"), "KINWEAVE_BINARY is not set")
class ExampleSiteTest(unittest.TestCase):
    """Each case edits one page of a correct site and names the kinds it must cause."""

    @classmethod
    def setUpClass(cls):
        cls.gedcom = os.path.join(os.environ["KINWEAVE_EXAMPLES"], "hartwell-family.ged")
        cls.folder = tempfile.mkdtemp()
        cls.sites = {}
        for layout in ("classic", "desc-tree"):
            program = os.path.join(cls.folder, layout)
            os.makedirs(program)
            extra = ["--desc-tree"] if layout == "desc-tree" else []
            subprocess.run([os.environ["KINWEAVE_BINARY"], "--quiet", "--program-dir", program,
                            "--notes", "--sources"] + extra + [cls.gedcom], check=True)
            cls.sites[layout] = os.path.join(program, "kwvout")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def edited(self, layout, pattern, edit, every_page):
        """A copy of the site with the first page that matches pattern edited (or every
        page, for a link that a person has in each of its places)."""
        copy = os.path.join(self.folder, "edited")
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(self.sites[layout], copy)
        for name in sorted(os.listdir(copy)):
            path = os.path.join(copy, name)
            if not name.endswith(".htm"):
                continue
            text = open(path, encoding="utf-8").read()
            if re.search(pattern, text, re.S):
                open(path, "w", encoding="utf-8").write(edit(text))
                if not every_page:
                    return copy
        return copy

    def test_the_example_sites_match_their_file(self):
        for layout, site in self.sites.items():
            with self.subTest(layout=layout):
                self.assertEqual(kinds(site, self.gedcom), [])

    def test_each_fault_is_found(self):
        child_rows = r'(<DIV CLASS="k">.*?</DIV>\r?\n)(<DIV CLASS="k">.*?</DIV>\r?\n)'
        father = r'(Father: <A HREF=")[^"]*(">)([^<]*)'
        cases = [
            ("classic", child_rows, lambda m: m.group(2), ["child-missing"]),
            ("classic", child_rows, lambda m: m.group(2) + m.group(1), ["child-order"]),
            ("classic", child_rows, lambda m: m.group(1) * 2 + m.group(2), ["child-extra"]),
            ("classic", father, lambda m: m.group(1) + "gp0.htm#head4" + m.group(2) + m.group(3),
             ["parents"]),
            ("classic", r'<B CLASS="nm">[^<]+</B>', lambda m: '<B CLASS="nm">Someone Else</B>',
             ["spouse"]),
            ("classic", r'<A HREF="np\d+\.htm#rnn\d+"[^>]*><IMG[^>]*></A>', None, ["note-link"]),
            ("desc-tree", r'<A HREF="sp\d+\.htm#rnn\d+"[^>]*><IMG[^>]*></A>', None, ["source-link"]),
            ("classic", r'(<HR  NOSHADE SIZE=1>)[^\n]*\n', lambda m: m.group(1), ["index-missing"]),
            ("classic", r'(<HR  NOSHADE SIZE=1>)([^\n]*\n)', lambda m: m.group(1) + m.group(2) * 2,
             ["index-extra"]),
            ("desc-tree", r'(<B CLASS="cn">.)[^<]+', lambda m: m.group(1),
             ["child-extra", "child-missing"]),
            ("desc-tree", r'(<SPAN CLASS="pp f"><A HREF=")[^"]*', lambda m: m.group(1) + "gp0.htm#head4",
             ["parents"]),
        ]
        for layout, pattern, replace, expected in cases:
            with self.subTest(layout=layout, pattern=pattern, expected=expected):
                every_page = replace is None
                site = self.edited(layout, pattern, lambda text: re.sub(
                    pattern, replace or "", text, count=0 if every_page else 1, flags=re.S),
                    every_page)
                self.assertEqual(kinds(site, self.gedcom), expected)


if __name__ == "__main__":
    unittest.main()
