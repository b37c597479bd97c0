#pragma once

namespace kinweave {

struct Run;

// The three generation passes over the GEDCOM file. Each reads the file anew in pieces
// and calls, record by record, the parsing and page steps in their fixed order.
void GenerationPass1(Run& run);  // structure: numbers, families, names, roots, notes
void GenerationPass2(Run& run);  // group and tree pages, marriages; pruning, ranking
void GenerationPass3(Run& run);  // letter pages, children, grandparents; finishing

// The per-individual steps of each pass, on the record at ScanPos.
void ParseIndividual1(Run& run);
void ParseIndividual2(Run& run);
void ParseIndividual3(Run& run);

// The name, birth and death of the current RecordText into the current record, each
// group of fields cleared first (second and third pass).
void ParseNameBirthDeath(Run& run);

}  // namespace kinweave
