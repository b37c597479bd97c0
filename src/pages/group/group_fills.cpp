// The fill steps of the family group pages: the spouse headers (second pass) and the
// grandparent, child and other-spouse fills (third pass).
#include <optional>
#include <utility>
#include <vector>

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

// The links a spouse's record gives the spouse's header: note and source pages.
struct SpouseLinkUpdate {
  bool note = false, source = false;
  Integer notePage = 0, sourcePage = 0, holder = 0;
};

SpouseLinkUpdate SpouseLinksOf(const GroupStates& states, long x) {
  SpouseLinkUpdate update;
  update.holder = static_cast<Integer>(x);
  if (HasNote(states.notes, x)) {
    update.note = true;
    update.notePage = static_cast<Integer>(NotePageOf(states.notes, x));
  }
  if (HasSource(states.notes, x)) {
    update.source = true;
    update.sourcePage = static_cast<Integer>(SourcePageOf(states.notes, x));
  }
  return update;
}

void RecordSpouseLinks(SpouseLinks& links, const SpouseLinkUpdate& update) {
  if (update.note) {
    links.NotePage = update.notePage;
    links.NoteHolder = update.holder;
  }
  if (update.source) {
    links.SourcePage = update.sourcePage;
    links.NoteHolder = update.holder;
  }
}

// What a spouse's header puts on the family's page, taken from the spouse's record.
struct SpouseHeaderValues {
  Spouse who = Spouse::Husband;
  Integer person = 0;
  std::string runDate;  // the medium form
  std::string displayName, birthYear, birthPlaceShort;
  std::string birthDate, birthPlace, deathDate, deathPlace;
  std::size_t dateWidth = 0;
  TakenValue<SpouseLinkUpdate> links;
  TakenValue<TreeLink> treeLink;
  TakenValue<bool> hasPhoto;
};

void FillSpouseDatesAndTreeLink(const SpouseHeaderValues& v, std::string& text) {
  const Spouse who = v.who;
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
  if (!ReplaceField(text, finder, kSpouseBirthDate, v.dateWidth, SeparatedDate(v.birthDate))) {
    return;
  }
  ReplaceField(text, finder, kSpouseBirthPlace, 12, EncodeText(v.birthPlace));
  ReplaceField(text, finder, kSpouseDeathDate, v.dateWidth, SeparatedDate(v.deathDate));
  ReplaceField(text, finder, kSpouseDeathPlace, 12, EncodeText(v.deathPlace));
  const TreeLink& link = v.treeLink.Get();
  if (link.tree == 0) return;
  const std::size_t at = finder.Find(kSpouseHref);
  if (at == std::string::npos) throw RunError(kErrInvalidArgument, "no tree link element");
  text.replace(at, href.size(), link.address);
  if (link.tree > 1) {
    const std::size_t icon = FindExact(text, "gt.gif", at);
    if (icon != std::string::npos) text.replace(icon, 6, "g" + std::to_string(link.tree) + ".gif");
  }
}

// The header fill proper, once the page exists: the run date and title the first time, the
// name, dates and places, the tree link, and the spouse's links and photo for the finish.
void FillSpouseHeader(SpouseLinks& links, const SpouseHeaderValues& v, GroupPageParts& page) {
  RecordSpouseLinks(links, v.links.Get());
  const std::string name = EncodeText(v.displayName);
  if (!page.headerFilled) {
    page.headerFilled = true;
    ReplaceEvery(page.text, "when", v.runDate);
    ReplaceEvery(page.text, ">title<",
                 ">" + name + ", b: " + EncodeText(v.birthYear) + " - " +
                     EncodeText(v.birthPlaceShort) + "<");
  }
  bool named = true;
  if (v.who == Spouse::Husband) {
    ReplaceEvery(page.text, "husbname", name);
  } else {
    named = ReplaceField(page.text, "wifename", 8, name);
  }
  if (named) FillSpouseDatesAndTreeLink(v, page.text);
  if (v.hasPhoto.Get()) links.PhotoHolder = v.person;
  EndGroupPageFill(page);
}

