// The fill steps of the family group pages: the spouse headers (second pass) and the
// grandparent, child and other-spouse fills (third pass).
#include "gedcom/child_lists.h"
#include "gedcom/tables.h"
#include "pages/group/desc_tree_page.h"
#include "pages/group/group_page.h"
#include "pages/group/group_state.h"
#include "pages/group/group_steps.h"
#include "pages/html_encoders.h"
#include "pages/notes/note_queries.h"
#include "pages/output_names.h"
#include "pages/page_text.h"
#include "pages/photos/photo_queries.h"
#include "run/error_policy.h"
#include "run/run.h"
#include "run/run_abort.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

// The marker prefix of a spouse ("husb", "wife").
std::string_view Prefix(Spouse who) {
  return who == Spouse::Husband ? "husb" : "wife";
}
Spouse Other(Spouse who) {
  return who == Spouse::Husband ? Spouse::Wife : Spouse::Husband;
}

std::string Marker(Spouse who, std::string_view field) {
  return std::string(Prefix(who)) + std::string(field);
}

void RecordSpouseLinks(Run& run, const GroupStates& states, long family, Spouse who) {
  const long x = run.current.CurrentPerson;
  SpouseLinks& links = states.group.Links(who)[family];
  if (HasNote(states.notes, x)) {
    links.NotePage = static_cast<Integer>(NotePageOf(states.notes, x));
    links.NoteHolder = static_cast<Integer>(x);
  }
  if (HasSource(states.notes, x)) {
    links.SourcePage = static_cast<Integer>(SourcePageOf(states.notes, x));
    links.NoteHolder = static_cast<Integer>(x);
  }
}

void FillSpouseDatesAndTreeLink(Run& run, const GroupStates& states, GroupPage& page, Spouse who) {
  const CurrentRecord& c = run.current;
  std::string& text = page.text;
  const std::size_t dateWidth = GroupFieldWidths(run).spouseDate;
  const std::string birthDate = Marker(who, "birtdate"), birthPlace = Marker(who, "birtplac"),
                    deathDate = Marker(who, "deatdate"), deathPlace = Marker(who, "deatplac"),
                    href = Marker(who, "href");
  enum : std::size_t {
    kSpouseBirthDate,
    kSpouseBirthPlace,
    kSpouseDeathDate,
    kSpouseDeathPlace,
    kSpouseHref
  };
  MarkerFinder finder(text, {birthDate, birthPlace, deathDate, deathPlace, href});
  if (!ReplaceField(text, finder, kSpouseBirthDate, dateWidth, SeparatedDate(c.BirthDateText)))
    return;
  ReplaceField(text, finder, kSpouseBirthPlace, 12, EncodeText(c.BirthPlace));
  ReplaceField(text, finder, kSpouseDeathDate, dateWidth, SeparatedDate(c.DeathDateText));
  ReplaceField(text, finder, kSpouseDeathPlace, 12, EncodeText(c.DeathPlace));
  const long partner = run.families().Partner(Other(who))[page.family];
  const TreeLink link = SpouseTreeLink(run, states, c.CurrentPerson, partner);
  if (link.tree == 0) return;
  const std::size_t at = finder.Find(kSpouseHref);
  if (at == std::string::npos) throw RunError(kErrInvalidArgument, "no tree link element");
  text.replace(at, href.size(), link.address);
  if (link.tree > 1) {
    const std::size_t icon = FindExact(text, "gt.gif", at);
    if (icon != std::string::npos) text.replace(icon, 6, "g" + std::to_string(link.tree) + ".gif");
  }
}

// True once per family: the run date and title markers are all replaced by the first
// header fill, since encoded outside text never holds them.
bool FirstHeaderFill(Run& run, const GroupStates& states, long family) {
  std::vector<bool>& filled = states.group.headerFilled;
  if (filled.empty()) filled.resize(run.families().rows());
  if (filled[family]) return false;
  filled[family] = true;
  return true;
}

void SpouseHeader(Run& run, const GroupStates& states, long family, Spouse who) {
  const CurrentRecord& c = run.current;
  GroupPage page = LoadOrCreateGroupPage(run, states, family);
  RecordSpouseLinks(run, states, family, who);
  if (FirstHeaderFill(run, states, family)) {
    ReplaceEvery(page.text, "when", run.runDate.mediumForm);
    ReplaceEvery(page.text, ">title<",
                 ">" + EncodeText(c.DisplayName) + ", b: " + EncodeText(c.BirthYear) + " - " +
                     EncodeText(c.BirthPlaceShort) + "<");
  }
  const std::string name = EncodeText(c.DisplayName);
  bool named = true;
  if (who == Spouse::Husband) {
    ReplaceEvery(page.text, "husbname", name);
  } else {
    named = ReplaceField(page.text, "wifename", 8, name);
  }
  if (named) FillSpouseDatesAndTreeLink(run, states, page, who);
  if (HasPhotoEntry(states.photos, c.CurrentPerson)) {
    states.group.Links(who)[family].PhotoHolder = c.CurrentPerson;
  }
  WriteGroupPage(run, page);
}

