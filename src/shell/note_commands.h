// The main window's commands and receivers that open note, lexicon, topic and picture
// windows: View Note, Definition and Topic through the input dialog, Maps & Charts, and the
// entries the study windows ask for (double clicks, Select Note, links).
#pragma once

namespace versara {
class Store;
}

namespace versara::shell {

class TMDIForm;

// The picture number of the maps and charts index: the first five characters of the third
// line of message 1, 22019 when they are no number.
int MapsIndexPicture(Store& store);
// Whether the first picture module holds the maps index picture.
bool MapsAndChartsInstalled(Store& store);

// Commands 34 to 37 and the receivers of the study windows' requests for entries.
void InstallNoteCommands(TMDIForm& form);

}  // namespace versara::shell
