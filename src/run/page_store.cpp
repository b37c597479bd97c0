/*
 * Holds pages as strings in pages_. A page written out early becomes a name-to-file entry in
 * writtenOut_, so each name sits in one map at a time. Reads and changes go through Held, which
 * waits for the writer thread and reads a written-out page back into memory. WriteOut and HandOver
 * pass a page's text to the PageWriter queue. HandOver first waits for the old site's files to be
 * removed, so that no new page is deleted along with them.
 */
#include "run/page_store.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "run/run_abort.h"

namespace kinweave {

bool PageStore::Exists(std::string_view name) const {
  return pages_.find(name) != pages_.end() || writtenOut_.find(name) != writtenOut_.end();
}

TextMap<std::string>::iterator PageStore::Held(std::string_view name) const {
  const auto page = pages_.find(name);
  if (page != pages_.end()) return page;
  const auto out = writtenOut_.find(name);
  if (out == writtenOut_.end()) return pages_.end();
  // Finish lets any queued write of this file land before the file is read, and rethrows a writer
  // failure.
  writer_->Finish();
  std::ifstream in(out->second, std::ios::binary);
  if (!in) throw RunError(kErrFileNotFound, "cannot read " + out->second);
  std::ostringstream whole;
  whole << in.rdbuf();
  writtenOut_.erase(out);
  return pages_.emplace(std::string(name), whole.str()).first;
}

const std::string& PageStore::Read(std::string_view name) const {
  const auto page = Held(name);
  if (page == pages_.end())
    throw RunError(kErrFileNotFound, "page not found: " + std::string(name));
  return page->second;
}

std::string& PageStore::Edit(std::string_view name) {
  const auto page = Held(name);
  if (page == pages_.end())
    throw RunError(kErrFileNotFound, "page not found: " + std::string(name));
  return page->second;
}

std::string& PageStore::Create(std::string_view name) {
  // Bringing a written-out page back drops its writtenOut_ entry, so the replaced page is held in
  // one place only.
  Held(name);
  std::string& page = pages_[std::string(name)];
  page.clear();
  return page;
}

void PageStore::Write(std::string_view name, std::string_view text) {
  Held(name);
  std::string& page = pages_[std::string(name)];
  page.assign(text);
  page += "\r\n";
}

void PageStore::Append(std::string_view name, std::string_view text) {
  // The earlier text comes back first, so the append extends it as a file append would.
  Held(name);
  pages_[std::string(name)].append(text);
}

void PageStore::Delete(std::string_view name) {
  const auto page = pages_.find(name);
  if (page != pages_.end()) pages_.erase(page);
  const auto out = writtenOut_.find(name);
  if (out == writtenOut_.end()) return;
  // A queued write of this page would recreate the file after its removal, so the writer is
  // drained first.
  writer_->Finish();
  std::error_code ignored;  // a page file that is gone already is deleted
  std::filesystem::remove(out->second, ignored);
  writtenOut_.erase(out);
}

void PageStore::WriteTo(const std::filesystem::path& folder) {
  const std::filesystem::path open = std::exchange(folder_, folder);
  // In name order, so that a failing folder always names the same first page.
  std::vector<std::string> names;
  names.reserve(pages_.size());
  // Names are copied first because WriteOut erases each page from pages_ as it hands the page
  // over.
  for (const auto& page : pages_) names.push_back(page.first);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) WriteOut(name);
  folder_ = open;
  writer_->Finish();
}

void PageStore::Clear() {
  // Drops the queued pages and waits for the page under way, so that nothing is written once the
  // maps are emptied.
  writer_->Discard();
  pages_.clear();
  writtenOut_.clear();
  folder_.clear();
}

void PageStore::OpenFolder(const std::filesystem::path& folder,
                           std::vector<std::filesystem::path> oldFiles) {
  folder_ = folder;
  oldFiles_.Start(std::move(oldFiles));
}

void PageStore::WriteOut(std::string_view name) {
  WriteOut(name, nullptr);
}

void PageStore::WriteOut(std::string_view name, PageFinish finish, std::size_t bytes) {
  const auto page = pages_.find(name);
  if (page == pages_.end()) return;
  if (folder_.empty()) {  // no folder open: the page stays held, finished
    if (finish) finish(page->second);
    return;
  }
  // HandOver copies the name into the file path and into writtenOut_ before the erase frees
  // page->first.
  HandOver(page->first, std::move(page->second), std::move(finish), bytes);
  pages_.erase(page);
}

void PageStore::HandOver(std::string_view name, std::string text, PageFinish finish,
                         std::size_t bytes) {
  const std::filesystem::path file = folder_ / name;
  AwaitOldFiles();
  writer_->Submit(file, std::move(text), std::move(finish), bytes);
  writtenOut_.emplace(std::string(name), file.native());
}

void PageStore::WriteOutNew(std::string_view name, PageFinish finish, std::size_t bytes) {
  // A page that is held or already written out must lose its old text and entry, which Create and
  // WriteOut handle; only a name new to both maps skips holding an empty page.
  if (folder_.empty() || pages_.find(name) != pages_.end() ||
      writtenOut_.find(name) != writtenOut_.end()) {
    Create(name);
    WriteOut(name, std::move(finish), bytes);
    return;
  }
  HandOver(name, std::string(), std::move(finish), bytes);
}

}  // namespace kinweave
