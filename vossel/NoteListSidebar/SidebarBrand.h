#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace vossel {

class UserDefaults;

struct SidebarBrandPhrase
{
    QString firstLine;
    QString secondLine;
    friend bool operator==(const SidebarBrandPhrase &, const SidebarBrandPhrase &) = default;

    // The six built-in phrases, in table order.
    static const std::vector<SidebarBrandPhrase> &all();
};

// The brand phrase of this run: never the same index as the previous run's while the
// table has two or more phrases; the choice is stored for the next run.
class SidebarBrandSession
{
public:
    static inline const QString indexKey = QStringLiteral("Ostrel.sidebarBrandPhraseIndex.v1");

    // `random(n)` gives a uniform integer in 0 ..< n; none uses the system generator.
    SidebarBrandSession(UserDefaults &preferences, std::vector<SidebarBrandPhrase> phrases,
                        const std::function<int(int)> &random = {});

    static int pickIndex(int count, std::optional<qint64> previous, const std::function<int(int)> &random);

    SidebarBrandPhrase phrase;
    int selectedIndex = 0;
};

// The top of the sidebar: the mascot beside the wordmark "vossel" with its "BETA" badge,
// and the archive index button. Shows the first of six arrangements that fits the width.
class SidebarBrandView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 54;

    struct Arrangement
    {
        double pictureHeight;
        double wordmarkSize;
        double gap;
        enum class Button { titled, book, none } button;
    };
    static const std::vector<Arrangement> &arrangements();

    explicit SidebarBrandView(QWidget *parent = nullptr);

    // Opens the archive index window; none shows no index button.
    void setOnOpenIndex(std::function<void()> open);
    void setIndexLit(bool lit);
    bool isIndexLit() const { return m_lit; }
    // The index of the arrangement shown (0 … 5).
    int arrangementIndex() const { return m_arrangement; }
    // The natural width of an arrangement.
    double naturalWidth(const Arrangement &arrangement) const;
    QWidget *indexButton() const { return m_indexButton; }

    // The cropped mascot picture; an empty image when the resource is missing.
    static QImage mascotImage();
    static QImage cropMascot(const QImage &art);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void choose();
    double lockupWidth(const Arrangement &arrangement) const;
    double buttonWidth(Arrangement::Button button) const;

    std::function<void()> m_openIndex;
    bool m_lit = false;
    int m_arrangement = 0;
    QWidget *m_indexButton;
};

} // namespace vossel
