/*
 * Builds the privacy options dialog: the privacy switches, the choice of replacement text, and a
 * list of individuals to treat as living. ENTER and Remove edit settings_.PrivacyNames directly,
 * and ShowCount redraws the list widget from it, so row numbers match vector indexes. The switches
 * reach settings_ only when OK is clicked. ShowEntry lets the main window reopen the dialog on an
 * entry the run could not match.
 */
#include "gui/privacy_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "gui/help_dialog.h"

namespace kinweave {

PrivacyDialog::PrivacyDialog(QWidget* parent, RunSettings& settings,
                             std::filesystem::path programFolder, HelpDialog& description,
                             MessagePresenter present)
    : OptionDialog(parent, "          Privacy Options"),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      present_(std::move(present)) {
  setObjectName("Privacy");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeOptions());
  layout->addWidget(MakeNameList());

  auto* describe = new QPushButton("CLICK FOR PRIVACY DESCRIPTION", this);
  describe->setObjectName("CommandDescription");
  describe->setAutoDefault(false);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("CommandPrivacyOK");
  ok->setAutoDefault(false);
  auto* row = new QHBoxLayout;
  row->addWidget(describe);
  row->addStretch();
  row->addWidget(ok);
  layout->addLayout(row);
  connect(describe, &QPushButton::clicked, &description, &HelpDialog::Open);
  connect(ok, &QPushButton::clicked, this, &PrivacyDialog::CommandPrivacyOK);
}

QWidget* PrivacyDialog::MakeOptions() {
  auto* group = new QGroupBox(this);
  auto* column = new QVBoxLayout(group);
  enable_ = new QCheckBox("Enable privacy options", group);
  enable_->setObjectName("CheckPrivacy");
  column->addWidget(enable_);
  auto* yearRow = new QHBoxLayout;
  birthYear_ = new QLineEdit(group);
  birthYear_->setObjectName("TextBirthYear");
  birthYear_->setMaximumWidth(70);
  yearRow->addWidget(new QLabel("Enter the birth year  to start privacy processing", group));
  yearRow->addWidget(birthYear_);
  yearRow->addStretch();
  column->addLayout(yearRow);
  // The three radio buttons share the group box as parent, so Qt keeps exactly one of them
  // checked.
  private_ = new QRadioButton("Replace birth and marriage data with \"Private\"", group);
  private_->setObjectName("OptionPrivate");
  living_ = new QRadioButton("Replace birth and marriage data with \"Living\"", group);
  living_->setObjectName("OptionLiving");
  blank_ = new QRadioButton("Replace birth and marriage data with \"  \" (blank)", group);
  blank_->setObjectName("OptionBlank");
  private_->setChecked(true);  // as the command line's default
  initials_ = new QCheckBox("Replace first and middle name with initials", group);
  initials_->setObjectName("CheckInitials");
  report_ =
      new QCheckBox("Write a privacy report (privacy-report.txt in the program folder)", group);
  report_->setObjectName("CheckPrivacyReport");
  // The casts give the initializer list a single element type, QWidget*.
  for (QWidget* control : {static_cast<QWidget*>(private_), static_cast<QWidget*>(living_),
                           static_cast<QWidget*>(blank_), static_cast<QWidget*>(initials_),
                           static_cast<QWidget*>(report_)}) {
    column->addWidget(control);
  }
  return group;
}

QWidget* PrivacyDialog::MakeNameList() {
  auto* group = new QGroupBox("Individuals to treat as living", this);
  auto* grid = new QGridLayout(group);
  first_ = new QLineEdit(group);
  first_->setObjectName("TextFirstName");
  middle_ = new QLineEdit(group);
  middle_->setObjectName("TextMiddleName");
  surname_ = new QLineEdit(group);
  surname_->setObjectName("TextSurname");
  const std::pair<const char*, QLineEdit*> boxes[] = {
      {"First name", first_}, {"Middle name", middle_}, {"Surname", surname_}};
  // Each of the three name parts gets its label in row 0 and its box in row 1 of the same column.
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(new QLabel(boxes[i].first, group), 0, i);
    grid->addWidget(boxes[i].second, 1, i);
  }
  auto* enter = new QPushButton("ENTER", group);
  enter->setObjectName("CommandEnter");
  enter->setAutoDefault(false);
  grid->addWidget(enter, 1, 3);
  grid->addWidget(new QLabel("Click ENTER after typing in each name", group), 2, 0, 1, 2);
  count_ = new QLabel(group);
  count_->setObjectName("NameCount");
  grid->addWidget(count_, 2, 2, 1, 2, Qt::AlignRight);
  entries_ = new QListWidget(group);
  entries_->setObjectName("PrivacyNameList");
  entries_->setMaximumHeight(110);
  grid->addWidget(entries_, 3, 0, 1, 3);
  auto* remove = new QPushButton("Remove", group);
  remove->setObjectName("CommandRemove");
  remove->setAutoDefault(false);
  grid->addWidget(remove, 3, 3, Qt::AlignTop);
  connect(enter, &QPushButton::clicked, this, &PrivacyDialog::CommandEnter);
  connect(remove, &QPushButton::clicked, this, &PrivacyDialog::CommandRemove);
  return group;
}

