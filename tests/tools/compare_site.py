#!/usr/bin/env python3
"""Compares a site written by kinweave with the GEDCOM file it was made from.

    python3 compare_site.py FILE.ged SITE_DIR [--summary]

SITE_DIR is the output folder (kwvout) or the program folder that holds it. The GEDCOM file
is read here with a parser of its own, not with the program's reader, and every
difference is printed on one line "KIND: where: what". Kinds:

  index-missing   an individual has no entry in the letter index pages
  index-extra     an index entry that belongs to no individual (or a second entry)
  section-missing a family with a spouse has no section gp<p>#head<k>
  spouse          a section does not show the family's husband or wife
  child-missing   a child of the family (CHIL list, then FAMC claims) is not shown
  child-extra     a child row that is not a child of the family, or a child shown twice
  child-order     the children are all there, in another order
  parents         a spouse's Father or Mother is not the parents' family that the rule picks
  note-link       a note record the individual cites is not linked from the individual
  source-link     a source record the individual cites is not linked from the individual

With --summary a count per kind follows. Exit status: 0 no difference, 1 differences,
2 bad usage or unreadable input.

How people are found on the site: family sections by the family's row (the number of
@F12@ is 12; other identifiers take free rows in file order, as the program gives them);
husband, wife, Father and Mother by their place in the section; children rows and index
entries by their names, compared after folding case, marks and blanks (the pages show no
individual numbers). Note and source record links are recognised by their target: the
entry on a note or source page whose anchor and record heading name the record's number,
linked from any of the person's places (family section rows and icons, index entry). A
person shown on no family section, whose index entry carries no icons, has no place for
such links: --summary lists those people instead of reporting them.
"""

from __future__ import annotations

import collections
import glob
import html
import os
import re
import sys
import unicodedata

# ---------------------------------------------------------------------------------------
# GEDCOM reading

# ANSEL (ANSI Z39.47) to Unicode: the spacing characters, and the combining marks that
# stand before the letter they modify.
ANSEL_SPACING = {
    0xA1: "\u0141", 0xA2: "\u00D8", 0xA3: "\u0110", 0xA4: "\u00DE", 0xA5: "\u00C6",
    0xA6: "\u0152", 0xA7: "\u02B9", 0xA8: "\u00B7", 0xA9: "\u266D", 0xAA: "\u00AE",
    0xAB: "\u00B1", 0xAC: "\u01A0", 0xAD: "\u01AF", 0xAE: "\u02BC", 0xB0: "\u02BB",
    0xB1: "\u0142", 0xB2: "\u00F8", 0xB3: "\u0111", 0xB4: "\u00FE", 0xB5: "\u00E6",
    0xB6: "\u0153", 0xB7: "\u02BA", 0xB8: "\u0131", 0xB9: "\u00A3", 0xBA: "\u00F0",
    0xBC: "\u01A1", 0xBD: "\u01B0", 0xBE: "\u25A1", 0xBF: "\u25A0", 0xC0: "\u00B0",
    0xC1: "\u2113", 0xC2: "\u2117", 0xC3: "\u00A9", 0xC4: "\u266F", 0xC5: "\u00BF",
    0xC6: "\u00A1", 0xC7: "\u00DF", 0xC8: "\u20AC", 0xCD: "e", 0xCE: "o", 0xCF: "\u00DF",
}
ANSEL_COMBINING = {
    0xE0: "\u0309", 0xE1: "\u0300", 0xE2: "\u0301", 0xE3: "\u0302", 0xE4: "\u0303",
    0xE5: "\u0304", 0xE6: "\u0306", 0xE7: "\u0307", 0xE8: "\u0308", 0xE9: "\u030C",
    0xEA: "\u030A", 0xEB: "\uFE20", 0xEC: "\uFE21", 0xED: "\u0315", 0xEE: "\u030B",
    0xEF: "\u0310", 0xF0: "\u0327", 0xF1: "\u0328", 0xF2: "\u0323", 0xF3: "\u0324",
    0xF4: "\u0325", 0xF5: "\u0333", 0xF6: "\u0332", 0xF7: "\u0326", 0xF8: "\u031C",
    0xF9: "\u032E", 0xFA: "\uFE22", 0xFB: "\uFE23", 0xFE: "\u0313",
}


