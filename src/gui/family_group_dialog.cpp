/*
 * Builds the FamilyGroup options window: five check boxes, each with a grey note below it, and an
 * OK button. The descendant tree, stats and no-age-stats boxes reach the settings only when OK is
 * clicked, which also hides the window. The two map boxes write to the settings at each click.
 * Load turns both map boxes off, in the boxes and in the settings.
 */
#include "gui/family_group_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinweave {

FamilyGroupDialog::FamilyGroupDialog(QWidget* parent, RunSettings& settings)
    : OptionDialog(parent,
                   "        Family Group Descendant Trees, GEDCOM Maps and Stats Output Options"),
      settings_(settings) {
  setObjectName("FamilyGroup");
  // Parented to this dialog, the layout becomes layout(). AddBox and the OK row both add to it, so
  // it must exist before the first AddBox.
  new QVBoxLayout(this);
  descTree_ = AddBox("CheckDescTree", "Enable Family Group Descendant Tree output",
                     "Each family group page shows the family's descendants as a tree "
                     "instead of the classic list of children.");
  stats_ = AddBox("GedcomStatsCheck", "Enable GEDCOM Stats output",
                  "A page of name and age statistics: the most frequent given names and "
                  "surnames, life spans and ages at marriage.");
  noAgeStats_ = AddBox("NoAgeStats", "Do not include age stats when outputting GEDCOM stats.",
                       "Leaves the ages out of the statistics page.");
  mapUsa_ = AddBox("MapUSA", "Enable GEDCOM Map (USA) output",
                   "A map of the United States shaded by the number of births in each "
                   "state.");
  mapEuro_ = AddBox("MapEuro", "Enable GEDCOM Map (Europe) output",
                    "A map of Europe shaded by the number of births in each country.");

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("FamilyGroupOK");
  ok->setDefault(true);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  // The cast holds because the dialog's layout was made as a QVBoxLayout at the start of the
  // constructor.
  static_cast<QVBoxLayout*>(layout())->addLayout(row);

  connect(ok, &QPushButton::clicked, this, &FamilyGroupDialog::FamilyGroupOK);
  // These two store at once; closing the window without OK still keeps a map click.
  connect(mapUsa_, &QCheckBox::clicked, this, [this](bool on) { settings_.MapUSA = on; });
  connect(mapEuro_, &QCheckBox::clicked, this, [this](bool on) { settings_.MapEuro = on; });
}

QCheckBox* FamilyGroupDialog::AddBox(const char* name, const char* caption,
                                     const char* explanation) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(name);
  auto* note = new QLabel(explanation, this);
  note->setWordWrap(true);
  note->setIndent(24);
  // The placeholder-text colour greys the note so it reads apart from the caption.
  note->setForegroundRole(QPalette::PlaceholderText);
  layout()->addWidget(box);
  layout()->addWidget(note);
  return box;
}

// First showing: both maps off.
void FamilyGroupDialog::Load() {
  // Each Load drops any map choice clicked before.
  mapUsa_->setChecked(false);
  mapEuro_->setChecked(false);
  settings_.MapUSA = false;
  settings_.MapEuro = false;
}

void FamilyGroupDialog::FamilyGroupOK() {
  // Without OK, these three settings keep their old values even when the boxes were changed.
  settings_.CheckDescTree = descTree_->isChecked();
  settings_.GedcomStatsCheck = stats_->isChecked();
  settings_.NoAgeStats = noAgeStats_->isChecked();
  hide();
}

}  // namespace kinweave
