#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace vossel {

// One suggestion of the AI inbox, as the panel reads it.
struct SidebarAIInboxSuggestion
{
    QUuid id;
    QUuid noteID;
    QString noteTitle;
    QString text;
    bool isRead = false;
    friend bool operator==(const SidebarAIInboxSuggestion &, const SidebarAIInboxSuggestion &) = default;
};

// The rounded panel under the sidebar header: the AI model in use, up to three unread
// suggestions as cards, and the rest in a "외 N개 보기" menu.
class SidebarAIInbox : public QWidget
{
    Q_OBJECT
public:
    explicit SidebarAIInbox(QWidget *parent = nullptr);

    void setInputs(std::vector<SidebarAIInboxSuggestion> items, QString selectedModel);
    std::function<void(const SidebarAIInboxSuggestion &)> onOpen;

    // The unread suggestions shown as cards: all when fewer than four, else the first three.
    static std::vector<SidebarAIInboxSuggestion> visibleSuggestions(const std::vector<SidebarAIInboxSuggestion> &unread);
    QToolButton *moreMenu() const { return m_more; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    std::vector<SidebarAIInboxSuggestion> m_items;
    QString m_model;
    bool m_built = false;
    QLabel *m_modelLabel;
    QVBoxLayout *m_rows;
    QToolButton *m_more;
};

} // namespace vossel
