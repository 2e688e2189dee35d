#pragma once

#include "VosselCore/Note/NoteColor.h"

#include <functional>
#include <memory>

namespace vossel {

class UserDefaults;
struct Note;

// The editor's small self-contained steps: the two panel switches shared by every editor,
// the image panel after a paste, pin and colour through the model's memo update.
class NoteEditorSmallActions
{
public:
    static constexpr const char *lowerPanelVisibleKey = "Ostrel.editorLowerPanelVisible.v1";
    static constexpr const char *imagesVisibleKey = "Wembi.editorImagesVisible.v1";

    explicit NoteEditorSmallActions(std::shared_ptr<UserDefaults> defaults);

    bool lowerPanelVisible() const;
    bool imagePanelVisible() const;
    // Folds or unfolds the lower panel, unless the arrow was drawn for a state that has
    // changed since (another window folded it meanwhile).
    void toggleLowerPanel(bool drawnFor);
    // The result of importing pasted images; a success shows the image panel.
    bool imagesPasted(bool imported);

    // Changes given to the model's memo update.
    static std::function<void(Note &)> togglingPin();
    static std::function<void(Note &)> settingColor(NoteColor color);

private:
    std::shared_ptr<UserDefaults> m_defaults;
};

} // namespace vossel
