/*
 * Locates a tagged "@id@" reference in record text and resolves it to a table row through RowOf.
 * LinkedRow turns a reference that resolves to no row into a conversion flag.
 */
#include "gedcom/reference.h"

#include "gedcom/identifier.h"
#include "gedcom/tables.h"
#include "run/run.h"
#include "run/text_search.h"

namespace kinweave {
namespace {

template <class Table>
Reference Find(const Table& table, std::string_view record, std::string_view tag,
               std::size_t from) {
  Reference ref;
  ref.tag = FindExact(record, tag, from);
  if (!ref.Found()) return ref;
  const std::size_t value = ref.tag + tag.size();
  ref.next = value;
  // A value that is not "@id@" keeps row 0, with next just past the tag so the caller's next
  // search moves on.
  if (value >= record.size() || record[value] != '@') return ref;
  const Identifier id = ReadIdentifier(record, value + 1);
  if (!id.Found()) return ref;
  ref.row = RowOf(table, id.text);
  // Continuing after the identifier's stop lets a caller walk repeated CHIL lines one at a time.
  ref.next = id.stop + 1;
  return ref;
}

}  // namespace

Reference FindReference(const PersonTable& persons, std::string_view record, std::string_view tag,
                        std::size_t from) {
  return Find(persons, record, tag, from);
}

Reference FindReference(const FamilyTable& families, std::string_view record, std::string_view tag,
                        std::size_t from) {
  return Find(families, record, tag, from);
}

long long LinkedRow(Run& run, const Reference& reference) {
  if (reference.Found() && reference.row == 0) ++run.ConversionFlagCount;
  return reference.row;
}

}  // namespace kinweave
