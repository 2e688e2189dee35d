#include "vossel/NoteEditor/NoteIdleThinkingState.h"

namespace vossel {

NoteIdleThinkingState::NoteIdleThinkingState(bool enabled, double delaySeconds, std::function<void()> onDue,
                                             QObject *parent)
    : QObject(parent), m_isEnabled(enabled), m_delay(delaySeconds), m_onDue(std::move(onDue))
{
}

// Every write publishes, also an unchanged value, as the model's observers expect.
void NoteIdleThinkingState::setEnabled(bool v) { m_isEnabled = v; emit isEnabledChanged(); }
void NoteIdleThinkingState::setAwaitingInput(bool v) { m_isAwaitingInput = v; emit isAwaitingInputChanged(); }
void NoteIdleThinkingState::setPaused(bool v) { m_isPaused = v; emit isPausedChanged(); }
void NoteIdleThinkingState::setMessage(const std::optional<QString> &v) { m_message = v; emit messageChanged(); }

void NoteIdleThinkingState::cancel()
{
    m_deadline.reset();
    if (m_isWaiting) {
        m_isWaiting = false;
        emit isWaitingChanged();
    }
}

void NoteIdleThinkingState::awaitUserInput()
{
    if (m_isAwaitingInput)
        setAwaitingInput(false);
    cancel();
    if (m_isEnabled && !m_isPaused)
        setAwaitingInput(true);
}

void NoteIdleThinkingState::pause(const std::optional<QString> &message)
{
    if (!m_isEnabled)
        return;
    setPaused(true);
    setMessage(message);
    if (m_isAwaitingInput)
        setAwaitingInput(false);
    cancel();
}

} // namespace vossel
