#include "gedcom/prescan.h"

#include <optional>

#include "app/run.h"
#include "app/run_abort.h"
#include "gedcom/chunk_reader.h"
#include "gedcom/identifier.h"
#include "gedcom/numeric_value.h"
#include "gedcom/record_text.h"

namespace kinweave {
namespace {

constexpr std::size_t kPrescanIndividualIdChars = 13;
constexpr std::size_t kFamilyIdChars = 1000;

// The family number at the start of the family's RecordText; none when the record text
// is empty.
std::optional<long long> CutFamilyNumber(Run& run) {
  CutRecordFromScan(run);
  if (run.current.RecordText.empty()) return std::nullopt;
  return ReadIdentifier(run.current.RecordText, 0, kFamilyIdChars).Number();
}

}  // namespace

void ParseIndiIIN(Run& run) {
  Guarded("PIIIN", [&] {
    const ReaderState& r = run.reader;
    const long long number =
        ReadIdentifier(r.ChunkText, r.ScanPos + 4, kPrescanIndividualIdChars).Number();
    if (number > kMaxIndividual) {
      run.LargeIndividualSeen = 1;
      return;
    }
    run.persons().PersonIdSlot[number] = ToLong(number);
  });
}

void ParseFamNum(Run& run) {
  Guarded("PFN", [&] {
    const std::optional<long long> number = CutFamilyNumber(run);
    if (!number) return;
    if (*number > kMaxFamily) {
      run.LargeFamilySeen = 1;
      return;
    }
    run.families().FamilyIdSlot[*number] = ToLong(*number);
  });
}

void ParseFamNum2Pass(Run& run) {
  Guarded("PFN2P", [&] {
    const std::optional<long long> number = CutFamilyNumber(run);
    if (!number || *number <= kMaxFamily) return;
    AssignFamilyRemapRow(run.families(), *number);  // no free row: nothing is registered
  });
}

void CheckLargeIINFAM(Run& run) {
  Guarded("GSPIF", [&] {
    ChunkReader(run, [&] {
      RecordWalker(run, kFirstPassNoteCut, [&] {
        if (run.reader.RecordLetter == 'I') ParseIndiIIN(run);
        if (run.reader.RecordLetter == 'F') ParseFamNum(run);
      });
    });
  });
  // The second sweep only matters when a family number above the limit was seen.
  if (run.LargeFamilySeen != 1) return;
  Guarded("GSPF", [&] {
    ChunkReader(run, [&] {
      RecordWalker(run, kFirstPassNoteCut, [&] {
        if (run.reader.RecordLetter == 'F') ParseFamNum2Pass(run);
      });
    });
  });
}

}  // namespace kinweave
