#pragma once

#include <QUuid>
#include <QWidget>
#include <optional>

class QLineEdit;

namespace vossel {

class AppModel;

// The video link composer: a small popup with a link and an optional title that makes a
// video memo. Until the full composer arrives it holds just these two fields.
class VideoLinkComposer : public QWidget
{
    Q_OBJECT
public:
    VideoLinkComposer(AppModel &model, QWidget *parent);

    // A video memo from a link in the text (the clipboard's); none when the text holds no
    // video link or the memo could not be made.
    static std::optional<QUuid> importLink(const QString &text, AppModel &model);

    // Shows the popup below the anchor rectangle (in the parent's coordinates).
    void present(const QRect &anchor);
    // Makes the memo from the fields; closes when it was made.
    std::optional<QUuid> add();
    QLineEdit *linkField() const { return m_link; }
    QLineEdit *titleField() const { return m_title; }

private:
    AppModel &m_model;
    QLineEdit *m_link;
    QLineEdit *m_title;
};

} // namespace vossel
