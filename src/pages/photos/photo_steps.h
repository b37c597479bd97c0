#pragma once

namespace kinweave {

struct Run;
struct PhotoState;
struct PrivacyState;
struct GroupState;
struct StyleState;

// Photo links: the list, copying images, matching individuals, photo pages.

// At the start of the run: reads the photo link list (the --photos file, else the dialog's
// text). An entry with an image name that is not a plain image file name of the program
// folder is refused with the missing-image message and dropped.
void ReadPhotoList(Run& run, PhotoState& photos);
// Copies the images of the list into the output folder, one message for each that is
// missing. With privacy on the copying waits until every individual is matched:
// CopyMatchedPhotoImages, after the second pass, then leaves out the images that only
// private individuals matched.
void CopyPhotoImages(Run& run, PhotoState& photos);
void CopyMatchedPhotoImages(Run& run, PhotoState& photos);
// Second pass, per individual, before masking: the first entry with the individual's
// names (and birth year when the entry gives one) becomes its PhotoRow, with photo links
// on and unless the individual is private.
void PhotoArray(Run& run, PhotoState& photos, const PrivacyState& privacy);
// Third pass, per individual with a photo entry: its photo page.
void PhotoPageGen(Run& run, const PhotoState& photos, const GroupState& group,
                  const StyleState& style);

}  // namespace kinweave
