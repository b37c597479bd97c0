/*
 * A three-part file chooser: a drive combo box, a folder tree and a list of .ged and .gdz files.
 * folder_ holds the current absolute folder. SetFolder stores it, reselects the drive, and refills
 * both lists. Choosing a readable drive or folder goes through SetFolder and then emits
 * FolderChanged. Selecting a file emits FileClicked with the folder and name. QSignalBlocker keeps
 * the panel's own changes to the combo box and file list from emitting.
 */
#include "gui/file_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>

namespace kinweave {
namespace {

// The file system root and the volumes mounted where desktops mount removable drives.
QStringList MountedDrives() {
  // The root always comes first. Volumes are added only under /media/, /mnt/ or /run/media/, and
  // each at most once.
  QStringList roots = {QDir::rootPath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    const bool removable =
        root.startsWith("/media/") || root.startsWith("/mnt/") || root.startsWith("/run/media/");
    if (volume.isValid() && volume.isReady() && removable && !roots.contains(root)) {
      roots.append(root);
    }
  }
  return roots;
}

bool Readable(const QString& folder) {
  const QDir dir(folder);
  return dir.exists() && dir.isReadable();
}

QString WithThousands(std::uintmax_t bytes) {
  QString digits = QString::number(bytes);
  // Inserts a comma every three digits from the right. Example: "1234567" gets a comma at 4, then
  // at 1, giving "1,234,567". The at > 0 test keeps "123456" from getting a leading comma.
  for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, ',');
  return digits;
}

}  // namespace

QString FileSelectedText(const QString& fileName, std::uintmax_t bytes) {
  // The size pattern "#,###,###" writes no digit for a length of 0.
  return " " + fileName + ",  Size = " + (bytes == 0 ? QString() : WithThousands(bytes));
}

FilePanel::FilePanel(QWidget* parent) : QWidget(parent) {
  drvList_ = new QComboBox(this);
  drvList_->setObjectName("drvList");
  dirList_ = new QTreeWidget(this);
  dirList_->setObjectName("dirList");
  dirList_->setHeaderHidden(true);
  dirList_->setRootIsDecorated(false);
  dirList_->setIndentation(14);
  dirList_->setItemsExpandable(false);
  // Items cannot collapse and branch images are hidden, so the tree always looks open.
  dirList_->setStyleSheet("QTreeView::branch { image: none; }");  // always open: no arrows
  filList_ = new QListWidget(this);
  filList_->setObjectName("filList");

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The file list fills the left column over both rows; the drive box sits above the folder tree
  // on the right.
  layout->addWidget(filList_, 0, 0, 2, 1);
  layout->addWidget(drvList_, 0, 1);
  layout->addWidget(dirList_, 1, 1);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);

  // activated fires only on a user's choice, not on setCurrentIndex.
  connect(drvList_, &QComboBox::activated, this, &FilePanel::DriveChosen);
  connect(dirList_, &QTreeWidget::itemActivated, this, &FilePanel::FolderActivated);
  connect(filList_, &QListWidget::itemSelectionChanged, this, &FilePanel::FileSelectionChanged);
  // folder_ is still empty here, so no drive holds it and none is shown until SetFolder.
  SetDrives(MountedDrives());
}

void FilePanel::SetDrives(const QStringList& roots) {
  const QSignalBlocker quiet(drvList_);
  drvList_->clear();
  // The item text uses native separators; the item data keeps the "/" path that ShowDriveOf
  // compares.
  for (const QString& root : roots) drvList_->addItem(QDir::toNativeSeparators(root), root);
  ShowDriveOf(folder_);
}

void FilePanel::SetFolder(const QString& folder) {
  // Made absolute because ShowDriveOf and FillFolderList split and compare the path at "/".
  folder_ = QDir(folder).absolutePath();
  ShowDriveOf(folder_);
  FillFolderList();
  FillFileList();
}

// A drive that cannot be read sends the list back to the drive of the current folder.
void FilePanel::DriveChosen(int index) {
  const QString root = drvList_->itemData(index).toString();
  if (!Readable(root)) {
    // The combo box already shows the unreadable choice, so it is set back to the current folder's
    // drive.
    ShowDriveOf(folder_);
    return;
  }
  SetFolder(root);
  emit FolderChanged();
}

void FilePanel::FolderActivated(QTreeWidgetItem* item) {
  const QString folder = item->data(0, Qt::UserRole).toString();
  // Activating the current folder or an unreadable one does nothing and emits nothing.
  if (folder == folder_ || !Readable(folder)) return;
  SetFolder(folder);
  emit FolderChanged();
}

void FilePanel::FileSelectionChanged() {
  const QList<QListWidgetItem*> chosen = filList_->selectedItems();
  // Only the first selected file is reported; a cleared selection emits nothing.
  if (!chosen.isEmpty()) emit FileClicked(folder_, chosen.front()->text());
}

// The longest drive root that holds the folder.
void FilePanel::ShowDriveOf(const QString& folder) {
  int best = -1;
  qsizetype bestLength = -1;
  for (int i = 0; i < drvList_->count(); ++i) {
    const QString root = drvList_->itemData(i).toString();
    // The "/" keeps "/mnt/a" from holding "/mnt/ab". Example: for "/media/usb/gen", both "/" and
    // "/media/usb" hold it, and the longer "/media/usb" wins.
    const QString prefix = root.endsWith('/') ? root : root + '/';
    const bool holds = folder == root || folder.startsWith(prefix);
    if (holds && root.size() > bestLength) {
      best = i;
      bestLength = root.size();
    }
  }
  const QSignalBlocker quiet(drvList_);
  // When no root holds the folder, best stays -1 and the combo box shows no drive.
  drvList_->setCurrentIndex(best);
}

// The path from the root down to the current folder, one level deeper each, then the
// current folder's own sub-folders.
void FilePanel::FillFolderList() {
  dirList_->clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
  QTreeWidgetItem* parent = nullptr;
  QString path;
  const QStringList parts = folder_.split('/', Qt::SkipEmptyParts);
  // Level -1 is the root item, and each later part is a child of the one before. Example:
  // "/home/ann" gives nested items "/", "home" and "ann" with paths "/", "/home" and "/home/ann".
  for (int level = -1; level < parts.size(); ++level) {
    path = level < 0 ? QDir::rootPath() : QDir(path).filePath(parts[level]);
    const QString name = level < 0 ? QDir::toNativeSeparators(QDir::rootPath()) : parts[level];
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(dirList_);
    item->setText(0, name);
    item->setIcon(0, open);
    item->setData(0, Qt::UserRole, path);
    parent = item;
  }
  const QDir current(folder_);
  const QStringList subFolders =
      current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
  // Sub-folders hang under the current folder's item, sorted by name ignoring case, with the
  // closed icon.
  for (const QString& name : subFolders) {
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, name);
    item->setIcon(0, closed);
    item->setData(0, Qt::UserRole, current.filePath(name));
  }
  dirList_->expandAll();
  // parent is never null here, since the root level is always made.
  dirList_->setCurrentItem(parent);
  dirList_->scrollToItem(parent, QAbstractItemView::PositionAtTop);
}

void FilePanel::FillFileList() {
  // Refilling clears the selection without emitting FileClicked for the old file.
  const QSignalBlocker quiet(filList_);
  filList_->clear();
  QDir current(folder_);
  current.setNameFilters({"*.ged", "*.gdz"});  // matched without regard to letter case
  filList_->addItems(current.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

}  // namespace kinweave
