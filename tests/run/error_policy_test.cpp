// The procedure codes of run/error_policy.h: each names one procedure, so a message's code
// says where a run failed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "test_support.h"

namespace kinweave {
namespace {
namespace fs = std::filesystem;

using testing::ReadFile;

const fs::path kSource = KINWEAVE_SOURCE;

// Constant name -> code, as the header declares them.
std::map<std::string, std::string> DeclaredCodes() {
  static const std::regex kConstant(R"re(std::string_view (k\w+) = "([^"]*)";)re");
  const std::string header = ReadFile(kSource / "run" / "error_policy.h");
  std::map<std::string, std::string> codes;
  for (auto it = std::sregex_iterator(header.begin(), header.end(), kConstant);
       it != std::sregex_iterator(); ++it) {
    codes[(*it)[1]] = (*it)[2];
  }
  return codes;
}

TEST(ProcedureCodes, NoTwoProceduresShareACode) {
  const std::map<std::string, std::string> codes = DeclaredCodes();
  ASSERT_GT(codes.size(), 50u) << "the header's constants were not found";
  std::map<std::string, std::string> owner;
  for (const auto& [name, code] : codes) {
    EXPECT_FALSE(code.empty()) << name;
    const auto [at, fresh] = owner.emplace(code, name);
    EXPECT_TRUE(fresh) << code << " names both " << at->second << " and " << name;
  }
}

// Each code is used at one place in the code, and no guarded procedure spells its code out.
TEST(ProcedureCodes, EachCodeIsUsedAtOnePlace) {
  std::map<std::string, int> uses;
  for (const auto& [name, code] : DeclaredCodes()) uses[name] = 0;
  static const std::regex kUse(R"(codes::(k\w+))");
  static const std::regex kLiteral(R"re((Guarded\([^,\[]*|FileGroupPages\(run, )")re");
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string text = ReadFile(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kUse);
         it != std::sregex_iterator(); ++it) {
      ++uses[(*it)[1]];
    }
    std::smatch literal;
    EXPECT_FALSE(std::regex_search(text, literal, kLiteral))
        << entry.path() << ": " << literal.str();
  }
  for (const auto& [name, count] : uses) EXPECT_EQ(count, 1) << "codes::" << name;
}

}  // namespace
}  // namespace kinweave