def decode_ansel(data: bytes) -> str:
    out = []
    marks = []
    for byte in data:
        if byte in ANSEL_COMBINING:
            marks.append(ANSEL_COMBINING[byte])
            continue
        out.append(ANSEL_SPACING.get(byte, chr(byte) if byte < 0x80 else "\uFFFD"))
        out.extend(marks)
        marks = []
    return unicodedata.normalize("NFC", "".join(out))


def declared_charset(data: bytes) -> str:
    match = re.search(rb"\n\s*1\s+CHAR\s+([^\r\n]*)", data[:20000].replace(b"\r", b"\n"))
    return match.group(1).strip().decode("ascii", "replace").upper() if match else ""


def decode_gedcom(data: bytes) -> str:
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8", "replace")
    if data.startswith(b"\xff\xfe") or data.startswith(b"\xfe\xff"):
        return data.decode("utf-16", "replace")
    if len(data) > 1 and data[1] == 0:
        return data.decode("utf-16-le", "replace")
    if len(data) > 1 and data[0] == 0:
        return data.decode("utf-16-be", "replace")
    charset = declared_charset(data)
    if charset.startswith("ANSEL"):
        return decode_ansel(data)
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        pass
    codec = {"IBMPC": "cp437", "IBM PC": "cp437", "MACINTOSH": "mac_roman"}.get(charset, "cp1252")
    return data.decode(codec, "replace")


class Line:
    __slots__ = ("level", "tag", "value")

    def __init__(self, level: int, tag: str, value: str):
        self.level, self.tag, self.value = level, tag, value


class Record:
    """One level-0 record with an identifier: its lines below level 0, CONT and CONC
    folded into the line they continue."""

    def __init__(self, xref: str, tag: str, order: int):
        self.xref, self.tag, self.order = xref, tag, order
        self.lines: list[Line] = []

    def values(self, tag: str) -> list[str]:
        return [line.value for line in self.lines if line.level == 1 and line.tag == tag]

    def first(self, tag: str) -> str:
        found = self.values(tag)
        return found[0] if found else ""

    def event_date(self, tag: str) -> str:
        """The DATE of the first level-1 event block with this tag."""
        inside = False
        for line in self.lines:
            if line.level == 1:
                if inside:
                    return ""
                inside = line.tag == tag
            elif inside and line.level == 2 and line.tag == "DATE":
                return line.value
        return ""


LINE_RE = re.compile(r"^\s*(\d+)\s+(?:(@[^@]+@)\s+)?(\S+)(?: (.*))?$")


def pointer(value: str) -> str | None:
    value = value.strip()
    if len(value) > 2 and value[0] == "@" and value[-1] == "@" and "@" not in value[1:-1]:
        return value[1:-1]
    return None


def parse_records(text: str) -> list[Record]:
    records: list[Record] = []
    current: Record | None = None
    for raw in re.split(r"\r\n|\n\r|\r|\n", text):
        match = LINE_RE.match(raw.lstrip("\ufeff"))
        if not match:
            continue
        level, xref, tag, value = int(match.group(1)), match.group(2), match.group(3), match.group(4)
        value = value if value is not None else ""
        if level == 0:
            if tag.startswith("TRL"):
                break
            current = Record(xref[1:-1], tag, len(records)) if xref else None
            if current is not None:
                records.append(current)
            continue
        if current is None:
            continue
        if tag in ("CONT", "CONC") and current.lines:
            current.lines[-1].value += ("\n" if tag == "CONT" else "") + value
            continue
        current.lines.append(Line(level, tag, value))
    return records


def classic_number(xref: str, letter: str) -> int:
    digits = xref[1:]
    if len(xref) < 2 or xref[0] != letter or not digits.isdigit():
        return 0
    return int(digits)


