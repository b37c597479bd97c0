#pragma once

#include <array>
#include <filesystem>

#include "gui/option_dialog.h"
#include "run/run_settings.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kinweave {

class HelpDialog;

// TreeRoot: the tree style, the tree background picture and the roots of trees 2 to 4.
// The background follows its check boxes at once; style and roots are stored by OK.
class TreeRootDialog : public OptionDialog {
  Q_OBJECT
 public:
  TreeRootDialog(QWidget* parent, RunSettings& settings, const std::filesystem::path& programFolder,
                 HelpDialog& rootEntryHelp);

 protected:
  void Load() override;

 private:
  QWidget* MakeStyles();
  QWidget* MakeBackgrounds();
  QWidget* MakeRootNames();
  void BackgroundClicked(int box, bool checked);
  void Root234Clear();
  void TreeRootOk();

  RunSettings& settings_;
  std::filesystem::path programFolder_;
  QRadioButton* classic_;
  QRadioButton* compact_;
  QRadioButton* vertical_;
  std::array<QCheckBox*, 5> backgrounds_{};
  std::array<QLabel*, 5> swatches_{};                 // tbg.jpg, tree1.jpg .. tree4.jpg
  std::array<std::array<QLineEdit*, 3>, 5> names_{};  // trees 2..4: first, middle, last
};

}  // namespace kinweave
