#pragma once
// The pod controller over the in-process simulator, with what it asks of the window recorded:
// every status text in order, the timers' switches, a port list the test sets and a fixed
// time of day. The build's English language table is the running program's.

#include "SimLink.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "device/PodController.h"

#include <QDateTime>
#include <QStringList>
#include <vector>

namespace lanewise::testing {

// The build's master language file, English, for the life of the object.
class EnglishTexts {
public:
    EnglishTexts();
    ~EnglishTexts();
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

private:
    LanguageTree tree_;
    const LanguageTree* previous_;
};

inline QString text(TextId id) {
    return languageText(id);
}

class PodFixture : public SimLinkTest {
protected:
    PodFixture();

    static PortInfo port(const QString& name, const QString& location = QStringLiteral("sim"));
    QString lastStatus() const { return statuses.isEmpty() ? QString() : statuses.last(); }
    // Runs the connection step with the simulator's pod on the one pod port, statuses and
    // frames recorded from here on.
    void connect();
    // One charge-loop tick, with the statuses of earlier ticks forgotten.
    void tick();

    EnglishTexts english;
    QList<PortInfo> ports{port(QStringLiteral("VEZEZ3410 Lane-Wise Pod"))};
    QDateTime now{QDate(2014, 3, 5), QTime(10, 20, 30)};
    QStringList statuses;
    bool chargeLoopOn = false;
    std::vector<bool> chargeLoopSwitches;
    bool hrConnectOn = true;

    struct Window : PodWindow {
        explicit Window(PodFixture& f) : f(f) {}
        void setStatus(const QString& text) override;
        void chargeLoopTimer(bool on) override;
        void hrConnectTimer(bool on) override;
        QList<PortInfo> ports() override;
        QDateTime now() override;
        PodFixture& f;
    };
    Window window;
    PodController controller;
};

}  // namespace lanewise::testing