def assign_rows(records: list[Record], letter: str, limit: int) -> dict[int, int]:
    """Rows by record order: @F12@ owns row 12; identifiers above the limit take free rows
    from 4000 up, every other identifier (and a second record with the same identifier)
    free rows from 1 up, in file order."""
    rows: dict[int, int] = {}
    taken: set[int] = set()
    large, other = [], []
    for record in records:
        number = classic_number(record.xref, letter)
        if 1 <= number <= limit and number not in taken:
            taken.add(number)
            rows[record.order] = number
        elif number > limit:
            large.append(record)
        else:
            other.append(record)
    for waiting, first in ((large, 4000), (other, 1)):
        row = first
        for record in waiting:
            while row in taken:
                row += 1
            if row > limit:
                break
            taken.add(row)
            rows[record.order] = row
    return rows


def record_numbers(records: list[Record]) -> dict[str, int]:
    """Numbers of note or source records: the digits after the identifier's first letter
    (at most five, up to 30000) when no earlier record has them, else the free numbers from
    1 up, in file order."""
    numbers: dict[str, int] = {}
    taken: set[int] = set()
    waiting = []
    for record in records:
        digits = record.xref[1:]
        number = int(digits) if digits.isdigit() and len(digits) <= 5 else 0
        if 1 <= number <= 30000 and number not in taken and record.xref not in numbers:
            taken.add(number)
            numbers[record.xref] = number
        elif record.xref not in numbers:
            waiting.append(record)
    number = 1
    for record in waiting:
        while number in taken:
            number += 1
        taken.add(number)
        numbers.setdefault(record.xref, number)
    return numbers


class Gedcom:
    def __init__(self, path: str):
        with open(path, "rb") as file:
            records = parse_records(decode_gedcom(file.read()))
        self.people = [r for r in records if r.tag == "INDI"]
        self.families = [r for r in records if r.tag == "FAM"]
        self.person_by_id: dict[str, Record] = {}
        for person in self.people:
            self.person_by_id.setdefault(person.xref, person)
        self.family_by_id: dict[str, Record] = {}
        for family in self.families:
            self.family_by_id.setdefault(family.xref, family)
        self.family_row = assign_rows(self.families, "F", 15000)
        # Who names whom, gathered once: FAMC families per person, the people who claim
        # each family by FAMC and the families whose CHIL lists name each person.
        self.famc_of = {p: [self.family_by_id[x] for x in map(pointer, p.values("FAMC"))
                            if x in self.family_by_id] for p in self.people}
        self.claimed_by = collections.defaultdict(list)
        for person in self.people:
            for family in dict.fromkeys(self.famc_of[person]):
                self.claimed_by[family].append(person)
        self.listed_in = collections.defaultdict(list)
        for family in self.families:
            for child in dict.fromkeys(self.listed_children(family)):
                self.listed_in[child].append(family)
        self.note_number = record_numbers([r for r in records if r.tag == "NOTE"])
        self.source_number = record_numbers([r for r in records if r.tag == "SOUR"])

    def spouse(self, family: Record, tag: str) -> Record | None:
        for value in family.values(tag):
            xref = pointer(value)
            if xref in self.person_by_id:
                return self.person_by_id[xref]
        return None

    def listed_children(self, family: Record) -> list[Record]:
        return [self.person_by_id[x] for x in map(pointer, family.values("CHIL"))
                if x in self.person_by_id]

    def children(self, family: Record) -> list[Record]:
        """The CHIL list in its order, each child once, then the individuals that claim
        the family by FAMC without being listed, in file order."""
        shown = list(dict.fromkeys(self.listed_children(family)))
        listed = set(shown)
        return shown + [p for p in self.claimed_by[family] if p not in listed]

    def parents_family(self, person: Record) -> Record | None:
        """Among the families that name the person as a child (its FAMC lines, or for a
        person without FAMC the families whose CHIL lists name it), in that order, the
        first with both spouses, else the first with either."""
        candidates = self.famc_of[person]
        if not person.values("FAMC"):
            candidates = self.listed_in[person]
        with_spouses = [f for f in candidates
                        if self.spouse(f, "HUSB") or self.spouse(f, "WIFE")]
        for family in with_spouses:
            if self.spouse(family, "HUSB") and self.spouse(family, "WIFE"):
                return family
        return with_spouses[0] if with_spouses else None

    def cited(self, person: Record, tag: str, numbers: dict[str, int]) -> list[int]:
        """Numbers of the records the person cites with this tag, at any level."""
        cited: list[int] = []
        for line in person.lines:
            xref = pointer(line.value) if line.tag == tag else None
            if xref in numbers and numbers[xref] not in cited:
                cited.append(numbers[xref])
        return cited

    def address(self, family: Record) -> str:
        row = self.family_row.get(family.order, 0)
        return "gp%d#head%d" % (row - row % 5, row % 5)


