#include "vossel/NoteEditor/NoteEditorFind.h"

#include "VosselCore/Base/UnicodeText.h"
#include "platform/Defaults/UserDefaults.h"
#include "vossel/TextEditing/BodySearch.h"

namespace vossel {

NoteEditorFind::NoteEditorFind(std::shared_ptr<UserDefaults> defaults, std::shared_ptr<ModelClock> clock)
    : m_defaults(std::move(defaults)), m_clock(std::move(clock))
{
}

bool NoteEditorFind::isOpen() const
{
    return !m_defaults || m_defaults->boolValue(QString::fromLatin1(searchOpenKey)).value_or(true);
}

void NoteEditorFind::open()
{
    if (m_defaults)
        m_defaults->setBool(QString::fromLatin1(searchOpenKey), true);
}

void NoteEditorFind::close()
{
    m_task.reset();
    m_searchText.clear();
    setActive(std::nullopt);
    if (m_defaults)
        m_defaults->setBool(QString::fromLatin1(searchOpenKey), false);
}

void NoteEditorFind::submit()
{
    m_task.reset();
    const QString trimmed = text::trimmed(m_searchText);
    setActive(trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed));
}

void NoteEditorFind::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    m_task.reset();
    const QString trimmed = text::trimmed(text);
    if (trimmed.isEmpty()) {
        setActive(std::nullopt);
        return;
    }
    if (!m_clock)
        return;
    m_task = m_clock->schedule(settleDelay, [this, trimmed] {
        m_task.reset(); // a fired step may drop its own handle
        setActive(trimmed);
    });
}

qsizetype NoteEditorFind::matchCount(const QString &body) const
{
    if (!m_activeSearch || m_activeSearch->isEmpty())
        return 0;
    return BodySearch::count(body, *m_activeSearch);
}

void NoteEditorFind::setActive(std::optional<QString> term)
{
    if (term == m_activeSearch)
        return;
    m_activeSearch = std::move(term);
    if (onActiveSearchChange)
        onActiveSearchChange();
}

} // namespace vossel