void SpouseHeader(Run& run, const GroupStates& states, long family, Spouse who,
                  std::string_view failureCode) {
  const CurrentRecord& c = run.current;
  const long x = c.CurrentPerson;
  std::optional<MarriageFill> marriage = StartGroupPage(run, states, family);
  const long partner = run.families().Partner(Other(who))[family];
  SpouseHeaderValues v{
      who,
      c.CurrentPerson,
      run.runDate.mediumForm,
      c.DisplayName,
      c.BirthYear,
      c.BirthPlaceShort,
      c.BirthDateText,
      c.BirthPlace,
      c.DeathDateText,
      c.DeathPlace,
      GroupFieldWidths(run).spouseDate,
      TakenValue<SpouseLinkUpdate>([&] { return SpouseLinksOf(states, x); }),
      TakenValue<TreeLink>([&] { return SpouseTreeLink(run, states, x, partner); }),
      TakenValue<bool>([&] { return HasPhotoEntry(states.photos, x); })};
  AddGroupPageFill(
      states, family,
      [marriage = std::move(marriage), &links = states.group.Links(who)[family],
       v = std::move(v)](GroupPageParts& page) {
        if (marriage) FillMarriage(*marriage, page.text);
        FillSpouseHeader(links, v, page);
      },
      failureCode);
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
  std::vector<std::string> roles;  // the roles x has on the page, in the order tried
  for (const GrandparentRole& role : kGrandparentRoles) {
    if (f.Partner(role.parent)[parents] == x && f.Partner(role.child)[family] == child) {
      roles.emplace_back(role.marker);
    }
  }
  std::optional<TakenValue<GrandparentEvents>> events;
  if (DescTreeFormat(run)) {
    events.emplace([&] {
      return GrandparentEvents{GrandparentBornText(run.current), GrandparentDiedText(run.current),
                               ShownMarriageYear(run, states, parents)};
    });
  }
  AddGroupPageFill(
      states, family,
      [roles = std::move(roles), events = std::move(events), name = run.current.DisplayName,
       href = GroupPageLink(parents, run.PageExtension)](GroupPageParts& page) {
        for (const std::string& marker : roles) {
          if (!ReplaceField(page.text, marker + "name", 12, EncodeText(name))) break;
          if (events) FillGrandparentEvents(page.text, marker, events->Get());
          if (!ReplaceField(page.text, marker + "href", 12, href)) break;
        }
        EndGroupPageFill(page);
      });
}

