#pragma once

#include <string>
#include <vector>

namespace kinweave {

struct Run;

// Fills SupportImageName: the output image name of every support file number.
void FillSupportImageNames(Run& run);

// Copies kinwvr<n>.kwd from the program folder into the output folder under its image
// name. A missing support file is skipped silently.
void InstallSupportImage(Run& run, int number);

// The install groups, each installed by the driver when its condition holds.
void InstallAlwaysImages(Run& run);            // groups A, B and C
void RefreshTreeBackgroundPreviews(Run& run);  // group D, into the program folder
void InstallTreeStyleImages(Run& run);         // groups E, F, G and H
void InstallDescendantTreeImages(Run& run);    // group I
void InstallStatisticsImages(Run& run);        // group J
void InstallMapImages(Run& run);               // group K

// The tree background previews that group D writes into the program folder.
std::vector<std::string> TreeBackgroundPreviewNames();

}  // namespace kinweave
