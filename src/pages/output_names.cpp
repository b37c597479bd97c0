#include "pages/output_names.h"

namespace kinweave {
namespace {

std::string Named(std::string_view prefix, long number, std::string_view ext) {
  return std::string(prefix) + std::to_string(number) + std::string(ext);
}

std::string Named(std::string_view name, std::string_view ext) {
  return std::string(name) + std::string(ext);
}

}  // namespace

std::string MasterIndexPageName(std::string_view ext) {
  return Named("kwvindex", ext);
}

std::string LetterPageName(char letter, std::string_view ext) {
  return "ip" + std::string(1, letter) + std::string(ext);
}

std::string GroupPageName(long family, std::string_view ext) {
  return Named("gp", family, ext);
}

std::string GroupBlockFileName(long family, std::string_view ext) {
  return Named("gp", family - family % 5, ext);
}

std::string GroupPageLink(long family, std::string_view ext) {
  return GroupBlockFileName(family, ext) + "#head" + std::to_string(family % 5);
}

std::string TreePageName(int tree, long page, std::string_view ext) {
  return Named(tree == 1 ? std::string("tp") : "t" + std::to_string(tree) + "p", page, ext);
}

std::string NotePageName(long page, std::string_view ext) {
  return Named("np", page, ext);
}
std::string SourcePageName(long page, std::string_view ext) {
  return Named("sp", page, ext);
}

std::string PhotoPageName(std::string_view firstImage, std::string_view ext) {
  const std::size_t dot = firstImage.rfind('.');
  return Named(dot == std::string_view::npos ? firstImage : firstImage.substr(0, dot), ext);
}

std::string SurnameFrequencyPageName(std::string_view ext) {
  return Named("surnfreq", ext);
}
std::string SurnameCountPageName(std::string_view ext) {
  return Named("srncount", ext);
}
std::string StatisticsPageName(std::string_view ext) {
  return Named("gedstats", ext);
}
std::string UsaMapPageName(std::string_view ext) {
  return Named("statsmap", ext);
}
std::string EuropeMapPageName(std::string_view ext) {
  return Named("euromap", ext);
}

std::string SupportFileName(int number) {
  return Named("kinwvr", number, ".kwd");
}
std::string FirstRunCopyName(int number) {
  return Named("kinwvr", number, ".kwc");
}

}  // namespace kinweave
