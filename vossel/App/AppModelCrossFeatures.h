#pragma once

// Calls into features that are built alongside the ones calling them (memo lookup, to-do
// projection). Each call compiles against whatever the model offers at the time, so the
// features can land in any order.

#include "VosselCore/Note/Note.h"

#include <QUuid>
#include <algorithm>
#include <optional>
#include <vector>

namespace vossel::AppModelCross {

template<typename Model>
std::optional<Note> note(const Model &model, const QUuid &id)
{
    if constexpr (requires { model.note(id); }) {
        return model.note(id);
    } else {
        const auto &notes = model.notes();
        const auto it = std::find_if(notes.begin(), notes.end(), [&](const Note &n) { return n.id == id; });
        return it == notes.end() ? std::nullopt : std::optional<Note>(*it);
    }
}

template<typename Model>
void refreshTodoProjection(Model &model)
{
    if constexpr (requires { model.refreshTodoProjection(); })
        model.refreshTodoProjection();
}

template<typename Model>
void rebuildTodoProjection(Model &model, const std::vector<Note> &notesInCreationOrder,
                           const std::vector<QUuid> &storedOrder)
{
    if constexpr (requires { model.todoProjection.rebuild(notesInCreationOrder, storedOrder); })
        model.todoProjection.rebuild(notesInCreationOrder, storedOrder);
}

} // namespace vossel::AppModelCross
