#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;

namespace vossel {

class VosselEditableTextView;

enum class CanvasArrow { left, right, up, down };

// Where the caret stands in a text view, for moves between stacked fields.
struct CaretLineInfo
{
    qsizetype index = 0;
    qreal x = 0; // in global coordinates
    bool onFirstLine = true;
    bool onLastLine = true;
};

// Links a memo's title, author field and body: arrow keys at a field's edge move into the
// next field (at the same x) or out of the card, the organize shortcut reaches the host,
// and the fields' composing states merge into one.
class NoteEditorFocus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isComposing READ isComposing NOTIFY isComposingChanged)

public:
    explicit NoteEditorFocus(QObject *parent = nullptr);

    QPointer<VosselEditableTextView> body;
    QPointer<VosselEditableTextView> title;
    QPointer<QLineEdit> author;
    std::function<void(bool)> onCompositionChange;
    std::function<void()> onOrganizeShortcut;
    std::function<bool(CanvasArrow)> onLeaveCard;

    bool isComposing() const { return m_isComposing; }
    bool bodyIsComposing() const { return m_bodyIsComposing; }
    bool titleIsComposing() const { return m_titleIsComposing; }
    void setBodyComposing(bool composing);
    void setTitleComposing(bool composing);
    void resetComposition();
    // Commits the title's open composition (before a command rewrites the memo).
    void commitTitleComposition();

    bool handleOrganizeShortcut(const QKeyEvent *event);
    bool handleBodyKey(const QKeyEvent *event, VosselEditableTextView *view);
    bool handleTitleKey(const QKeyEvent *event, VosselEditableTextView *view);

    bool focusAuthor(QWidget *from);
    void focusBody(QWidget *from);
    void focusTitleFromAuthor();
    void leaveAuthorToBody();
    bool addCheckboxInBody();
    void retryBodyFocusRequest();

    static std::optional<CaretLineInfo> caretLineInfo(const VosselEditableTextView &view);
    static bool moveCaret(VosselEditableTextView *from, VosselEditableTextView *to, bool toLastLine, qreal globalX);
    static bool focusAtEnd(VosselEditableTextView *view);

signals:
    void isComposingChanged(bool composing);

private:
    void publish(bool composing);
    bool m_isComposing = false;
    bool m_bodyIsComposing = false;
    bool m_titleIsComposing = false;
};

} // namespace vossel