// First showing: the list of living individuals starts empty.
void PrivacyDialog::Load() {
  // Because the list is cleared only on the first showing and the dialog is only ever hidden,
  // names entered stay across later showings.
  settings_.PrivacyNames.clear();
  ShowCount();
}

// The run keeps each person as "first,middle,last", so a comma cannot be part of a name.
void PrivacyDialog::CommandEnter() {
  // The full list is checked first, so a name typed into a full list stays in the boxes.
  if (settings_.PrivacyNames.size() >= kMaxPrivacyNames) {
    present_(
        MessageKind::Notice,
        QString("The list of living individuals is full: it holds %1 names.").arg(kMaxPrivacyNames),
        {});
    return;
  }
  const QString entry = first_->text() + ',' + middle_->text() + ',' + surname_->text();
  // The three parts always add two commas, so any more means one was typed. "Ann", "" and "Lee"
  // give "Ann,,Lee" with two commas, while a surname of "Lee, Jr" gives three and is turned back,
  // with the boxes left as typed.
  if (entry.count(',') != 2) {
    present_(MessageKind::Notice, "A name cannot contain a comma.", {});
    return;
  }
  // Empty parts are kept, so an entry may have a blank first or middle name.
  settings_.PrivacyNames.push_back(entry.toStdString());
  // The boxes are cleared only after a name is taken, ready for the next one.
  first_->clear();
  middle_->clear();
  surname_->clear();
  ShowCount();
}

void PrivacyDialog::CommandPrivacyOK() {
  settings_.CheckPrivacy = enable_->isChecked();
  settings_.CheckInitials = initials_->isChecked();
  settings_.OptionPrivate = private_->isChecked();
  settings_.OptionBlank = blank_->isChecked();
  settings_.OptionLiving = living_->isChecked();
  settings_.TextBirthYear = birthYear_->text().toStdString();
  // The path is empty when the box is unticked; otherwise the report goes to the program folder.
  settings_.PrivacyReportFile =
      report_->isChecked() ? programFolder_ / "privacy-report.txt" : std::filesystem::path();
  hide();
}

// Takes the chosen entry out of the list of living individuals.
void PrivacyDialog::CommandRemove() {
  // currentRow is -1 when nothing is chosen; the upper bound keeps the erase inside the vector.
  const int row = entries_->currentRow();
  if (row < 0 || row >= static_cast<int>(settings_.PrivacyNames.size())) return;
  // Erasing shifts later entries up one row; ShowCount then rebuilds the widget in the same order.
  settings_.PrivacyNames.erase(settings_.PrivacyNames.begin() + row);
  ShowCount();
}

void PrivacyDialog::ShowEntry(int entry) {
  // Open loads the dialog if needed, and ShowCount then refills the list, so entry, an index into
  // settings_.PrivacyNames, names the same row.
  Open();
  ShowCount();
  entries_->setCurrentRow(entry);
}

// The count and the list, as the run will take them.
void PrivacyDialog::ShowCount() {
  // With three names the label reads "3 of ", then kMaxPrivacyNames, then " entered".
  count_->setText(
      QString("%1 of %2 entered").arg(settings_.PrivacyNames.size()).arg(kMaxPrivacyNames));
  // The widget is emptied and refilled from the vector, so its rows stay in the same order as the
  // vector's indexes.
  entries_->clear();
  for (const std::string& entry : settings_.PrivacyNames) {
    entries_->addItem(QString::fromStdString(entry));
  }
}

}  // namespace kinweave
