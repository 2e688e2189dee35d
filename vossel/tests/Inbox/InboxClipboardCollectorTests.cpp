#include "vossel/Inbox/InboxClipboardCollector.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace vossel;

namespace {

// A running collector on the offscreen clipboard, with every outside answer injected and
// every hand-off recorded.
class CollectorFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clipboard()->clear();
        collector = std::make_unique<InboxClipboardCollector>(clipboard(), clock);
        collector->holdsKeyboard = [this] { return holdsKeyboard; };
        collector->sourceApplication = [this] { return source; };
        collector->ownApplication = QStringLiteral("vossel");
        collector->canCollect = [this] { return storeOpen; };
        collector->placeFiles = [this](const QList<QUrl> &urls) {
            placed.append(urls);
            return hasInboxCanvas;
        };
        collector->paste = [this](const QMimeData *data) {
            pasted.append(data->text());
            return true;
        };
        collector->nudgeHandle = [this] { ++nudges; };
        collector->start();
    }
    void TearDown() override
    {
        collector.reset();
        clipboard()->clear();
    }

    static QClipboard *clipboard() { return QApplication::clipboard(); }
    void copyText(const QString &text) { clipboard()->setText(text); }
    void copy(QMimeData *data) { clipboard()->setMimeData(data); }
    void tick() { clock->advance(InboxClipboardCollector::tickInterval); }

    std::shared_ptr<ManualCanvasClock> clock = std::make_shared<ManualCanvasClock>();
    std::unique_ptr<InboxClipboardCollector> collector;
    bool holdsKeyboard = false;
    bool storeOpen = true;
    bool hasInboxCanvas = true;
    std::optional<QString> source = QStringLiteral("firefox");
    QStringList pasted;
    QList<QUrl> placed;
    int nudges = 0;
};

TEST_F(CollectorFixture, CollectsACopyAtTheNextTickOnceAndIgnoresRepeats)
{
    copyText(QStringLiteral("첫 메모"));
    EXPECT_TRUE(pasted.isEmpty());
    tick();
    EXPECT_EQ(pasted, QStringList{QStringLiteral("첫 메모")});
    EXPECT_EQ(nudges, 1);
    tick();
    EXPECT_EQ(pasted.size(), 1);
    copyText(QStringLiteral("  첫 메모\n"));
    tick();
    EXPECT_EQ(pasted.size(), 1) << "same text with other surrounding spaces";
}

TEST_F(CollectorFixture, WhatLiesOnTheClipboardAtStartCountsAsSeen)
{
    collector->stop();
    copyText(QStringLiteral("before"));
    collector->start();
    tick();
    EXPECT_TRUE(pasted.isEmpty());
}

TEST_F(CollectorFixture, RefusedCopiesRecordNoFingerprint)
{
    source = QStringLiteral("Bitwarden");
    copyText(QStringLiteral("secret"));
    tick();
    source = QStringLiteral("vossel");
    copyText(QStringLiteral("own"));
    tick();
    source = QStringLiteral("firefox");
    auto *marked = new QMimeData;
    marked->setText(QStringLiteral("hidden"));
    marked->setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    copy(marked);
    tick();
    EXPECT_TRUE(pasted.isEmpty());
    EXPECT_TRUE(collector->recentFingerprints().empty());
    copyText(QStringLiteral("secret"));
    tick();
    EXPECT_EQ(pasted, QStringList{QStringLiteral("secret")});
}

TEST_F(CollectorFixture, CopiesMadeWhileHoldingTheKeyboardAreConsumedUnseen)
{
    holdsKeyboard = true;
    copyText(QStringLiteral("inside"));
    tick();
    holdsKeyboard = false;
    tick();
    EXPECT_TRUE(pasted.isEmpty());

    storeOpen = false;
    copyText(QStringLiteral("store closed"));
    tick();
    storeOpen = true;
    tick();
    EXPECT_TRUE(pasted.isEmpty());

    // Giving up the keyboard marks what is on the clipboard as seen.
    copyText(QStringLiteral("just before leaving"));
    collector->markCurrentSeen();
    tick();
    EXPECT_TRUE(pasted.isEmpty());
}

