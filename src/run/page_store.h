#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "run/old_file_removal.h"
#include "run/page_writer.h"
#include "run/text_hash.h"

namespace kinweave {

// The pages of the output folder, kept in memory while the run fills them. Reads,
// writes, appends, deletes and existence tests behave as they would on disk (each write
// adds CR LF after the text); WriteTo puts the pages into the output folder at the end.
// A page that no later step changes can be written out early (WriteOut) to free its
// memory; should a step touch it after all, it is read back from its file. Pages go to
// disk on a writer thread of their own (PageWriter) while the run goes on.
class PageStore {
 public:
  bool Exists(std::string_view name) const;
  // The whole text of a page; fails with error 53 when the page does not exist.
  const std::string& Read(std::string_view name) const;
  // Creates or replaces the page with text followed by CR LF.
  void Write(std::string_view name, std::string_view text);
  // Appends to the page (creating it), as a file opened for appending would.
  void Append(std::string_view name, std::string_view text);
  void Delete(std::string_view name);
  // The text of a page to edit where it lies, for steps that rewrite a page once per
  // contributor: the caller ends the rewrite with EndRewrite, which adds the CR LF a
  // write adds. Edit fails with error 53 when the page does not exist; Create makes it
  // (empty) when it does not. The text stays where it is until the page is deleted, written
  // out or the store cleared, so a step may keep the reference until then.
  std::string& Edit(std::string_view name);
  std::string& Create(std::string_view name);
  static void EndRewrite(std::string& text) { text += "\r\n"; }
  std::size_t size() const { return pages_.size() + writtenOut_.size(); }

  // Writes every page still held into folder and waits until every page written out is on
  // disk; fails with error 57 when a file cannot be written. The pages stay readable.
  void WriteTo(const std::filesystem::path& folder);
  // The output folder, ready for pages: from now on WriteOut writes them there. The files
  // of the last site given are removed meanwhile; no page is written before they are gone.
  void OpenFolder(const std::filesystem::path& folder,
                  std::vector<std::filesystem::path> oldFiles = {});
  // Returns once the last site's files given to OpenFolder are removed.
  void AwaitOldFiles() const { oldFiles_.Wait(); }
  // Writes one page into the open folder now and lets go of its text (nothing when the
  // page does not exist or is written out already; the page stays held when no folder is
  // open).
  void WriteOut(std::string_view name);
  // The same, with a last change that the writer thread makes to the page before it
  // writes it (at once when no folder is open). A failure there ends the run when the
  // store next waits for the writer. A finish that makes the page from what it holds
  // gives their size as `bytes`, so that the writer's queue counts them.
  void WriteOut(std::string_view name, PageFinish finish, std::size_t bytes = 0);
  // A new page, made by its finish alone, written out at once: as Create and then
  // WriteOut, without holding the empty page on the way (a large site's tree pages).
  void WriteOutNew(std::string_view name, PageFinish finish, std::size_t bytes);
  // The bytes of the pages waiting for the writer thread.
  std::size_t WriterBacklog() const { return writer_->Backlog(); }
  // The bytes that may wait for the writer thread (never less than its own room).
  void SetWriterRoom(std::size_t bytes) {
    writer_->SetQueueLimit(std::max(bytes, PageWriter::kQueueLimit));
  }
  // Forgets every page; pages not yet on disk are not written.
  void Clear();

 private:
  // Brings a page written out early back into memory; the held page, or pages_.end().
  TextMap<std::string>::iterator Held(std::string_view name) const;
  // Gives a page's text to the writer thread for the open folder and notes it written out.
  void HandOver(std::string_view name, std::string text, PageFinish finish, std::size_t bytes);

  // Mutable: reading a page written out early brings it back.
  mutable TextMap<std::string> pages_;
  // Pages written out early -> their file (as text: a path object per page would cost a
  // list of its parts on every page of a large site).
  mutable TextMap<std::string> writtenOut_;
  std::filesystem::path folder_;
  mutable OldFileRemoval oldFiles_;
  std::unique_ptr<PageWriter> writer_ = std::make_unique<PageWriter>();
};

}  // namespace kinweave