# ---------------------------------------------------------------------------------------
# Names as the pages show them

def display_name(person: Record) -> str:
    """Given names and surname without the slashes; text after the surname is dropped."""
    value = person.first("NAME")
    out = []
    slashes = 0
    pending_blank = False
    for i, c in enumerate(value):
        if c == "/":
            slashes += 1
            if slashes == 2:
                break
            pending_blank = i > 0 and value[i - 1] != " "
            continue
        if pending_blank:
            out.append(" ")
            pending_blank = False
        out.append(c)
    return "".join(out)


def index_name(person: Record) -> str:
    """Surname, first given name and second given name, as an index entry shows them."""
    value = person.first("NAME")
    parts = value.split("/")
    surname = parts[1] if len(parts) >= 2 and parts[1].strip() else "?"
    given = [] if value.startswith("/") else re.split(r"[ /]", value)
    first = given[0] if given else ""
    stop = len(first)
    second = ""
    if stop + 1 < len(value) and value[stop] != "/" and value[stop + 1] != "/":
        second = re.split(r"[ /]", value[stop + 1:])[0]
    return "%s, %s %s" % (surname, first, second)


def index_dates(person: Record) -> str:
    birth = person.event_date("BIRT")
    if not birth and person.event_date("CHR"):
        birth = "Chr. " + person.event_date("CHR")
    death = person.event_date("DEAT")
    return "( %s - %s)" % (birth, death) if birth or death else ""


def fold(text: str) -> str:
    """A name compared without regard to case, marks, control characters and blanks."""
    text = unicodedata.normalize("NFKD", html.unescape(text).replace("\u00a0", " "))
    kept = "".join(c for c in text if unicodedata.category(c) not in ("Mn", "Cc", "Cf"))
    return " ".join(kept.casefold().split())


def label(person: Record | None) -> str:
    return "@%s@ %s" % (person.xref, display_name(person)) if person else "nobody"


# ---------------------------------------------------------------------------------------
# Reading the site

TAG_RE = re.compile(r"<[^>]*>")
HREF_RE = re.compile(r'<A HREF="([^"]*)"', re.I)
RECORD_LINK_RE = re.compile(r'<A HREF="((np|sp)\d+)\.html?#rnn(\d+)"', re.I)


def text_of(fragment: str) -> str:
    return TAG_RE.sub("", fragment)


def read_page(path: str) -> str:
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


class Place:
    """Where a person stands on a page: the name shown, the link of the name, and the
    note and source record links beside it (page base, anchor number)."""

    def __init__(self, name: str, href: str, fragment: str):
        self.name = name
        self.href = href
        self.links = [(m.group(1).lower(), m.group(2).lower(), int(m.group(3)))
                      for m in RECORD_LINK_RE.finditer(fragment)]


class Section:
    def __init__(self):
        self.spouses: dict[str, Place | None] = {"HUSB": None, "WIFE": None}
        self.parents: dict[str, tuple[Place | None, Place | None]] = {}
        self.children: list[Place] = []


def between(text: str, start: str, stops: tuple[str, ...]) -> str | None:
    at = text.find(start)
    if at < 0:
        return None
    at += len(start)
    ends = [text.find(stop, at) for stop in stops]
    ends = [end for end in ends if end >= 0]
    return text[at:min(ends)] if ends else text[at:]


def first_link(fragment: str) -> str:
    match = HREF_RE.search(fragment)
    return re.sub(r"\.html?#", "#", match.group(1)) if match else ""


