#pragma once

// How a run treats a failure, and the codes that name the procedures in its messages.
//
// Three policies, chosen by what a failure leaves behind:
//
// 1. End the run (Guarded in run/run_abort.h, or a RunAbort thrown directly). Every coded
//    procedure below ends the run on an unexpected failure, as do the table limits and a
//    file without records. A failure there leaves the tables or a page in a state the later
//    steps cannot trust, so the driver empties the output folder rather than leave half a
//    site, and shows "Error N - CODE.  KinWeave cannot process this GEDCOM file.". The code
//    tells the user (and us) which procedure failed, so each code names one procedure. A
//    step that runs inside another coded step needs no code of its own: its failure ends
//    the run under the outer code.
//
// 2. Count a conversion flag and go on (CountFaults in pages/group/group_page.h and the
//    same try/catch written out where a step returns a value). Used where a failure
//    concerns one record's data in a page that is otherwise sound: the spouse fills of a
//    group page other than the husband's header, the grandparent, child and other-spouse
//    fills, the marriage fill, a letter index entry, a tree cell's name line, a family
//    whose identifier the file does not define, a GEDCOM line that does not decode, a
//    person among their own ancestors. The page keeps what the step wrote before the
//    fault; the summary's "GEDCOM conversion flags = N" tells the user something was
//    dropped.
//
//    The husband's header ends the run (code GHG) where the wife's header is counted.
//    The two run the same code, and only an edited group template can make them fail
//    (one that lacks "husbhref" or "wifehref" where a tree link is due); the shipped
//    template has both. The difference has no reason in the data: it is the program's
//    long-standing behaviour, kept so that a run over an edited template ends or goes on
//    as it always has. No well-formed file's site depends on it.
//
// 3. Ignore the failure and go on, without a flag. Used only where the failure cannot cost
//    the user any data:
//    - the steps of the Classic tree page pruner (Step in pages/tree/tree_prune.cpp): each
//      removes rows, arrows or cells of ancestors a page does not have; a step that fails
//      leaves those parts in place, so the page shows empty boxes but loses nothing;
//    - the style step's edits of the templates and the photo page background: the run has
//      checked its templates before it starts, and a template left unedited keeps its own
//      look;
//    - a support picture missing when the window's tree background previews are made (that
//      preview is not shown) and a first-run template copy that is not there (the installed
//      template stays).
//
// A setting the program folder cannot hold (a template missing, unreadable or without a
// marker its pages need, a link where the program writes a file) refuses the run before
// anything is written: ProgramFolderRefused, with the output folder left as it was.

#include <string_view>

