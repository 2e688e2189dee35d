#pragma once

#include "VosselCore/Todo/NoteTodoProjection.h"
#include "vossel/App/AppModelFeature.h"

#include <QUuid>
#include <optional>
#include <set>
#include <vector>

namespace vossel {

// The model's side of the to-do list: every checklist line of a memo is a to-do. The
// projection of all checklists is turned into the two lists the side board and the to-do
// views read; toggling, moving and clearing to-dos change a memo's checklist or the
// stored order.
class AppModelTodos : public virtual AppModelFeature
{
public:
    static inline const QString moveFailureLead = QStringLiteral("해야할 일 순서를 저장하지 못했어요. ");
    static inline const QString clearFailureLead = QStringLiteral("완료된 내용을 정리하지 못했어요. ");
    static inline const QString toggleFailureLead = QStringLiteral("해야할 일을 저장하지 못했어요. ");

    NoteTodoProjection todoProjection;

    // Every projected item, in to-do order, except those of archived memos and of memos on
    // archived canvases. Assigned only when it really changes.
    const std::vector<NoteTodoEntry> &allPendingTodos() const { return m_allPendingTodos; }
    // The projected items on the selected canvas, except those of archived memos.
    const std::vector<NoteTodoEntry> &pendingTodos() const { return m_pendingTodos; }

    // Memos whose re-projection a memo update deferred.
    std::set<QUuid> pendingBoardSync;

    // Recomputes both lists from the projection (without rebuilding it); publishes only a
    // list that changed.
    void refreshTodoProjection();
    // Catches up on a memo's deferred re-projection.
    void flushPendingBoardSync(const QUuid &noteID);
    // Ticks or unticks a to-do in its memo.
    void toggleTodo(const QUuid &itemID);
    // Moves a to-do before another of its canvas, or after the last one.
    void moveTodo(const QUuid &itemID, const std::optional<QUuid> &before);
    // Drops the completed to-dos from the order; true when some were removed.
    bool clearCompletedTodos();

protected:
    AppModelTodos();
    ~AppModelTodos();

private:
    std::vector<NoteTodoEntry> m_allPendingTodos;
    std::vector<NoteTodoEntry> m_pendingTodos;
};

} // namespace vossel
