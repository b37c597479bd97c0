/*
 * Checks that TodayRunDate takes its day from SOURCE_DATE_EPOCH, and that RunDateOf writes the
 * long form with an unpadded day and a four-digit year, and the medium form with a zero-padded day
 * and a two-digit year.
 */
#include "run/run_date.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kinweave {
namespace {

TEST(RunDate, LongAndMediumFormsComeFromSourceDateEpoch) {
  setenv("SOURCE_DATE_EPOCH", "1797033600", 1);  // Saturday 12 December 2026, UTC
  const RunDate date = TodayRunDate();
  // Unset right after the call so that later tests in the same process do not see the variable.
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(date.longForm, "Saturday, Dec 12 2026");
  EXPECT_EQ(date.mediumForm, "12-Dec-26");
}

TEST(RunDate, SingleDigitDayAndYearIn2000s) {
  std::tm day{};
  day.tm_year = 2005 - 1900;
  day.tm_mon = 6;
  day.tm_mday = 4;
  day.tm_wday = 1;
  const RunDate date = RunDateOf(day);
  EXPECT_EQ(date.longForm, "Monday, Jul 4 2005");
  EXPECT_EQ(date.mediumForm, "04-Jul-05");
}

}  // namespace
}  // namespace kinweave
