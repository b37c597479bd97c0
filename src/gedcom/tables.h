#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "run/reading_tables.h"

namespace kinweave {

// The key under which the n-th record (n >= 2) of an identifier gets its own row. It holds
// a control character, which the reader drops from every identifier of the file.
std::string DuplicateKey(std::string_view id, int n);

// Pre-scan: a record with this identifier exists. False when an earlier record had the
// same identifier: this one is registered under its DuplicateKey.
bool RegisterIdentifier(PersonTable& persons, std::string_view id);
bool RegisterIdentifier(FamilyTable& families, std::string_view id);

// The identifier a record is looked up by in a sweep: its own, or for the n-th record of
// a repeated identifier its DuplicateKey. occurrence counts the records met in the sweep.
std::string SweepKey(const IdentifierRows& rows, const std::string& id,
                     std::unordered_map<std::string, int>& occurrence);

// After the pre-scan: every waiting identifier takes a free row, and the table grows to
// hold the rows taken beyond the classic ones. One for which no row is free stays
// without a row.
void AssignWaitingRows(PersonTable& persons);
void AssignWaitingRows(FamilyTable& families);

// The row of the record with this identifier; 0 when the file has no such record or no
// row was free for it. Every record and every reference finds its row here.
long long RowOf(const PersonTable& persons, std::string_view id);

long long RowOf(const FamilyTable& families, std::string_view id);

}  // namespace kinweave
