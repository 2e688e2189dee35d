#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>
#include <optional>

namespace vossel {

class VosselEditableTextView;

// Before a feature reads a memo to rewrite it from outside its editor (a checklist line
// moved away, a merge, a split), it posts this notice; every body view showing that memo
// commits its open composition before the post returns, so no syllable is lost or doubled.
class ChecklistTransferCompositionObserver
{
public:
    static constexpr const char *notificationName = "OstrelChecklistTransferWillCaptureSnapshot";

    ChecklistTransferCompositionObserver() = default;
    ~ChecklistTransferCompositionObserver() { stopObserving(); }
    ChecklistTransferCompositionObserver(const ChecklistTransferCompositionObserver &) = delete;
    ChecklistTransferCompositionObserver &operator=(const ChecklistTransferCompositionObserver &) = delete;

    // Synchronous: every observer of the memo has committed when this returns.
    static void postWillCaptureSnapshot(const QUuid &noteID);

    // `commit` runs for a post of the memo; no memo id stops observing.
    void observe(std::optional<QUuid> noteID, QObject *editor, std::function<void()> commit);
    void stopObserving();

    bool isObserving() const { return bool(m_token); }
    std::optional<QUuid> noteID() const { return m_noteID; }

private:
    QPointer<QObject> m_editor;
    std::optional<QUuid> m_noteID;
    std::function<void()> m_commit;
    QMetaObject::Connection m_token;
};

// The process-wide notice centre of the snapshot posts (main thread).
class ChecklistTransferNotices : public QObject
{
    Q_OBJECT
public:
    static ChecklistTransferNotices &shared();
signals:
    void willCaptureSnapshot(const QUuid &noteID);
};

} // namespace vossel
