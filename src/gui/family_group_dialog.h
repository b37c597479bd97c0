#pragma once

#include "gui/option_dialog.h"
#include "run/run_settings.h"

class QCheckBox;

namespace kinweave {

// FamilyGroup: descendant tree group pages and statistics, stored by OK; the two map
// boxes are stored as they are clicked.
class FamilyGroupDialog : public OptionDialog {
  Q_OBJECT
 public:
  FamilyGroupDialog(QWidget* parent, RunSettings& settings);

 protected:
  void Load() override;

 private:
  QCheckBox* AddBox(const char* name, const char* caption, const char* explanation);
  void FamilyGroupOK();

  RunSettings& settings_;
  QCheckBox* descTree_;
  QCheckBox* stats_;
  QCheckBox* noAgeStats_;
  QCheckBox* mapUsa_;
  QCheckBox* mapEuro_;
};

}  // namespace kinweave
