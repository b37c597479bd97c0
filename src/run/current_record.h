#pragma once

#include <string>

#include "run/integers.h"

namespace kinweave {

// The parsed values of the record being processed, overwritten for every record and read
// by every page step during that record.
struct CurrentRecord {
  Integer CurrentPerson = 0;
  Long CurrentParentFamily = 0;
  std::string RecordText;

  std::string DisplayName, GivenName1, GivenName2, Surname, Sex;

  std::string BirthDateText, BirthPlace, BirthYear, BirthTown, BirthRegion, BirthPlaceShort;
  std::string ChrDateText, ChrPlace;
  std::string DeathDateText, DeathPlace, DeathYear, DeathTown, DeathRegion, DeathPlaceShort;

  Integer CurrentHusband = 0;
  Integer CurrentWife = 0;
  std::string MarriageDateText, MarriagePlace;
};

}  // namespace kinweave
