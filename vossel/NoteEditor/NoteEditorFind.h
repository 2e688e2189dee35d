#pragma once

#include "vossel/App/ModelClock.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vossel {

class UserDefaults;

// Find in the memo's body: the field's text, the settled term (3 s after the last
// keystroke, or at once on Return) and whether the capsule shows, a preference shared by
// every editor.
class NoteEditorFind
{
public:
    static constexpr const char *searchOpenKey = "Wembi.editorSearchVisible";
    static constexpr double settleDelay = 3;

    NoteEditorFind(std::shared_ptr<UserDefaults> defaults, std::shared_ptr<ModelClock> clock);

    bool isOpen() const;
    const QString &searchText() const { return m_searchText; }
    const std::optional<QString> &activeSearch() const { return m_activeSearch; }
    bool isSettling() const { return m_task != nullptr; }

    void open();
    // Toggle while open, or Escape in the field: forgets the query and stores "closed".
    void close();
    void toggle() { isOpen() ? close() : open(); }
    // Return: the trimmed text at once (none when blank).
    void submit();
    // Every change of the field's text.
    void setSearchText(const QString &text);

    // How often the settled term occurs in the body (no limit).
    qsizetype matchCount(const QString &body) const;

    // Told after the settled term changed.
    std::function<void()> onActiveSearchChange;

private:
    void setActive(std::optional<QString> term);

    std::shared_ptr<UserDefaults> m_defaults;
    std::shared_ptr<ModelClock> m_clock;
    QString m_searchText;
    std::optional<QString> m_activeSearch;
    std::unique_ptr<ModelTask> m_task;
};

} // namespace vossel
