#pragma once

#include "VosselCore/Base/Date.h"
#include "VosselCore/Note/Note.h"
#include "vossel/App/AppModelFeature.h"
#include "vossel/App/ModelClock.h"

#include <QString>
#include <QUuid>
#include <memory>
#include <set>

namespace vossel {

// The first touch of memos the user did not write (imports, AI-made memos): deferred while
// the memo's change is unsaved, then recorded in the store and in memory.
class AppModelRecentMarks : public virtual AppModelFeature
{
public:
    static inline const QString importTimesKey = QStringLiteral("vossel.cardCountReport.importTimes");
    static constexpr double marksRetryDelay = 2;

    // Memos whose touch waits until their change is saved.
    std::set<QUuid> pendingRecentTouches;
    // The one retry of a failed load.
    std::unique_ptr<ModelTask> recentMarksRetryTask;

    void deferRecentTouch(const Note &note);
    void touchRecentMemo(const QUuid &id, Date date);

protected:
    AppModelRecentMarks();
    ~AppModelRecentMarks();
};

} // namespace vossel
