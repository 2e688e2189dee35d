#pragma once

#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <variant>
#include <vector>

class QLineEdit;
class QVBoxLayout;
class QLabel;

namespace vossel {

// One archive index: its card's id and name.
struct NoteIndexEntry
{
    QUuid id;
    QString name;
    friend bool operator==(const NoteIndexEntry &, const NoteIndexEntry &) = default;
};

// What the index picker and row need of the application model.
struct NoteIndexServices
{
    std::function<bool()> hasStore;
    // Every index in no particular order (missing, untitled and discarded cards left out).
    std::function<std::vector<NoteIndexEntry>()> allIndexes;
    // Gives the memo the index of that name, creating it when none exists; its id, or none.
    std::function<std::optional<QUuid>(const QString &name, const QUuid &noteID)> giveIndex;
    std::function<bool(const QUuid &)> isIndexCard;
    std::function<void(const QUuid &card, const std::vector<QUuid> &notes)> hideIndexConnections;
    std::function<void(const QUuid &noteID)> openWindow;
};

namespace NoteIndexNames {
// NFC, trimmed, folded for case and width: two names with equal keys are one name.
QString key(const QString &name);
// Localized standard order of the names, then the ids' upper-case text.
void sort(std::vector<NoteIndexEntry> &entries);
} // namespace NoteIndexNames

// The picker's state: offered indexes, the query's matches and a create row.
class NoteIndexPickerState
{
public:
    struct Index { QUuid id; QString name; friend bool operator==(const Index &, const Index &) = default; };
    struct Create { QString name; friend bool operator==(const Create &, const Create &) = default; };
    using Choice = std::variant<Index, Create>;

    static constexpr qsizetype maximumQueryCharacters = 80;

    NoteIndexPickerState(NoteIndexServices services, QUuid noteID, std::set<QUuid> given);

    void load();
    std::vector<Choice> choices() const;
    void setQuery(const QString &query);
    void moveHighlightDown();
    void moveHighlightUp();
    // True when the choice was given and the picker may close.
    bool submit();
    bool choose(const Choice &choice);

    const QString &query() const { return m_query; }
    const std::vector<NoteIndexEntry> &all() const { return m_all; }
    int highlighted() const { return m_highlighted; }
    bool failed() const { return m_failed; }
    QString emptyText() const;

private:
    NoteIndexServices m_services;
    QUuid m_noteID;
    std::set<QUuid> m_given;
    QString m_query;
    std::vector<NoteIndexEntry> m_all;
    int m_highlighted = 0;
    bool m_failed = false;
};

// The popover: a search field over the choices.
class NoteIndexPicker : public QWidget
{
public:
    NoteIndexPicker(NoteIndexServices services, QUuid noteID, std::set<QUuid> given, std::function<void()> close,
                    QWidget *parent = nullptr);
    NoteIndexPickerState &state() { return m_state; }
    QLineEdit *field() const { return m_field; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void render();
    NoteIndexPickerState m_state;
    std::function<void()> m_close;
    QLineEdit *m_field;
    QVBoxLayout *m_rows;
    QLabel *m_failure;
};

} // namespace vossel
