#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kinweave {

// " family.ged,  Size = 1,234,567": the chosen file and its length in bytes with
// thousands separators, as the FileSelected box shows them.
QString FileSelectedText(const QString& fileName, std::uintmax_t bytes);

// The drive list (the file system root and the mounted volumes), the folder list (the
// path down to the current folder and its sub-folders; double-click or Enter opens one)
// and the list of *.ged files in the current folder.
class FilePanel : public QWidget {
  Q_OBJECT
 public:
  explicit FilePanel(QWidget* parent = nullptr);

  // Replaces the drives offered (each a folder path); the current folder stays.
  void SetDrives(const QStringList& roots);
  // Shows folder in the folder and file lists; the drive list follows.
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }

 signals:
  void FileClicked(const QString& folder, const QString& fileName);
  void FolderChanged();  // the drive or the folder changed: no file is chosen any more

 private:
  void DriveChosen(int index);
  void FolderActivated(QTreeWidgetItem* item);
  void FileSelectionChanged();
  void FillFolderList();
  void FillFileList();
  void ShowDriveOf(const QString& folder);

  QComboBox* drvList_;
  QTreeWidget* dirList_;
  QListWidget* filList_;
  QString folder_;
};

}  // namespace kinweave
