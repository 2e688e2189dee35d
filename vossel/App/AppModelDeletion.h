#pragma once

#include "vossel/App/AppModelFeature.h"

#include <QString>
#include <QUuid>

namespace vossel {

// Deleting a memo: the store first, then every structure of the model that holds it by
// id; and the pruning of retired canvases that no memo names any more.
class AppModelDeletion : public virtual AppModelFeature
{
public:
    static inline const QString deleteFailureLead = QStringLiteral("메모를 삭제하지 못했어요. ");

    bool deleteNote(const QUuid &id);
    void pruneRetiredCanvases();

protected:
    AppModelDeletion();
    ~AppModelDeletion();
};

} // namespace vossel