// The parent's roles on a child's page, in the order they are tried.
struct GrandparentRole {
  Spouse parent;  // the current person's place in the parents' family
  Spouse child;   // the child's place in its own family
  const char* marker;
};
constexpr GrandparentRole kGrandparentRoles[] = {
    {Spouse::Husband, Spouse::Husband, "husbfath"},
    {Spouse::Wife, Spouse::Husband, "husbmoth"},
    {Spouse::Husband, Spouse::Wife, "wifefath"},
    {Spouse::Wife, Spouse::Wife, "wifemoth"},
};

void FillGrandparent(Run& run, const GroupStates& states, long parents, long child, long family) {
  FamilyTable& f = run.families();
  const long x = run.current.CurrentPerson;
  GroupPage page = LoadGroupPage(run, states, family);
  for (const GrandparentRole& role : kGrandparentRoles) {
    if (f.Partner(role.parent)[parents] != x || f.Partner(role.child)[family] != child) continue;
    const std::string marker = role.marker;
    if (!ReplaceField(page.text, marker + "name", 12, EncodeText(run.current.DisplayName))) break;
    if (DescTreeFormat(run)) FillGrandparentEvents(run, states, page.text, marker, parents);
    if (!ReplaceField(page.text, marker + "href", 12, GroupPageLink(parents, run.PageExtension))) {
      break;
    }
  }
  WriteGroupPage(run, page);
}

void FillOtherSpouse(Run& run, const GroupStates& states, long shared, Spouse who, long spouse) {
  const auto& families = run.persons().SpouseFamily[spouse];
  for (long m = 1; m <= families.LastSlot(); ++m) {
    const long other = families[m];
    if (other == 0 || other == shared) continue;
    CountFaults(run, [&] {
      GroupPage page = LoadGroupPage(run, states, other);
      ReplaceField(
          page.text, Marker(Other(who), "otherspouse"), 42,
          GroupPageLink(shared, run.PageExtension) + "\">" + EncodeText(run.current.DisplayName));
      WriteGroupPage(run, page);
    });
  }
}

// The markers of a child's row, by slot code, in the order the row's fill looks for them.
struct ChildRowMarkers {
  explicit ChildRowMarkers(const std::string& code)
      : name("chilname" + code),
        href("chilhref" + code),
        comment("<!--c" + code + "-->"),
        birthDate("chilbirtdate" + code),
        birthPlace("chilbirtplac" + code),
        marriageDate("chilmarrdate" + code),
        deathDate("childeatdate" + code),
        deathPlace("childeatplac" + code) {}
  std::string name, href, comment, birthDate, birthPlace, marriageDate, deathDate, deathPlace;
};
// Their places in the finder; the marriage date is looked for on descendant-tree pages only.
enum ChildRowMarker : std::size_t {
  kName,
  kHref,
  kComment,
  kBirthDate,
  kBirthPlace,
  kDeathDate,
  kDeathPlace,
  kMarriageDate
};

