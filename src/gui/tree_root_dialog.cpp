/*
 * Builds the tree-root options dialog from three group boxes: style samples with radio buttons,
 * five background check boxes with picture swatches, and a grid of name fields for the roots of
 * trees 2 to 4. Load fills the swatches from support files in the program folder and sets the
 * controls from the settings. The background check boxes write the settings immediately through
 * BackgroundClicked, while TreeRootOk copies the style and root names only when OK is pressed.
 */
#include "gui/tree_root_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/help_dialog.h"
#include "gui/style_sample.h"
#include "pages/output_names.h"

namespace kinweave {
namespace {

// Ties each background check box to its picture, its support file and the RunSettings flag it
// sets; the flag is held as a pointer to a bool member so that BackgroundClicked can write any of
// the five in one loop.
struct BackgroundBox {
  const char* name;     // the control
  const char* caption;  // the picture it selects
  int supportNumber;    // the support file that holds the picture
  bool RunSettings::*choice;
};

constexpr BackgroundBox kBackgroundBoxes[] = {
    {"LargeTree", "tbg.jpg", 62, &RunSettings::LargeTree},
    {"Tree1", "tree1.jpg", 63, &RunSettings::Tree1},
    {"Tree2", "tree2.jpg", 57, &RunSettings::Tree2},
    {"Tree3", "tree3.jpg", 23, &RunSettings::Tree3},
    {"Tree4", "tree4.jpg", 60, &RunSettings::Tree4},
};

// Suffixes of the name fields' object names, so tree 3's middle-name field is named
// Tree3MiddleName.
constexpr const char* kNameParts[] = {"FirstName", "MiddleName", "LastName"};

// A swatch of the background picture from its support file; none when it is missing.
void ShowSwatch(QLabel& swatch, const std::filesystem::path& programFolder, int supportNumber) {
  const QString file =
      QString::fromStdString((programFolder / SupportFileName(supportNumber)).string());
  const QPixmap picture(file, "JPG");
  // A missing or unreadable file gives a null pixmap and leaves the label empty; otherwise the
  // top-left 34 by 22 pixels fit inside the 36 by 24 framed label.
  if (!picture.isNull()) swatch.setPixmap(picture.copy(0, 0, 34, 22));
}

}  // namespace

TreeRootDialog::TreeRootDialog(QWidget* parent, RunSettings& settings,
                               const std::filesystem::path& programFolder,
                               HelpDialog& rootEntryHelp)
    : OptionDialog(parent, "     Tree background, tree style,  tree root options"),
      settings_(settings),
      programFolder_(programFolder) {
  setObjectName("TreeRoot");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeStyles());
  layout->addWidget(MakeBackgrounds());
  layout->addWidget(MakeRootNames());

  auto* buttons = new QHBoxLayout;
  auto* help = new QPushButton("Root name entry help", this);
  help->setObjectName("CommandRootEntryHelp");
  auto* clear = new QPushButton("Clear name fields", this);
  clear->setObjectName("Root234Clear");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("TreeRootOk");
  // As the default button, OK answers the Enter key.
  ok->setDefault(true);
  buttons->addWidget(help);
  buttons->addWidget(clear);
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);

  connect(help, &QPushButton::clicked, &rootEntryHelp, &HelpDialog::Open);
  connect(clear, &QPushButton::clicked, this, &TreeRootDialog::Root234Clear);
  connect(ok, &QPushButton::clicked, this, &TreeRootDialog::TreeRootOk);
}

QWidget* TreeRootDialog::MakeStyles() {
  auto* group = new QGroupBox("Tree style", this);
  auto* grid = new QGridLayout(group);
  classic_ = new QRadioButton("Classic", group);
  compact_ = new QRadioButton("Compact", group);
  vertical_ = new QRadioButton("Vertical", group);
  // Pairs each radio button with the style its sample draws; the three buttons share the group box
  // as parent, so Qt makes them mutually exclusive.
  const std::pair<QRadioButton*, TreeStyle> styles[] = {{classic_, TreeStyle::Classic},
                                                        {compact_, TreeStyle::Compact},
                                                        {vertical_, TreeStyle::Vertical}};
  const char* pictures[] = {"PictureClassic", "PictureCompact", "PictureVertical"};
  const char* buttons[] = {"Classic", "Compact", "Vertical"};
  for (int i = 0; i < 3; ++i) {
    auto* sample = new StyleSample(styles[i].second, group);
    sample->setObjectName(pictures[i]);
    styles[i].first->setObjectName(buttons[i]);
    grid->addWidget(sample, 0, i);
    grid->addWidget(styles[i].first, 1, i, Qt::AlignHCenter);
  }
  auto* hint = new QLabel(
      "Classic draws wide boxes joined by lines; Compact fits more on a page and can show "
      "photo thumbnails; Vertical puts the root at the foot of the page.",
      group);
  hint->setWordWrap(true);
  grid->addWidget(hint, 2, 0, 1, 3);
  return group;
}

