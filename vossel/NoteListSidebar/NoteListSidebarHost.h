#pragma once

#include <QWidget>

namespace vossel {

class AppModel;
class NoteListSidebar;

// The library window's hook for its left column: the memo list sidebar over the model,
// timed by the model's clock. The window sets onEdit and onReveal and lays it out.
NoteListSidebar *makeNoteListSidebar(AppModel &model, QWidget *parent);

} // namespace vossel