// The current person's row on the parents' page: name, own family link, icons, dates and
// places. Every marker is the first of its kind on the page, found as the fill goes.
void FillChildRow(const Run& run, const GroupStates& states, std::string& text,
                  const std::string& c) {
  const CurrentRecord& r = run.current;
  const long x = r.CurrentPerson;
  const ChildRowMarkers m(c);
  const bool descTree = DescTreeFormat(run);
  std::vector<std::string_view> markers = {m.name,       m.href,      m.comment,   m.birthDate,
                                           m.birthPlace, m.deathDate, m.deathPlace};
  if (descTree) markers.push_back(m.marriageDate);
  MarkerFinder finder(text, std::move(markers));
  ReplaceField(text, finder, kName, 8 + c.size(), EncodeText(r.DisplayName));
  const std::size_t href = finder.Find(kHref);
  if (href == std::string::npos) return;
  const long own = FirstOwnFamily(*run.personTable, *run.familyTable, x);
  if (own != 0) {
    ReplaceFieldAt(text, href, 8 + c.size(), GroupPageLink(own, run.PageExtension));
    finder.Edited(href);
  }
  const std::size_t comment = finder.Find(kComment);
  if (comment == std::string::npos) return;
  text.insert(comment, ChildIcons(run, states, x));
  finder.Edited(comment);
  // Each field is filled only when the one before it was found.
  const FieldWidths w = GroupFieldWidths(run);
  if (!ReplaceField(text, finder, kBirthDate, w.childBirthDate + c.size(),
                    WidenedDate(r.BirthDateText)) ||
      !ReplaceField(text, finder, kBirthPlace, w.childBirthPlace + c.size(),
                    EncodeText(r.BirthPlace))) {
    return;
  }
  if (descTree) {
    if (const long year = ChildMarriageYear(run, states, own); year != 0) {
      ReplaceField(text, finder, kMarriageDate, m.marriageDate.size(), std::to_string(year));
    }
  }
  if (ReplaceField(text, finder, kDeathDate, w.childDeathDate + c.size(),
                   WidenedDate(r.DeathDateText))) {
    ReplaceField(text, finder, kDeathPlace, w.childDeathPlace + c.size(), EncodeText(r.DeathPlace));
  }
}

}  // namespace

void GroupSpouseDispatch(Run& run, const GroupStates& states) {
  Guarded(codes::kGroupSpouseDispatch, [&] {
    const auto& families = run.persons().SpouseFamily[run.current.CurrentPerson];
    const long x = run.current.CurrentPerson;
    for (long k = 1; k <= families.LastSlot(); ++k) {
      const long family = families[k];
      if (family == 0) continue;
      // The husband's header ends the run, the wife's is counted: kept as the program has
      // always done, see run/error_policy.h.
      if (run.families().Husband[family] == x) {
        Guarded(codes::kGroupHusbandHeader,
                [&] { SpouseHeader(run, states, family, Spouse::Husband); });
      }
      if (run.families().Wife[family] == x) {
        CountFaults(run, [&] { SpouseHeader(run, states, family, Spouse::Wife); });
      }
    }
  });
}

void GroupGrandparentFill(Run& run, const GroupStates& states) {
  run.ui.ProcessEvents();
  const long x = run.current.CurrentPerson;
  const auto& families = run.persons().SpouseFamily[x];
  for (long k = 1; k <= families.LastSlot(); ++k) {
    const long parents = families[k];
    if (parents == 0) break;
    const auto& children = run.families().Children[parents];
    for (long slot = 1; slot <= children.LastSlot(); ++slot) {
      const long child = children[slot];
      if (child == 0) break;
      // A child's page shows the parents of the one parents' family only.
      if (run.persons().ParentFamily[child] != parents) continue;
      const auto& childFamilies = run.persons().SpouseFamily[child];
      for (long m = 1; m <= childFamilies.LastSlot(); ++m) {
        const long family = childFamilies[m];
        if (family == 0) continue;
        CountFaults(run, [&] { FillGrandparent(run, states, parents, child, family); });
      }
    }
  }
}

void GroupChildFill(Run& run, const GroupStates& states) {
  run.ui.ProcessEvents();
  const long x = run.current.CurrentPerson;
  // The person's row on the page of every family that holds them as a child.
  for (const long parents : run.persons().ChildOfFamilies[x]) {
    CountFaults(run, [&] {
      if (states.group.GroupPageWritten[parents] == 0) return;
      GroupPage page = LoadGroupPage(run, states, parents);
      const long position = ChildSlotOf(run.families(), parents, x);
      if (position != 0) {
        std::string* row =
            position > kMaxChildren ? ExtraChildRow(states, parents, position) : nullptr;
        std::string& text = row != nullptr ? *row : page.text;
        FillChildRow(run, states, text, ChildSlotCode(position));
        if (DescTreeFormat(run)) CloseChildBox(text, ChildSlotCode(position));
      }
      WriteGroupPage(run, page);
    });
  }
}

void GroupOtherSpouseFill(Run& run, const GroupStates& states) {
  run.ui.ProcessEvents();
  const long x = run.current.CurrentPerson;
  const auto& families = run.persons().SpouseFamily[x];
  for (const Spouse who : {Spouse::Husband, Spouse::Wife}) {
    for (long k = 1; k <= families.LastSlot(); ++k) {
      const long family = families[k];
      if (family == 0) break;
      if (run.families().Partner(who)[family] != x) continue;
      const long spouse = run.families().Partner(Other(who))[family];
      if (spouse != 0) FillOtherSpouse(run, states, family, who, spouse);
    }
  }
}

}  // namespace kinweave