QWidget* TreeRootDialog::MakeBackgrounds() {
  auto* group = new QGroupBox("Tree background picture", this);
  auto* row = new QHBoxLayout(group);
  for (int i = 0; i < 5; ++i) {
    const BackgroundBox& box = kBackgroundBoxes[i];
    auto* check = new QCheckBox(box.caption, group);
    check->setObjectName(box.name);
    backgrounds_[i] = check;
    auto* swatch = new QLabel(group);
    swatch->setFixedSize(36, 24);
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatches_[i] = swatch;
    row->addWidget(swatch);
    row->addWidget(check);
    row->addSpacing(6);
    // The index is captured by value, so each box reports its own position in kBackgroundBoxes.
    connect(check, &QCheckBox::clicked, this,
            [this, i](bool checked) { BackgroundClicked(i, checked); });
  }
  row->addStretch();
  return group;
}

QWidget* TreeRootDialog::MakeRootNames() {
  auto* group = new QGroupBox("Root individuals of trees 2, 3 and 4", this);
  auto* grid = new QGridLayout(group);
  const char* headings[] = {"First Name", "Middle Name", "Last Name"};
  for (int part = 0; part < 3; ++part)
    grid->addWidget(new QLabel(headings[part], group), 0, part + 1);
  // Grid rows are tree - 1 (1 to 3) below the heading row, and names_ is indexed by the tree
  // number itself, so its entries 0 and 1 stay null.
  for (int tree = 2; tree <= 4; ++tree) {
    grid->addWidget(new QLabel(QString("Tree %1").arg(tree), group), tree - 1, 0);
    for (int part = 0; part < 3; ++part) {
      auto* box = new QLineEdit(group);
      box->setObjectName(QString("Tree%1%2").arg(tree).arg(kNameParts[part]));
      names_[tree][part] = box;
      grid->addWidget(box, tree - 1, part + 1);
    }
  }
  auto* hint = new QLabel(
      "A tree whose root is left blank or matches nobody is not generated. A birth year in "
      "parentheses after the last name, as in Smith(1867), tells apart people of the same "
      "name.",
      group);
  hint->setWordWrap(true);
  grid->addWidget(hint, 4, 0, 1, 4);
  return group;
}

// First showing: Compact style, the large-tree background, and the stored roots. The
// swatches come from the support files, which are in place by now.
void TreeRootDialog::Load() {
  for (int i = 0; i < 5; ++i)
    ShowSwatch(*swatches_[i], programFolder_, kBackgroundBoxes[i].supportNumber);
  compact_->setChecked(true);
  // Takes the same path as a click on the first box, so the settings' background flags are also
  // reset to LargeTree alone, not only the check boxes.
  BackgroundClicked(0, true);
  for (int tree = 2; tree <= 4; ++tree) {
    names_[tree][0]->setText(QString::fromStdString(settings_.RootFirstName[tree]));
    names_[tree][1]->setText(QString::fromStdString(settings_.RootMiddleName[tree]));
    names_[tree][2]->setText(QString::fromStdString(settings_.RootLastName[tree]));
  }
}

// Checking a box makes it the one tree background; unchecking changes nothing else.
void TreeRootDialog::BackgroundClicked(int box, bool checked) {
  if (!checked) return;
  for (int i = 0; i < 5; ++i) {
    // Only the clicked box stays checked and exactly one settings flag is true; setChecked emits
    // no clicked signal, so this loop does not re-enter the method.
    backgrounds_[i]->setChecked(i == box);
    settings_.*kBackgroundBoxes[i].choice = i == box;
  }
}

void TreeRootDialog::Root234Clear() {
  for (int tree = 2; tree <= 4; ++tree) {
    // Clears only the fields; the stored roots change only when OK is pressed.
    for (QLineEdit* box : names_[tree]) box->clear();
  }
}

void TreeRootDialog::TreeRootOk() {
  // Hides first, then stores the roots of trees 2 to 4 as typed and the three style flags from the
  // radio buttons, of which at most one is checked.
  hide();
  for (int tree = 2; tree <= 4; ++tree) {
    settings_.RootFirstName[tree] = names_[tree][0]->text().toStdString();
    settings_.RootMiddleName[tree] = names_[tree][1]->text().toStdString();
    settings_.RootLastName[tree] = names_[tree][2]->text().toStdString();
  }
  settings_.Classic = classic_->isChecked();
  settings_.Compact = compact_->isChecked();
  settings_.Vertical = vertical_->isChecked();
}

}  // namespace kinweave
