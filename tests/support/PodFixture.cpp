/*
 * The controller's calls on Window are written to the fixture's fields, and its questions about
 * ports and time are answered from them.
 */
#include "support/PodFixture.h"

namespace lanewise::testing {

PodFixture::PodFixture() : window(*this), controller(link, window) {}

void PodFixture::Window::setStatus(PodStatus status) {
    f.statuses.append(status);
}

void PodFixture::Window::chargeLoopTimer(bool on) {
    f.chargeLoopOn = on;
    f.chargeLoopSwitches.push_back(on);
}

void PodFixture::Window::hrConnectTimer(bool on) {
    f.hrConnectOn = on;
}

QList<PortInfo> PodFixture::Window::ports() {
    return f.ports;
}

QDateTime PodFixture::Window::now() {
    return f.now;
}

PortInfo PodFixture::port(const QString& name, const QString& location) {
    PortInfo p;
    p.name = name;
    p.location = location;
    return p;
}

void PodFixture::connect() {
    // Cleared before the step, so lastStatus speaks of this step alone and is nullopt if it set
    // none.
    statuses.clear();
    controller.HrConnectMethod();
}

void PodFixture::tick() {
    statuses.clear();
    controller.ChargeLoopTimer_Action();
}

}  // namespace lanewise::testing
