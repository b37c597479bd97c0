#pragma once

namespace kinweave {

struct Run;
struct FamilyStates;
struct IndexState;
struct PrivacyState;

// The three generation passes over the GEDCOM file. Each reads the file anew in pieces
// and calls, record by record, the parsing and page steps in their fixed order.
void GenerationPass1(Run& run,
                     FamilyStates& states);  // structure: numbers, families, names, roots, notes
void GenerationPass2(Run& run,
                     FamilyStates& states);  // group and tree pages, marriages; pruning, ranking
void GenerationPass3(Run& run,
                     FamilyStates& states);  // letter pages, children, grandparents; finishing

// The per-individual steps of each pass, on the record at ScanPos.
void ParseIndividual1(Run& run, FamilyStates& states);
void ParseIndividual2(Run& run, FamilyStates& states);
void ParseIndividual3(Run& run, FamilyStates& states);

// The name, birth and death of the current RecordText into the current record, each
// group of fields cleared first (second and third pass).
void ParseNameBirthDeath(Run& run, IndexState& index, const PrivacyState& privacy);

}  // namespace kinweave
