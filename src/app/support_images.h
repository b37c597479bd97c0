#pragma once

#include <string>
#include <vector>

namespace kinweave {

struct Run;
struct TreeState;

// Fills SupportImageName: the output image name of every support file number.
void FillSupportImageNames(Run& run);

// Copies kinwvr<n>.kwd from the program folder into the output folder under its image
// name. A missing support file is skipped silently.
void InstallSupportImage(Run& run, int number);

// The images of each part of the site, each installed by the driver when that part is
// written.
// The backgrounds, rules and icons of every site (the plain tree icon when trees are off).
void InstallAlwaysImages(Run& run, const TreeState& trees);
// The previews of the tree backgrounds that the window shows, into the program folder.
void RefreshTreeBackgroundPreviews(Run& run);
// The connectors and arrows of the chosen tree style and the chosen tree background.
void InstallTreeStyleImages(Run& run);
// The connector pictures of group pages drawn as descendant trees.
void InstallDescendantTreeImages(Run& run);
// The bars of the age statistics page.
void InstallStatisticsImages(Run& run);
// The chosen maps and their density markers.
void InstallMapImages(Run& run);

// The tree background previews that RefreshTreeBackgroundPreviews writes.
std::vector<std::string> TreeBackgroundPreviewNames();

}  // namespace kinweave