namespace kinweave::codes {

// The procedure codes, one per procedure. Each constant is used at exactly one place in
// the code (a test checks this and that no two codes are equal).

// The pre-scan.
inline constexpr std::string_view kPrescanRecords = "GSPIF";
inline constexpr std::string_view kPrescanWaitingRows = "GSPF";
inline constexpr std::string_view kParseIndiIIN = "PIIIN";
inline constexpr std::string_view kParseFamNum = "PFN";

// The three generation passes and their record walkers.
inline constexpr std::string_view kGenerationPass1 = "GP1";
inline constexpr std::string_view kChunkPass1 = "GSP1";
inline constexpr std::string_view kParseIndividual1 = "PI1";
inline constexpr std::string_view kGenerationPass2 = "GP2";
inline constexpr std::string_view kChunkPass2 = "GSP2";
inline constexpr std::string_view kParseIndividual2 = "PI2";
inline constexpr std::string_view kGenerationPass3 = "GP3";
inline constexpr std::string_view kChunkPass3 = "GSP3";
inline constexpr std::string_view kParseIndividual3 = "PI3";
inline constexpr std::string_view kProgressGauge = "PG";

// Reading an individual or family record.
inline constexpr std::string_view kNextLevel1Line = "NL1";
inline constexpr std::string_view kParseIndividualNumber = "PIN";
inline constexpr std::string_view kParseName1 = "PN1";
inline constexpr std::string_view kParseNameLine = "PN";
inline constexpr std::string_view kParseParentFamily = "PFC";
inline constexpr std::string_view kParseSpouseFamilies = "PFS";
inline constexpr std::string_view kParseFamily = "PF";
inline constexpr std::string_view kParseBirth = "PB";
inline constexpr std::string_view kBirthYear = "PBY";
inline constexpr std::string_view kBirthTown = "PBT";
inline constexpr std::string_view kBirthRegion = "PBS";
// The master index's birth year range, widened after each birth is read.
inline constexpr std::string_view kWidenBirthYears = "PBR";
inline constexpr std::string_view kParseDeath = "PD";
inline constexpr std::string_view kDeathYear = "PDY";
inline constexpr std::string_view kDeathTown = "PDT";
inline constexpr std::string_view kDeathRegion = "PDS";

// Privacy.
inline constexpr std::string_view kGatherPrivacyFacts = "PA";
inline constexpr std::string_view kGatherMarriageYear = "PAM";
inline constexpr std::string_view kDecidePrivacy = "PAD";
inline constexpr std::string_view kPrivatize = "P";

// Notes and sources.
inline constexpr std::string_view kParseNoteCat = "PNC";
inline constexpr std::string_view kPublishNoteRecords = "PNR";
inline constexpr std::string_view kParseNote = "PNt";
inline constexpr std::string_view kParseNoteCatRef = "PNCR";
inline constexpr std::string_view kParseNINote = "PNIN";
inline constexpr std::string_view kParseSourCat = "PSC";
inline constexpr std::string_view kPublishSourceRecords = "PSR";
inline constexpr std::string_view kParseSour = "PS";
inline constexpr std::string_view kParseSourCatRef = "PSCR";

// Index pages.
inline constexpr std::string_view kNameRankIndex = "NRI";
inline constexpr std::string_view kSurnamePageGen = "SPG";
inline constexpr std::string_view kSurnameCount = "SC";
inline constexpr std::string_view kSurnameFreq = "SF";

// Family group pages.
inline constexpr std::string_view kGroupSpouseDispatch = "GG";
inline constexpr std::string_view kGroupHusbandHeader = "GHG";
inline constexpr std::string_view kGroupPageFinish = "GP";
inline constexpr std::string_view kGroupTreePrune = "GTP";
inline constexpr std::string_view kGroupHeadPrune = "GHP";

// Ancestor tree pages.
inline constexpr std::string_view kTreePagePlan = "TPP";
inline constexpr std::string_view kNumberTree1 = "AG";
inline constexpr std::string_view kNumberTree234 = "AG234";
inline constexpr std::string_view kAncesTreeGen = "ATG";
inline constexpr std::string_view kAncesTreeGen2 = "ATG2";
inline constexpr std::string_view kAncesTree234Gen = "AT234G";
inline constexpr std::string_view kAncesTree234Gen2 = "AT234G2";
inline constexpr std::string_view kTreeGroupLink1 = "TGH";
inline constexpr std::string_view kTreeGroupLink234 = "T234GH";
inline constexpr std::string_view kTreeBirthLine = "TB";
inline constexpr std::string_view kTreeDeathLine = "TD";
inline constexpr std::string_view kTreeArrows1 = "TH";
inline constexpr std::string_view kTreeArrows234 = "T234H";
inline constexpr std::string_view kCompactThumbnail1 = "PTCT";
inline constexpr std::string_view kCompactThumbnail234 = "PTC234T";
inline constexpr std::string_view kTreePrune = "TP";
inline constexpr std::string_view kCompactPrune = "CP";
inline constexpr std::string_view kCompactBlankCell = "CTB";
inline constexpr std::string_view kVerticalPrune = "VP";
inline constexpr std::string_view kVerticalPruner1 = "VPr";
inline constexpr std::string_view kVerticalPruner234 = "V2P";
inline constexpr std::string_view kVerticalBlankCell = "VTB";

// Statistics, maps, search and style.
inline constexpr std::string_view kGedStatsAccrue = "GSA";
inline constexpr std::string_view kGedStatsOut = "GSO";
inline constexpr std::string_view kEuroMapOut = "EMO";
inline constexpr std::string_view kStatsNameAge = "SNA";
inline constexpr std::string_view kSearchEntryIn = "SEI";
inline constexpr std::string_view kSearchPageOut = "SPO";
inline constexpr std::string_view kRestoreTemplateSettings = "UT";

}  // namespace kinweave::codes
