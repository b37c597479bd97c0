/*
 * Builds the main window from six stacked sections, makes the help and option dialogs that share
 * its RunSettings, and connects every button to them. StartUp fills the boxes from what the run
 * layer restores. RUN merges the boxes with what the dialogs stored, hands the result to the run
 * driver with a QtUi that draws on the progress bar and its text, and uses the outcome to decide
 * whether the window stays open. While a run lasts, every button made by MakeButton is disabled
 * and closing is refused. Closing empties the output of a root-not-found run and emits
 * ProgramEnded with the exit status.
 */
#include "gui/kinweave_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <utility>

#include "app/front_end.h"
#include "app/output_folder.h"
#include "gui/family_group_dialog.h"
#include "gui/file_panel.h"
#include "gui/help_dialog.h"
#include "gui/help_texts.h"
#include "gui/photo_dialog.h"
#include "gui/privacy_dialog.h"
#include "gui/progress_picture.h"
#include "gui/qt_ui.h"
#include "gui/tree_root_dialog.h"
#include "run/run.h"

namespace kinweave {
namespace fs = std::filesystem;
namespace {

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

// Reads the box as it stands, untrimmed, converted to UTF-8 as QString::toStdString does.
std::string ToStd(const QLineEdit* box) {
  return box->text().toStdString();
}

// Headings that were spaced out with blanks to sit over a row of boxes: one part per box,
// so that each lines up with its box in any font.
void AddHeadings(QGridLayout& grid, int row, const QString& spaced, QWidget* parent) {
  // Splits on runs of two or more blanks and drops empty parts, so the leading blanks vanish while
  // a single blank stays inside a heading: "   Banner     Email address    Home page" gives
  // Banner, Email address and Home page in columns 0, 1 and 2.
  const QStringList parts = spaced.split(QRegularExpression(" {2,}"), Qt::SkipEmptyParts);
  for (int column = 0; column < parts.size(); ++column) {
    grid.addWidget(new QLabel(parts[column], parent), row, column, Qt::AlignHCenter);
  }
}

QLabel* MakeLabel(const char* name, const QString& caption, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// The order of the steps matters: each Make...Section fills member pointers, so all of them must
// run before ui_ is made and before the buttons are connected.
KinweaveForm::KinweaveForm(fs::path programFolder, MessagePresenter present)
    : programFolder_(std::move(programFolder)), present_(std::move(present)) {
  setObjectName("KinweaveForm");
  setWindowTitle(QStringLiteral("KinWeave " KINWEAVE_VERSION));
  // Without a presenter, messages go to message boxes over this window. A Final message, which is
  // the finished run's summary, also gets a button for the site, read from frontPage_ when the box
  // is shown.
  if (!present_) {
    present_ = [this](MessageKind kind, const QString& text, const QString& detail) {
      ShowMessageBox(this, kind, text, detail,
                     kind == MessageKind::Final ? SiteFrontPage() : QString());
    };
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeFileSection());
  layout->addWidget(MakeLinkSection());
  layout->addWidget(MakeBackgroundSection());
  layout->addWidget(MakeRootSection());
  layout->addWidget(MakeOutputSection());
  layout->addWidget(MakeRunSection());
  // QtUi takes the progress picture and its text label, both made by MakeRunSection, so this line
  // must come after it.
  ui_ = std::make_unique<QtUi>(*bar_, *progressText_, present_);
  // The dialogs come before ConnectButtons, which connects to their pointers, and after every
  // MakeButton call, because ConnectButtons looks the buttons up by object name.
  MakeDialogs();
  ConnectButtons();
  files_->SetFolder(FromStd(programFolder_.string()));
  // The size is fixed only once every section is laid out, so the window keeps the size its
  // contents ask for.
  setFixedSize(sizeHint());
}

KinweaveForm::~KinweaveForm() = default;

// Every button made here is listed in windowButtons_, so SetRunning disables it during a run, RUN
// and EXIT included.
QPushButton* KinweaveForm::MakeButton(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  windowButtons_.push_back(button);
  return button;
}

QLineEdit* KinweaveForm::MakeBox(const char* name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  return box;
}

QWidget* KinweaveForm::MakeFileSection() {
  auto* section = new QWidget(this);
  auto* column = new QVBoxLayout(section);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(MakeLabel(
      "Label11",
      "Select a file by double-clicking drive and directory, then clicking on the GEDCOM file.",
      section));
  files_ = new FilePanel(section);
  files_->setFixedHeight(150);
  column->addWidget(files_);
  auto* row = new QHBoxLayout;
  fileSelected_ = MakeBox("FileSelected");
  // Read-only, so only FileClicked and the folder-change handler change it; CaptureSettings reads
  // it only to see whether it is empty.
  fileSelected_->setReadOnly(true);
  row->addWidget(MakeLabel("Label24", "File Selected", section));
  row->addWidget(fileSelected_);
  column->addLayout(row);
  return section;
}

QWidget* KinweaveForm::MakeLinkSection() {
  auto* section = new QWidget(this);
  auto* grid = new QGridLayout(section);
  grid->setContentsMargins(0, 6, 0, 0);
  // AddHeadings splits this string into one heading for each box column below it.
  AddHeadings(
      *grid, 0,
      "          Banner                            Email address                   Home page",
      section);
  banner_ = MakeBox("Banner");
  email_ = MakeBox("EmailAddr");
  homePage_ = MakeBox("HomePage");
  grid->addWidget(banner_, 1, 0);
  grid->addWidget(email_, 1, 1);
  grid->addWidget(homePage_, 1, 2);
  grid->addWidget(MakeButton("BannerHomeOptions", "Banner, Email address, Home page options"), 2, 0,
                  1, 3, Qt::AlignLeft);
  return section;
}

QWidget* KinweaveForm::MakeBackgroundSection() {
  auto* section = new QWidget(this);
  auto* grid = new QGridLayout(section);
  grid->setContentsMargins(0, 6, 0, 0);
  grid->addWidget(MakeLabel("Label5", "Index background", section), 0, 0, Qt::AlignHCenter);
  grid->addWidget(MakeLabel("Label6", "Group background", section), 0, 1, Qt::AlignHCenter);
  grid->addWidget(MakeLabel("Label4", "Tree background", section), 0, 2, Qt::AlignHCenter);
  indexBackground_ = MakeBox("IndexBackground");
  groupBackground_ = MakeBox("GroupBackground");
  treeBackground_ = MakeBox("TreeBackground");
  grid->addWidget(indexBackground_, 1, 0);
  grid->addWidget(groupBackground_, 1, 1);
  grid->addWidget(treeBackground_, 1, 2);
  grid->addWidget(MakeButton("BackGroundChoices", "Index, Group and Tree background options"), 2, 0,
                  1, 3, Qt::AlignLeft);
  return section;
}

QWidget* KinweaveForm::MakeRootSection() {
  auto* group = new QGroupBox("Tree 1 root individual selection", this);
  group->setObjectName("Label2");
  auto* grid = new QGridLayout(group);
  firstName_ = MakeBox("FirstNameText");
  middleName_ = MakeBox("MiddleNameText");
  lastName_ = MakeBox("LastNameText");
  grid->addWidget(firstName_, 0, 0);
  grid->addWidget(middleName_, 0, 1);
  grid->addWidget(lastName_, 0, 2);
  AddHeadings(
      *grid, 1,
      "           First Name                    Middle Name                        Last Name",
      group);
  // trimmed() drops the leading blanks, because the label is centred across the three columns
  // anyway.
  auto* hint = MakeLabel(
      "Label10",
      QString("                                     ( One or more fields may be left blank )")
          .trimmed(),
      group);
  grid->addWidget(hint, 2, 0, 1, 3, Qt::AlignHCenter);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(MakeButton("ClearAllFields", "Clear name fields"));
  buttons->addWidget(MakeButton("RootNameHelp", "Root name help"));
  buttons->addStretch();
  buttons->addWidget(
      MakeButton("TreeRootOptions", "Tree background, Tree style,  Tree root options"));
  grid->addLayout(buttons, 3, 0, 1, 3);
  return group;
}

QWidget* KinweaveForm::MakeOutputSection() {
  auto* group = new QGroupBox("Output Options", this);
  group->setObjectName("Label1");
  auto* grid = new QGridLayout(group);
  grid->addWidget(
      MakeButton("FGDescTree", "Family Group Descendant Trees,  GEDCOM Maps, Name/Age Stats"), 0, 0,
      1, 2);
  grid->addWidget(MakeButton("PhotoOption", "Photos, Thumbnails"), 0, 2);
  grid->addWidget(MakeButton("PrivacyOptions", "Privacy"), 0, 3);
  notes_ = new QCheckBox("Notes", group);
  notes_->setObjectName("CheckNote");
  sources_ = new QCheckBox("Sources", group);
  sources_->setObjectName("CheckSour");
  htmlExt_ = new QCheckBox(".html file extensions", group);
  htmlExt_->setObjectName("HtmlExt");
  search_ = new QCheckBox("Search page", group);
  search_->setObjectName("CheckSearch");
  search_->setToolTip("A search page that finds anyone by name or year as the visitor types");
  grid->addWidget(notes_, 1, 0);
  grid->addWidget(sources_, 1, 1);
  grid->addWidget(htmlExt_, 1, 2);
  grid->addWidget(search_, 1, 3);
  return group;
}

QWidget* KinweaveForm::MakeRunSection() {
  auto* section = new QWidget(this);
  auto* grid = new QGridLayout(section);
  grid->setContentsMargins(0, 6, 0, 0);
  // RUN and EXIT are made through MakeButton too, so they are disabled with the rest during a run.
  run_ = MakeButton("cmdRun", "RUN");
  exit_ = MakeButton("cmdExit", "EXIT");
  for (QPushButton* button : {run_, exit_}) {
    button->setMinimumSize(90, 34);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
  }
  // The run's QtUi draws progress on the bar and the text label under it; the labels 0 and 100
  // stand at the two ends of the bar.
  bar_ = new ProgressPicture(section);
  bar_->setObjectName("Picture1");
  progressText_ = MakeLabel("Picture2", QString(), section);
  progressText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // RUN and EXIT span both rows, beside the bar and the text under it.
  grid->addWidget(run_, 0, 0, 2, 1);
  grid->addWidget(exit_, 0, 1, 2, 1);
  grid->addWidget(MakeLabel("Label7", "0", section), 0, 2);
  grid->addWidget(bar_, 0, 3);
  grid->addWidget(MakeLabel("Label8", "100", section), 0, 4);
  grid->addWidget(progressText_, 1, 3);
  // Only the bar's column stretches, so the bar takes the window's spare width.
  grid->setColumnStretch(3, 1);
  grid->setColumnMinimumWidth(2, 0);
  return section;
}

void KinweaveForm::MakeDialogs() {
  const QString folder = FromStd(programFolder_.string());
  // The help dialogs are made first because the tree root, photo and privacy dialogs take
  // references to them for their own help buttons.
  bannerHome_ = new HelpDialog(this, "        Banner, EMail, Home options", BannerHomeHelp(folder));
  backgroundOptions_ = new HelpDialog(this, "          Index, Group and Tree background options",
                                      BackgroundHelp(folder));
  rootEntryHelp_ = new HelpDialog(this, "       Root Name Entry Help", RootEntryHelp());
  photoEntryHelp_ = new HelpDialog(this, "Photo name help", PhotoEntryHelp(folder));
  privacyDescription_ = new HelpDialog(this, "Privacy description", PrivacyDescription());
  bannerHome_->setObjectName("BannerHome");
  backgroundOptions_->setObjectName("BackgroundOptions");
  rootEntryHelp_->setObjectName("RootEntryHelp");
  photoEntryHelp_->setObjectName("PhotoEntryHelp");
  privacyDescription_->setObjectName("PrivacyDescription");
  // The four option dialogs hold settings_ by reference, so whatever their OK buttons store is
  // already there when CaptureSettings copies it.
  treeRoot_ = new TreeRootDialog(this, settings_, programFolder_, *rootEntryHelp_);
  familyGroup_ = new FamilyGroupDialog(this, settings_);
  photoOptions_ = new PhotoDialog(this, settings_, programFolder_, *photoEntryHelp_, present_);
  privacy_ = new PrivacyDialog(this, settings_, programFolder_, *privacyDescription_, present_);
}

void KinweaveForm::ConnectButtons() {
  // Each pair names a button by the object name MakeButton gave it, together with the dialog it
  // opens. Every dialog here is an OptionDialog, so Open loads it on its first showing.
  const std::pair<const char*, OptionDialog*> opens[] = {
      {"BannerHomeOptions", bannerHome_}, {"BackGroundChoices", backgroundOptions_},
      {"TreeRootOptions", treeRoot_},     {"FGDescTree", familyGroup_},
      {"PhotoOption", photoOptions_},     {"PrivacyOptions", privacy_},
      {"RootNameHelp", rootEntryHelp_}};
  for (const auto& [button, dialog] : opens) {
    // findChild searches all descendants, so it also finds buttons that sit inside group boxes and
    // section widgets.
    connect(findChild<QPushButton*>(button), &QPushButton::clicked, dialog, &OptionDialog::Open);
  }
  connect(findChild<QPushButton*>("ClearAllFields"), &QPushButton::clicked, this,
          &KinweaveForm::ClearAllFields);
  connect(run_, &QPushButton::clicked, this, &KinweaveForm::cmdRun_Click);
  connect(exit_, &QPushButton::clicked, this, &QWidget::close);
  connect(files_, &FilePanel::FileClicked, this, &KinweaveForm::FileClicked);
  // A new folder drops the chosen file, so a run cannot take a file name from one folder together
  // with another folder.
  connect(files_, &FilePanel::FolderChanged, this, [this] {
    fileSelected_->clear();
    chosenFile_.clear();
  });
}

bool KinweaveForm::StartUp() {
  RunSettings restored;
  try {
    // kinweave::StartUp lays out the support files and returns what it restored; any
    // std::exception it throws means the folder cannot hold them.
    restored = kinweave::StartUp(programFolder_);
  } catch (const std::exception& failure) {
    present_(MessageKind::Abort,
             "KinWeave cannot write its support files in " + FromStd(programFolder_.string()) +
                 ": " + QString::fromLocal8Bit(failure.what()),
             {});
    // False tells the caller that the program cannot go on; the boxes stay as they were made.
    return false;
  }
  ShowStartSettings(restored);
  return true;
}

// Missing templates or a missing rootindiv.txt leave their boxes empty, without a message.
void KinweaveForm::ShowStartSettings(const RunSettings& restored) {
  banner_->setText(FromStd(restored.Banner));
  email_->setText(FromStd(restored.EmailAddr));
  homePage_->setText(FromStd(restored.HomePage));
  indexBackground_->setText(FromStd(restored.IndexBackground));
  groupBackground_->setText(FromStd(restored.GroupBackground));
  treeBackground_->setText(FromStd(restored.TreeBackground));
  firstName_->setText(FromStd(restored.FirstNameText));
  middleName_->setText(FromStd(restored.MiddleNameText));
  lastName_->setText(FromStd(restored.LastNameText));
  // The root names also go into settings_, where the dialogs keep their values, because
  // CaptureSettings starts from settings_ and no box overwrites these fields.
  settings_.RootFirstName = restored.RootFirstName;
  settings_.RootMiddleName = restored.RootMiddleName;
  settings_.RootLastName = restored.RootLastName;
}

RunSettings KinweaveForm::CaptureSettings() const {
  // Starts from what the dialogs stored and lays the window's own boxes and check boxes over it;
  // the window never writes its values back into settings_.
  RunSettings s = settings_;
  s.Banner = ToStd(banner_);
  s.EmailAddr = ToStd(email_);
  s.HomePage = ToStd(homePage_);
  s.IndexBackground = ToStd(indexBackground_);
  s.GroupBackground = ToStd(groupBackground_);
  s.TreeBackground = ToStd(treeBackground_);
  s.FirstNameText = ToStd(firstName_);
  s.MiddleNameText = ToStd(middleName_);
  s.LastNameText = ToStd(lastName_);
  s.HtmlExt = htmlExt_->isChecked();
  s.CheckNote = notes_->isChecked();
  s.CheckSearch = search_->isChecked();
  s.CheckSour = sources_->isChecked();
  // The folder comes from the panel and the file name from chosenFile_, which holds the name
  // without its folder.
  s.GedcomFolder = fs::path(files_->Folder().toStdString());
  // An empty box gives an empty file name, whatever chosenFile_ holds.
  s.FileSelected = fileSelected_->text().isEmpty() ? std::string() : chosenFile_.toStdString();
  return s;
}

void KinweaveForm::FileClicked(const QString& folder, const QString& fileName) {
  // The error_code overload does not throw; a file whose size cannot be read is shown with size 0.
  std::error_code error;
  const std::uintmax_t size =
      fs::file_size(fs::path(folder.toStdString()) / fileName.toStdString(), error);
  chosenFile_ = fileName;
  fileSelected_->setText(FileSelectedText(fileName, error ? 0 : size));
}

void KinweaveForm::ClearAllFields() {
  firstName_->clear();
  middleName_->clear();
  lastName_->clear();
}

// Each RUN works on a fresh run context, so nothing of a stopped run carries over. A
// finished or aborted run ends the program; the two stops, and an entry of the list of
// living individuals that names nobody, keep the window open (the privacy dialog shows the
// entry, to be removed or retyped).
void KinweaveForm::cmdRun_Click() {
  // The buttons are already disabled during a run, but this also turns back any click that arrives
  // while running_ is set.
  if (running_) return;
  SetRunning(true);
  RunSettings settings = CaptureSettings();
  // The front page is worked out before the run starts, so the default presenter can offer it in
  // the Final message that the run sends.
  frontPage_ = FromStd(kinweave::SiteFrontPage(settings, programFolder_).string());
  // RunKinWeave returns only when the run has ended; QtUi shows its progress and messages in the
  // meantime.
  const RunOutcome outcome = RunKinWeave(std::move(settings), programFolder_, *ui_);
  const RunEnd end = outcome.end;
  SetRunning(false);
  if (end == RunEnd::NoFile) return;  // stopped before the output folder was touched
  // Only a stop with the root not found marks the output folder for emptying at close. Any other
  // end that reaches this line clears the mark, so the last run decides.
  outputHoldsStoppedRun_ = end == RunEnd::RootNotFound;
  if (end == RunEnd::RootNotFound) return;
  // An aborted run that names an unmatched list entry reopens the privacy dialog at that entry and
  // keeps the window open.
  if (end == RunEnd::Aborted && outcome.unmatchedListEntry >= 0) {
    privacy_->ShowEntry(outcome.unmatchedListEntry);
    return;
  }
  // The status is 0 for a successful run and 5 for a successful run with private-data hits
  // (privateDataHits = 3 gives 5). Every other end that reaches this line gives 1.
  exitStatus_ = end == RunEnd::Success ? (outcome.privateDataHits > 0 ? 5 : 0) : 1;
  // close() goes through closeEvent, which emits ProgramEnded with this status.
  close();
}

QString KinweaveForm::SiteFrontPage() const {
  return frontPage_;
}

// The window stays responsive during a run, but its buttons cannot start another run, open
// a dialog or end the program under the run.
void KinweaveForm::SetRunning(bool running) {
  running_ = running;
  for (QPushButton* button : windowButtons_) button->setEnabled(!running);
}

// EXIT and the window frame. Only what a run of this window left after stopping with the
// root not found is deleted; a site made earlier is kept.
void KinweaveForm::closeEvent(QCloseEvent* event) {
  // A close that arrives during a run is refused, from EXIT or from the frame.
  if (running_) {
    event->ignore();
    return;
  }
  // Only the program folder's output folder is emptied, and only when the last run stopped with
  // the root not found.
  if (outputHoldsStoppedRun_) EmptyOutputFolder(programFolder_ / kOutputFolderName);
  outputHoldsStoppedRun_ = false;
  event->accept();
  // This signal is what ends the program; main turns off quitting when the last window closes, so
  // closing the window alone does not end it.
  emit ProgramEnded(exitStatus_);
}

}  // namespace kinweave