TEST_F(CollectorFixture, TextTestsRefuseBlankAndOverlongText)
{
    copyText(QStringLiteral(" \n\t "));
    tick();
    const QString overlong(20001, QLatin1Char('a'));
    copyText(overlong);
    tick();
    EXPECT_TRUE(pasted.isEmpty());
    EXPECT_EQ(collector->recentFingerprints().size(), 1u) << "the overlong text is remembered";
    copyText(overlong);
    tick();
    EXPECT_TRUE(pasted.isEmpty());
    copyText(QString(20000, QLatin1Char('a')));
    tick();
    EXPECT_EQ(pasted.size(), 1);
}

TEST_F(CollectorFixture, TheFirstTextIsCollectedAgainAfterFortyOthers)
{
    copyText(QStringLiteral("first"));
    tick();
    for (int i = 0; i < 40; ++i) {
        copyText(QStringLiteral("other %1").arg(i));
        tick();
    }
    EXPECT_EQ(collector->recentFingerprints().size(), 40u);
    copyText(QStringLiteral("first"));
    tick();
    EXPECT_EQ(pasted.size(), 42);
}

TEST_F(CollectorFixture, FileCopiesPlaceTheFirstTenAndFingerprintAll)
{
    QList<QUrl> urls;
    for (int i = 0; i < 12; ++i)
        urls.append(QUrl::fromLocalFile(QStringLiteral("/tmp/file%1.txt").arg(i)));
    auto *data = new QMimeData;
    data->setUrls(urls);
    copy(data);
    tick();
    EXPECT_EQ(placed, urls.mid(0, 10));
    EXPECT_EQ(nudges, 1);
    EXPECT_TRUE(pasted.isEmpty());

    auto *eleven = new QMimeData;
    eleven->setUrls(urls.mid(0, 11));
    auto *twelve = new QMimeData;
    twelve->setUrls(urls);
    EXPECT_NE(InboxClipboardCollector::fingerprint(eleven), InboxClipboardCollector::fingerprint(twelve));
    delete eleven;
    delete twelve;
}

TEST_F(CollectorFixture, FilesWithoutAnInboxCanvasFallThroughToTheIntake)
{
    hasInboxCanvas = false;
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.pdf"))});
    copy(data);
    tick();
    EXPECT_EQ(placed.size(), 1);
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted.first(), QStringLiteral("file:///tmp/a.pdf"));
}

TEST_F(CollectorFixture, AnImageGoesToTheIntakeWithoutTheTextTests)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG fake", 9));
    data->setText(QStringLiteral("   "));
    copy(data);
    tick();
    EXPECT_EQ(pasted.size(), 1);
    EXPECT_EQ(nudges, 1);
}

TEST_F(CollectorFixture, AStoppedCollectorDoesNotTick)
{
    collector->stop();
    EXPECT_EQ(clock->pendingCount(), 0u);
    copyText(QStringLiteral("while stopped"));
    tick();
    EXPECT_TRUE(pasted.isEmpty());
    collector->start();
    collector->start();
    EXPECT_EQ(clock->pendingCount(), 1u);
}

TEST(InboxClipboardCollector, FingerprintsKeepKindsApart)
{
    QMimeData text, image, empty;
    text.setText(QStringLiteral("abc"));
    image.setData(QStringLiteral("image/png"), "abc");
    EXPECT_TRUE(InboxClipboardCollector::fingerprint(&text));
    EXPECT_NE(InboxClipboardCollector::fingerprint(&text), InboxClipboardCollector::fingerprint(&image));
    EXPECT_FALSE(InboxClipboardCollector::fingerprint(&empty));
}

TEST(InboxClipboardCollector, ShouldCollectRefusesDeniedSourcesAndMarkers)
{
    const auto own = std::optional<QString>(QStringLiteral("vossel"));
    EXPECT_TRUE(InboxClipboardCollector::shouldCollect({"text/plain"}, QStringLiteral("kate"), own));
    EXPECT_TRUE(InboxClipboardCollector::shouldCollect({"text/plain"}, std::nullopt, own));
    EXPECT_FALSE(InboxClipboardCollector::shouldCollect({"text/plain"}, QStringLiteral("vossel"), own));
    for (const QString denied : {"1Password", "Bitwarden", "Seahorse", "kwalletmanager5"})
        EXPECT_FALSE(InboxClipboardCollector::shouldCollect({"text/plain"}, denied, own)) << denied.toStdString();
    for (const QString &marker : InboxClipboardCollector::markerTypes())
        EXPECT_FALSE(InboxClipboardCollector::shouldCollect({"text/plain", marker}, std::nullopt, own))
            << marker.toStdString();
}

} // namespace
