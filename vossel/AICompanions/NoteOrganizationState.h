#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace vossel {

// Where the AI organisation of one memo stands, for the views that show it.
class NoteOrganizationState : public QObject
{
    Q_OBJECT

public:
    enum class Phase { idle, preparing, queued, working, completed, partial, failed };

    using QObject::QObject;

    Phase phase() const { return m_phase; }
    const std::optional<QString> &suggestion() const { return m_suggestion; }
    const std::optional<QString> &message() const { return m_message; }
    bool isVisible() const { return m_isVisible; }
    bool isStale() const { return m_isStale; }
    bool isRestored() const { return m_isRestored; }

    void setPhase(Phase v) { m_phase = v; emit changed(); }
    void setSuggestion(const std::optional<QString> &v) { m_suggestion = v; emit changed(); }
    void setMessage(const std::optional<QString> &v) { m_message = v; emit changed(); }
    void setVisible(bool v) { m_isVisible = v; emit changed(); }
    void setStale(bool v) { m_isStale = v; emit changed(); }
    void setRestored(bool v) { m_isRestored = v; emit changed(); }

signals:
    void changed();

private:
    Phase m_phase = Phase::idle;
    std::optional<QString> m_suggestion;
    std::optional<QString> m_message;
    bool m_isVisible = false;
    bool m_isStale = false;
    bool m_isRestored = false;
};

} // namespace vossel
