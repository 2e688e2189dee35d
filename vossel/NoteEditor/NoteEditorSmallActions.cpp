#include "vossel/NoteEditor/NoteEditorSmallActions.h"

#include "VosselCore/Note/Note.h"
#include "platform/Defaults/UserDefaults.h"

namespace vossel {

NoteEditorSmallActions::NoteEditorSmallActions(std::shared_ptr<UserDefaults> defaults) : m_defaults(std::move(defaults)) {}

bool NoteEditorSmallActions::lowerPanelVisible() const
{
    return m_defaults->boolValue(QString::fromLatin1(lowerPanelVisibleKey)).value_or(true);
}

bool NoteEditorSmallActions::imagePanelVisible() const
{
    return m_defaults->boolValue(QString::fromLatin1(imagesVisibleKey)).value_or(true);
}

void NoteEditorSmallActions::toggleLowerPanel(bool drawnFor)
{
    if (lowerPanelVisible() == drawnFor)
        m_defaults->setBool(QString::fromLatin1(lowerPanelVisibleKey), !drawnFor);
}

bool NoteEditorSmallActions::imagesPasted(bool imported)
{
    if (imported)
        m_defaults->setBool(QString::fromLatin1(imagesVisibleKey), true);
    return imported;
}

std::function<void(Note &)> NoteEditorSmallActions::togglingPin()
{
    return [](Note &note) { note.isPinned = !note.isPinned; };
}

std::function<void(Note &)> NoteEditorSmallActions::settingColor(NoteColor color)
{
    return [color](Note &note) { note.color = color; };
}

} // namespace vossel
