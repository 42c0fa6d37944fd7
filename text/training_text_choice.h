#pragma once
// The choice of the training text: the open-file dialog that both the training start (when the
// stored text is missing) and the display settings' text label show.
//
// A ".tav" is used as it is. Any other file is imported into a ".tav" in the writable contents
// folder first (textimport): the learner is asked before a ".tav" of the same name is replaced
// and, when MeCab is there, whether phrase marks go in; a failed import is reported and a
// successful one told with its count of replaced characters. The chosen text becomes UD_TEXT
// and its folder ContentsFolder, so later dialogs start there.

#include <filesystem>
#include <optional>

namespace lumetra {

// Shows the dialog and what follows it. Returns the ".tav" now in UD_TEXT, or nothing when the
// learner cancelled (the dialog or a question), the file vanished, its name cannot be stored in
// the user data, or the import failed; UD_TEXT and ContentsFolder are then unchanged and nothing
// was written.
std::optional<std::filesystem::path> ChooseTrainingText();

}  // namespace lumetra