void FillOtherSpouse(Run& run, const GroupStates& states, long shared, Spouse who, long spouse) {
  const auto& families = run.persons().SpouseFamily[spouse];
  for (long m = 1; m <= families.LastSlot(); ++m) {
    const long other = families[m];
    if (other == 0 || other == shared) continue;
    CountFaults(run, [&] {
      AddGroupPageFill(states, other,
                       [marker = Marker(Other(who), "otherspouse"),
                        link = GroupPageLink(shared, run.PageExtension),
                        name = run.current.DisplayName](GroupPageParts& page) {
                         ReplaceField(page.text, marker, 42, link + "\">" + EncodeText(name));
                         EndGroupPageFill(page);
                       });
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

// What a child's row shows, taken from the child's record.
struct ChildRowValues {
  std::string code;  // of the child's slot
  std::string name, birthDate, birthPlace, deathDate, deathPlace;
  FieldWidths widths;
  bool descTree = false;
  TakenValue<std::string> ownFamilyLink;  // empty: no family of their own
  TakenValue<std::string> icons;
  TakenValue<long> marriageYear;  // on descendant-tree pages
};

// The child's row on the parents' page: name, own family link, icons, dates and places.
// Every marker is the first of its kind on the page, found as the fill goes.
void FillChildRow(const ChildRowValues& v, std::string& text) {
  const std::string& c = v.code;
  const ChildRowMarkers m(c);
  std::vector<std::string_view> markers = {m.name,       m.href,      m.comment,   m.birthDate,
                                           m.birthPlace, m.deathDate, m.deathPlace};
  if (v.descTree) markers.push_back(m.marriageDate);
  MarkerFinder finder(text, std::move(markers));
  ReplaceField(text, finder, kName, 8 + c.size(), EncodeText(v.name));
  const std::size_t href = finder.Find(kHref);
  if (href == std::string::npos) return;
  if (const std::string& link = v.ownFamilyLink.Get(); !link.empty()) {
    ReplaceFieldAt(text, href, 8 + c.size(), link);
    finder.Edited(href);
  }
  const std::size_t comment = finder.Find(kComment);
  if (comment == std::string::npos) return;
  text.insert(comment, v.icons.Get());
  finder.Edited(comment);
  // Each field is filled only when the one before it was found.
  const FieldWidths& w = v.widths;
  if (!ReplaceField(text, finder, kBirthDate, w.childBirthDate + c.size(),
                    WidenedDate(v.birthDate)) ||
      !ReplaceField(text, finder, kBirthPlace, w.childBirthPlace + c.size(),
                    EncodeText(v.birthPlace))) {
    return;
  }
  if (v.descTree) {
    if (const long year = v.marriageYear.Get(); year != 0) {
      ReplaceField(text, finder, kMarriageDate, m.marriageDate.size(), std::to_string(year));
    }
  }
  if (ReplaceField(text, finder, kDeathDate, w.childDeathDate + c.size(),
                   WidenedDate(v.deathDate))) {
    ReplaceField(text, finder, kDeathPlace, w.childDeathPlace + c.size(), EncodeText(v.deathPlace));
  }
}

ChildRowValues ChildRowValuesOf(const Run& run, const GroupStates& states, long position) {
  const CurrentRecord& r = run.current;
  const long x = r.CurrentPerson;
  const bool descTree = DescTreeFormat(run);
  const TakenValue<long> own(
      [&run, x] { return FirstOwnFamily(*run.personTable, *run.familyTable, x); });
  return {
      ChildSlotCode(position),
      r.DisplayName,
      r.BirthDateText,
      r.BirthPlace,
      r.DeathDateText,
      r.DeathPlace,
      GroupFieldWidths(run),
      descTree,
      TakenValue<std::string>([&] {
        const long family = own.Get();
        return family == 0 ? std::string() : GroupPageLink(family, run.PageExtension);
      }),
      TakenValue<std::string>([&] { return ChildIcons(run, states, x); }),
      TakenValue<long>([&] { return descTree ? ShownMarriageYear(run, states, own.Get()) : 0L; })};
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
      // always done, see run/error_policy.h. Its fill on the page, made later, does too.
      if (run.families().Husband[family] == x) {
        const std::string_view husbandHeader = codes::kGroupHusbandHeader;
        Guarded(husbandHeader,
                [&] { SpouseHeader(run, states, family, Spouse::Husband, husbandHeader); });
      }
      if (run.families().Wife[family] == x) {
        CountFaults(run, [&] { SpouseHeader(run, states, family, Spouse::Wife, {}); });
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
      const long position = ChildSlotOf(run.families(), parents, x);
      if (position == 0) {
        AddGroupPageFill(states, parents, EndGroupPageFill);
        return;
      }
      AddGroupPageFill(
          states, parents,
          [position, v = ChildRowValuesOf(run, states, position)](GroupPageParts& page) {
            std::string* row = position > kMaxChildren ? ExtraChildRow(page, position) : nullptr;
            std::string& text = row != nullptr ? *row : page.text;
            FillChildRow(v, text);
            if (v.descTree) CloseChildBox(text, v.code);
            EndGroupPageFill(page);
          });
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