def classic_parent(block: str, role: str) -> Place | None:
    part = between(block, role + ": ", ("<BR>",))
    if not part or not text_of(part).strip():
        return None
    return Place(text_of(part), first_link(part), "")


def classic_section(text: str) -> Section:
    section = Section()
    couple = text.split('<DIV CLASS="marr">')[0]
    blocks = re.split(r'<SPAN CLASS="role">', couple)[1:]
    for block in blocks:
        role = "HUSB" if block.startswith("Husband") else "WIFE"
        name = between(block, '<B CLASS="nm">', ("</B>",)) or ""
        icons = between(block, "</B>", ("<FONT",)) or ""
        section.spouses[role] = Place(text_of(name), "", icons) if text_of(name).strip() else None
        section.parents[role] = (classic_parent(block, "Father"), classic_parent(block, "Mother"))
    for row in re.findall(r'<DIV CLASS="k">(.*?)</DIV>', text, re.S):
        cells = re.findall(r"<SPAN>(.*?)</SPAN>", row, re.S)
        if cells:
            section.children.append(Place(text_of(cells[0]), first_link(cells[0]), cells[-1]))
    return section


def desc_parents(area: str | None) -> tuple[Place | None, Place | None]:
    if area is None:
        return None, None
    father = between(area, '<SPAN CLASS="pp f">', ('<SPAN CLASS="ev"',)) or ""
    mother = between(area, '<SPAN CLASS="pp m"><B>', ("</B>",)) or ""
    return (Place(text_of(father), first_link(father), "") if text_of(father).strip() else None,
            Place(text_of(mother), "", "") if text_of(mother).strip() else None)


def desc_section(text: str) -> Section:
    section = Section()
    section.parents["HUSB"] = desc_parents(between(text, '<SUP CLASS="gp h">', ("</SUP>",)))
    section.parents["WIFE"] = desc_parents(between(text, '<SUP CLASS="gp w">', ("</SUP>",)))
    for box in text.split('<DIV CLASS="box">')[1:]:
        box = box.split("</DIV>")[0]
        role = "HUSB" if box.startswith('<SPAN CLASS="role">Husband') else "WIFE"
        name = between(box, '<B CLASS="nm">', ("</B>",)) or ""
        section.spouses[role] = Place(text_of(name), "", box) if text_of(name).strip() else None
    for kid in text.split('<SPAN CLASS="kb">')[1:]:
        kid = kid.split("</TR>")[0]
        name = text_of(between(kid, '<B CLASS="cn">', ("</B>",)) or "")
        href = first_link(kid) if kid.startswith("<A HREF") else ""
        section.children.append(Place(name[1:], href, kid))  # the slot character goes
    return section


def read_sections(site: str) -> dict[str, Section]:
    """Every family section of the group pages, by its address gp<p>#head<k>."""
    sections: dict[str, Section] = {}
    for path in glob.glob(os.path.join(site, "gp*.htm*")):
        page = os.path.basename(path).split(".")[0]
        text = read_page(path)
        parts = re.split(r'(?:ID|NAME)="head(\d)"', text)
        for k, body in zip(parts[1::2], parts[2::2]):
            body = body.split('<DIV CLASS="fam"')[0]
            desc = '<TABLE CLASS="dt">' in body
            sections["%s#head%s" % (page, k)] = desc_section(body) if desc else classic_section(body)
    return sections


def read_index(site: str) -> list[Place]:
    """The entries of the letter index pages, one per line of their lists."""
    entries: list[Place] = []
    for path in sorted(glob.glob(os.path.join(site, "ip*.htm*"))):
        text = read_page(path)
        start = text.find("<HR  NOSHADE SIZE=1>", text.find('<DIV CLASS="list">'))
        end = text.find("</pre>", start)
        if start < 0 or end < 0:
            continue
        for line in text[start + len("<HR  NOSHADE SIZE=1>"):end].split("\n"):
            line = re.sub(r'<A NAME="[^"]*"></A>', "", line)
            if text_of(line).strip():
                entries.append(Place(text_of(line), first_link(line), line))
    return entries


