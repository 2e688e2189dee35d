#include "vossel/NoteListSidebar/NoteListSidebarHost.h"

#include "vossel/App/AppModel.h"
#include "vossel/NoteListSidebar/NoteListSidebar.h"

namespace vossel {

NoteListSidebar *makeNoteListSidebar(AppModel &model, QWidget *parent)
{
    return new NoteListSidebar(model, model.clock, NoteSidebarNeighbours{}, parent);
}

} // namespace vossel
