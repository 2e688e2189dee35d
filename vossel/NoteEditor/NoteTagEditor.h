#pragma once

#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLineEdit;
class QLabel;
class QPushButton;

namespace vossel {

struct Note;

// What the tag editor needs of the application model.
struct NoteTagServices
{
    std::function<bool()> hasStore;
    std::function<std::optional<Note>(const QUuid &)> note;
    std::function<bool(const QString &, const QUuid &)> addTag;
    std::function<void(const QString &, const QUuid &)> removeTag;
};

// The memo's tags as chips (hand-added ones first and drawn apart), an input to add one.
class NoteTagEditor : public QWidget
{
public:
    struct DisplayTag
    {
        QString value;
        bool isManual = false;
        friend bool operator==(const DisplayTag &, const DisplayTag &) = default;
    };
    static constexpr qsizetype maximumDraftCharacters = 120;
    static QString errorText() { return QStringLiteral("태그는 40자 이내, 메모당 최대 20개까지 추가할 수 있어요."); }

    NoteTagEditor(NoteTagServices services, QUuid noteID, QWidget *trailing, double chipSpacing, QWidget *parent = nullptr);

    static std::vector<DisplayTag> displayTags(const std::optional<Note> &note);
    void setDraft(const QString &text);
    void addTypedTag();
    void setNoteID(const QUuid &noteID);
    // Rebuilds the chips from the model (called whenever the model publishes).
    void render();

    const QString &draft() const { return m_draft; }
    bool submissionFailed() const { return m_submissionFailed; }

private:
    NoteTagServices m_services;
    QUuid m_noteID;
    QString m_draft;
    bool m_submissionFailed = false;
    QWidget *m_strip;
    QHBoxLayout *m_chips;
    QLineEdit *m_field;
    QPushButton *m_add;
    QLabel *m_error;
};

} // namespace vossel
