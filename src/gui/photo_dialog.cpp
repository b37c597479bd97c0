/*
 * Builds the photo options dialog: a plain-text list of photo links, buttons to save, recall,
 * clear and explain that list, and four check boxes. Nothing reaches the shared RunSettings until
 * OK, which copies the boxes and the list and hides the dialog. Save and recall work on the list
 * text alone, converting between the box's LF line ends and CR LF.
 */
#include "gui/photo_dialog.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "gui/help_dialog.h"

namespace kinweave {

PhotoDialog::PhotoDialog(QWidget* parent, RunSettings& settings,
                         std::filesystem::path programFolder, HelpDialog& photoEntryHelp,
                         MessagePresenter present)
    : OptionDialog(parent, "Photo link options"),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      present_(std::move(present)) {
  setObjectName("PhotoOptions");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      "One line per person, each ended by Enter:   First Middle /Surname/ (birth year) = "
      "image1.jpg, $image2.jpg",
      this));
  list_ = new QPlainTextEdit(this);
  list_->setObjectName("PhotoLinksText");
  // A fixed-width font with no wrapping keeps each person on one visible line.
  list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  list_->setMinimumSize(560, 220);
  layout->addWidget(list_);
  layout->addWidget(MakeButtons(photoEntryHelp));

  enable_ = new QCheckBox("Enable photo links", this);
  enable_->setObjectName("PhotoLinksEnable");
  vertical_ = new QCheckBox("Stack photos vertically", this);
  vertical_->setObjectName("PhotoVertical");
  thumbs_ = new QCheckBox("Compact Tree Thumbnails", this);
  thumbs_->setObjectName("CompactThumb");
  media_ = new QCheckBox("Photos from the GEDCOM file's media links", this);
  media_->setObjectName("MediaPhotos");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("PhotoOK");
  ok->setDefault(false);  // Enter belongs to the list
  // Not auto-default either, so Enter in the list never presses OK.
  ok->setAutoDefault(false);
  auto* row = new QHBoxLayout;
  row->addWidget(enable_);
  row->addWidget(vertical_);
  row->addWidget(thumbs_);
  row->addWidget(media_);
  row->addStretch();
  row->addWidget(ok);
  layout->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &PhotoDialog::PhotoOK);
}

QWidget* PhotoDialog::MakeButtons(HelpDialog& photoEntryHelp) {
  auto* buttons = new QWidget(this);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  const std::pair<const char*, const char*> captions[] = {
      {"PhotoLinksSave", "Save current photo links"},
      {"PhotoLinksRecall", "Recall saved photo links"},
      {"PhotoLinksClear", "Clear photo links text"},
      {"PhotoNameHelp", "Photo name help"}};
  // The indexes below follow the order of captions: 0 save, 1 recall, 2 clear, 3 help.
  QPushButton* made[4];
  for (int i = 0; i < 4; ++i) {
    made[i] = new QPushButton(captions[i].second, buttons);
    made[i]->setObjectName(captions[i].first);
    made[i]->setAutoDefault(false);
    row->addWidget(made[i]);
  }
  connect(made[0], &QPushButton::clicked, this, &PhotoDialog::PhotoLinksSave);
  connect(made[1], &QPushButton::clicked, this, &PhotoDialog::PhotoLinksRecall);
  // Clear only empties the box; the stored list changes at the next OK.
  connect(made[2], &QPushButton::clicked, list_, &QPlainTextEdit::clear);
  connect(made[3], &QPushButton::clicked, &photoEntryHelp, &HelpDialog::Open);
  return buttons;
}

std::string PhotoDialog::ListText() const {
  // For example, the lines "A = a.jpg" and "B = b.jpg" become "A = a.jpg\r\nB = b.jpg".
  return list_->toPlainText().replace("\n", "\r\n").toStdString();
}

void PhotoDialog::PhotoLinksSave() {
  // An empty message from SavePhotoLinks means the save worked; anything else is shown as a
  // notice.
  const std::string problem = SavePhotoLinks(ListText(), programFolder_);
  if (problem.empty()) return;
  present_(MessageKind::Notice,
           "The photo links could not be saved: " + QString::fromStdString(problem), {});
}

// A file that cannot be read leaves the list as it is.
void PhotoDialog::PhotoLinksRecall() {
  std::string text;
  if (!RecallPhotoLinks(text, programFolder_)) return;
  // CR LF pairs are turned back into single line breaks for the box.
  list_->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));
}

void PhotoDialog::PhotoOK() {
  settings_.MediaPhotos = media_->isChecked();
  // Media photos turn photo links on even when Enable is not ticked.
  settings_.PhotoLinksEnable = enable_->isChecked() || settings_.MediaPhotos;
  settings_.PhotoVertical = vertical_->isChecked();
  settings_.CompactThumb = thumbs_->isChecked();
  hide();
  settings_.PhotoLinksText = ListText();
}

}  // namespace kinweave
