#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace vossel {

// One short-lived notice at the bottom of the library window.
struct LibraryNotice
{
    enum class Kind { undo, progress, error };
    Kind kind = Kind::undo;
    QString text;
    QString symbol;
    QString identifier;
    QString undoIdentifier;
    QString closeLabel;
    std::function<void()> undo;
    std::function<void()> close;
};

namespace LibraryNoticeTexts {
// The archive notice: with its companions counted, or the short form without any.
QString archive(int companionCount);
QString canvasArchive(const QString &canvasName);
// The move notice: memos moved together with `noteCount - 1` connected ones; the short
// form when the memo moved alone (never "0개").
QString move(int noteCount, const QString &canvasName);
inline const QString merge = QStringLiteral("메모를 합쳤어요");
inline const QString split = QStringLiteral("메모를 나눴어요");
inline const QString photoReading = QStringLiteral("사진 메모의 글을 읽고 있어요");
inline const QString undo = QStringLiteral("실행 취소");
} // namespace LibraryNoticeTexts

namespace LibraryNotices {
LibraryNotice archive(int companionCount, std::function<void()> undo, std::function<void()> close);
LibraryNotice canvasArchive(const QString &canvasName, std::function<void()> undo, std::function<void()> close);
LibraryNotice move(int noteCount, const QString &canvasName, std::function<void()> undo, std::function<void()> close);
LibraryNotice merge(std::function<void()> undo, std::function<void()> close);
LibraryNotice split(std::function<void()> undo, std::function<void()> close);
LibraryNotice photoReading();
LibraryNotice error(const QString &text, std::function<void()> close);
} // namespace LibraryNotices

// The notices stacked at the bottom centre of the window, 10 pixels apart, over the columns.
class LibraryNoticeStack : public QWidget
{
    Q_OBJECT
public:
    explicit LibraryNoticeStack(QWidget *parent);
    void setNotices(std::vector<LibraryNotice> notices);
    // Places the stack at the bottom centre of its parent.
    void reposition();

private:
    std::vector<LibraryNotice> m_notices;
};

// Shown in the centre when the memo store could not be opened.
class StorageFailurePanel : public QWidget
{
    Q_OBJECT
public:
    explicit StorageFailurePanel(QWidget *parent = nullptr);
    void setFailure(const QString &message, const QString &dataDirectory);
    std::function<void()> retry;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_message;
    QLabel *m_path;
};

} // namespace vossel
