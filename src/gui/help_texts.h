#pragma once

#include <QStringList>

namespace kinweave {

// The explanations of the help windows. programFolder is where the user's picture files
// and the saved lists live.
QStringList BannerHomeHelp(const QString& programFolder);
QStringList BackgroundHelp(const QString& programFolder);
QStringList RootEntryHelp();
QStringList PhotoEntryHelp(const QString& programFolder);
QStringList PrivacyDescription();

}  // namespace kinweave
