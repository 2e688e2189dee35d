#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace vossel {

// Where idle thinking stands for one memo: switched on, waiting for the user's next input,
// or paused after repeated failures with a message. The model owns one per memo.
class NoteIdleThinkingState : public QObject
{
    Q_OBJECT

public:
    NoteIdleThinkingState(bool enabled, double delaySeconds, std::function<void()> onDue, QObject *parent = nullptr);

    bool isEnabled() const { return m_isEnabled; }
    bool isWaiting() const { return m_isWaiting; }
    bool isAwaitingInput() const { return m_isAwaitingInput; }
    bool isPaused() const { return m_isPaused; }
    const std::optional<QString> &message() const { return m_message; }
    double delay() const { return m_delay; }

    void setEnabled(bool v);
    void setAwaitingInput(bool v);
    void setPaused(bool v);
    void setMessage(const std::optional<QString> &v);

    void cancel();
    void awaitUserInput();
    void pause(const std::optional<QString> &message);

signals:
    void isEnabledChanged();
    void isWaitingChanged();
    void isAwaitingInputChanged();
    void isPausedChanged();
    void messageChanged();

private:
    bool m_isEnabled;
    bool m_isWaiting = false;
    bool m_isAwaitingInput = false;
    bool m_isPaused = false;
    std::optional<QString> m_message;
    double m_delay;
    std::function<void()> m_onDue;
    std::optional<double> m_deadline;
};

} // namespace vossel