def read_record_entries(site: str) -> dict[tuple[str, int], bool]:
    """(page, anchor number) of every entry on the note and source pages -> whether the
    entry is a record's (its heading names the record, not an individual)."""
    entries: dict[tuple[str, int], bool] = {}
    for path in glob.glob(os.path.join(site, "[ns]p*.htm*")):
        page = os.path.basename(path).split(".")[0].lower()
        text = read_page(path)
        for match in re.finditer(r'<A NAME="rnn(\d+)"></A>', text):
            heading = text.find("<HR NOSHADE SIZE=3><BR>", match.end())
            # The owner line may be wrapped in heading markup: its text is what counts.
            owner = re.sub(r"<[^>]*>", "", text[heading + 23:heading + 120]) if heading >= 0 else ""
            entries[(page, int(match.group(1)))] = owner.startswith(("Note &nbsp;", "Source &nbsp;"))
    return entries


# ---------------------------------------------------------------------------------------
# The comparison

class Comparison:
    def __init__(self, gedcom: Gedcom, site: str):
        self.g = gedcom
        self.site = site
        self.differences: list[tuple[str, str]] = []
        self.places: dict[int, list[Place]] = collections.defaultdict(list)
        self.section_places: set[Place] = set()  # places on family sections
        self.unplaced: list[Record] = []  # citing people shown on no family section

    def report(self, kind: str, text: str) -> None:
        self.differences.append((kind, text))

    def run(self) -> None:
        self.compare_index()
        self.compare_families()
        self.compare_record_links()

    # 1. one index entry per individual
    def compare_index(self) -> None:
        entries = read_index(self.site)
        full = collections.defaultdict(list)
        for entry in entries:
            full[fold(entry.name)].append(entry)
        unmatched = []
        for person in self.g.people:
            key = fold(index_name(person) + "  " + index_dates(person))
            if full[key]:
                self.places[person.order].append(full[key].pop(0))
            else:
                unmatched.append(person)
        by_name = collections.defaultdict(list)
        for entry in (e for bucket in full.values() for e in bucket):
            by_name[fold(re.sub(r"\s\(\s.* - .*\)\s*$", "", entry.name))].append(entry)
        for person in unmatched:
            bucket = by_name[fold(index_name(person))]
            if bucket:
                self.places[person.order].append(bucket.pop(0))
            else:
                self.report("index-missing", "@%s@: no index entry \"%s\"" %
                            (person.xref, index_name(person).strip()))
        for bucket in by_name.values():
            for entry in bucket:
                self.report("index-extra", "index entry \"%s\" belongs to no individual" %
                            " ".join(entry.name.split()))

    # 2 and 3. sections: spouses, children, parents
    def compare_families(self) -> None:
        sections = read_sections(self.site)
        for family in self.g.families:
            husband, wife = self.g.spouse(family, "HUSB"), self.g.spouse(family, "WIFE")
            if not husband and not wife:
                continue
            address = self.g.address(family)
            where = "@%s@ (%s)" % (family.xref, address)
            section = sections.get(address)
            if section is None:
                self.report("section-missing", "%s: no section" % where)
                continue
            for tag, person in (("HUSB", husband), ("WIFE", wife)):
                self.compare_spouse(where, section, tag, person)
            self.compare_children(where, family, section)

    def compare_spouse(self, where: str, section: Section, tag: str,
                       person: Record | None) -> None:
        role = "husband" if tag == "HUSB" else "wife"
        shown = section.spouses.get(tag)
        if fold(shown.name if shown else "") != fold(display_name(person) if person else ""):
            self.report("spouse", "%s: %s shown as \"%s\", file has %s" %
                        (where, role, shown.name if shown else "", label(person)))
            return
        if person is None or shown is None:
            return
        self.places[person.order].append(shown)
        self.section_places.add(shown)
        parents = self.g.parents_family(person)
        father_place, mother_place = section.parents.get(tag, (None, None))
        for word, spouse_tag, place in (("Father", "HUSB", father_place),
                                        ("Mother", "WIFE", mother_place)):
            parent = self.g.spouse(parents, spouse_tag) if parents else None
            expected = fold(display_name(parent)) if parent else ""
            got = fold(place.name) if place else ""
            link_ok = place is None or not place.href or place.href == self.g.address(parents)
            if got != expected or not link_ok:
                self.report("parents", "%s: %s's %s shown as \"%s\" (%s), rule gives %s of %s" %
                            (where, role, word, place.name if place else "",
                             place.href if place else "", label(parent),
                             "@%s@ (%s)" % (parents.xref, self.g.address(parents))
                             if parents else "no family"))

    def compare_children(self, where: str, family: Record, section: Section) -> None:
        rows = list(enumerate(section.children))
        matched: list[tuple[int, Record]] = []
        for child in self.g.children(family):
            name = fold(display_name(child))
            row = next((r for r in rows if fold(r[1].name) == name), None)
            if row is None:
                self.report("child-missing", "%s: child %s not shown" % (where, label(child)))
                continue
            rows.remove(row)
            matched.append((row[0], child))
            self.places[child.order].append(row[1])
            self.section_places.add(row[1])
        for _, row in rows:
            name = " ".join(row.name.split())
            self.report("child-extra", "%s: %s" % (where, "an empty child row" if not name else
                        "child row \"%s\" is no child of the family (or shown twice)" % name))
        if [position for position, _ in matched] != sorted(position for position, _ in matched):
            shown = [child for _, child in sorted(matched, key=lambda pair: pair[0])]
            self.report("child-order", "%s: children shown in the order %s" %
                        (where, ", ".join("@%s@" % child.xref for child in shown)))

    # 4. note and source records cited are linked from the individual
    def compare_record_links(self) -> None:
        entries = read_record_entries(self.site)
        for person in self.g.people:
            places = self.places.get(person.order, [])
            if not any(place.links for place in places) and \
                    not any(place in self.section_places for place in places):
                # Only an index entry without icons: the pages have no place for links.
                if self.g.cited(person, "NOTE", self.g.note_number) or \
                        self.g.cited(person, "SOUR", self.g.source_number):
                    self.unplaced.append(person)
                continue
            for kind, tag, prefix, numbers in (("note-link", "NOTE", "np", self.g.note_number),
                                               ("source-link", "SOUR", "sp", self.g.source_number)):
                linked = collections.Counter()
                for place in places:
                    seen = collections.Counter(number for page, p, number in place.links
                                               if p == prefix and entries.get((page, number)))
                    linked.update(seen.keys())
                    for number, count in seen.items():
                        if count > 1:
                            self.report(kind, "%s: record %d linked %d times in one place" %
                                        (label(person), number, count))
                for number in self.g.cited(person, tag, numbers):
                    if not linked[number]:
                        self.report(kind, "%s: cited %s record %d is not linked" %
                                    (label(person), tag, number))


