#pragma once
// The running program against podsim-cli in real time: the simulator's link is in the port
// folder the program looks in, and the wait clock is patient, so a loaded machine cannot
// starve the simulator process of the time to answer.

#include "support/AppFixture.h"

#include "mainwindow/Window1.h"
#include "platform/serial/PortList.h"
#include "support/PatientClock.h"
#include "support/PodsimCli.h"

#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace lanewise::testing {

class PodAppFixture : public AppFixture {
protected:
    // The simulator's arguments after its link.
    explicit PodAppFixture(const QStringList& simArguments = {})
        : sim(QStringList{QStringLiteral("--link"), linkPath()} + simArguments) {}

    void SetUp() override {
        AppFixture::SetUp();
        qputenv(kPortDirVariable, dir.path().toLocal8Bit());
    }
    void TearDown() override {
        AppFixture::TearDown();
        qunsetenv(kPortDirVariable);
    }

    QString linkPath() const { return dir.filePath(QStringLiteral("VEZEZ3410-sim")); }

    // Opens the program in a stored language and waits until its connection step has the pod
    // open, and has found the watch behind it when one is wanted. The main window, or null
    // when it did not come or the step did not get there.
    QPointer<Window1> openOnPod(bool watch) {
        storeLanguage("7");
        app().Event_Open();
        QPointer<Window1> w = app().mainWindow();
        if (w == nullptr) {
            return w;
        }
        const DeviceLinkState& pod = w->state().link;
        // The step settles for 2 s after opening the port; a loaded machine may take far longer.
        const bool there = QTest::qWaitFor(
            [&] { return w && pod.PODCONNECT && (pod.Connected || !watch); }, 60000);
        return there ? w : nullptr;
    }

    PatientClock clock;
    QTemporaryDir dir;
    // Stops after TearDown has closed the window on its port, and before dir goes.
    PodsimCli sim;
};

}  // namespace lanewise::testing
