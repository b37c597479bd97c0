#include "app/run_driver.h"

#include <exception>
#include <string>
#include <vector>

#include "app/family_states.h"
#include "app/output_folder.h"
#include "app/passes.h"
#include "app/privacy_report.h"
#include "app/support_files.h"
#include "app/support_images.h"
#include "gedcom/gedzip.h"
#include "gedcom/prescan.h"
#include "gedcom/tables.h"
#include "gedcom/text_decoder.h"
#include "pages/group/group_steps.h"
#include "pages/notes/note_steps.h"
#include "pages/output_names.h"
#include "pages/photos/media_photos.h"
#include "pages/photos/photo_steps.h"
#include "pages/privacy/privacy_steps.h"
#include "pages/stats/stats_steps.h"
#include "pages/style/style_steps.h"
#include "pages/tree/tree_steps.h"
#include "run/ascii_case.h"
#include "run/progress.h"
#include "run/run.h"
#include "run/run_abort.h"

namespace kinweave {
namespace {

constexpr char kLF = '\n';
constexpr char kCR = '\r';

// Every table and scalar starts afresh for a run.
void ResetRunState(Run& run, FamilyStates& states) {
  run.personTable = std::make_unique<PersonTable>();
  run.familyTable = std::make_unique<FamilyTable>();
  run.current = CurrentRecord{};
  run.reader = ReaderState{};
  run.pages.Clear();
  ResetFamilyStates(states);
  run.PageExtension = PageExtensionFor(run.settings.HtmlExt);
  run.ConversionFlagCount = 0;
  run.ChrFallbackUsed = 0;
  states.trees.TreePagesEnabled = TreePagesSwitchedOff(run.settings.FirstNameText) ? 0 : 1;
  run.ProgressValue = 0;
  run.NamedCount = 0;
  run.FamilyCount = 0;
  run.AbortMessage.clear();
}

bool PrivacyReportAsked(const Run& run) {
  return run.settings.CheckPrivacy && !run.settings.PrivacyReportFile.empty();
}

// A report that could not be written where asked is refused before anything is written.
void RefuseBadReportPath(const Run& run) {
  if (!PrivacyReportAsked(run)) return;
  const std::string problem =
      PrivacyReportPathProblem(run.settings.PrivacyReportFile, run.OutputDirectory());
  if (!problem.empty()) throw RunAbort(problem);
}

// The Compact style and the large-tree background unless chosen otherwise.
void ApplyStyleDefaults(RunSettings& s) {
  if (!s.Classic && !s.Compact && !s.Vertical) s.Compact = true;
  if (!s.LargeTree && !s.Tree1 && !s.Tree2 && !s.Tree3 && !s.Tree4) s.LargeTree = true;
}

// The images the pages refer to, copied into the output folder.
void InstallSupportImages(Run& run, FamilyStates& states) {
  FillSupportImageNames(run);
  InstallAlwaysImages(run, states.trees);
  RefreshTreeBackgroundPreviews(run);
  ApplyStyleDefaults(run.settings);
  InstallTreeStyleImages(run);
  if (run.settings.CheckDescTree) InstallDescendantTreeImages(run);
  if (run.settings.GedcomStatsCheck) {
    states.stats.StatsEnabled = 1;
    InstallStatisticsImages(run);
  }
  if (run.settings.MapUSA || run.settings.MapEuro) {
    InstallMapImages(run);
    LoadStateAndCountryTables(states.stats);
  }
}

// The bytes of pages that may wait for the page writer grow with the file, as the tree
// pages waiting for it in the second pass do: a kilobyte a person's row (so the writer's
// own room up to 65,000 people, 200 MB at 200,000).
std::size_t WriterRoom(const Run& run) {
  constexpr std::size_t kRoomPerPerson = 1024;
  return run.personTable->rows() * kRoomPerPerson;
}

void WriteSite(Run& run) {
  run.pages.WriteTo(run.OutputDirectory());
}

RunEnd Abort(Run& run, const std::string& message) {
  run.AbortMessage = message;
  run.pages.Clear();
  EmptyOutputFolder(run.OutputDirectory());
  run.ui.ShowMessage(MessageKind::Abort, message);
  return RunEnd::Aborted;
}

RunEnd RunStages(Run& run, FamilyStates& states) {
  ResetRunState(run, states);
  const RunSettings& s = run.settings;
  const std::string rootLast = s.LastNameText;
  const std::string rootFirst = s.FirstNameText;
  const std::string rootMiddle = s.MiddleNameText;
  CheckProgramFolder(run.programFolder, s);
  SaveRootNames(s, run.programFolder);
  run.ProgressValue = 0;
  run.GedcomPath = FormGedcomPath(s.GedcomFolder.string(), s.FileSelected);
  if (s.FileSelected.empty()) {
    run.ui.ShowMessage(MessageKind::Stop, kNoFileMessage);
    return RunEnd::NoFile;
  }

  RefuseBadReportPath(run);
  // The last site's files go on the page store's side while the GEDCOM file is read.
  const std::filesystem::path folder = run.OutputDirectory();
  run.pages.OpenFolder(folder, PrepareOutputFolder(folder));
  run.archive = IsZipFile(run.GedcomPath) ? OpenGedzip(run.GedcomPath) : nullptr;
  CheckLargeIINFAM(run);
  GrowFamilyStates(states, run);
  run.pages.SetWriterRoom(WriterRoom(run));
  FillSupportImageNames(run);  // so that no outside picture takes a support image's name
  ReadPhotoList(run, states.photos);
  CopyPhotoImages(run, states.photos);
  Background(run, states.style);
  GenerationPass1(run, states);
  DecidePrivacy(run, states.privacy);
  PublishNoteRecords(run, states.notes, states.privacy, states.style);
  PublishSourceRecords(run, states.notes, states.privacy, states.style);
  if (states.trees.roots.tree1 == 0 && states.trees.TreePagesEnabled == 1) {
    WriteSite(run);
    run.ui.ShowMessage(MessageKind::Stop, RootNotFoundMessage(rootLast, rootFirst, rootMiddle));
    return RunEnd::RootNotFound;
  }

  TemplateLinkEdit(run);
  InstallSupportImages(run, states);
  if (states.trees.TreePagesEnabled == 1) TreePagePlan(run, states.trees);
  GenerationPass2(run, states);
  CopyMatchedPhotoImages(run, states.photos);
  ReportMissingMedia(run, states.photos);
  GenerationPass3(run, states);

  WriteSite(run);
  if (PrivacyReportAsked(run)) {
    const PrivacyReport report = WritePrivacyReport(run, states);
    states.PrivateDataHits = report.privateDataHits;
    run.ui.ShowMessage(
        MessageKind::Notice,
        "Privacy report " + run.settings.PrivacyReportFile.string() + ": " + report.lastLine);
  }
  run.ui.ShowMessage(MessageKind::Read, ReadMessage(run, states.notes));
  run.ui.ShowMessage(MessageKind::Final, FinalMessage(run));
  return RunEnd::Success;
}

}  // namespace

bool TreePagesSwitchedOff(const std::string& firstNameText) {
  return LowerAscii(firstNameText) == "none";
}

std::string FormGedcomPath(const std::string& folder, const std::string& fileName) {
  std::string path = folder + "/" + fileName;
  for (std::size_t at = path.find("//"); at != std::string::npos; at = path.find("//", at)) {
    path.erase(at, 1);
  }
  return path;
}

std::string FinalMessage(const Run& run) {
  return "GEDCOM conversion flags = " + std::to_string(run.ConversionFlagCount.load()) + kLF + kCR +
         "Please go to  " +
         (run.OutputDirectory() / MasterIndexPageName(run.PageExtension)).string() + kLF + kCR +
         " to view your " + "KinWeave generated family tree and group pages";
}

std::string ReadMessage(const Run& run, const NoteState& notes) {
  auto counted = [](long long count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
  };
  std::vector<std::string> parts = {counted(run.NamedCount, "individual", "individuals"),
                                    counted(run.FamilyCount, "family", "families")};
  if (run.settings.CheckNote) {
    parts.push_back(counted(notes.NoteRecordCount, "note record", "note records"));
  }
  if (run.settings.CheckSour) {
    parts.push_back(counted(notes.SourceRecordCount, "source record", "source records"));
  }
  std::string list = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    list += (i + 1 == parts.size() ? " and " : ", ") + parts[i];
  }
  // A file in another character set than UTF-8 says which one it was read in.
  const Charset charset = run.reader.charset.value_or(Charset::Utf8);
  const std::string read =
      charset == Charset::Utf8 ? "" : " (" + std::string(CharsetName(charset)) + ")";
  return "Read " + list + " from " + run.settings.FileSelected + read + ".";
}

std::string RootNotFoundMessage(const std::string& last, const std::string& first,
                                const std::string& middle) {
  return "Can not find \"" + last + ", " + first + " " + middle + "\"" +
         " designated as root of tree" + kLF + kCR +
         "please re-enter the name of the root individual, or, clear name fields";
}

RunEnd AKinWeaveStart(Run& run, FamilyStates& states) {
  try {
    return RunStages(run, states);
  } catch (const ProgramFolderRefused& refused) {
    // Nothing was written yet: the output folder keeps the last site.
    run.AbortMessage = refused.what();
    run.ui.ShowMessage(MessageKind::Abort, refused.what());
    return RunEnd::Aborted;
  } catch (const RunAbort& abort) {
    return Abort(run, abort.what());
  } catch (const std::exception& failure) {
    // Failures of the driver itself (an output folder that cannot be made or written).
    return Abort(run, failure.what());
  }
}

}  // namespace kinweave