def site_folder(path: str) -> str:
    inner = os.path.join(path, "kwvout")
    return inner if os.path.isdir(inner) else path


def main(argv: list[str]) -> int:
    args = [a for a in argv if not a.startswith("--")]
    if len(args) != 2 or any(a not in ("--summary",) for a in argv if a.startswith("--")):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    gedcom_path, site = args[0], site_folder(args[1])
    if not os.path.isfile(gedcom_path) or not os.path.isdir(site):
        print("cannot read %s or %s" % (gedcom_path, site), file=sys.stderr)
        return 2
    comparison = Comparison(Gedcom(gedcom_path), site)
    comparison.run()
    for kind, text in comparison.differences:
        print("%s: %s" % (kind, text))
    if "--summary" in argv:
        counts = collections.Counter(kind for kind, _ in comparison.differences)
        print("%s: %d difference(s)%s" % (os.path.basename(gedcom_path), len(comparison.differences),
              "".join(" %s=%d" % item for item in sorted(counts.items()))))
        if comparison.unplaced:
            print("(not checked: the record links of %d citing individual(s) shown on no family "
                  "section and with no icons in the index: %s)" % (len(comparison.unplaced),
                  " ".join("@%s@" % p.xref for p in comparison.unplaced)))
    return 1 if comparison.differences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
