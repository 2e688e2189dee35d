#pragma once

#include "vossel/TextEditing/NoteEditorFont.h"
#include "vossel/TextEditing/VosselEditableTextView.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace vossel {

class NoteEditorFocus;
class NoteTitleTextView;

// The memo title's one-line text view: line breaks become spaces, Return moves on to the
// next field, and images are refused.
class VosselTitleNativeTextView : public VosselEditableTextView
{
    Q_OBJECT

public:
    explicit VosselTitleNativeTextView(QWidget *parent = nullptr);

    static QString defaultTitlePlaceholder();
    // Every line break (CR LF counting once) becomes one space.
    static QString singleLine(const QString &text);

    QPointer<NoteEditorFocus> focusBridge;
    std::function<void()> onEscape;
    NoteTitleTextView *titleCoordinator = nullptr;
    bool focusOnAttach = false;

    void handleReturnKey();

protected:
    QString filteredInsertion(const QString &string) const override { return singleLine(string); }
    void keyPressEvent(QKeyEvent *event) override;
    void compositionDidEnd() override;
    void showEvent(QShowEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

// What a host gives the title field.
struct NoteTitleTextViewConfiguration
{
    QString text;
    std::function<void(const QString &)> onTextChange; // the title binding's setter
    double fontSize = 22;
    NoteEditorFont fontChoice;
    std::function<void()> onKeyboardWriting;
    bool autofocus = false;
    QString placeholder = VosselTitleNativeTextView::defaultTitlePlaceholder();
    bool isEditable = true;
    QString accessibilityIdentifier = QStringLiteral("note-title");
    std::function<void()> onEscape;
    std::function<void()> onEndEditing;
};

// The title field a host places; every change is published at once, also while an input
// method composes; a value from the model that arrives during composition is merged after.
class NoteTitleTextView : public QWidget
{
    Q_OBJECT

public:
    NoteTitleTextView(const NoteTitleTextViewConfiguration &configuration, NoteEditorFocus *focusBridge,
                      QWidget *parent = nullptr);

    void update(const NoteTitleTextViewConfiguration &configuration);
    VosselTitleNativeTextView *textView() const { return m_view; }
    QSize sizeHint() const override;

    // Coordinator operations.
    void publishNativeText();
    void applyModelText(const QString &value);
    void applyExternalText(const QString &value);
    void refreshAttributes();
    QFont titleFont() const;

private:
    void onTextReplaced();
    void writeBinding(const QString &value);

    NoteTitleTextViewConfiguration m_configuration;
    VosselTitleNativeTextView *m_view;
    QPointer<NoteEditorFocus> m_focusBridge;
    QString m_lastNativeText;
    QString m_lastPublishedText;
    bool m_applyingModel = false;
    std::optional<std::pair<double, NoteEditorFont>> m_rendered;
    std::optional<std::pair<QString, QString>> m_pendingExternal; // base, incoming
};

} // namespace vossel
